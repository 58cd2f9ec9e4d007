#pragma once
// Resources and their two editable rates: the standard rate brought by the
// plan and the verified real hourly cost, which prevails when set.
#include <cstdint>
#include <optional>
#include <string>

#include "db/core/connessione.hpp"
#include "db/core/json.hpp"

namespace orvanta {

/// `RigaRisorsa` {id, nome, tipo, tariffa, tariffaStraordinario, costoPerUso,
/// costoOrarioReale, fonte, task, unita} for every resource, by name in byte order.
Json risorse_elenco(Connessione& conn, int64_t progetto_id);

/// The new resource's id. The name is unique within the project, compared exactly.
int64_t crea_risorsa(Connessione& conn, int64_t progetto_id, const std::string& nome,
                     const std::optional<std::string>& tipo, std::optional<double> tariffa,
                     std::optional<double> tariffa_straordinario);

/// Sets or (with no value) clears the standard rate; the real cost stays.
void imposta_tariffa(Connessione& conn, int64_t progetto_id, int64_t id, std::optional<double> tariffa);

/// Sets or clears the real hourly cost, and with it the rate source.
void imposta_costo_reale(Connessione& conn, int64_t progetto_id, int64_t id, std::optional<double> costo);

}  // namespace orvanta
