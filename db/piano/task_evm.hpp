#pragma once
// The task grid: every task of the project in one call, with what the
// page shows beside its earned-value measures.
#include <cstdint>

#include "db/core/connessione.hpp"
#include "db/core/json.hpp"

namespace orvanta {

/// `RigaTaskEvm` {id, uid, nome, wbs, filone, metodoEv, inizioPianificato,
/// finePianificata, inizioBaseline, fineBaseline, pctReale, floatDays,
/// critico, riepilogo, milestone, kanbanBoardId, kanbanBoardNome,
/// predecessori, durataGiorni, padreUid} in the order of the task lists.
Json task_evm_elenco(Connessione& conn, int64_t progetto_id);

}  // namespace orvanta
