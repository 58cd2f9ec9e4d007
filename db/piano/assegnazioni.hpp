#pragma once
// Assignments of resources to tasks, with their units (1 = 100 %). An
// assignment has no project column: it belongs to the project of its task,
// and every command reaches it only through that project's tasks.
#include <cstdint>
#include <string>

#include "db/core/connessione.hpp"
#include "db/core/json.hpp"

namespace orvanta {

/// `RigaAssegnazione` {id, taskUid, taskNome, risorsaId, risorsaNome, unita},
/// by the task UID's integer value, then resource name.
Json assegnazioni_elenco(Connessione& conn, int64_t progetto_id);

/// The new assignment's id; the task is a non-summary task named by its UID exactly as given.
int64_t crea_assegnazione(Connessione& conn, int64_t progetto_id, const std::string& task_uid, int64_t risorsa_id,
                          double unita);

void imposta_unita_assegnazione(Connessione& conn, int64_t progetto_id, int64_t id, double unita);

void elimina_assegnazione(Connessione& conn, int64_t progetto_id, int64_t id);

}  // namespace orvanta
