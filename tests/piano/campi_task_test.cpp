/*
 * Runs the commands that set a single task field (name, WBS node, EV method, critical flag,
 * milestone flag) and checks the result straight in the database. Cases sit in tables: a command
 * goes through esito_ok or esito_errore, then SQL reads back the task column and the dirty_entity
 * journal. An accepted value is stored in its normalised form and leaves one journal row for the
 * task, while a refused one leaves task and journal as they were. A task is looked up inside the
 * project in use.
 */
#include <gtest/gtest.h>

#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/piano_prova.hpp"

namespace orvanta::test {
namespace {

// The col text is pasted into the query as an SQL expression, so a case can pass a subquery as
// well as a column name. A null result comes back as the text "NULL", which lets atteso stay a
// plain string.
std::string colonna(const PianoProva& p, const std::string& col, int64_t id) {
    auto conn = p.apri();
    return conn->testo_opz("SELECT " + col + " FROM task WHERE id = ?1", id).value_or("NULL");
}

TEST(CampiTask, OgniSetterScriveESegna) {
    struct Caso {
        const char* comando;
        Json valore;
        const char* colonna;
        const char* atteso;
    };
    // Rows run in order on one task, so the blank code has to clear the node stored by the row
    // before it. Blank, null and a missing key end the same way, with wbs_id null.
    const std::vector<Caso> casi = {
        {"task_imposta_nome", {{"nome", "  Nuovo nome  "}}, "name", "Nuovo nome"},
        {"task_imposta_wbs", {{"codiceWbs", " 2.1 "}}, "(SELECT code FROM wbs WHERE id = wbs_id)", "2.1"},
        {"task_imposta_wbs", {{"codiceWbs", "   "}}, "wbs_id", "NULL"},
        {"task_imposta_wbs", {{"codiceWbs", "2.1"}}, "wbs_id", "1"},
        {"task_imposta_wbs", {{"codiceWbs", nullptr}}, "wbs_id", "NULL"},
        {"task_imposta_wbs", Json::object(), "wbs_id", "NULL"},
        {"task_imposta_metodo_ev", {{"metodoEv", "loe"}}, "ev_method", "loe"},
        {"task_imposta_metodo_ev", {{"metodoEv", "milestone_pesate"}}, "ev_method", "milestone_pesate"},
        {"task_imposta_metodo_ev", {{"metodoEv", nullptr}}, "ev_method", "NULL"},
        {"task_imposta_critico", {{"critico", true}}, "is_critical", "1"},
        {"task_imposta_milestone", {{"milestone", true}}, "is_milestone", "1"},
        {"task_imposta_milestone", {{"milestone", false}}, "is_milestone", "0"},
    };
    PianoProva p;
    p.nodo_wbs("2.1");
    // Summaries take these setters like any task.
    const int64_t id = p.task("Vecchio", {{"inizio", "2024-03-04"}, {"durataGiorni", 2}});
    p.sql("UPDATE task SET is_summary = 1; DELETE FROM dirty_entity");
    for (const auto& c : casi) {
        Json argomenti = p.argomenti(c.valore);
        argomenti["id"] = id;
        EXPECT_EQ(esito_ok(c.comando, argomenti), nullptr) << c.comando;
        EXPECT_EQ(colonna(p, c.colonna, id), c.atteso) << c.comando << " " << c.valore.dump();
        // The journal is not emptied between rows, so the count of 1 also shows that repeated
        // edits of one task share a single entry.
        EXPECT_EQ(
            p.conta("SELECT count(*) FROM dirty_entity WHERE entity = 'task' AND entity_id = " + std::to_string(id)),
            1);
    }
    // A milestone keeps its dates and duration.
    EXPECT_EQ(p.riga(id)["fine"], "2024-03-05");
}

TEST(CampiTask, Rifiuti) {
    struct Caso {
        const char* comando;
        Json valore;
        std::string messaggio;
    };
    // The WBS code is trimmed before the lookup, so " 7 " is reported as «7». The EV method is
    // matched exactly, case and spaces included: " loe" fails and its message has two spaces after
    // the colon.
    const std::vector<Caso> casi = {
        {"task_imposta_nome", {{"nome", " \t "}}, "il nome del task è obbligatorio"},
        {"task_imposta_wbs", {{"codiceWbs", " 7 "}}, "codice WBS «7» non presente nel progetto"},
        {"task_imposta_metodo_ev", {{"metodoEv", "LOE"}}, "metodo EV non valido: LOE"},
        {"task_imposta_metodo_ev", {{"metodoEv", " loe"}}, "metodo EV non valido:  loe"},
    };
    PianoProva p;
    const int64_t id = p.task("Vecchio");
    p.sql("DELETE FROM dirty_entity");
    for (const auto& c : casi) {
        Json argomenti = p.argomenti(c.valore);
        argomenti["id"] = id;
        EXPECT_EQ(esito_errore(c.comando, argomenti), c.messaggio);
    }
    EXPECT_EQ(colonna(p, "name", id), "Vecchio");
    EXPECT_EQ(p.conta("SELECT count(*) FROM dirty_entity"), 0);
}

TEST(CampiTask, TaskMancante) {
    const std::vector<std::pair<const char*, Json>> casi = {
        {"task_imposta_nome", {{"nome", "X"}}},
        {"task_imposta_wbs", {{"codiceWbs", nullptr}}},
        {"task_imposta_metodo_ev", {{"metodoEv", "loe"}}},
        {"task_imposta_critico", {{"critico", true}}},
        {"task_imposta_milestone", {{"milestone", true}}},
    };
    PianoProva p;
    p.task("A");
    // A task of another project in the same file is not found either.
    p.sql(
        "DELETE FROM dirty_entity; INSERT INTO project (name, source_type) VALUES ('Altro', 'manuale');"
        "INSERT INTO task (id, project_id, uid_source, name) VALUES (50, 2, '1', 'altrui')");
    // Id 999 does not exist and id 50 sits in project 2, yet both get the same answer. Clearing
    // the WBS code is refused as well, so the task is checked even when there is no code to look
    // up.
    for (const auto& [comando, valore] : casi)
        for (int64_t id : {int64_t{999}, int64_t{50}}) {
            Json argomenti = p.argomenti(valore);
            argomenti["id"] = id;
            EXPECT_EQ(esito_errore(comando, argomenti), "task non trovato") << comando;
        }
    EXPECT_EQ(p.conta("SELECT count(*) FROM dirty_entity"), 0);
    EXPECT_EQ(colonna(p, "name", 50), "altrui");
}

}  // namespace
}  // namespace orvanta::test
