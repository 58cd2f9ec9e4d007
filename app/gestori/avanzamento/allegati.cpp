/*
 * Lists, adds, saves out and removes the files attached to a progress entry. Listing and adding
 * are keyed by voceId, saving and removing by allegatoId, and none of them passes the project id.
 */
#include "app/gestori/avanzamento/allegati.hpp"

#include "app/comandi/sostituzioni_confermate.hpp"
#include "db/avanzamento/allegati.hpp"

namespace orvanta::comandi {

JsonScritto allegati_elenco(ContestoComando& ctx) {
    return {orvanta::allegati_elenco(ctx.conn(), ctx.arg.intero("voceId"))};
}

Json allegato_aggiungi(ContestoComando& ctx) {
    return orvanta::allegato_aggiungi(ctx.conn(), ctx.arg.intero("voceId"), ctx.arg.testo("percorsoFile"));
}

Json allegato_salva(ContestoComando& ctx) {
    const std::string destinazione = ctx.arg.testo("percorsoDestinazione");
    // The overwrite confirmation is looked up under the same path string that is written.
    orvanta::allegato_salva(ctx.conn(), ctx.arg.intero("allegatoId"), destinazione,
                            consuma_sostituzione_confermata(destinazione));
    return nullptr;
}

Json allegato_rimuovi(ContestoComando& ctx) {
    orvanta::allegato_rimuovi(ctx.conn(), ctx.arg.intero("allegatoId"));
    return nullptr;
}

}  // namespace orvanta::comandi
