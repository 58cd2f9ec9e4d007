#include "app/gestori/import/ispezione.hpp"

#include "db/import/leggi_piano.hpp"

namespace orvanta::comandi {

Json inspect_plan_file(ContestoComando& ctx) {
    const std::string percorso = ctx.arg.testo("percorso");
    const std::uintmax_t dimensione = dimensione_file_piano(percorso);
    const std::string estensione = estensione_minuscola(percorso);
    if (estensione == "csv") leggi_file_piano(percorso);
    if (estensione_tabellare(estensione)) rifiuta_piano_tabellare();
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
    for (const auto& t : piano.task)
        if (!t.riepilogo && t.costo) bac = bac.value_or(0) + *t.costo;
    return Json{{"taskCount", piano.task.size()},
                {"resourceCount", piano.risorse.size()},
                {"assignmentCount", piano.assegnazioni.size()},
                {"warnings", piano.avvisi},
                {"bacEstimate", valore_o_null(bac)}};
}

}  // namespace orvanta::comandi
