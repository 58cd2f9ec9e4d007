/*
 * Checks a dataset already read from a workbook and appends what it finds to dati.avvisi, changing
 * nothing else and rejecting nothing itself. It compares the project dates with the activities and
 * checkpoints, then neighbouring checkpoints with each other, and ends with the conditions that
 * would stop an import. That last step looks at the findings gathered so far, so the reader's own
 * must already be in the list.
 */
#include "formati/workbook/verifica_workbook.hpp"

#include <set>

#include "formati/workbook/celle_lette.hpp"
#include "formati/workbook/fogli_workbook.hpp"

namespace orvanta {
namespace {

bool critico_su(const Json& avvisi, std::string_view foglio) {
    for (const auto& a : avvisi)
        if (a.is_object() && a.value("gravita", "") == "critico" && a.value("foglio", "") == foglio) return true;
    return false;
}

// What the import would refuse, shown before it: no estimate row to make a
// project from, or two rows the project's tables cannot hold together.
void verifica_importabile(DatiWorkbook& dati) {
    auto& avvisi = dati.avvisi;
    // Skipped when the estimate sheet already has a critical finding, since that explains the lack
    // of rows better than a second message would.
    if (dati.attivita.empty() && !critico_su(avvisi, kFoglioStima))
        avvisi.push_back(crea_avviso("critico", kFoglioStima, "", "XL_NO_ATTIVITA",
                                     "Nessuna attività nel foglio WBS e Stima Costi: il workbook non può creare un "
                                     "progetto",
                                     "Compila almeno una riga di stima con il suo ID"));
    // insert reports false for an ID already seen, so the first occurrence passes and each repeat
    // gets a finding: three equal IDs give two.
    std::set<std::string> id;
    for (const auto& a : dati.attivita)
        if (!id.insert(a.id).second)
            avvisi.push_back(crea_avviso("critico", kFoglioStima, "A", "XL_ID_DUPLICATE",
                                         "ID «" + a.id + "» ripetuto nelle righe di stima",
                                         "Dai a ogni attività un ID diverso"));
    std::set<std::string> date;
    for (const auto& k : dati.checkpoint)
        if (!date.insert(k.date).second)
            avvisi.push_back(crea_avviso("critico", kFoglioMonitoraggio, "A", "XL_CHECKPOINT_DUPLICATE",
                                         "Checkpoint " + k.date + " ripetuto", "Tieni un solo checkpoint per data"));
}

}  // namespace

void verifica_workbook(DatiWorkbook& dati) {
    auto& avvisi = dati.avvisi;
    const auto& p = dati.parametri;
    // Dates are compared as text, here and below, which follows the calendar only while they are
    // written year first with fixed width. Activities without a date are ignored, and if none has
    // one there is nothing to compare.
    if (p.inizio) {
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
        // Needs both project dates; the limits themselves are inside, so a checkpoint on the start
        // or end day passes.
        if (p.inizio && p.fine && (k.date < *p.inizio || k.date > *p.fine))
            avvisi.push_back(crea_avviso("avviso", kFoglioMonitoraggio, "A", "XL_CHECKPOINT_RANGE",
                                         "Checkpoint " + k.date + " fuori dall'intervallo di progetto",
                                         "Verifica la data del checkpoint"));
        // Percentages are held as fractions: 1 is 100% and passes, 1.05 is reported.
        if (k.pct_actual && *k.pct_actual > 1)
            avvisi.push_back(crea_avviso("critico", kFoglioMonitoraggio, "E", "XL_CHECKPOINT_PCT",
                                         "Checkpoint " + k.date + ": PctReale oltre 100%", "Correggi la percentuale reale"));
    }
    // Starting at 1 keeps i - 1 valid and skips lists of fewer than two. Neighbours are taken in
    // list order, without sorting by date.
    for (std::size_t i = 1; i < dati.checkpoint.size(); ++i) {
        const auto& prima = dati.checkpoint[i - 1];
        const auto& dopo = dati.checkpoint[i];
        // Only adjacent pairs with both values count: 40%, blank, 30% raises nothing, while 40%,
        // 30% does. Equal values pass, and the same holds for AC below.
        if (prima.pct_planned && dopo.pct_planned && *prima.pct_planned > *dopo.pct_planned)
            avvisi.push_back(crea_avviso("avviso", kFoglioMonitoraggio, "C", "XL_CHECKPOINT_PV",
                                         "PctPianificato decrescente al checkpoint " + dopo.date,
                                         "Verifica la curva pianificata"));
        if (prima.ac && dopo.ac && *prima.ac > *dopo.ac)
            avvisi.push_back(crea_avviso("avviso", kFoglioMonitoraggio, "G", "XL_CHECKPOINT_AC",
                                         "AC decrescente al checkpoint " + dopo.date,
                                         "Il costo consuntivo non può diminuire"));
    }
    verifica_importabile(dati);
}

}  // namespace orvanta
