#pragma once
// The big reads answered the way they were before their rows were written
// straight to text: a tree of ordered values, dumped. The reference the
// streamed answers are held to, byte for byte.
#include <cstdint>
#include <optional>

#include "db/core/connessione.hpp"
#include "db/core/json.hpp"

namespace orvanta::test {

Json elenca_task_albero(Connessione& conn, int64_t progetto_id);
Json task_evm_elenco_albero(Connessione& conn, int64_t progetto_id);
Json gantt_elenco_albero(Connessione& conn, int64_t progetto_id, std::optional<int64_t> baseline_id);
Json dati_monitoraggio_albero(Connessione& conn, int64_t progetto_id);

}  // namespace orvanta::test
