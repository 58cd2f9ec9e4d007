/*
 * Carries the document commands to the database layer, within the context's project. Creation and
 * saving share one parser for the dati argument, so both accept the same shape.
 */
#include "app/gestori/schermate/documenti.hpp"

#include "db/documenti/documenti.hpp"

namespace orvanta::comandi {

Json documento_elenco(ContestoComando& ctx) { return elenco_documenti(ctx.conn(), ctx.progetto_id); }

Json documento_dettaglio(ContestoComando& ctx) {
    return carica_documento(ctx.conn(), ctx.progetto_id, ctx.arg.intero("id"));
}

Json documento_crea(ContestoComando& ctx) {
    // The optional attoreId is read on creation and duplication, but not on saving.
    return inserisci_documento(ctx.conn(), ctx.progetto_id, dati_documento_da_json(ctx.arg.valore("dati")),
                               ctx.arg.intero_opz("attoreId"));
}

Json documento_salva(ContestoComando& ctx) {
    salva_documento(ctx.conn(), ctx.progetto_id, ctx.arg.intero("id"), dati_documento_da_json(ctx.arg.valore("dati")));
    return nullptr;
}

Json documento_duplica(ContestoComando& ctx) {
    // Returns the duplication's result, whereas saving and deleting answer null.
    return duplica_documento(ctx.conn(), ctx.progetto_id, ctx.arg.intero("id"), ctx.arg.intero_opz("attoreId"));
}

Json documento_elimina(ContestoComando& ctx) {
    elimina_documento(ctx.conn(), ctx.progetto_id, ctx.arg.intero("id"));
    return nullptr;
}

}  // namespace orvanta::comandi
