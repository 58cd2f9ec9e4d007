#pragma once
// Flow periods: hand-entered observations of the project's kanban flow
// (throughput, cycle time, observed WIP between two dates). They stay on the
// copy where they were entered: no global identity, nothing journaled.
#include <cstdint>
#include <optional>
#include <string>

#include "db/core/connessione.hpp"
#include "db/core/json.hpp"

namespace orvanta {

/// `PeriodoFlusso` {id, inizioPeriodo, finePeriodo, throughput,
/// cycleTimeGiorni, wipOsservato} by start date.
Json flusso_elenco(Connessione& conn, int64_t progetto_id);

struct NuovoPeriodoFlusso {
    std::string inizio;
    std::string fine;
    std::optional<double> throughput;
    std::optional<double> cycle_time_giorni;
    std::optional<double> wip_osservato;
};

/// The new period's id. The dates are typed dates, trimmed and stored as
/// YYYY-MM-DD; the end may not come before the start; each metric is absent
/// or a number ≥ 0.
int64_t crea_periodo_flusso(Connessione& conn, int64_t progetto_id, const NuovoPeriodoFlusso& periodo);

void elimina_periodo_flusso(Connessione& conn, int64_t progetto_id, int64_t id);

}  // namespace orvanta
