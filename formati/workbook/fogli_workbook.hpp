#pragma once
// The eight sheets of the analysis workbook, each written by one routine in
// the order the workbook lists them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/core/progetti.hpp"
#include "formati/workbook/cache_export.hpp"
#include "formati/workbook/celle_workbook.hpp"
#include "formati/workbook/dati_workbook.hpp"

namespace orvanta {

/// A checkpoint kept by the status date, with the cached map of its
/// position in the full list.
struct CheckpointTenuto {
    const CheckpointWorkbook* checkpoint;
    const Json* cache;
};

struct ContestoFogli {
    lxw_workbook* workbook;
    FormatiWorkbook formati;
    const TestataProgetto& testata;
    const DatiWorkbook& dati;
    const CacheExport& cache;
    bool con_formule;
    std::vector<CheckpointTenuto> checkpoint;
    /// Rows the estimate takes: the number of activities, at least 1.
    int m;
    /// Absolute reference of the BAC the monitoring formulas measure against.
    std::string riferimento_bac;
    /// The project's synchronisation fingerprint, which tells a workbook's
    /// project apart when read back (every file numbers its project 1).
    std::optional<std::string> impronta;
};

/// True when the EV base named in the parameters leaves contingency out;
/// an absent base counts as with contingency.
bool base_ev_senza_contingency(const ParametriWorkbook& parametri);

void scrivi_guida(ContestoFogli& c);
void scrivi_parametri(ContestoFogli& c);
void scrivi_stima(ContestoFogli& c);
void scrivi_monitoraggio(ContestoFogli& c);
void scrivi_buffer(ContestoFogli& c);
void scrivi_dashboard(ContestoFogli& c);
void scrivi_glossario(ContestoFogli& c);
void scrivi_meta(ContestoFogli& c);

/// The sheet names the formulas and chart ranges refer to.
inline constexpr const char* kFoglioStima = "WBS e Stima Costi";
inline constexpr const char* kFoglioMonitoraggio = "Monitoraggio EVM";

}  // namespace orvanta
