#include "sync/stato.hpp"

#include "db/core/errore.hpp"
#include "db/core/giornale.hpp"
#include "db/versioni/impostazioni.hpp"
#include "sync/cartella_hub.hpp"
#include "sync/hub.hpp"

namespace orvanta {
namespace {

// The status only looks: what the folder does not let it see is told by
// the push and the pull that need it.
template <typename Lettura>
auto se_leggibile(Lettura lettura) -> std::optional<decltype(lettura())> {
    try {
        return lettura();
    } catch (const ErroreComando&) {
        return std::nullopt;
    }
}

}  // namespace

Json stato_sync(Connessione& conn) {
    const auto cartella = leggi_hub_folder(conn);
    const auto locale = leggi_stato_sync(conn);
    const int64_t in_attesa = conn.intero("SELECT COUNT(*) FROM audit_log WHERE pushed_in_package IS NULL");
    const int64_t non_salvate = conta_modifiche_non_salvate(conn);
    const std::optional<int64_t> revisione_hub = cartella ? leggi_revisione_hub(*cartella) : std::nullopt;
    const bool altro_progetto = cartella && se_leggibile([&, fingerprint = leggi_sync_fingerprint(conn)] {
                                                return hub_di_altro_progetto(*cartella, fingerprint);
                                            }).value_or(false);
    // Where this file's pull would stop: the hub's packages stop short of it.
    const std::optional<int64_t> mancante =
        cartella ? se_leggibile([&] {
                       return prima_revisione_mancante(elenca_applicati(*cartella),
                                                       locale ? locale->revisione_nota : 0, revisione_hub);
                   }).value_or(std::nullopt)
                 : std::nullopt;
    // Its package under another name is named, with the name to give it back.
    const std::optional<PackageFuoriNome> fuori_nome =
        mancante ? se_leggibile([&] { return package_fuori_nome(*cartella, *mancante); }).value_or(std::nullopt)
                 : std::nullopt;
    return {{"hubConfigurato", cartella.has_value()},
            {"cartella", valore_o_null(cartella)},
            {"commitLocaliInAttesa", in_attesa},
            {"modificheNonSalvate", non_salvate},
            {"revisioneNota", locale ? Json(locale->revisione_nota) : Json(nullptr)},
            {"revisioneHub", valore_o_null(revisione_hub)},
            {"ultimoPush", locale ? valore_o_null(locale->ultimo_push) : Json(nullptr)},
            {"ultimoPull", locale ? valore_o_null(locale->ultimo_pull) : Json(nullptr)},
            {"hubDiAltroProgetto", altro_progetto},
            {"revisioneMancante", valore_o_null(mancante)},
            {"pacchettoFuoriNome",
             fuori_nome ? Json{{"file", fuori_nome->file}, {"nome", fuori_nome->nome}} : Json(nullptr)}};
}

}  // namespace orvanta
