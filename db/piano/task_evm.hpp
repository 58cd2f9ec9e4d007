#pragma once
// The task grid: every task of the project in one call, with what the
// page shows beside its earned-value measures.
#include <cstdint>
#include <string>

#include "db/core/connessione.hpp"
#include "db/core/scrittore_json.hpp"

namespace orvanta {

/// `RigaTaskEvm` {id, uid, nome, wbs, filone, metodoEv, inizioPianificato,
/// finePianificata, inizioBaseline, fineBaseline, pctReale, floatDays,
/// critico, riepilogo, milestone, kanbanBoardId, kanbanBoardNome,
/// predecessori, durataGiorni, padreUid} in the order of the task lists, as
/// JSON text written row by row.
/// With `consegna`, the text is handed to it as it is written and only its
/// last part, from the last hand-over on, is returned.
std::string task_evm_elenco(Connessione& conn, int64_t progetto_id, const ConsegnaJson& consegna = {});

}  // namespace orvanta
