#pragma once
// The progress list: every leaf task with its current progress and where
// its latest proposal stands.
#include <cstdint>
#include <string>

#include "db/core/connessione.hpp"

namespace orvanta {

/// The JSON text of the list of `RigaAvanzamento` {uid, nome, pct (0 to
/// 100), inizioEffettivo, fineEffettiva, statoUltimaVoce, notaUltimaVoce,
/// ac}, one per non-summary task in the task lists' order. The latest
/// proposal is the task's one with the greatest id, whatever its state.
std::string avanzamento_elenco(Connessione& conn, int64_t progetto_id);

}  // namespace orvanta
