/*
 * Handles baselines, WBS budgets, the governance figures and user scopes for the context's
 * project. Locking and archiving a baseline also pass an optional actor id; the budget and scope
 * commands pass none.
 */
#include "app/gestori/governance/governance.hpp"

#include "db/governance/baseline.hpp"
#include "db/governance/governance.hpp"
#include "db/governance/perimetri.hpp"

namespace orvanta::comandi {

Json baseline_elenco(ContestoComando& ctx) { return orvanta::baseline_elenco(ctx.conn(), ctx.progetto_id); }

Json blocca_baseline_budget(ContestoComando& ctx) {
    return orvanta::blocca_baseline_budget(ctx.conn(), ctx.progetto_id, ctx.arg.intero_opz("attoreId"),
                                           ctx.arg.testo("nome"), ctx.arg.testo("tipo"), ctx.arg.numero("bacIndiretto"),
                                           ctx.arg.numero("bacContingency"));
}

Json archivia_baseline(ContestoComando& ctx) {
    orvanta::archivia_baseline(ctx.conn(), ctx.progetto_id, ctx.arg.intero_opz("attoreId"), ctx.arg.intero("id"));
    return nullptr;
}

Json imposta_budget_wbs(ContestoComando& ctx) {
    // The WBS item is named by its code, not an id, and an absent budget is passed on as absent
    // rather than zero.
    orvanta::imposta_budget_wbs(ctx.conn(), ctx.progetto_id, ctx.arg.testo("codice"), ctx.arg.numero_opz("budget"));
    return nullptr;
}

// The database function has another name, so no orvanta:: prefix is needed to tell it from this
// handler.
Json governance(ContestoComando& ctx) { return dati_governance(ctx.conn(), ctx.progetto_id); }

Json perimetri_elenco(ContestoComando& ctx) { return orvanta::perimetri_elenco(ctx.conn(), ctx.progetto_id); }

Json crea_perimetro(ContestoComando& ctx) {
    orvanta::crea_perimetro(ctx.conn(), ctx.progetto_id, ctx.arg.testo("nome"), ctx.arg.testo("codiceWbs"),
                            ctx.arg.testo_opz("proprietarioUid"));
    return nullptr;
}

}  // namespace orvanta::comandi
