// The punch list and the open points: creating, listing, editing and deleting
// items, through the real dispatcher, on both registers.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/contatore_query.hpp"
#include "tests/supporto/piano_prova.hpp"
#include "tests/supporto/piano_sql.hpp"
#include "tests/supporto/utenti_prova.hpp"

namespace orvanta::test {
namespace {

// What a test needs to know of a register to drive it.
struct Registro {
    // Joined to an action with an underscore: "punch_list" and "crea" give the command
    // "punch_list_crea".
    std::string comando;  // prefix of its commands
    std::string tabella;
    // Sent as the argument's key, while the records returned use other words: "gravita" comes back
    // as "severity" and "priorita" as "priority".
    std::string chiave;   // argument key of the classification
    std::string classe;   // a valid classification
    std::string voce;     // the words opening its not-found messages
};

// The register's name in the test list, not the bytes of the record.
void PrintTo(const Registro& r, std::ostream* os) { *os << r.comando; }

// The values fill the fields by position, so their order must follow the struct's declaration.
const Registro kRegistri[] = {
    {"punch_list", "punch_item", "gravita", "major", "punch item"},
    {"open_point", "open_point", "priorita", "high", "open point"},
};

// Runs each test once per register. GoogleTest builds a new fixture object for each run, so the
// project `p` and its items are not shared between tests.
class Registri : public ::testing::TestWithParam<Registro> {
protected:
    const Registro& r() const { return GetParam(); }
    std::string cmd(const std::string& azione) const { return r().comando + "_" + azione; }
    // Create or edit arguments: a valid item, `altri` overriding its fields.
    Json voce(Json altri = Json::object()) const {
        // The defaults are valid on their own, so a test names just the fields it is about.
        // `update` replaces keys already present, which lets a case swap in a bad description or
        // classification.
        Json a{{"descrizione", "Ripristinare la recinzione"}, {r().chiave, r().classe}};
        a.update(altri);
        return p.argomenti(a);
    }
    // Creates an item that must be accepted and returns its id, which is the command's whole
    // result.
    int64_t crea(Json altri = Json::object()) const { return esito_ok(cmd("crea"), voce(altri)).get<int64_t>(); }
    Json elenco() const { return esito_ok(cmd("elenco"), p.argomenti()); }
    // The wording differs by register in the noun and in the list of allowed values; the refused
    // value is quoted as sent, with no trimming.
    std::string classe_errata(const std::string& valore) const {
        return r().comando == "punch_list"
                   ? "gravità non valida: «" + valore + "» (ammesse: minor, major, critical)"
                   : "priorità non valida: «" + valore + "» (ammesse: low, medium, high)";
    }
    PianoProva p;
};

TEST_P(Registri, CreaEElencaConITestiRipulitiEILegamiRisolti) {
    const int64_t task = p.task("Scavo");
    const std::string uid_task = p.riga(task)["uid"];
    aggiungi_utente(p, "rossi", Json::array({"project_engineer"}));
    // The task and the user were set up first; dropping their notes leaves the journal empty
    // before the creation under test.
    p.sql("DELETE FROM dirty_entity");

    // Description and category carry outer blanks, including a no-break space, and the date is
    // written day first. The record must return them trimmed and as 2026-12-31.
    const int64_t id = crea({{"attoreId", p.amministratore()},
                             {"descrizione", " \u00a0Ripristinare la recinzione\n"},
                             {"taskUid", uid_task},
                             {"categoria", "  Opere edili "},
                             {"ownerUid", "rossi"},
                             {"scadenza", "31.12.2026"}});
    const Json v = elenco().at(0);
    EXPECT_EQ(v["id"], id);
    EXPECT_EQ(v["taskUid"], uid_task);
    EXPECT_EQ(v["taskNome"], "Scavo");
    EXPECT_EQ(v["description"], "Ripristinare la recinzione");
    EXPECT_EQ(v["ownerUid"], "rossi");
    EXPECT_EQ(v["ownerNome"], "Utente rossi");
    EXPECT_EQ(v["dueDate"], "2026-12-31");
    EXPECT_EQ(v["state"], "open");
    EXPECT_FALSE(v["createdByNome"].is_null());
    // Twenty characters is the length of a UTC time to the second, such as 2024-01-01T00:00:00Z.
    EXPECT_EQ(v["createdAt"].get<std::string>().size(), 20u);
    EXPECT_TRUE(v["closedAt"].is_null() && v["verifiedByNome"].is_null() && v["verifiedAt"].is_null());
    auto conn = p.apri();
    EXPECT_TRUE(annotata(*conn, r().tabella, id));
    // 36 is the length of a UUID written with its hyphens.
    EXPECT_EQ(conn->intero("SELECT count(*) FROM " + r().tabella + " WHERE length(global_uid) = 36"), 1);

    // The keys of each register's record, in their order.
    std::vector<std::string> chiavi;
    // Collected by iterating over the record, so the comparison below covers the order of the keys
    // as well as their presence.
    for (const auto& [k, _] : v.items()) chiavi.push_back(k);
    std::vector<std::string> attese{"id", "taskUid", "taskNome", "description"};
    // `categoria` is sent to both registers, but the open point's record has no category key: the
    // argument is accepted there and does not come back.
    if (r().comando == "punch_list") {
        attese.insert(attese.end(), {"category", "severity"});
        EXPECT_EQ(v["category"], "Opere edili");
        EXPECT_EQ(v["severity"], "major");
    } else {
        attese.push_back("priority");
        EXPECT_EQ(v["priority"], "high");
    }
    attese.insert(attese.end(), {"ownerUid", "ownerNome", "dueDate", "state", "createdByNome", "createdAt",
                                 "closedAt", "verifiedByNome", "verifiedAt"});
    EXPECT_EQ(chiavi, attese);
}

// Empty or blank optional texts are stored as null and are not looked up, so an empty task or
// owner uid is no "not found" error. No `attoreId` is sent either, so the creator's name is null.
TEST_P(Registri, LegamiVuotiNonSalvanoNulla) {
    crea({{"taskUid", ""}, {"ownerUid", ""}, {"categoria", " \t"}, {"scadenza", ""}});
    const Json v = elenco().at(0);
    for (const char* k : {"taskUid", "ownerUid", "dueDate", "createdByNome"}) EXPECT_TRUE(v[k].is_null()) << k;
    if (v.contains("category")) {
        EXPECT_TRUE(v["category"].is_null());
    }
}

// Due dates as people type them, on create and on edit; a text that names
// no date is refused and leaves the item as it was.
TEST_P(Registri, ScadenzeScritteComeLeSiDigita) {
    // This item is the oldest and stays at the end of the list, newest first. Below, `at(0)` is
    // therefore the item just created and `back()` is this one, being edited.
    const int64_t id = crea({{"scadenza", "2026-01-15"}});
    const struct {
        std::string scritta;
        Json salvata;  // null: no due date
    } casi[] = {
        {"31.12.2026", "2026-12-31"}, {"31/12/26", "2026-12-31"}, {"20261231", "2026-12-31"},
        {" 2026-12-31 ", "2026-12-31"}, {"", nullptr}, {" \t", nullptr},
    };
    for (const auto& c : casi) {
        crea({{"scadenza", c.scritta}});
        EXPECT_EQ(elenco().at(0)["dueDate"], c.salvata) << c.scritta;
        esito_ok(cmd("modifica"), voce({{"id", id}, {"scadenza", c.scritta}}));
        EXPECT_EQ(elenco().back()["dueDate"], c.salvata) << c.scritta;
    }

    // The last case of the table cleared the date, so a known one is put back for the refusals to
    // leave untouched.
    esito_ok(cmd("modifica"), voce({{"id", id}, {"scadenza", "2026-01-15"}}));
    const int64_t quante = p.conta("SELECT count(*) FROM " + r().tabella);
    // "31.02.2026" has the right form but names no real day, and "12/31/2026" fails because the
    // day is read first, which makes 31 the month.
    for (const std::string scritta : {"domani", "31.02.2026", "2026-13-01", "12/31/2026"}) {
        EXPECT_EQ(esito_errore(cmd("crea"), voce({{"scadenza", scritta}})), "data non valida: " + scritta);
        EXPECT_EQ(esito_errore(cmd("modifica"), voce({{"id", id}, {"scadenza", scritta}})), "data non valida: " + scritta);
    }
    EXPECT_EQ(p.conta("SELECT count(*) FROM " + r().tabella), quante);
    EXPECT_EQ(elenco().back()["dueDate"], "2026-01-15");
}

TEST_P(Registri, RifiutiNellOrdineDeiControlliSenzaScrivereNulla) {
    const int64_t riepilogo = p.task("Fase");
    // A summary task exists in the project but cannot be linked, and it gets the same message as a
    // uid that names nothing.
    p.sql("UPDATE task SET is_summary = 1 WHERE id = " + std::to_string(riepilogo));
    const std::string uid_riepilogo = p.riga(riepilogo)["uid"];
    // Each row with two faults reports the earlier check: description, classification, task,
    // owner, due date. A description of a space and U+3000 counts as blank. Classification and
    // task uid are not trimmed, so "major " is refused, and a uid with a leading space is quoted
    // with two spaces before it.
    const struct {
        Json campi;
        std::string errore;
    } casi[] = {
        {{{"descrizione", " \u3000 "}, {r().chiave, "Minor"}}, "la descrizione è obbligatoria"},
        {{{r().chiave, "Minor"}, {"taskUid", "nessuno"}}, classe_errata("Minor")},
        {{{r().chiave, r().classe + " "}}, classe_errata(r().classe + " ")},
        {{{"taskUid", uid_riepilogo}, {"ownerUid", "nessuno"}}, "task UID " + uid_riepilogo + " non trovato o di riepilogo"},
        {{{"taskUid", " " + uid_riepilogo}}, "task UID  " + uid_riepilogo + " non trovato o di riepilogo"},
        {{{"taskUid", "nessuno"}, {"ownerUid", "nessuno"}}, "task UID nessuno non trovato o di riepilogo"},
        {{{"ownerUid", "nessuno"}, {"scadenza", "domani"}}, "utente nessuno non trovato"},
        {{{"scadenza", "domani"}}, "data non valida: domani"},
    };
    for (const auto& c : casi) EXPECT_EQ(esito_errore(cmd("crea"), voce(c.campi)), c.errore) << c.campi.dump();
    // A creator that names no user is refused by the database.
    EXPECT_FALSE(esito_errore(cmd("crea"), voce({{"attoreId", 999}})).empty());
    // Refused creations must leave neither an item nor a journal note about one.
    EXPECT_EQ(p.conta("SELECT count(*) FROM " + r().tabella), 0);
    EXPECT_EQ(p.conta("SELECT count(*) FROM dirty_entity WHERE entity = '" + r().tabella + "'"), 0);
}

// An edit replaces the item's editable fields as a whole: an optional one that is not sent is
// cleared, not kept. State, closing time and creator are outside its reach.
TEST_P(Registri, ModificaSostituisceICampiENonToccaLoStato) {
    const int64_t task = p.task("Scavo");
    aggiungi_utente(p, "rossi", Json::array({"project_engineer"}));
    const int64_t id = crea({{"taskUid", p.riga(task)["uid"]}, {"categoria", "Edile"}, {"ownerUid", "rossi"},
                             {"scadenza", "2026-05-04"}, {"attoreId", p.amministratore()}});
    // Closing the item first gives the edit a state and a closing time that it could wrongly
    // reset.
    esito_ok(cmd("chiudi"), p.argomenti({{"id", id}}));
    p.sql("DELETE FROM dirty_entity");

    // Sends the id, description and classification alone, so task, category, owner and due date
    // must all end up null.
    EXPECT_EQ(esito_ok(cmd("modifica"), voce({{"id", id}, {"descrizione", " Nuova "}})), nullptr);
    const Json v = elenco().at(0);
    EXPECT_EQ(v["description"], "Nuova");
    for (const char* k : {"taskUid", "ownerUid", "dueDate"}) EXPECT_TRUE(v[k].is_null()) << k;
    if (v.contains("category")) {
        EXPECT_TRUE(v["category"].is_null());
    }
    EXPECT_EQ(v["state"], "closed");
    EXPECT_FALSE(v["closedAt"].is_null());
    EXPECT_FALSE(v["createdByNome"].is_null());
    EXPECT_TRUE(annotata(*p.apri(), r().tabella, id));

    EXPECT_EQ(esito_errore(cmd("modifica"), voce({{"id", id + 1}})), r().voce + " non trovato nel progetto");
    // Classifications are matched by case on edit too. "HIGH" is invalid for both registers, so
    // one value serves both.
    EXPECT_EQ(esito_errore(cmd("modifica"), voce({{"id", id}, {r().chiave, "HIGH"}})), classe_errata("HIGH"));
}

TEST_P(Registri, EliminaInOgniStatoEAnnotaLaRiga) {
    const int64_t id = crea();
    esito_ok(cmd("chiudi"), p.argomenti({{"id", id}}));
    p.sql("DELETE FROM dirty_entity");
    EXPECT_EQ(esito_ok(cmd("elimina"), p.argomenti({{"id", id}})), nullptr);
    EXPECT_EQ(elenco(), Json::array());
    // The row is gone, but the note with its id must remain to record the deletion.
    EXPECT_TRUE(annotata(*p.apri(), r().tabella, id));
    EXPECT_EQ(esito_errore(cmd("elimina"), p.argomenti({{"id", id}})), r().voce + " non trovato nel progetto");
}

TEST_P(Registri, LeVociDiUnAltroProgettoNonEsistono) {
    p.sql("INSERT INTO project (name, source_type) VALUES ('Altro', 'manuale')");
    // Written straight to the table, because the helpers work on the test's own project. MAX(id)
    // picks the project just inserted. The item is closed, a state that may be reopened, so the
    // refusal to reopen it can come from the project alone.
    p.sql("INSERT INTO " + r().tabella +
          " (project_id, description, created_at, global_uid, state) "
          "SELECT MAX(id), 'altrui', '2024-01-01T00:00:00Z', 'g-altro', 'closed' FROM project");
    const int64_t altrui = p.conta("SELECT id FROM " + r().tabella);
    EXPECT_EQ(elenco(), Json::array());
    const Json id{{"id", altrui}};
    EXPECT_EQ(esito_errore(cmd("elimina"), p.argomenti(id)), r().voce + " non trovato nel progetto");
    EXPECT_EQ(esito_errore(cmd("modifica"), voce(id)), r().voce + " non trovato nel progetto");
    // State steps use one message for a missing item and for a wrong state, unlike edit and
    // delete.
    EXPECT_EQ(esito_errore(cmd("riapri"), p.argomenti(id)), r().voce + " non trovato o già aperto");
    // Still present and still closed: none of the three refused commands touched the other
    // project's row.
    EXPECT_EQ(p.conta("SELECT count(*) FROM " + r().tabella + " WHERE state = 'closed'"), 1);
}

TEST_P(Registri, ElencoDalPiuRecente) {
    const int64_t vecchio = crea({{"descrizione", "vecchio"}});
    const int64_t nuovo = crea({{"descrizione", "nuovo"}});
    // Moves the item with the higher id back to 2020. The list must then put the other one first,
    // which proves that it sorts by creation time and not by id.
    p.sql("UPDATE " + r().tabella + " SET created_at = '2020-01-01T00:00:00Z' WHERE id = " + std::to_string(nuovo));
    const Json e = elenco();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0]["id"], vecchio);
    EXPECT_EQ(e[1]["id"], nuovo);
}

// An item whose task was deleted and whose owner was deactivated is listed
// as stored, and can still be reopened and deleted.
TEST_P(Registri, VoceSenzaTaskConResponsabileDisattivato) {
    const int64_t task = p.task("Scavo");
    aggiungi_utente(p, "rossi", Json::array({"project_engineer"}));
    const int64_t id = crea({{"taskUid", p.riga(task)["uid"]}, {"ownerUid", "rossi"}});
    esito_ok(cmd("chiudi"), p.argomenti({{"id", id}}));
    // Deletes the task directly in the database. The item must survive, with task uid and name
    // both null.
    p.sql("DELETE FROM task WHERE id = " + std::to_string(task));
    p.sql("UPDATE user_profile SET active = 0 WHERE user_uid = 'rossi'");

    const Json v = elenco().at(0);
    EXPECT_TRUE(v["taskUid"].is_null() && v["taskNome"].is_null());
    EXPECT_EQ(v["ownerUid"], "rossi");
    // The owner's name is still resolved although the profile is inactive.
    EXPECT_EQ(v["ownerNome"], "Utente rossi");
    EXPECT_EQ(esito_ok(cmd("riapri"), p.argomenti({{"id", id}})), nullptr);
    EXPECT_EQ(elenco().at(0)["state"], "open");
    EXPECT_EQ(esito_ok(cmd("elimina"), p.argomenti({{"id", id}})), nullptr);
    EXPECT_EQ(elenco(), Json::array());
}

// No query per item: a list of twenty linked items runs exactly the
// statements of a list of one.
TEST_P(Registri, ElencoInUnaSolaQuery) {
    const std::string uid_task = p.riga(p.task("Scavo"))["uid"];
    aggiungi_utente(p, "rossi", Json::array({"project_engineer"}));
    const Json legami{{"taskUid", uid_task}, {"ownerUid", "rossi"}, {"attoreId", p.amministratore()}};
    crea(legami);
    // Started after the first item exists, so that it records the statements of the listing and
    // not those of the setup.
    test::ContatoreQuery contatore;
    elenco();
    const auto con_una = contatore.testi();
    for (int i = 0; i < 19; ++i) crea(legami);
    // Drops the statements of the 19 creations, so the two recordings compare one listing with
    // another.
    contatore.azzera();
    EXPECT_EQ(elenco().size(), 20u);
    // Compares the statement texts and not just their number, so a different query would fail as
    // well.
    EXPECT_EQ(contatore.testi(), con_una);
}

// The last argument names each run, so a result reads
// DueRegistri/Registri.ElencoDalPiuRecente/PunchList instead of ending in an index.
INSTANTIATE_TEST_SUITE_P(DueRegistri, Registri, ::testing::ValuesIn(kRegistri),
                         [](const auto& info) { return info.param.comando == "punch_list" ? "PunchList" : "OpenPoint"; });

}  // namespace
}  // namespace orvanta::test
