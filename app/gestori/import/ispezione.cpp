/*
 * Looks at a plan file and describes it without using the context's connection. inspect_plan_file
 * picks a reader by lower-case extension and parses a full plan only for xml, while
 * preview_plan_import always builds the whole plan and totals it.
 */
#include "app/gestori/import/ispezione.hpp"

#include "db/core/file_sistema.hpp"
#include "formati/piani/date_piano.hpp"
#include "formati/piani/leggi_piano.hpp"
#include "formati/piani/tabular/carica_csv.hpp"
#include "formati/piani/tabular/carica_foglio.hpp"
#include "formati/piani/tabular/intestazione.hpp"

namespace orvanta::comandi {

Json inspect_plan_file(ContestoComando& ctx) {
    const std::string percorso = ctx.arg.testo("percorso");
    const std::uintmax_t dimensione = dimensione_file_piano(percorso);
    const std::string estensione = estensione_minuscola(percorso);
    // Workbooks and CSV stop at the grid: rows counted, header cells named.
    const auto ispeziona_griglia = [&](const char* formato, const Griglia& griglia) {
        // The first row is the header, so 5 rows give an estimate of 4; the empty case is split
        // off because size() - 1 is unsigned and would wrap.
        return Json{{"format", formato},
                    {"sizeBytes", dimensione},
                    {"estimatedTaskCount", griglia.righe.empty() ? 0 : griglia.righe.size() - 1},
                    {"detectedColumns", colonne_rilevate(griglia)}};
    };
    if (estensione_foglio(estensione)) return ispeziona_griglia("excel", carica_foglio(percorso));
    if (estensione == "csv") return ispeziona_griglia("csv", carica_csv(leggi_file_piano(percorso)));
    if (estensione != "xml") throw ErroreComando("formato non supportato: ." + estensione);
    const PianoImportato piano = leggi_piano(percorso);
    return Json{{"format", piano.formato},
                {"sizeBytes", dimensione},
                {"estimatedTaskCount", piano.task.size()},
                {"detectedColumns", Json::array()}};
}

Json preview_plan_import(ContestoComando& ctx) {
    const PianoImportato piano = leggi_piano(ctx.arg.testo("percorso"));
    std::optional<double> bac;
    // Summary tasks are skipped so that costs are not counted twice: tasks of 100 and 250 under a
    // summary of 350 give 350. With no cost found the estimate stays null, not 0.
    for (const auto& t : piano.task)
        if (!t.riepilogo && t.costo) bac = bac.value_or(0) + *t.costo;
    // The refusal is reported as a value, not thrown, so the counts still come back.
    return Json{{"taskCount", piano.task.size()},
                {"resourceCount", piano.risorse.size()},
                {"assignmentCount", piano.assegnazioni.size()},
                {"warnings", piano.avvisi},
                {"bacEstimate", valore_o_null(bac)},
                {"refusal", valore_o_null(rifiuto_arco_del_piano(piano))}};
}

}  // namespace orvanta::comandi
