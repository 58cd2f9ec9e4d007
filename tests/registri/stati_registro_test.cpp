// The life of punch items and open points: each step from each state, the
// columns it sets, and verification reserved to supervisors and coordinators.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/istantanea.hpp"
#include "tests/supporto/piano_sql.hpp"
#include "tests/supporto/utenti_prova.hpp"

namespace orvanta::test {
namespace {

// Filled by position in `kRegistri`: command prefix, table, classification key, a valid
// classification, and the words that open the refusal messages.
struct Registro {
    std::string comando;
    std::string tabella;
    std::string chiave;
    std::string classe;
    std::string voce;
};

// The register's name in the test list, not the bytes of the record.
void PrintTo(const Registro& r, std::ostream* os) { *os << r.comando; }

const Registro kRegistri[] = {
    {"punch_list", "punch_item", "gravita", "minor", "punch item"},
    {"open_point", "open_point", "priorita", "low", "open point"},
};

// Drives items through their states with the commands themselves and reads the outcome directly
// from the table, so a step is not judged by its own reply alone.
class StatiRegistro : public ::testing::TestWithParam<Registro> {
protected:
    const Registro& r() const { return GetParam(); }
    std::string cmd(const std::string& azione) const { return r().comando + "_" + azione; }
    // A new item brought to `stato` through the commands.
    int64_t voce_in(const std::string& stato) {
        // An item is born open, so "open" needs no further step. "verified" passes through two: it
        // is closed first, because verification accepts closed items alone.
        const int64_t id =
            esito_ok(cmd("crea"), p.argomenti({{"descrizione", "Voce"}, {r().chiave, r().classe}})).get<int64_t>();
        const Json arg = p.argomenti({{"id", id}});
        if (stato == "in_progress") esito_ok(cmd("avvia"), arg);
        if (stato == "closed" || stato == "verified") esito_ok(cmd("chiudi"), arg);
        if (stato == "verified") esito_ok(cmd("verifica"), p.argomenti({{"id", id}, {"attoreId", supervisore()}}));
        return id;
    }
    int64_t supervisore() {
        // Created on first use and then reused, with 0 meaning not created yet. Several cases need
        // a supervisor in the same project, and this way the user "sup" is added once.
        if (!supervisore_) supervisore_ = aggiungi_utente(p, "sup", Json::array({"supervisore"}));
        return supervisore_;
    }
    // {state, closedAt set, verifiedBy set, verifiedAt set} of the item.
    std::tuple<std::string, bool, bool, bool> riga(int64_t id) {
        // Reports whether the columns are set, not their values, so that expected rows can be
        // written without knowing the time.
        auto conn = connessione();
        auto st = conn.prepara("SELECT state, closed_at IS NOT NULL, verified_by IS NOT NULL, verified_at IS NOT NULL "
                               "FROM " + r().tabella + " WHERE id = ?1");
        st.lega(1, id);
        EXPECT_TRUE(st.passo());
        return {st.testo(0), st.intero(1) != 0, st.intero(2) != 0, st.intero(3) != 0};
    }
    // Opens a new connection at each call, so what it reads is what the commands have committed to
    // the database file.
    Connessione connessione() const { return Connessione(p.percorso(), Creazione::Vietata); }
    ProgettoProva p;
    int64_t supervisore_ = 0;
};

TEST_P(StatiRegistro, OgniPassoDaOgniStato) {
    using Riga = std::tuple<std::string, bool, bool, bool>;
    // Starting leaves the three columns empty, closing sets the closing time, and verifying adds
    // who and when while keeping it. Reopening must bring back exactly `aperta`, with all three
    // cleared.
    const Riga aperta{"open", false, false, false}, avviata{"in_progress", false, false, false},
        chiusa{"closed", true, false, false}, verificata{"verified", true, true, true};
    const std::string v = r().voce;
    // Closing works from open as well as from in progress, and reopening from any state but open.
    // Reopening a started item takes it back to open.
    const struct {
        std::string da;
        std::string azione;
        std::optional<Riga> dopo;  // none: refused with `errore`
        std::string errore;
    } casi[] = {
        {"open", "avvia", avviata, ""},
        {"in_progress", "avvia", {}, v + " non trovato o non aperto"},
        {"closed", "avvia", {}, v + " non trovato o non aperto"},
        {"open", "chiudi", chiusa, ""},
        {"in_progress", "chiudi", chiusa, ""},
        {"closed", "chiudi", {}, v + " non trovato o già chiuso"},
        {"verified", "chiudi", {}, v + " non trovato o già chiuso"},
        {"closed", "verifica", verificata, ""},
        {"open", "verifica", {}, v + " non trovato o non chiuso"},
        {"verified", "verifica", {}, v + " non trovato o non chiuso"},
        {"open", "riapri", {}, v + " non trovato o già aperto"},
        {"in_progress", "riapri", aperta, ""},
        {"closed", "riapri", aperta, ""},
        {"verified", "riapri", aperta, ""},
    };
    for (const auto& c : casi) {
        // A new item for each case, so no case depends on where the previous one left its item.
        const int64_t id = voce_in(c.da);
        const Riga prima = riga(id);
        Json arg = p.argomenti({{"id", id}});
        if (c.azione == "verifica") arg["attoreId"] = supervisore();
        // Runs after the item and the supervisor are in place, so any note found later comes from
        // the step under test.
        connessione().esegui("DELETE FROM dirty_entity");
        if (c.dopo) {
            EXPECT_EQ(esito_ok(cmd(c.azione), arg), nullptr) << c.da << " " << c.azione;
            EXPECT_EQ(riga(id), *c.dopo) << c.da << " " << c.azione;
        } else {
            EXPECT_EQ(esito_errore(cmd(c.azione), arg), c.errore) << c.da << " " << c.azione;
            EXPECT_EQ(riga(id), prima) << c.da << " " << c.azione;
        }
        auto conn = connessione();
        // A step that succeeds must be noted, and a refused one must leave no note.
        EXPECT_EQ(annotata(conn, r().tabella, id), c.dopo.has_value()) << c.da << " " << c.azione;
    }
}

TEST_P(StatiRegistro, VerificaControllaPrimaChiAgisce) {
    const int64_t chiusa = voce_in("closed");
    // Holds two roles, one of them the administrator's, and is refused all the same: verification
    // asks for one of the two listed roles.
    const int64_t tecnico = aggiungi_utente(p, "tec", Json::array({"project_engineer", "amministratore"}));
    const int64_t coordinatore = aggiungi_coordinatore(p);
    EXPECT_EQ(esito_errore(cmd("verifica"), p.argomenti({{"id", chiusa}})),
              "azione riservata a ruoli specifici: seleziona l'utente attivo");
    // Neither the item nor the user exists, and the message is about the user.
    EXPECT_EQ(esito_errore(cmd("verifica"), p.argomenti({{"id", 999}, {"attoreId", 999}})),
              "utente attivo non trovato");
    EXPECT_EQ(esito_errore(cmd("verifica"), p.argomenti({{"id", chiusa}, {"attoreId", tecnico}})),
              "Utente tec non ha nessuno dei ruoli richiesti (supervisore, coordinatore_piano)");
    // The acting user is refused before the item is looked for.
    EXPECT_EQ(esito_errore(cmd("verifica"), p.argomenti({{"id", 999}, {"attoreId", tecnico}})),
              "Utente tec non ha nessuno dei ruoli richiesti (supervisore, coordinatore_piano)");
    // After the four refusals the item is still closed, so the coordinator's attempt below starts
    // from a state that can be verified.
    EXPECT_EQ(std::get<0>(riga(chiusa)), "closed");

    EXPECT_EQ(esito_ok(cmd("verifica"), p.argomenti({{"id", chiusa}, {"attoreId", coordinatore}})), nullptr);
    const Json v = esito_ok(cmd("elenco"), p.argomenti()).at(0);
    EXPECT_EQ(v["verifiedByNome"], "Utente coord");
    EXPECT_EQ(v["verifiedAt"].get<std::string>().size(), 20u);
}

TEST_P(StatiRegistro, UnaVoceRiapertaERichiusaHaUnaNuovaChiusura) {
    const int64_t id = voce_in("verified");
    const std::string vecchia = "2020-01-01T00:00:00Z";
    // Sets an old closing time. Otherwise the new one could fall within the same second and look
    // equal to it. No WHERE is needed, as the table holds one item.
    connessione().modifica("UPDATE " + r().tabella + " SET closed_at = ?1", vecchia);
    esito_ok(cmd("riapri"), p.argomenti({{"id", id}}));
    esito_ok(cmd("chiudi"), p.argomenti({{"id", id}}));
    const Json v = esito_ok(cmd("elenco"), p.argomenti()).at(0);
    EXPECT_EQ(v["state"], "closed");
    EXPECT_NE(v["closedAt"], vecchia);
    EXPECT_TRUE(v["verifiedByNome"].is_null() && v["verifiedAt"].is_null());
}

// Each write and its journal note stand or fall together: with the journal
// refusing every note, every command is refused and the table is unchanged.
TEST_P(StatiRegistro, UnaNotaCheFallisceNonLasciaNulla) {
    // Items and supervisor are prepared before the trigger exists, because creating an item writes
    // a note and would then be refused too.
    const int64_t aperta = voce_in("open");
    const int64_t chiusa = voce_in("closed");
    const int64_t sup = supervisore();
    const auto tabella = [&] {
        auto conn = connessione();
        return istantanea(conn, {r().tabella});
    };
    // In SQLite, ABORT undoes the failing statement alone. Changes made by earlier statements of
    // the same command vanish only if the command rolls its transaction back, and that is what the
    // table comparison checks.
    connessione().esegui(
        "DELETE FROM dirty_entity; CREATE TRIGGER guasto BEFORE INSERT ON dirty_entity "
        "BEGIN SELECT RAISE(ABORT, 'giornale non disponibile'); END");
    const std::string prima = tabella();
    const Json campi{{"descrizione", "Altra"}, {r().chiave, r().classe}};
    Json modifica = campi;
    modifica["id"] = aperta;
    // Each action gets an item in a state that allows it: the open one is started and closed, the
    // closed one verified and reopened. As every command is refused, the states never move and the
    // same two items serve throughout.
    const std::pair<std::string, Json> casi[] = {
        {"crea", campi},
        {"modifica", modifica},
        {"avvia", {{"id", aperta}}},
        {"chiudi", {{"id", aperta}}},
        {"verifica", {{"id", chiusa}, {"attoreId", sup}}},
        {"riapri", {{"id", chiusa}}},
        {"elimina", {{"id", aperta}}},
    };
    for (const auto& [azione, argomenti] : casi) {
        // Looking for the trigger's own text proves that the command got as far as the journal and
        // was not stopped by an earlier check.
        EXPECT_NE(esito_errore(cmd(azione), p.argomenti(argomenti)).find("giornale non disponibile"), std::string::npos)
            << azione;
        EXPECT_EQ(tabella(), prima) << azione;
    }
}

INSTANTIATE_TEST_SUITE_P(DueRegistri, StatiRegistro, ::testing::ValuesIn(kRegistri),
                         [](const auto& info) { return info.param.comando == "punch_list" ? "PunchList" : "OpenPoint"; });

}  // namespace
}  // namespace orvanta::test
