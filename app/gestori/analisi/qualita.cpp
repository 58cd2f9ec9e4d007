/*
 * Turns the quality-problem commands into calls on the analysis layer, all made on the context's
 * connection and project id. Listing and counting return the result unchanged. Recalculation first
 * converts the page's JSON list into typed records, then answers with three counts, while
 * accepting and reopening answer null.
 */
#include "app/gestori/analisi/qualita.hpp"

#include "db/analisi/qualita.hpp"

namespace orvanta::comandi {
namespace {

// JSON null becomes an empty optional, but an empty string stays a present value.
std::optional<std::string> testo_opz(const Json& v) {
    if (v.is_null()) return std::nullopt;
    return v.get<std::string>();
}

// The argument reader has already checked every field's kind.
std::vector<NuovoProblema> leggi_problemi(const Json& lista) {
    std::vector<NuovoProblema> problemi;
    problemi.reserve(lista.size());
    for (const auto& p : lista) {
        // Each key must be present: operator[] on a const object does not add a missing one. The
        // optional fields state their absence with an explicit null.
        problemi.push_back(NuovoProblema{
            p["code"].get<std::string>(), p["severity"].get<std::string>(), p["category"].get<std::string>(),
            testo_opz(p["taskUid"]), testo_opz(p["wbsCodice"]),
            p["scopeId"].is_null() ? std::nullopt : std::optional<int64_t>(p["scopeId"].get<int64_t>()),
            p["message"].get<std::string>(), testo_opz(p["suggestion"])});
    }
    return problemi;
}

}  // namespace

Json elenco_problemi(ContestoComando& ctx) { return orvanta::elenco_problemi(ctx.conn(), ctx.progetto_id); }

Json conteggio_problemi(ContestoComando& ctx) { return orvanta::conteggio_problemi(ctx.conn(), ctx.progetto_id); }

Json ricalcola_problemi(ContestoComando& ctx) {
    // The whole list is converted before reconciliation starts, so a failed conversion throws
    // before riconcilia_problemi runs.
    const EsitoRicalcolo esito =
        riconcilia_problemi(ctx.conn(), ctx.progetto_id, ctx.arg.intero_opz("snapshotId"), ctx.arg.testo("source"),
                            leggi_problemi(ctx.arg.valore("problemi")));
    return Json{{"nuove", esito.nuove}, {"riaperte", esito.riaperte}, {"risolte", esito.risolte}};
}

Json accetta_problema(ContestoComando& ctx) {
    orvanta::accetta_problema(ctx.conn(), ctx.progetto_id, ctx.arg.intero_opz("attoreId"), ctx.arg.intero("id"),
                              ctx.arg.testo("motivo"));
    return nullptr;
}

Json riapri_problema(ContestoComando& ctx) {
    orvanta::riapri_problema(ctx.conn(), ctx.progetto_id, ctx.arg.intero("id"));
    return nullptr;
}

}  // namespace orvanta::comandi
