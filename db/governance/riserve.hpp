#pragma once
// The project's reserves beside its budget: the contingency and the
// management reserve (whole percents of the BAC) and the time buffer (days),
// the risks that the contingency is allocated to, and the recorded uses of
// each reserve, which the plan coordinator approves.
#include <cstdint>
#include <optional>
#include <string>

#include "db/core/connessione.hpp"
#include "db/core/json.hpp"

namespace orvanta {

/// Every reserve usage of the project as `ConsumoRiserva` records, by date
/// and then id; `con_approvato` adds the approval flag as the last key.
Json consumi_riserva(Connessione& conn, int64_t progetto_id, bool con_approvato);

/// The `DatiRiserve` record: parameters, the BAC of the newest baseline that
/// is not archived, the risks and the usages. Reads only.
Json riserve_dati(Connessione& conn, int64_t progetto_id);

/// Sets the two reserve percentages and the time buffer of the project.
void aggiorna_parametri(Connessione& conn, int64_t progetto_id, int64_t contingency_pct, int64_t riserva_gestione_pct,
                        double buffer_giorni);

/// Records a risk, open, with its allocated contingency.
void crea_rischio(Connessione& conn, int64_t progetto_id, const std::string& descrizione,
                  std::optional<int64_t> probabilita_pct, std::optional<double> impatto,
                  std::optional<double> contingenza);

/// Records an unapproved use of a reserve on a typed date.
void registra_consumo(Connessione& conn, int64_t progetto_id, const std::string& tipo, double importo,
                      const std::string& data, const std::optional<std::string>& nota);

/// Approves a usage that is not approved yet; plan coordinator only.
void approva_consumo_riserva(Connessione& conn, int64_t progetto_id, std::optional<int64_t> attore_id, int64_t id);

}  // namespace orvanta
