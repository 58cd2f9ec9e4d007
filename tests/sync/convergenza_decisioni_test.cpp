// Two copies decide the same thing their own way, or each make a newer
// baseline, and meet through the hub in either order, each step through
// the dispatcher: every copy and the hub end with the decision kept and
// show the figures it gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "db/core/apertura.hpp"
#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/orologio_fisso.hpp"
#include "tests/supporto/sync_prova.hpp"

namespace orvanta {
namespace {

using test::esito_ok;

struct DueCopie : test::ReteSync {
    DueCopie() : ReteSync(2) {}

    // The copy's file, or the hub's for copy 2.
    const std::string& file(int copia) const { return copia < 2 ? copie.at(copia) : hub_; }
    Json su(int copia, const std::string& comando, Json argomenti = Json::object()) const {
        argomenti["percorso"] = file(copia);
        return esito_ok(comando, argomenti);
    }
    int64_t utente(int copia, const std::string& uid) const {
        return apri_database(file(copia), Creazione::Vietata)->intero("SELECT id FROM user_profile WHERE user_uid = ?1", uid);
    }
    int64_t admin(int copia) const { return utente(copia, ORVANTA_ADMIN_UID); }
    // The local id on the copy of the row of `tabella` that copy 0 knows as `id`.
    int64_t sulla_copia(int copia, const std::string& tabella, int64_t id) const {
        const std::string uid = *apri_database(copie[0], Creazione::Vietata)
                                     ->testo_opz("SELECT global_uid FROM " + tabella + " WHERE id = ?1", id);
        return *apri_database(file(copia), Creazione::Vietata)
                    ->intero_opz("SELECT id FROM " + tabella + " WHERE global_uid = ?1", uid);
    }
    // Save, pull and push as a user does; with `lato`, the one conflict the
    // preview offers, on `campo`, is answered with it.
    void giro(int copia, const char* lato = nullptr, const char* campo = nullptr) const {
        su(copia, "salva_versione");
        const Json conflitti = su(copia, "sync_anteprima_pull")["conflitti"];
        Json risoluzioni = Json::array();
        if (lato) {
            EXPECT_EQ(conflitti.size(), 1u) << conflitti.dump();
            for (const Json& c : conflitti) {
                EXPECT_EQ(c["tipo"]["campo"], campo) << c.dump();
                risoluzioni.push_back(test::risoluzione(c, lato));
            }
        } else {
            EXPECT_EQ(conflitti, Json::array()) << copia;
        }
        su(copia, "sync_applica_pull", {{"risoluzioni", risoluzioni}, {"escludi", Json::array()}});
        su(copia, "sync_push");
    }

private:
    std::string hub_ = ReteSync::hub();
};

// Copy 0 decides one way and copy 1 the other on a row both hold. The copy
// that pushes first is `primo`; the other pulls over its own decision
// keeping one side; then the first pulls.
struct Decisione {
    const char* nome;
    const char* campo;  // the one conflict offered
    std::vector<std::string> tabelle;
    std::function<int64_t(const DueCopie&)> prepara;  // on copy 0; the row's id there
    std::function<void(const DueCopie&, int copia, int64_t id)> decidi;
    // On the copy (2: the hub), once copy `tenuta`'s decision stands.
    std::function<void(const DueCopie&, int copia, int tenuta)> verifica;
};

// Task 1's row of the progress list the copy shows.
Json progresso_t1(const DueCopie& r, int copia) {
    for (const Json& t : r.su(copia, "avanzamento_elenco"))
        if (t["uid"] == "1") return t;
    return Json();
}

TEST(ConvergenzaDecisioni, LaDecisioneTenutaDaOgniCopiaInOgniOrdine) {
    const std::vector<Decisione> decisioni = {
        {"a progress entry approved on copy 0 and rejected on copy 1: progress, actual dates, AC and dashboard follow",
         "state",
         {"progress_entry"},
         [](const DueCopie& r) {
             // 10 % approved the day before, which the task shows again
             // wherever the later approval does not stand.
             test::OrologioFisso orologio("2026-03-02T08:00:00Z");
             const auto proponi = [&](double pct, const char* inizio, double ac) {
                 return r.su(0, "registra_avanzamento", {{"uid", "1"}, {"pct", pct}, {"inizio", inizio}, {"fine", nullptr},
                                                         {"ac", ac}, {"ore", nullptr}, {"nota", nullptr}});
             };
             r.su(0, "approva_voce", {{"voceId", proponi(10, "2026-03-02", 50)}});
             orologio.imposta("2026-03-03T08:00:00Z");
             return proponi(40, "2026-03-03", 100).get<int64_t>();
         },
         [](const DueCopie& r, int copia, int64_t id) {
             if (copia == 0) r.su(0, "approva_voce", {{"voceId", id}});
             else r.su(1, "respingi_voce", {{"voceId", r.sulla_copia(1, "progress_entry", id)}, {"nota", "Misura errata"}});
         },
         [](const DueCopie& r, int copia, int tenuta) {
             const Json t1 = progresso_t1(r, copia);
             EXPECT_EQ(t1["pct"], tenuta == 0 ? 40.0 : 10.0);
             EXPECT_EQ(t1["inizioEffettivo"], tenuta == 0 ? "2026-03-03" : "2026-03-02");
             EXPECT_EQ(t1["ac"], tenuta == 0 ? 100.0 : 50.0);
             EXPECT_EQ(test::colonna(*apri_database(r.file(copia), Creazione::Vietata),
                                     "SELECT state || ' ' || COALESCE(note, '-') FROM progress_entry ORDER BY entered_at"),
                       tenuta == 0 ? "applicato -,applicato -" : "applicato -,respinto Misura errata");
             EXPECT_EQ(test::cruscotto(r.file(copia)), test::cruscotto(r.file(0)));
         }},
        {"a punch item closed on copy 0 and started on copy 1: its closing date goes with its state",
         "state",
         {"punch_item"},
         [](const DueCopie& r) {
             return r.su(0, "punch_list_crea", {{"attoreId", r.admin(0)}, {"descrizione", "Giunto da sigillare"},
                                                {"taskUid", nullptr}, {"categoria", nullptr}, {"gravita", "minor"},
                                                {"ownerUid", nullptr}, {"scadenza", nullptr}})
                 .get<int64_t>();
         },
         [](const DueCopie& r, int copia, int64_t id) {
             r.su(copia, copia == 0 ? "punch_list_chiudi" : "punch_list_avvia",
                  {{"id", r.sulla_copia(copia, "punch_item", id)}});
         },
         [](const DueCopie& r, int copia, int tenuta) {
             EXPECT_EQ(test::colonna(*apri_database(r.file(copia), Creazione::Vietata),
                                     "SELECT state || ' ' || (closed_at IS NOT NULL) FROM punch_item"),
                       tenuta == 0 ? "closed 1" : "in_progress 0");
         }},
    };
    for (const Decisione& d : decisioni)
        for (const int primo : {0, 1})
            for (const char* lato : {"mio", "loro"}) {
                SCOPED_TRACE(std::string(d.nome) + ", copy " + std::to_string(primo) + " pushes first, the other keeps " +
                             lato);
                DueCopie r;
                const int64_t id = d.prepara(r);
                r.giro(0);
                r.giro(1);
                d.decidi(r, 0, id);
                d.decidi(r, 1, id);
                const int secondo = 1 - primo;
                r.giro(primo);
                r.giro(secondo, lato, d.campo);
                r.giro(primo);
                const int tenuta = std::string(lato) == "mio" ? secondo : primo;
                const auto attese = test::righe_sincronizzate(r.hub(), d.tabelle);
                for (const int copia : {0, 1}) EXPECT_EQ(test::righe_sincronizzate(r.copie[copia], d.tabelle), attese);
                for (const int copia : {0, 1, 2}) {
                    SCOPED_TRACE(copia == 2 ? "hub" : "copy " + std::to_string(copia));
                    d.verifica(r, copia, tenuta);
                }
            }
}

// Each copy locks a baseline and approves a change request that makes
// another, copy 1 an hour after copy 0: whatever order they arrive in,
// copy 1's is the newest on every copy.
TEST(ConvergenzaDecisioni, LaBaselinePiuRecenteUgualeOvunque) {
    for (const int primo : {0, 1}) {
        SCOPED_TRACE("copy " + std::to_string(primo) + " pushes first");
        DueCopie r;
        r.su(0, "crea_utente", {{"attoreId", r.admin(0)}, {"uid", "coord"}, {"nome", "Coordinatore"},
                                {"password", "segreta"}, {"ruoli", {"coordinatore_piano"}}});
        r.giro(0);
        r.giro(1);
        test::OrologioFisso orologio("2026-03-02T08:00:00Z");
        for (const int copia : {0, 1}) {
            const int64_t coordinatore = r.utente(copia, "coord");
            orologio.imposta(copia == 0 ? "2026-03-02T08:00:00Z" : "2026-03-02T09:00:00Z");
            r.su(copia, "imposta_budget_wbs", {{"codice", copia == 0 ? "1" : "2"}, {"budget", copia == 0 ? 3000 : 7000}});
            r.su(copia, "blocca_baseline_budget", {{"attoreId", coordinatore}, {"nome", "Avvio"}, {"tipo", "startup"},
                                                   {"bacIndiretto", 0}, {"bacContingency", 0}});
            const Json richiesta = r.su(copia, "crea_change_request", {{"richiedente", "admin"}, {"motivo", "Variante"},
                                                                       {"deltaCosto", copia == 0 ? 450 : 570},
                                                                       {"deltaDurata", nullptr}, {"deltaScope", nullptr}});
            r.su(copia, "approva_change_request", {{"attoreId", coordinatore}, {"id", richiesta}});
        }
        r.giro(primo);
        r.giro(1 - primo);
        r.giro(primo);
        for (const int copia : {0, 1, 2}) {
            SCOPED_TRACE(copia == 2 ? "hub" : "copy " + std::to_string(copia));
            EXPECT_EQ(r.su(copia, "dashboard")["bacTotale"], 7570.0);
            EXPECT_EQ(r.su(copia, "riserve_dati")["bacTotale"], 7570.0);
        }
    }
}

}  // namespace
}  // namespace orvanta
