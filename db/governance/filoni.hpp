#pragma once
// Workstreams (filoni): streams of work of one kind with their own way of
// measuring progress, the tasks that belong to them, and the gates by which
// one workstream delivers to another. Local to this copy of the project:
// nothing here is noted in the change journal.
#include <cstdint>
#include <optional>
#include <string>

#include "db/core/connessione.hpp"
#include "db/core/json.hpp"

namespace orvanta {

/// The project's workstreams as `Filone` records, by name.
Json elenco_filoni(Connessione& conn, int64_t progetto_id);

/// Creates a workstream with a name no other workstream of the project has;
/// answers its id.
int64_t crea_filone(Connessione& conn, int64_t progetto_id, const std::string& nome, const std::string& tipo,
                    const std::string& metodo_misura, std::optional<double> valore_unitario, bool scope_variabile);

/// Puts the task with key `task_uid` in a workstream, or in none.
void assegna_task_a_filone(Connessione& conn, int64_t progetto_id, const std::string& task_uid,
                           std::optional<int64_t> filone_id);

/// The gates as `GateFiloni` records: dated ones first by date, then the
/// others; ties by id.
Json elenco_gate(Connessione& conn, int64_t progetto_id);

/// Creates a gate from one workstream to another; answers its id.
int64_t crea_gate(Connessione& conn, int64_t progetto_id, int64_t da_filone, int64_t a_filone,
                  const std::optional<std::string>& descrizione, const std::optional<std::string>& data_gate,
                  double buffer_giorni);

}  // namespace orvanta
