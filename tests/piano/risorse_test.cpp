// Resources and rates, assignments and their units, through the real commands.
#include <gtest/gtest.h>

#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/progetto_prova.hpp"
#include "tests/supporto/piano_sql.hpp"

namespace orvanta {
namespace {

using test::esito_errore;
using test::esito_ok;
using test::ProgettoProva;
using test::PianoSql;

// The commands run against p, while piano reaches the same project by SQL, to add tasks, clear the
// journal and look at rows.
class Risorse : public ::testing::Test {
protected:
    int64_t crea(Json campi) { return esito_ok("crea_risorsa", p.argomenti(std::move(campi))); }
    // Looks the resource up in a fresh listing, so a call after an edit sees the current state; an
    // unknown id gives null.
    Json risorsa(int64_t id) {
        for (const auto& r : esito_ok("risorse_elenco", p.argomenti()))
            if (r["id"] == id) return r;
        return nullptr;
    }
    // Counts journal rows for one kind of entity. Repeated edits of one entity share a row, so
    // this is a number of entities touched, not of edits.
    int64_t note(const std::string& entita) {
        return piano.conn().intero("SELECT count(*) FROM dirty_entity WHERE entity = ?1", entita);
    }

    ProgettoProva p;
    // Must stay after p: members are initialised in declaration order, and this one needs the path
    // from p.
    PianoSql piano{p.percorso()};
};

TEST_F(Risorse, CreazioneEdElenco) {
    // The name is trimmed, the type keeps its spaces, and a rate of 0 is stored as 0, apart from a
    // missing one, which reads back as null.
    const int64_t id = crea({{"nome", "  Gru  "}, {"tipo", " lavoro "}, {"tariffa", 55.5}, {"tariffaStraordinario", 0}});
    const Json atteso = {{"id", id},
                         {"nome", "Gru"},
                         {"tipo", " lavoro "},
                         {"tariffa", 55.5},
                         {"tariffaStraordinario", 0.0},
                         {"costoPerUso", nullptr},
                         {"costoOrarioReale", nullptr},
                         {"fonte", "importata"},
                         {"task", 0},
                         {"unita", 0.0}};
    EXPECT_EQ(risorsa(id).dump(), atteso.dump());
    EXPECT_EQ(note("resource"), 1);

    // Blank or missing type and rates are stored as NULL; names sort in byte order.
    const int64_t blank = crea({{"nome", "alfa"}, {"tipo", "   "}});
    const int64_t zeta = crea({{"nome", "Zeta"}, {"tariffa", nullptr}});
    // Differs from Gru in case alone and is accepted, so name uniqueness is case-sensitive.
    const int64_t maiuscolo = crea({{"nome", "GRU"}});
    EXPECT_EQ(risorsa(blank)["tipo"], nullptr);
    EXPECT_EQ(risorsa(zeta)["tariffa"], nullptr);
    std::vector<std::string> nomi;
    for (const auto& r : esito_ok("risorse_elenco", p.argomenti())) nomi.push_back(r["nome"]);
    // In byte order capitals come before small letters: the R in GRU sorts before the r in Gru,
    // and alfa comes last.
    EXPECT_EQ(nomi, (std::vector<std::string>{"GRU", "Gru", "Zeta", "alfa"}));
    EXPECT_NE(maiuscolo, id);
}

TEST_F(Risorse, CreazioneRifiutata) {
    crea({{"nome", "Gru"}});
    // The name is trimmed before it is checked: blanks and a tab count as empty, and " Gru "
    // collides with Gru.
    const struct {
        Json campi;
        std::string errore;
    } casi[] = {
        {{{"nome", " \t "}}, "il nome della risorsa è obbligatorio"},
        {{{"nome", "Altra"}, {"tariffa", -0.01}}, "la tariffa deve essere un importo positivo o zero"},
        // The rate is checked before the name's uniqueness.
        {{{"nome", "Gru"}, {"tariffa", -1}}, "la tariffa deve essere un importo positivo o zero"},
        {{{"nome", "Altra"}, {"tariffa", 1}, {"tariffaStraordinario", -2}},
         "la tariffa straordinaria deve essere un importo positivo o zero"},
        {{{"nome", " Gru "}}, "esiste già una risorsa «Gru»"},
    };
    for (const auto& c : casi) EXPECT_EQ(esito_errore("crea_risorsa", p.argomenti(c.campi)), c.errore) << c.campi;
    EXPECT_EQ(esito_ok("risorse_elenco", p.argomenti()).size(), 1u);
    // The one row belongs to the first creation; the refusals add none.
    EXPECT_EQ(note("resource"), 1);
}

TEST_F(Risorse, TariffaECostoReale) {
    const int64_t id = crea({{"nome", "Saldatore"}, {"tariffa", 40}});
    // Clears the row left by the creation, so the count at the end covers just the edits below.
    piano.conn().modifica("DELETE FROM dirty_entity");

    esito_ok("imposta_costo_reale", p.argomenti({{"id", id}, {"costo", 47.25}}));
    EXPECT_EQ(risorsa(id)["costoOrarioReale"], 47.25);
    EXPECT_EQ(risorsa(id)["fonte"], "costo_reale");

    // Clearing the standard rate leaves the real cost and its source alone.
    esito_ok("imposta_tariffa", p.argomenti({{"id", id}, {"tariffa", nullptr}}));
    EXPECT_EQ(risorsa(id)["tariffa"], nullptr);
    EXPECT_EQ(risorsa(id)["costoOrarioReale"], 47.25);
    EXPECT_EQ(risorsa(id)["fonte"], "costo_reale");

    esito_ok("imposta_tariffa", p.argomenti({{"id", id}, {"tariffa", 0}}));
    EXPECT_EQ(risorsa(id)["tariffa"], 0.0);

    // Leaving the cost out works like null: it clears the real cost, and the source falls back to
    // importata.
    esito_ok("imposta_costo_reale", p.argomenti({{"id", id}}));
    EXPECT_EQ(risorsa(id)["costoOrarioReale"], nullptr);
    EXPECT_EQ(risorsa(id)["fonte"], "importata");
    EXPECT_EQ(note("resource"), 1);
}

TEST_F(Risorse, ImpostazioniRifiutate) {
    const int64_t id = crea({{"nome", "Saldatore"}, {"tariffa", 40}});
    piano.conn().modifica("DELETE FROM dirty_entity");
    // id + 100 matches no resource. The last case gives no cost: clearing one still requires the
    // resource to exist.
    const struct {
        const char* comando;
        Json campi;
        std::string errore;
    } casi[] = {
        {"imposta_tariffa", {{"id", id}, {"tariffa", -5}}, "la tariffa deve essere un importo positivo o zero"},
        {"imposta_costo_reale", {{"id", id}, {"costo", -0.5}},
         "il costo orario reale deve essere un importo positivo o zero"},
        {"imposta_tariffa", {{"id", id + 100}, {"tariffa", 5}}, "risorsa non trovata"},
        {"imposta_costo_reale", {{"id", id + 100}, {"costo", 5}}, "risorsa non trovata"},
        {"imposta_costo_reale", {{"id", id + 100}}, "risorsa non trovata"},
    };
    for (const auto& c : casi) EXPECT_EQ(esito_errore(c.comando, p.argomenti(c.campi)), c.errore) << c.comando;
    EXPECT_EQ(risorsa(id)["tariffa"], 40.0);
    EXPECT_EQ(note("resource"), 0);
}

TEST_F(Risorse, Assegnazioni) {
    // Uids are out of order and of different lengths, so the listing can show that it sorts them
    // as numbers: 2, 4, 10, where text order would put 10 first.
    piano.task({.uid = "10"});
    piano.task({.uid = "2"});
    piano.task({.uid = "3", .riepilogo = true});
    piano.task({.uid = "4"});
    const int64_t gru = crea({{"nome", "Gru"}});
    const int64_t autista = crea({{"nome", "Autista"}});
    piano.conn().modifica("DELETE FROM dirty_entity");
    auto assegna = [&](const char* uid, int64_t risorsa, double unita) -> int64_t {
        return esito_ok("crea_assegnazione", p.argomenti({{"taskUid", uid}, {"risorsaId", risorsa}, {"unita", unita}}));
    };
    const int64_t a1 = assegna("10", gru, 0.5);
    const int64_t a2 = assegna("4", gru, 1);
    const int64_t a3 = assegna("2", gru, 10);
    assegna("10", autista, 2);
    EXPECT_EQ(note("assignment"), 4);

    const Json elenco = esito_ok("assegnazioni_elenco", p.argomenti());
    ASSERT_EQ(elenco.size(), 4u);
    const Json primo = {{"id", a3}, {"taskUid", "2"}, {"taskNome", "Task 2"},
                        {"risorsaId", gru}, {"risorsaNome", "Gru"}, {"unita", 10.0}};
    EXPECT_EQ(elenco[0].dump(), primo.dump());
    EXPECT_EQ(elenco[1]["taskUid"], "4");
    EXPECT_EQ(elenco[2]["risorsaNome"], "Autista");  // task 10 after tasks 2 and 4, then by resource name
    EXPECT_EQ(elenco[3]["risorsaNome"], "Gru");
    EXPECT_EQ(risorsa(gru)["task"], 3);
    // 0.5 + 1 + 10 = 11.5. These values are exact in binary, so an exact comparison works.
    EXPECT_EQ(risorsa(gru)["unita"], 11.5);

    esito_ok("imposta_unita_assegnazione", p.argomenti({{"id", a1}, {"unita", 0.25}}));
    EXPECT_EQ(risorsa(gru)["unita"], 11.25);
    esito_ok("elimina_assegnazione", p.argomenti({{"id", a2}}));
    EXPECT_EQ(risorsa(gru)["task"], 2);
    EXPECT_EQ(esito_errore("elimina_assegnazione", p.argomenti({{"id", a2}})), "assegnazione non trovata");
    // The row outlives the deleted assignment: creation and deletion share one row, and the
    // refused second deletion adds none.
    EXPECT_EQ(piano.conn().intero("SELECT count(*) FROM dirty_entity WHERE entity = 'assignment' AND entity_id = ?1", a2), 1);

    // Deleting a task takes its assignments with it.
    piano.conn().modifica("DELETE FROM task WHERE uid_source = '10'");
    EXPECT_EQ(esito_ok("assegnazioni_elenco", p.argomenti()).size(), 1u);
}

TEST_F(Risorse, AssegnazioniRifiutate) {
    piano.task({.uid = "1"});
    piano.task({.uid = "2", .riepilogo = true});
    const int64_t gru = crea({{"nome", "Gru"}});
    const int64_t a = esito_ok("crea_assegnazione", p.argomenti({{"taskUid", "1"}, {"risorsaId", gru}, {"unita", 1}}));
    piano.conn().modifica("DELETE FROM dirty_entity");
    const std::string unita = "le unità devono essere maggiori di zero (1 = 100%)";
    // The cases also fix the order of the checks: units first, then the task, then the resource,
    // then the duplicate. Uid 9 with resource gru + 9 and 0 units reports the units; with 1 unit
    // it reports the task. The task uid is not trimmed, so " 1" finds nothing and the message
    // shows two spaces.
    const struct {
        const char* comando;
        Json campi;
        std::string errore;
    } casi[] = {
        {"crea_assegnazione", {{"taskUid", "1"}, {"risorsaId", gru}, {"unita", 0}}, unita},
        {"crea_assegnazione", {{"taskUid", "1"}, {"risorsaId", gru}, {"unita", -0.1}}, unita},
        {"crea_assegnazione", {{"taskUid", "9"}, {"risorsaId", gru + 9}, {"unita", 0}}, unita},
        {"crea_assegnazione", {{"taskUid", "2"}, {"risorsaId", gru}, {"unita", 1}}, "task UID 2 non trovato o di riepilogo"},
        {"crea_assegnazione", {{"taskUid", " 1"}, {"risorsaId", gru}, {"unita", 1}}, "task UID  1 non trovato o di riepilogo"},
        {"crea_assegnazione", {{"taskUid", "9"}, {"risorsaId", gru + 9}, {"unita", 1}}, "task UID 9 non trovato o di riepilogo"},
        {"crea_assegnazione", {{"taskUid", "1"}, {"risorsaId", gru + 9}, {"unita", 1}}, "risorsa non trovata"},
        {"crea_assegnazione", {{"taskUid", "1"}, {"risorsaId", gru}, {"unita", 0.5}}, "la risorsa Gru è già assegnata al task 1"},
        {"imposta_unita_assegnazione", {{"id", a}, {"unita", 0}}, unita},
        {"imposta_unita_assegnazione", {{"id", a + 9}, {"unita", 2}}, "assegnazione non trovata"},
        {"elimina_assegnazione", {{"id", a + 9}}, "assegnazione non trovata"},
    };
    for (const auto& c : casi) EXPECT_EQ(esito_errore(c.comando, p.argomenti(c.campi)), c.errore) << c.campi;
    // The refused second assignment of 0.5 must not overwrite the units of the first.
    EXPECT_EQ(esito_ok("assegnazioni_elenco", p.argomenti())[0]["unita"], 1.0);
    EXPECT_EQ(piano.conn().intero("SELECT count(*) FROM dirty_entity"), 0);
}

}  // namespace
}  // namespace orvanta
