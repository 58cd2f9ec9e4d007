#include "app/gestori/sync/pull.hpp"

#include "sync/orchestrazione.hpp"

namespace orvanta::comandi {
namespace {

ChiaveRiga chiave_di(const Json& o) {
    return {o.at("entity").get<std::string>(), o.at("entityGlobalUid").get<std::string>()};
}

}  // namespace

// The pulls open their file themselves: the rows, the restores and the
// revision reached are written in one transaction of their own. The
// preview also completes this file's own push whose answer was lost.
JsonScritto sync_anteprima_pull(ContestoComando& ctx) {
    return {orvanta::sync_anteprima_pull(ctx.arg.testo("percorso"))};
}

Json sync_pull(ContestoComando& ctx) { return in_json(orvanta::sync_pull(ctx.arg.testo("percorso"))); }

Json sync_applica_pull(ContestoComando& ctx) {
    std::vector<Risoluzione> risoluzioni;
    for (const Json& r : ctx.arg.valore("risoluzioni")) {
        const Json& campo = r.at("campo");
        risoluzioni.push_back({chiave_di(r), campo.is_null() ? std::nullopt : std::optional(campo.get<std::string>()),
                               r.at("lato") == "mio" ? Lato::Mio : Lato::Loro});
    }
    std::vector<ChiaveRiga> escludi;
    for (const Json& e : ctx.arg.valore("escludi")) escludi.push_back(chiave_di(e));
    return in_json(orvanta::sync_applica_pull(ctx.arg.testo("percorso"), risoluzioni, escludi));
}

}  // namespace orvanta::comandi
