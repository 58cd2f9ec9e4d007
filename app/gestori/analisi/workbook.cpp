/*
 * Moves analysis inputs between a project and a workbook file. Export and the stored inputs work
 * on the context's connection, while preview, import and update work from file paths taken from
 * the arguments. Import and update pass the project path to in_json together with the result, and
 * export answers null.
 */
#include "app/gestori/analisi/workbook.hpp"

#include "app/comandi/sostituzioni_confermate.hpp"
#include "db/core/date.hpp"
#include "db/core/testo.hpp"
#include "db/workbook/esporta_workbook.hpp"
#include "db/workbook/importa_workbook.hpp"
#include "db/workbook/input_workbook.hpp"

namespace orvanta::comandi {

Json input_workbook(ContestoComando& ctx) { return in_json(carica_input_workbook(ctx.conn(), ctx.progetto_id)); }

Json esporta_workbook(ContestoComando& ctx) {
    const std::string destinazione = ctx.arg.testo("destinazione");
    // Taken before the options are checked, so a bad status date still uses up the confirmation.
    const bool sostituisci = consuma_sostituzione_confermata(destinazione);
    const Json& cache_json = ctx.arg.valore("cache");
    const CacheExport cache{cache_json.at("righe"), cache_json.at("sintesi"), cache_json.at("checkpoint"),
                            cache_json.at("buffer")};
    const Json& opzioni = ctx.arg.valore("opzioni");
    // Anything but a boolean, null included, means formulas are written.
    const bool con_formule = opzioni.at("conFormule").is_boolean() ? opzioni.at("conFormule").get<bool>() : true;
    std::optional<NumeroGiorno> giorno_di_stato;
    // A non-string leaves the day empty; a string that does not convert stops the export before
    // scrivi_workbook runs.
    if (const Json& data = opzioni.at("dataDiStato"); data.is_string()) {
        giorno_di_stato = converti_data_in_giorno(data.get<std::string>());
        if (!giorno_di_stato) throw ErroreComando("data di stato non valida: " + cita(data.get<std::string>()));
    }
    scrivi_workbook(ctx.conn(), ctx.progetto_id, destinazione, cache, con_formule, giorno_di_stato, sostituisci);
    return nullptr;
}

Json anteprima_workbook(ContestoComando& ctx) { return in_json(orvanta::anteprima_workbook(ctx.arg.testo("percorso"))); }

Json importa_workbook(ContestoComando& ctx) {
    const std::string destinazione = ctx.arg.testo("destinazione");
    const std::string nome = ctx.arg.testo("nome");
    // Checked first, so a refused name never reaches the import.
    rifiuta_caratteri_di_controllo(nome, "il nome del progetto");
    return in_json(destinazione, orvanta::importa_workbook(ctx.arg.testo("origine"), destinazione, nome));
}

Json aggiorna_workbook(ContestoComando& ctx) {
    const std::string progetto = ctx.arg.testo("progetto");
    return in_json(progetto, orvanta::aggiorna_workbook(ctx.arg.testo("origine"), progetto));
}

}  // namespace orvanta::comandi
