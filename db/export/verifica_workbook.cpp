/*
 * Looks for inconsistencies in a workbook already read and appends a warning for each to
 * dati.avvisi, changing nothing else. The project start is compared with the earliest task date,
 * then each checkpoint is tested by itself, and last each is compared with the one before it. A
 * missing value skips the test that needs it.
 */
#include "db/export/verifica_workbook.hpp"

#include "db/export/celle_lette.hpp"
#include "db/export/fogli_workbook.hpp"

namespace orvanta {

void verifica_workbook(DatiWorkbook& dati) {
    auto& avvisi = dati.avvisi;
    const auto& p = dati.parametri;
    if (p.inizio) {
        // Points into dati.attivita, which holds because only avvisi grows here. The dates are
        // compared as text.
        const std::string* prima = nullptr;
        for (const auto& a : dati.attivita)
            if (a.data_inizio && (!prima || *a.data_inizio < *prima)) prima = &*a.data_inizio;
        // The start's own cell is cited: where the file holds it, not where
        // the template's parameters begin.
        if (prima && *prima != *p.inizio)
            avvisi.push_back(crea_avviso("critico", "Parametri", dati.cella_inizio.empty() ? "B6" : dati.cella_inizio,
                                         "XL_DATE_MISMATCH",
                                         "Inizio progetto " + *p.inizio + " diverso dalla prima data della WBS " + *prima +
                                             ": PctTempo negativo",
                                         "Allinea la data di inizio di Parametri alla WBS"));
    }
    for (const auto& k : dati.checkpoint) {
        // Needs both project dates; a checkpoint on the first or last day is inside.
        if (p.inizio && p.fine && (k.date < *p.inizio || k.date > *p.fine))
            avvisi.push_back(crea_avviso("avviso", kFoglioMonitoraggio, "A", "XL_CHECKPOINT_RANGE",
                                         "Checkpoint " + k.date + " fuori dall'intervallo di progetto",
                                         "Verifica la data del checkpoint"));
        // Percentages are fractions: 1 is 100% and passes, 1.05 is reported.
        if (k.pct_actual && *k.pct_actual > 1)
            avvisi.push_back(crea_avviso("critico", kFoglioMonitoraggio, "E", "XL_CHECKPOINT_PCT",
                                         "Checkpoint " + k.date + ": PctReale oltre 100%", "Correggi la percentuale reale"));
    }
    // Only neighbours are compared, in the order the list has: planned values 0.4, none, 0.3 give
    // no warning, while 0.4, 0.3 do. Equal values pass.
    for (std::size_t i = 1; i < dati.checkpoint.size(); ++i) {
        const auto& prima = dati.checkpoint[i - 1];
        const auto& dopo = dati.checkpoint[i];
        if (prima.pct_planned && dopo.pct_planned && *prima.pct_planned > *dopo.pct_planned)
            avvisi.push_back(crea_avviso("avviso", kFoglioMonitoraggio, "C", "XL_CHECKPOINT_PV",
                                         "PctPianificato decrescente al checkpoint " + dopo.date,
                                         "Verifica la curva pianificata"));
        if (prima.ac && dopo.ac && *prima.ac > *dopo.ac)
            avvisi.push_back(crea_avviso("avviso", kFoglioMonitoraggio, "G", "XL_CHECKPOINT_AC",
                                         "AC decrescente al checkpoint " + dopo.date,
                                         "Il costo consuntivo non può diminuire"));
    }
}

}  // namespace orvanta
