// Three copies and one hub, every push and pull through orvanta-cmd: after
// each story the synchronised rows are the same everywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "db/core/apertura.hpp"
#include "db/core/giornale.hpp"
#include "db/core/json.hpp"
#include "db/avanzamento/registrazione.hpp"
#include "db/core/progetti.hpp"
#include "db/kanban/colonne.hpp"
#include "db/kanban/lavagne.hpp"
#include "db/kanban/note.hpp"
#include "db/kanban/sottotask.hpp"
#include "db/piano/assegnazioni.hpp"
#include "db/piano/risorse.hpp"
#include "db/piano/task/campi.hpp"
#include "db/rapporti/campi_daily_report.hpp"
#include "db/rapporti/daily_report.hpp"
#include "db/registri/registro.hpp"
#include "db/kanban/spostamento.hpp"
#include "db/piano/wbs.hpp"
#include "db/piano/task/riepiloghi.hpp"
#include "db/core/auth.hpp"
#include "db/core/entita.hpp"
#include "db/governance/baseline.hpp"
#include "db/governance/governance.hpp"
#include "db/governance/scope_baseline.hpp"
#include "db/piano/task/creazione.hpp"
#include "db/piano/task/eliminazione.hpp"
#include "db/piano/task/pianificazione.hpp"
#include "db/piano/task/predecessori.hpp"
#include "db/piano/task/programmazione.hpp"
#include "db/versioni/commit_log.hpp"
#include "tests/supporto/programmi.hpp"
#include "tests/supporto/sync_prova.hpp"

namespace orvanta {
namespace {

using test::T1;
using test::T2;
using test::W2;

// Wraps the shared sync fixture with calls through the command program. The methods are const
// because the stories hold the network as `const Rete&`. A pull is two commands: the preview lists
// the conflicts, and the apply sends back one answer for each. Tests that need other answers than
// one side for everything call `cmd` themselves.
struct Rete : test::ReteSync {
    // Three copies, indexed 0 to 2. The loops in `come_l_hub` and `assesta` count to the same 3,
    // so a copy added later with `aggiungi_copia` (index 3) is not visited by them and the test
    // that adds it has to loop on its own.
    Rete() : ReteSync(3) {}

    // Runs one command with a single JSON argument and reads its standard output as JSON. `altri`
    // is taken by value, so adding `percorso` does not touch the caller's object. A non-zero exit
    // is recorded as a test failure with the program's error text and gives null. The test goes on
    // after it, so later failures may only be its consequences.
    Json cmd(const std::string& nome, int copia, Json altri = Json::object()) const {
        altri["percorso"] = copie.at(copia);
        const auto uscita = test::esegui_programma("orvanta-cmd", {nome, altri.dump()});
        EXPECT_EQ(uscita.codice, 0) << nome << " " << copia << ": " << uscita.errori;
        return uscita.codice == 0 ? Json::parse(uscita.standard) : Json(nullptr);
    }
    // Demands that something was really sent. Where a copy may have nothing left to send, the
    // tests call `cmd("sync_push", ...)` directly, which checks only the exit code.
    void push(int copia) const { EXPECT_EQ(cmd("sync_push", copia)["inviato"], true) << copia; }
    // The pull with resolutions the screen makes: the preview's conflicts
    // answered with one side, the excluded rows left out.
    void pull(int copia, const char* lato = nullptr, Json escludi = Json::array()) const {
        // The answers are built from the preview of this same copy just before the apply, so
        // nothing may change the copy or the hub between the two commands.
        const Json anteprima = cmd("sync_anteprima_pull", copia);
        Json risoluzioni = Json::array();
        for (const Json& c : anteprima["conflitti"]) {
            const Json riga = {{"entity", c["entity"]}, {"entityGlobalUid", c["entityGlobalUid"]}};
            // An excluded row is matched on both its table and its global uid. Each of its
            // conflicts is skipped, also when several fields of it are in conflict, and the row
            // reaches the apply through `escludi` instead.
            if (std::find(escludi.begin(), escludi.end(), riga) != escludi.end()) continue;
            // With no side given, a pull is also a check that nothing outside the excluded rows is
            // in conflict. The assertion leaves this method before the apply, so after such a
            // failure the copy has not taken the packages and `esito` still holds the previous
            // pull's result.
            ASSERT_NE(lato, nullptr) << "conflitto inatteso: " << c.dump();
            risoluzioni.push_back(test::risoluzione(c, lato));
        }
        // Asking for a side demands at least one conflict. Without this a story meant to test a
        // choice would still pass if the preview had stopped offering it.
        if (lato) {
            EXPECT_FALSE(anteprima["conflitti"].empty()) << copia;
        }
        esito = cmd("sync_applica_pull", copia, {{"risoluzioni", risoluzioni}, {"escludi", escludi}});
    }
    // Mutable because `pull` is const. `pull_per_campo` and direct calls of `sync_applica_pull`
    // leave it alone, and every later `pull` that gets as far as the apply overwrites it, so read
    // its notes before pulling again.
    mutable Json esito;  // of the last pull
    // Every copy holds the hub's rows, of every synchronised table.
    void come_l_hub() const {
        // Passes the whole entity list, while many tests call `righe_sincronizzate` without one.
        // The two results are compared as a whole, so a row that is missing, a row too many and a
        // row with another value each fail.
        const std::vector<std::string> tutte(ENTITA_SYNCABILI.begin(), ENTITA_SYNCABILI.end());
        const auto attese = test::righe_sincronizzate(hub(), tutte);
        for (int copia = 0; copia < 3; ++copia)
            EXPECT_EQ(test::righe_sincronizzate(copie[copia], tutte), attese) << copia;
    }
    // Every copy pulls and pushes, twice: what any copy still holds reaches all.
    void assesta() const {
        // One round is not enough: what copy 2 pushes at the end of the first round reaches copies
        // 0 and 1 only in the second. The pulls name no side, so a conflict that is still open
        // here fails the test. The pushes go through `cmd` because a settled copy may have nothing
        // to send.
        for (int giro = 0; giro < 2; ++giro)
            for (int copia = 0; copia < 3; ++copia) {
                pull(copia);
                cmd("sync_push", copia);
            }
    }
    // A pull whose preview offers exactly the fields of `lati`, each answered
    // with the side given for it.
    void pull_per_campo(int copia, const std::map<std::string, std::string>& lati) const {
        // Unlike `pull`, this answers by field name. An empty `lati` therefore means that no
        // conflict at all is expected.
        const Json anteprima = cmd("sync_anteprima_pull", copia);
        Json risoluzioni = Json::array();
        std::map<std::string, std::string> offerti;
        for (const Json& c : anteprima["conflitti"]) {
            // A conflict of the whole row goes by the empty name.
            const std::string campo = c["tipo"].value("campo", "");
            // A field the caller did not foresee still gets an answer, "mio", so the pull can go
            // on. It also lands in `offerti`, which then differs from `lati` and makes the check
            // below fail with the conflicts printed.
            const std::string lato = lati.count(campo) ? lati.at(campo) : "mio";
            offerti[campo] = lato;
            risoluzioni.push_back(test::risoluzione(c, lato));
        }
        // Comparing the two maps catches both an unexpected field and an expected one that was not
        // offered. The key is the field name alone: the same field in conflict on two rows gives
        // one entry, and both rows get the same answer.
        EXPECT_EQ(offerti, lati) << anteprima["conflitti"].dump();
        cmd("sync_applica_pull", copia, {{"risoluzioni", risoluzioni}, {"escludi", Json::array()}});
    }
};

// One scenario for the runner at the end of `TreCopieUnHub`. `passi` stops before copy 1's last
// push, which the runner does itself, followed by the pulls of copies 2 and 0. `verifica` runs
// after the copies have been compared with the hub and may be left out.
struct Storia {
    const char* nome;
    std::function<void(const Rete&)> passi;  // copy 0 and copy 1 change, copy 1 pulls and pushes
    std::function<void(const Rete&)> verifica = nullptr;
};

// The key is the table name, a space and the global uid, as in "task " followed by `T1`. The value
// is the row as JSON text, in which references such as `parent_task_id` are global uids rather
// than local ids. A missing row gives "assente", which is not JSON: parsing it throws, so use it
// directly only where the row is expected to be gone.
std::string riga(const Rete& r, int copia, const std::string& chiave) {
    const auto righe = test::righe_sincronizzate(r.copie[copia]);
    const auto it = righe.find(chiave);
    return it == righe.end() ? "assente" : it->second;
}

// A predecessor edit made on the copy, saved as a version.
void predecessori(const Rete& r, int copia, const std::string& uid, const std::string& testo) {
    auto conn = apri_database(r.copie.at(copia), Creazione::Vietata);
    // The two tasks are named in different ways: the successor by global uid, the predecessors
    // inside `testo` by key, as in "2", "3, 5" or "1SS+1g". An empty text takes the links away.
    // The uid has to exist on this copy already, since the result is dereferenced without a test.
    const int64_t id = *conn->intero_opz("SELECT id FROM task WHERE global_uid = ?1", uid);
    task_imposta_predecessori(*conn, carica_testata_progetto(*conn).id, id, testo);
    crea_versione(*conn);
}

// A board, or a column added to the only board, made on the copy and saved as a version.
void lavagna(const Rete& r, int copia) {
    auto conn = apri_database(r.copie.at(copia), Creazione::Vietata);
    kanban_crea_lavagna(*conn, carica_testata_progetto(*conn).id, "Lavori");
    crea_versione(*conn);
}
void colonna(const Rete& r, int copia, const std::string& nome) {
    auto conn = apri_database(r.copie.at(copia), Creazione::Vietata);
    kanban_crea_colonna(*conn, carica_testata_progetto(*conn).id, conn->intero("SELECT id FROM kanban_board"), nome,
                        false);
    crea_versione(*conn);
}

// A task made on the copy and saved as a version: its key.
std::string nuovo_task(const Rete& r, int copia) {
    auto conn = apri_database(r.copie.at(copia), Creazione::Vietata);
    // The key returned is the task's `uid_source`, not its global uid. It depends on what this
    // copy holds: with the starting tasks 1 and 2 the new one gets "3", but once task 2 is deleted
    // it gets "2". Several stories build on that reuse.
    NuovoTaskInput nuovo;
    nuovo.nome = "Nuovo";
    const std::string chiave = crea_task(*conn, carica_testata_progetto(*conn).id, nuovo).uid;
    crea_versione(*conn);
    return chiave;
}

// Looks the task up by key on the copy being edited, so that no row id is carried from one copy to
// another. The key must exist there. Where keys have been reused, the same key can name different
// tasks on two copies, and those stories use the global uid instead.
int64_t id_task(Connessione& conn, const std::string& chiave) {
    return *conn.intero_opz("SELECT id FROM task WHERE uid_source = ?1", chiave);
}

// Task 1 given an assignment, a progress entry with its actual cost, and a
// card with a note on a board, on the copy; then every copy holds them.
void task_con_righe_appese(const Rete& r) {
    // The calls depend on each other in this order: the resource before its assignment, the board
    // before its column, the board given to task 1 before the card, and the card before its note.
    // The whole is one edit on copy 0, which `appese_a_t1` then reads as "assignment 1,ac
    // 1234.5,card 1,note 1".
    r.sul_progetto(0, [](Connessione& c, int64_t p) {
        crea_assegnazione(c, p, "1", crea_risorsa(c, p, "Gru", std::nullopt, 50.0, std::nullopt), 1);
        registra_avanzamento(c, p, {.uid = "1", .pct = 40, .ac = 1234.5});
        const int64_t lavagna = kanban_crea_lavagna(c, p, "Cantiere");
        const int64_t colonna = kanban_crea_colonna(c, p, lavagna, "Da fare", false);
        kanban_assegna_lavagna(c, p, "1", lavagna);
        kanban_crea_nota_sottotask(c, p, std::nullopt, kanban_crea_sottotask(c, p, "1", colonna, "Ferri", 1),
                                   "Controllare le staffe");
    });
    // The push also carries whatever copy 0 changed before calling this helper; one story uses
    // that to send a punch item along. Both other copies pull without a side, so they must have no
    // conflicting edits of their own yet.
    r.push(0);
    r.pull(1);
    r.pull(2);
}

// What hangs on task 1 on the copy: its assignments, its progress entries'
// actual costs, its cards and their notes.
std::string appese_a_t1(const std::string& percorso) {
    auto conn = apri_database(percorso, Creazione::Vietata);
    // The task is found by global uid inside each query, so the text can be compared between
    // copies and the hub. `test::colonna` joins the rows with commas, and the costs are joined
    // with commas as well: two progress entries read "ac 1234.5,12.5".
    const std::string t1 = "(SELECT id FROM task WHERE global_uid = '" + std::string(T1) + "')";
    return test::colonna(*conn, "SELECT 'assignment ' || COUNT(*) FROM assignment WHERE task_id = " + t1 +
                                    " UNION ALL SELECT 'ac ' || group_concat(actual_cost) FROM progress_entry"
                                    " WHERE task_id = " + t1 +
                                    " UNION ALL SELECT 'card ' || COUNT(*) FROM kanban_subtask WHERE task_id = " + t1 +
                                    " UNION ALL SELECT 'note ' || COUNT(*) FROM kanban_subtask_note n"
                                    " JOIN kanban_subtask s ON s.id = n.subtask_id WHERE s.task_id = " + t1);
}

// The tornano list of the preview's only conflict.
Json tornano_nell_anteprima(const Rete& r, int copia) {
    // Runs only the preview and applies nothing, so the conflict is still there for the pull that
    // follows in the story. If there is no conflict the size check has already failed, and the
    // null returned keeps the index from reading past an empty list.
    const Json conflitti = r.cmd("sync_anteprima_pull", copia)["conflitti"];
    EXPECT_EQ(conflitti.size(), 1u) << conflitti.dump();
    return conflitti.empty() ? Json() : conflitti[0]["tipo"]["tornano"];
}

// What each row of the preview follows, by its table: the row whose side
// it goes with, or null.
std::map<std::string, Json> seguono_nell_anteprima(const Rete& r, int copia) {
    std::map<std::string, Json> seguono;
    const Json anteprima = r.cmd("sync_anteprima_pull", copia);
    // There is one entry for each table, so if a preview lists two rows of the same table the
    // later one replaces the earlier. The stories that use this have a single row for each table
    // they look at.
    for (const Json& riga : anteprima["righe"]) seguono[riga["entity"]] = riga["segue"];
    return seguono;
}

// Tasks 3, 4 and 5 on every copy; copy 0 moves 4 under 3 and pushes while
// copy 1 links 4 after 3 and 5, so the link from its own summary comes to
// a task moved meanwhile; then copy 1 pulls.
void legato_anche_dal_riepilogo(const Rete& r) {
    // The keys 3, 4 and 5 rest on the project starting with tasks 1 and 2 only. "Riepilogo"
    // becomes 3, "Legato" 4 and "Davanti" 5, each with two days from 2026-03-02.
    r.sul_progetto(0, [](Connessione& c, int64_t p) {
        for (const char* nome : {"Riepilogo", "Legato", "Davanti"})
            crea_task(c, p, {.nome = nome, .inizio = "2026-03-02", .durata_giorni = 2});
    });
    r.push(0);
    r.pull(1);
    r.sul_progetto(0, [](Connessione& c, int64_t p) { task_imposta_padre(c, p, id_task(c, "4"), "3"); });
    r.push(0);
    r.sul_progetto(1, [](Connessione& c, int64_t p) { task_imposta_predecessori(c, p, id_task(c, "4"), "3, 5"); });
    // Naming no side asserts that the move and the links do not conflict, though both concern task
    // 4. Copy 1's links are not pushed yet: a story that needs them on the hub has to push copy 1
    // itself.
    r.pull(1);
}

// Every link as "predecessor key>successor key".
std::string legami(const std::string& percorso) {
    // Shows only which tasks are linked, not the type or the lag: a link entered as "1SS+1g" reads
    // "1>2". Links are sorted as text and joined with commas, and no links give an empty string.
    auto conn = apri_database(percorso, Creazione::Vietata);
    return test::colonna(*conn, "SELECT p.uid_source || '>' || s.uid_source FROM dependency d "
                                "JOIN task p ON p.id = d.pred_id JOIN task s ON s.id = d.succ_id ORDER BY 1");
}

// Runs every story on its own new network. In the pulls "mio" is the side of the copy that pulls
// and "loro" the side that comes from the hub, so the same word can mean the edit in one story and
// the deletion in another.
TEST(Convergenza, TreCopieUnHub) {
    const std::string t1 = std::string("task ") + T1;
    const auto nome_t1 = [&](const char* atteso) {
        // `atteso` is a parameter of the outer lambda and must be copied, because the inner one
        // runs long after the outer has returned. `t1` can stay a reference, since it lives as
        // long as the test. The name is read on copy 2, which makes no change in these stories, so
        // the value must have come through the hub.
        return [&, atteso](const Rete& r) {
            EXPECT_EQ(Json::parse(riga(r, 2, t1))["name"], atteso);
        };
    };
    // Copy 1 deletes a task (and may reuse its key for a new one), copy 0
    // links another task to it; copy 0 then changes it, and copy 1 takes it back.
    const auto ripreso_dopo_un_legame = [](const char* eliminato, const char* successore, const char* testo,
                                           bool chiave_riusata) {
        return [=](const Rete& r) {
            // The deletion comes first and is not pushed, so copy 0 still has the task and can
            // link to it. When the key is to be reused, the deleted task has to be number 2, the
            // highest: only then does the new task get "2" and share the key with the one the link
            // means.
            r.elimina(1, "task", eliminato);
            if (chiave_riusata) {
                EXPECT_EQ(nuovo_task(r, 1), "2");
            }
            predecessori(r, 0, successore, testo);
            r.push(0);
            // The link onto it is offered: the deletion kept for now.
            r.pull(1, "mio");
            // This package brings only the new name; the link came with the earlier one, when the
            // deletion was kept. The link expected at the end therefore has to be recovered from
            // what was received before, and has to lead to the task with this identity, not to
            // another with the same key.
            r.modifica(0, "task", eliminato, "name = 'Ripreso'");
            r.push(0);
            r.pull(1, "loro");
        };
    };
    const auto legami_ovunque = [](const char* attesi) {
        return [=](const Rete& r) {
            for (int copia = 0; copia < 3; ++copia) EXPECT_EQ(legami(r.copie[copia]), attesi) << copia;
        };
    };
    const std::vector<Storia> storie = {
        {"disjoint fields of one row",
         [](const Rete& r) {
             r.modifica(0, "task", T1, "name = 'Alfa'");
             r.push(0);
             // Copy 1 edits without having pulled copy 0's change, so both sides changed the same
             // row. The pull names no side: different fields must merge with no conflict, leaving
             // "Alfa" together with 7 days.
             r.modifica(1, "task", T1, "duration_planned_days = 7");
             r.pull(1);
         },
         [&](const Rete& r) {
             const Json t = Json::parse(riga(r, 2, t1));
             EXPECT_EQ(t["name"], "Alfa");
             EXPECT_EQ(t["duration_planned_days"], 7.0);
         }},
        {"one field, mine",
         [](const Rete& r) {
             r.modifica(0, "task", T1, "name = 'Alfa'");
             r.push(0);
             r.modifica(1, "task", T1, "name = 'Beta'");
             r.pull(1, "mio");
         },
         nome_t1("Beta")},
        {"one field, theirs",
         [](const Rete& r) {
             r.modifica(0, "task", T1, "name = 'Alfa'");
             r.push(0);
             r.modifica(1, "task", T1, "name = 'Beta'");
             r.pull(1, "loro");
         },
         nome_t1("Alfa")},
        {"deleted there, changed here, mine",
         [](const Rete& r) {
             r.elimina(0, "task", T1);
             r.push(0);
             r.modifica(1, "task", T1, "name = 'Beta'");
             // Keeping the edit has to bring the task back on copy 0 too, which deleted it and has
             // nothing of its own left to say. That happens through the runner's push of copy 1
             // and copy 0's pull, which must offer no conflict.
             r.pull(1, "mio");
         },
         nome_t1("Beta")},
        {"deleted there, changed here, theirs",
         [](const Rete& r) {
             r.elimina(0, "task", T1);
             r.push(0);
             r.modifica(1, "task", T1, "name = 'Beta'");
             r.pull(1, "loro");
         },
         [&](const Rete& r) { EXPECT_EQ(riga(r, 2, t1), "assente"); }},
        {"changed there, deleted here, mine",
         [](const Rete& r) {
             r.modifica(0, "task", T1, "name = 'Alfa'");
             r.push(0);
             r.elimina(1, "task", T1);
             // The deletion is the side of the copy that pulls here, so "mio" removes the task
             // everywhere, where in the stories above the same word kept it.
             r.pull(1, "mio");
         },
         [&](const Rete& r) { EXPECT_EQ(riga(r, 2, t1), "assente"); }},
        {"changed there, deleted here, theirs",
         [](const Rete& r) {
             r.modifica(0, "task", T1, "name = 'Alfa'");
             r.push(0);
             r.elimina(1, "task", T1);
             r.pull(1, "loro");
         },
         nome_t1("Alfa")},
        {"a value set back here to what this copy once sent, after a pull brought another",
         [](const Rete& r) {
             r.modifica(1, "task", T1, "name = 'Alfa'");
             r.push(1);
             r.pull(0);
             r.modifica(0, "task", T1, "name = 'Beta'");
             r.push(0);
             r.pull(1);
             // The last value equals the one copy 1 sent in its first package. It still has to
             // travel, because the value in force since the pull is "Beta": a comparison with what
             // this copy once sent would find nothing to push and leave "Beta" on the others.
             r.modifica(1, "task", T1, "name = 'Alfa'");
         },
         nome_t1("Alfa")},
        {"two copies moving tasks under each other: the move that closes the loop is left out everywhere",
         [](const Rete& r) {
             r.modifica(0, "task", T1, std::string("parent_task_id = (SELECT id FROM task WHERE global_uid = '") + T2 + "')");
             r.push(0);
             // The two moves touch different rows, so neither is a conflict and the pull names no
             // side. Together they would put each task under the other. The move already on the
             // hub stands, T1 under T2, and copy 1's own is dropped, which leaves T2 at the top.
             r.modifica(1, "task", T2, std::string("parent_task_id = (SELECT id FROM task WHERE global_uid = '") + T1 + "')");
             r.pull(1);
         },
         [&](const Rete& r) {
             EXPECT_EQ(Json::parse(riga(r, 2, t1))["parent_task_id"], T2);
             EXPECT_EQ(Json::parse(riga(r, 2, std::string("task ") + T2))["parent_task_id"], nullptr);
         }},
        {"a task moved here under a summary that links from elsewhere lead back to: the move is left out everywhere",
         [](const Rete& r) {
             nuovo_task(r, 0);
             // `predecessori` wants the successor's global uid, which a task made during the story
             // does not have in a constant, so it is read back by key. The first new task gets key
             // 3.
             const std::string t3 = *apri_database(r.copie[0], Creazione::Vietata)
                                         ->testo_opz("SELECT global_uid FROM task WHERE uid_source = '3'");
             predecessori(r, 0, t3, "2");
             predecessori(r, 0, T1, "3");
             r.push(0);
             // Dates flow from 2 through 3 to 1, and from 1 up into 2 once under it.
             r.modifica(1, "task", T1, std::string("parent_task_id = (SELECT id FROM task WHERE global_uid = '") + T2 + "')");
             r.pull(1);
         },
         [&](const Rete& r) {
             EXPECT_EQ(Json::parse(riga(r, 2, t1))["parent_task_id"], nullptr);
             for (int copia = 0; copia < 3; ++copia) EXPECT_EQ(legami(r.copie[copia]), "2>3,3>1") << copia;
         }},
        {"a task kept where it was here while the hub put it under another: that task's dates as here everywhere",
         [](const Rete& r) {
             // The dates are chosen to tell the outcomes apart. T2 ends on 2026-03-03 on its own,
             // while as the summary of T1 it would end with its child on 2026-03-13. A final
             // finish of 2026-03-03 with `is_summary` 0 shows that nothing of the summary was left
             // behind.
             r.modifica(0, "task", T1, "start_planned = '2026-03-09', finish_planned = '2026-03-13', duration_planned_days = 5");
             r.modifica(0, "task", T2, "start_planned = '2026-03-02', finish_planned = '2026-03-03', duration_planned_days = 2");
             r.push(0);
             r.pull(1);
             r.pull(2);
             r.modifica(0, "task", T1, std::string("parent_task_id = (SELECT id FROM task WHERE global_uid = '") + T2 + "')");
             r.push(0);
             r.modifica(1, "task", T1, std::string("parent_task_id = (SELECT id FROM task WHERE global_uid = '") + T2 + "')");
             // Moving the task and moving it back leaves the parent as it was but makes the field
             // a change of this copy. That is what sets it against the hub's move and gives the
             // pull a conflict to answer with "mio".
             r.modifica(1, "task", T1, "parent_task_id = NULL");
             r.pull(1, "mio");
         },
         [&](const Rete& r) {
             const Json t2 = Json::parse(riga(r, 2, std::string("task ") + T2));
             EXPECT_EQ(t2["is_summary"], 0);
             EXPECT_EQ(t2["finish_planned"], "2026-03-03");
         }},
        {"a task renamed and put above its new parent here: only each row's last image is placed",
         [](const Rete& r) {
             r.modifica(0, "task", T2, std::string("parent_task_id = (SELECT id FROM task WHERE global_uid = '") + T1 + "')");
             r.push(0);
             // The rename's image still holds the parent this copy knew.
             r.modifica(1, "task", T2, "name = 'Beta'");
             // By its own records copy 1 closes no loop, since the image made by the rename has T2
             // at the top. Only T2's final place, under T1 as the hub has it, shows that this move
             // would. The move is then the one left out, and T1 stays at the top.
             r.modifica(1, "task", T1, std::string("parent_task_id = (SELECT id FROM task WHERE global_uid = '") + T2 + "')");
             r.pull(1);
         },
         [&](const Rete& r) {
             EXPECT_EQ(Json::parse(riga(r, 2, std::string("task ") + T2))["parent_task_id"], T1);
             EXPECT_EQ(Json::parse(riga(r, 2, t1))["parent_task_id"], nullptr);
         }},
        {"two copies linking tasks each other's way: the link that closes the loop is left out everywhere",
         [](const Rete& r) {
             predecessori(r, 0, T1, "2");
             r.push(0);
             // The hub already has task 1 after task 2 when this copy links 2 after 1. No side is
             // asked for; the later link is dropped and "2>1" remains, which the check reads on
             // the hub as well as on the copies.
             predecessori(r, 1, T2, "1");
             r.pull(1);
         },
         [&](const Rete& r) {
             for (int copia = 0; copia < 3; ++copia) EXPECT_EQ(legami(r.copie[copia]), "2>1") << copia;
             EXPECT_EQ(legami(r.hub()), "2>1");
         }},
        {"a task deleted here, named by a row from elsewhere, then taken back: the row names it again",
         [](const Rete& r) {
             r.elimina(1, "task", T2);
             r.modifica(0, "task", T1, std::string("parent_task_id = (SELECT id FROM task WHERE global_uid = '") + T2 + "')");
             r.push(0);
             // The move onto it is offered at once: taken back.
             r.pull(1, "loro");
             r.modifica(0, "task", T2, "name = 'Ripreso'");
             r.push(0);
             // No side is named on this second pull: having taken the task back, copy 1 no longer
             // has a deletion that the rename could conflict with. The result is read on copy 1,
             // where the row lost the task it names.
             r.pull(1);
         },
         [&](const Rete& r) { EXPECT_EQ(Json::parse(riga(r, 1, t1))["parent_task_id"], T2); }},
        {"a move onto a task deleted here, the deletion chosen and sent, the task then kept by the copy that moved "
         "onto it: the child is under it again",
         [](const Rete& r) {
             r.modifica(1, "task", T1, std::string("parent_task_id = (SELECT id FROM task WHERE global_uid = '") + T2 + "')");
             r.push(1);
             r.elimina(0, "task", T2);
             r.modifica(0, "task", T1, "name = 'Alfa'");
             // Copy 0 keeps its deletion of T2 although T1 arrives as its child, so T1 stays here
             // without that parent but with the name "Alfa". When copy 1 then keeps T2, the parent
             // must come back on copy 0 without undoing the rename made there.
             r.pull(0, "mio");
             r.push(0);
             r.modifica(1, "task", T2, "name = 'Tenuto'");
             r.pull(1, "mio");
         },
         [&](const Rete& r) {
             const Json t = Json::parse(riga(r, 0, t1));
             EXPECT_EQ(t["parent_task_id"], T2);
             EXPECT_EQ(t["name"], "Alfa");
             EXPECT_EQ(Json::parse(riga(r, 0, std::string("task ") + T2))["name"], "Tenuto");
         }},
        {"a task deleted there and renamed here, kept here: its assignment, progress, card and note stay everywhere",
         [](const Rete& r) {
             task_con_righe_appese(r);
             r.modifica(1, "task", T1, "name = 'Rinominato'");
             r.sul_progetto(2, [](Connessione& c, int64_t p) { task_elimina(c, p, id_task(c, "1")); });
             r.push(2);
             // Copy 1 changed only the task's name, yet the conflict lists four tables with one
             // row each: these are the rows that went with the task on copy 2 and come back if it
             // is kept.
             EXPECT_EQ(tornano_nell_anteprima(r, 1), Json::parse(R"([{"entity":"assignment","quante":1},
                 {"entity":"progress_entry","quante":1},{"entity":"kanban_subtask","quante":1},
                 {"entity":"kanban_subtask_note","quante":1}])"));
             // Their deletions go with the side chosen for the task.
             const Json segue_t1 = {{"entity", "task"}, {"entityGlobalUid", T1}};
             EXPECT_EQ(seguono_nell_anteprima(r, 1),
                       (std::map<std::string, Json>{{"assignment", segue_t1}, {"progress_entry", segue_t1},
                                                    {"kanban_subtask", segue_t1}, {"kanban_subtask_note", segue_t1},
                                                    {"task", nullptr}}));
             r.pull(1, "mio");
         },
         [&](const Rete& r) {
             for (const std::string& percorso : {r.copie[0], r.copie[1], r.copie[2], r.hub()})
                 EXPECT_EQ(appese_a_t1(percorso), "assignment 1,ac 1234.5,card 1,note 1") << percorso;
             EXPECT_EQ(Json::parse(riga(r, 0, t1))["name"], "Rinominato");
         }},
        {"a task deleted here and renamed there, kept there: its assignment, progress (one never pushed), card, "
         "note and the punch item naming it come back everywhere",
         [](const Rete& r) {
             r.sul_progetto(0, [](Connessione& c, int64_t p) {
                 c.modifica("INSERT INTO punch_item (project_id, task_id, description, created_at, global_uid) "
                            "VALUES (?1, (SELECT id FROM task WHERE uid_source = '1'), 'Staffe', '2026-03-02', "
                            "'pi-staffe')",
                            p);
                 // The item is written with plain SQL rather than through a register function, so
                 // it is marked as changed by hand. The push inside `task_con_righe_appese` below
                 // then sends it along with the rest.
                 segna_modifica(c, "punch_item", c.intero("SELECT id FROM punch_item"));
             });
             task_con_righe_appese(r);
             // Progress recorded here and never pushed goes with the task too.
             r.sul_progetto(1, [](Connessione& c, int64_t p) {
                 // This must come before the deletion and in an edit of its own. The hub has never
                 // seen the entry, so only copy 1 can bring it back. It is why the preview counts
                 // two progress entries, one of 1234.5 and one of 12.5.
                 registra_avanzamento(c, p, {.uid = "1", .pct = 50, .ac = 12.5});
             });
             r.sul_progetto(1, [](Connessione& c, int64_t p) { task_elimina(c, p, id_task(c, "1")); });
             r.modifica(2, "task", T1, "name = 'Rinominato'");
             r.push(2);
             EXPECT_EQ(tornano_nell_anteprima(r, 1), Json::parse(R"([{"entity":"assignment","quante":1},
                 {"entity":"punch_item","quante":1},{"entity":"progress_entry","quante":2},
                 {"entity":"kanban_subtask","quante":1},{"entity":"kanban_subtask_note","quante":1}])"));
             r.pull(1, "loro");
         },
         [&](const Rete& r) {
             for (const std::string& percorso : {r.copie[0], r.copie[1], r.copie[2], r.hub()}) {
                 EXPECT_EQ(appese_a_t1(percorso), "assignment 1,ac 1234.5,12.5,card 1,note 1") << percorso;
                 // The name is read through the item's link. If the item came back without its
                 // task, the join would give no row and the comparison would fail.
                 EXPECT_EQ(apri_database(percorso, Creazione::Vietata)
                               ->testo_opz("SELECT t.name FROM punch_item i JOIN task t ON t.id = i.task_id"),
                           "Rinominato")
                     << percorso;
             }
         }},
        {"a task's deletion left out of a pull here: its assignment, progress, card and note stay everywhere",
         [](const Rete& r) {
             task_con_righe_appese(r);
             r.sul_progetto(2, [](Connessione& c, int64_t p) { task_elimina(c, p, id_task(c, "1")); });
             r.push(2);
             // The nested braces make a list with one object, the task's deletion. Only the task
             // is named, yet its assignment, progress, card and note must stay too, since their
             // deletions go with it. With no side given, a conflict on any row but the excluded
             // one would fail.
             r.pull(1, nullptr, {{{"entity", "task"}, {"entityGlobalUid", T1}}});
         },
         [&](const Rete& r) {
             for (const std::string& percorso : {r.copie[0], r.copie[1], r.copie[2], r.hub()})
                 EXPECT_EQ(appese_a_t1(percorso), "assignment 1,ac 1234.5,card 1,note 1") << percorso;
         }},
        {"a daily report deleted there and its note changed here, kept here: its field value stays everywhere",
         [](const Rete& r) {
             r.sul_progetto(0, [](Connessione& c, int64_t p) {
                 const int64_t giorno = daily_report_crea_giorno(c, p, std::nullopt, "2026-03-02", std::nullopt)["id"];
                 const int64_t campo = daily_report_crea_campo(c, p, "Operai", "number")["id"];
                 daily_report_imposta_valore_campo(c, p, giorno, campo, "12");
             });
             r.push(0);
             r.pull(1);
             r.pull(2);
             const auto giorno = [](Connessione& c) { return c.intero("SELECT id FROM daily_report"); };
             // The lambda reads the day's id on the copy it is given. Copy 1 edits the note of the
             // day and does not touch the value, so that value can come back only because it
             // belongs to the row that was kept.
             r.sul_progetto(1, [&](Connessione& c, int64_t p) { daily_report_modifica_nota(c, p, giorno(c), "Pioggia"); });
             r.sul_progetto(2, [&](Connessione& c, int64_t p) { daily_report_elimina_giorno(c, p, giorno(c)); });
             r.push(2);
             EXPECT_EQ(tornano_nell_anteprima(r, 1), Json::parse(R"([{"entity":"daily_report_field_value","quante":1}])"));
             r.pull(1, "mio");
         },
         [&](const Rete& r) {
             for (const std::string& percorso : {r.copie[0], r.copie[1], r.copie[2], r.hub()}) {
                 auto conn = apri_database(percorso, Creazione::Vietata);
                 EXPECT_EQ(test::colonna(*conn, "SELECT r.note || ' ' || v.value FROM daily_report_field_value v "
                                                "JOIN daily_report r ON r.id = v.daily_report_id"),
                           "Pioggia 12")
                     << percorso;
             }
         }},
        {"a WBS node deleted there and renamed here, kept here: its tasks are under it again everywhere",
         [](const Rete& r) {
             r.modifica(1, "wbs", test::W1, "name = 'Tenuto'");
             r.elimina(2, "wbs", test::W1);
             r.push(2);
             // Both starting tasks are in W1, hence 2. Copy 1 changed only the node's name: the
             // tasks have to return under it although no one edited their `wbs_id` by hand.
             EXPECT_EQ(tornano_nell_anteprima(r, 1), Json::parse(R"([{"entity":"task","quante":2}])"));
             r.pull(1, "mio");
         },
         [&](const Rete& r) {
             for (const std::string& t : {t1, std::string("task ") + T2})
                 EXPECT_EQ(Json::parse(riga(r, 2, t))["wbs_id"], test::W1) << t;
         }},
        {"a link received while its predecessor was deleted here, which is then taken back: the link is made again",
         ripreso_dopo_un_legame(T1, T2, "1SS+1g", false), legami_ovunque("1>2")},
        {"a received link naming the key of a task deleted here, which a task made here since reuses",
         ripreso_dopo_un_legame(T2, T1, "2SS", true), legami_ovunque("2>1")},
        {"a link set here to a task deleted there, whose key a new task took: no link to the new task",
         [](const Rete& r) {
             r.elimina(0, "task", T2);
             EXPECT_EQ(nuovo_task(r, 0), "2");
             r.push(0);
             // On copy 1 the text "2" still means T2, while on the hub key 2 now belongs to the
             // new task. Taking the hub's side removes T2, and the link has to go with it: a link
             // resolved by key would show "2>1" here instead of nothing.
             predecessori(r, 1, T1, "2");
             r.pull(1, "loro");
         },
         [&](const Rete& r) {
             for (int copia = 0; copia < 3; ++copia) EXPECT_EQ(legami(r.copie[copia]), "") << copia;
         }},
        {"a task taken back here under a summary, with links it had before the hub deleted it: a link into "
         "the summary from elsewhere lands everywhere",
         [](const Rete& r) {
             nuovo_task(r, 0);
             const std::string n = *apri_database(r.copie[0], Creazione::Vietata)
                                        ->testo_opz("SELECT global_uid FROM task WHERE uid_source = '3'");
             predecessori(r, 0, T1, "3");
             r.modifica(0, "task", T1, std::string("parent_task_id = (SELECT id FROM task WHERE global_uid = '") + T2 + "')");
             r.push(0);
             r.pull(1);
             // Clearing the links is copy 1's own change to T1, which makes the coming deletion a
             // conflict and brings T1 back under T2 without its link from 3. If the old link 3>1
             // survived anywhere, the dates would run from 3 to 1, up into 2 and back to 3, and
             // the link 2>3 made below would be refused there.
             predecessori(r, 1, T1, "");
             r.elimina(0, "task", T1);
             r.push(0);
             r.pull(1, "mio");
             predecessori(r, 0, n, "2");
             r.push(0);
             r.pull(1);
         },
         [&](const Rete& r) {
             for (int copia = 0; copia < 3; ++copia) EXPECT_EQ(legami(r.copie[copia]), "2>3") << copia;
         }},
        {"a task left by a deletion with only a link from its own summary: its dates as here everywhere",
         [](const Rete& r) {
             legato_anche_dal_riepilogo(r);
             // Copy 0 needs the links before it deletes task 5, so that its deletion leaves task 4
             // with only the link from 3. The check of this story looks at the links alone; the
             // dates are covered by the runner, which compares the rows of every copy with the
             // hub.
             r.push(1);
             r.pull(0);
             // The dates it takes here from the task before it never travel.
             r.sul_progetto(1, [](Connessione& c, int64_t p) { task_imposta_durata(c, p, id_task(c, "5"), 4); });
             r.sul_progetto(0, [](Connessione& c, int64_t p) { task_elimina(c, p, id_task(c, "5")); });
             r.push(0);
             r.pull(1, "loro");
         },
         [&](const Rete& r) { EXPECT_EQ(legami(r.copie[1]), "3>4"); }},
        {"a predecessor made longer and deleted here in one version, its successor left with a link from its own "
         "summary: the dates it took here everywhere",
         [](const Rete& r) {
             legato_anche_dal_riepilogo(r);
             // Both calls are in one edit, so no version ever holds task 5 with its longer
             // duration, and its effect on task 4 shows only in the dates of 4 and its summary.
             r.sul_progetto(1, [](Connessione& c, int64_t p) {
                 task_imposta_durata(c, p, id_task(c, "5"), 4);
                 task_elimina(c, p, id_task(c, "5"));
             });
         },
         [&](const Rete& r) {
             for (int copia = 0; copia < 3; ++copia) {
                 // Task 5 starts on Monday 2026-03-02 and, with four days, ends on Thursday 03-05.
                 // Task 4 follows on Friday 03-06 and its two working days end on Monday 03-09.
                 // Summary 3 takes the dates of its only child, so both rows read the same. With
                 // the first duration of two days, 4 would have started on 03-04.
                 auto conn = apri_database(r.copie[copia], Creazione::Vietata);
                 EXPECT_EQ(test::colonna(*conn, "SELECT start_planned || '/' || finish_planned FROM task "
                                                "WHERE uid_source IN ('3', '4') ORDER BY uid_source"),
                           "2026-03-06/2026-03-09,2026-03-06/2026-03-09")
                     << copia;
             }
         }},
        {"progress on a task deleted here with its WBS node, both taken back: the progress lands",
         [](const Rete& r) {
             {
                 auto conn = apri_database(r.copie[0], Creazione::Vietata);
                 registra_avanzamento(*conn, carica_testata_progetto(*conn).id, {.uid = "1", .pct = 40});
                 crea_versione(*conn);
             }
             // The task's image comes after the entry, and the node's after the task's.
             r.modifica(0, "task", T1, "name = 'Alfa'");
             r.modifica(0, "wbs", test::W1, "name = 'Nodo'");
             r.push(0);
             r.elimina(1, "task", T1);
             r.elimina(1, "wbs", test::W1);
             // Copy 1 meets the three rows in the worst order: the entry before its task and the
             // task before its node, with both parents deleted here. Taking the hub's side has to
             // restore them all the same, so applying row by row in the order received is not
             // enough.
             r.pull(1, "loro");
         },
         [&](const Rete& r) {
             auto conn = apri_database(r.copie[1], Creazione::Vietata);
             EXPECT_EQ(conn->intero("SELECT COUNT(*) FROM progress_entry"), 1);
         }},
        {"a WBS node deleted here over a move into it, then taken back after a link edit: the task stays where it was",
         [](const Rete& r) {
             r.modifica(0, "task", T1, "wbs_id = (SELECT id FROM wbs WHERE code = '2')");
             r.modifica(0, "wbs", W2, "name = 'Nodo'");
             r.push(0);
             r.elimina(1, "wbs", W2);
             // Keeping the deletion of W2 also settles the move into it: T1 stays in W1. When the
             // node comes back later, the old move must not be revived with it, which is why the
             // final check expects `test::W1`.
             r.pull(1, "mio");
             // Only the links of the task travel now, with the node again.
             predecessori(r, 0, T1, "2");
             r.modifica(0, "wbs", W2, "name = 'Nodo di nuovo'");
             r.push(0);
             r.pull(1, "loro");
         },
         [&](const Rete& r) { EXPECT_EQ(Json::parse(riga(r, 1, t1))["wbs_id"], test::W1); }},
        {"a task's WBS node cleared by a later package, the node deleted here and taken back: the task stays without",
         [](const Rete& r) {
             r.modifica(0, "task", T1, "wbs_id = (SELECT id FROM wbs WHERE code = '2')");
             r.push(0);
             r.modifica(0, "task", T1, "wbs_id = NULL");
             r.push(0);
             r.elimina(1, "wbs", W2);
             // No side is needed, because the two packages together leave T1 without a node and
             // nothing refers to the deleted W2 any more. The first package alone does name W2,
             // and must not be used when the node is taken back below.
             r.pull(1);
             r.modifica(0, "wbs", W2, "name = 'Nodo'");
             r.push(0);
             r.pull(1, "loro");
         },
         [&](const Rete& r) { EXPECT_EQ(Json::parse(riga(r, 1, t1))["wbs_id"], nullptr); }},
        {"two copies adding a column to the same board: the later one takes the next place",
         [](const Rete& r) {
             lavagna(r, 0);
             r.push(0);
             r.pull(1);
             colonna(r, 0, "Da fare");
             r.push(0);
             colonna(r, 1, "Fatto");
             // Both copies added a column to a board that had none, so each gave its own the first
             // place. The one already on the hub keeps it and copy 1's moves after it, giving "Da
             // fare,Fatto" on copy 2 as well.
             r.pull(1);
         },
         [&](const Rete& r) {
             auto conn = apri_database(r.copie[2], Creazione::Vietata);
             EXPECT_EQ(test::colonna(*conn, "SELECT name FROM kanban_column ORDER BY position"), "Da fare,Fatto");
         }},
        {"an excluded row kept here and not offered again",
         [](const Rete& r) {
             r.modifica(0, "task", T1, "name = 'Alfa'");
             r.push(0);
             r.modifica(1, "task", T1, "name = 'Beta'");
             r.pull(1, nullptr, {{{"entity", "task"}, {"entityGlobalUid", T1}}});
             // The excluded row must not hold its package back: none is left to pull. "Beta" stays
             // a change of this copy and replaces "Alfa" everywhere with the runner's push.
             EXPECT_EQ(r.cmd("sync_anteprima_pull", 1)["pacchetti"], 0);
         },
         nome_t1("Beta")},
    };
    for (const Storia& s : storie) {
        SCOPED_TRACE(s.nome);
        Rete r;
        s.passi(r);
        // The runner ends each story in a fixed order: copy 1 sends what its choices left, then
        // the other two take it. Their pulls name no side, so a choice made once on copy 1 must
        // not come up again elsewhere. The stories leave copies 0 and 2 with nothing to push.
        r.push(1);
        r.pull(2);
        r.pull(0);
        const auto attese = test::righe_sincronizzate(r.hub());
        for (int copia = 0; copia < 3; ++copia) EXPECT_EQ(test::righe_sincronizzate(r.copie[copia]), attese) << copia;
        if (s.verifica) s.verifica(r);
    }
}

// Copy 0 moves a task under a WBS node that copy 1 deletes and copy 2,
// which renamed it, keeps (as copy 0 does, if it pulls first): whichever of
// 0 and 2 pulls first, the task ends under the node on every copy.
TEST(Convergenza, RiferimentoRipresoInOgniOrdine) {
    for (const bool prima_chi_sposta : {true, false}) {
        SCOPED_TRACE(prima_chi_sposta ? "the mover pulls the deletion first" : "the keeper pulls first");
        Rete r;
        r.modifica(2, "wbs", W2, "name = 'Rinominato'");
        r.elimina(1, "wbs", W2);
        r.push(1);
        r.modifica(0, "task", T1, "wbs_id = (SELECT id FROM wbs WHERE code = '2')");
        // In the other order copy 0 holds its move back, and it travels only with `assesta`, after
        // copy 2 has already put the node back. In this order copy 2 still has to be offered a
        // conflict, though the hub got the node back before it pulled.
        if (prima_chi_sposta) {
            // The move keeps the node over the deletion.
            r.pull(0, "mio");
            r.push(0);
        }
        r.pull(2, "mio");
        r.push(2);
        r.assesta();
        // `assesta` ends with pushes, so a last pull of every copy takes in what they sent before
        // the comparison with the hub.
        for (int copia = 0; copia < 3; ++copia) r.pull(copia);
        const auto attese = test::righe_sincronizzate(r.hub());
        for (int copia = 0; copia < 3; ++copia) EXPECT_EQ(test::righe_sincronizzate(r.copie[copia]), attese) << copia;
        EXPECT_EQ(Json::parse(riga(r, 1, std::string("task ") + T1))["wbs_id"], W2);
        EXPECT_EQ(Json::parse(riga(r, 1, std::string("wbs ") + W2))["name"], "Rinominato");
    }
}

// W2 hangs on W1. Copy 0 deletes W1, and W2 with it; copy 1 renames both,
// keeps W2 and gives W1 up, so the hub loses both; copy 2 keeps W1 alone
// over the deletion: every copy ends as the hub.
TEST(Convergenza, NodoFiglioTenutoSottoUnNodoCeduto) {
    Rete r;
    // The parent is set through the global uid and sent to every copy first, so each starts with
    // W2 under W1. That is why deleting W1 below takes W2 with it.
    r.modifica(0, "wbs", W2, std::string("parent_id = (SELECT id FROM wbs WHERE global_uid = '") + test::W1 + "')");
    r.push(0);
    r.pull(1);
    r.pull(2);
    r.elimina(0, "wbs", test::W1);
    r.push(0);
    r.modifica(1, "wbs", test::W1, "name = 'Uno'");
    r.modifica(1, "wbs", W2, "name = 'Due'");
    Json risoluzioni = Json::array();
    const Json anteprima = r.cmd("sync_anteprima_pull", 1);
    // `pull` gives one side to every conflict, so the answers are built by hand: "mio" for W2 and
    // "loro" for W1. A null `campo` answers for the whole row, as fits a deletion.
    for (const Json& c : anteprima["conflitti"])
        risoluzioni.push_back({{"entity", c["entity"]},
                               {"entityGlobalUid", c["entityGlobalUid"]},
                               {"campo", nullptr},
                               {"lato", c["entityGlobalUid"] == W2 ? "mio" : "loro"}});
    r.cmd("sync_applica_pull", 1, {{"risoluzioni", risoluzioni}, {"escludi", Json::array()}});
    r.push(1);
    // Copy 2 leaves only W1's deletion out and sends no answers: it changed nothing, so it has no
    // conflict to settle. By then the hub has lost W2 as well, but here the node kept is the one
    // W2 hangs on.
    r.cmd("sync_applica_pull", 2,
          {{"risoluzioni", Json::array()}, {"escludi", {{{"entity", "wbs"}, {"entityGlobalUid", test::W1}}}}});
    r.cmd("sync_push", 2);
    for (int copia = 0; copia < 3; ++copia) r.pull(copia);
    const auto attese = test::righe_sincronizzate(r.hub());
    for (int copia = 0; copia < 3; ++copia) EXPECT_EQ(test::righe_sincronizzate(r.copie[copia]), attese) << copia;
    // W2 stays as copy 2 held it, under W1, with the name copy 1 gave it.
    const Json w2 = Json::parse(riga(r, 0, std::string("wbs ") + W2));
    EXPECT_EQ(w2["parent_id"], test::W1);
    EXPECT_EQ(w2["name"], "Due");
}

// Copy 0 adds a row that hangs on another and pushes; copy 1 takes it,
// deletes the row it hangs on and pushes; copy 2, which renamed that row,
// keeps it, having taken the new row before the deletion or in the same
// pull: the new row hangs on it again on every copy, and the conflict says so.
TEST(Convergenza, RigaArrivataNelloStessoPull) {
    // Describes the row kept and the row added onto it. `aggiunta` runs on copy 0, and `verifica`
    // follows the reference from the added row to the kept one, so it finds a name only if both
    // rows and the link between them are back.
    struct Caso {
        const char* nome;
        const char* entita;  // of the row kept, renamed on copy 2 and deleted on copy 1
        const char* uid;
        std::function<void(Connessione&, int64_t)> aggiunta;  // on copy 0
        const char* appesa;  // the table of the row added
        const char* verifica;  // on copy 1 in the end: the kept row's name through the row added
    };
    const std::vector<Caso> casi = {
        {"a task made under a WBS node", "wbs", W2,
         [](Connessione& c, int64_t p) { crea_task(c, p, {.nome = "Nuovo", .codice_wbs = "2"}); }, "task",
         "SELECT w.name FROM task t JOIN wbs w ON w.id = t.wbs_id WHERE t.uid_source = '3'"},
        {"an assignment made on a task", "task", T1,
         [](Connessione& c, int64_t p) {
             crea_assegnazione(c, p, "1", crea_risorsa(c, p, "Gru", std::nullopt, 50.0, std::nullopt), 1);
         },
         "assignment", "SELECT t.name FROM assignment a JOIN task t ON t.id = a.task_id"},
    };
    // The comparison at the end covers only the tables these two cases write to.
    const std::vector<std::string> tabelle = {"wbs", "task", "resource", "assignment"};
    for (const Caso& c : casi)
        for (const bool prima_la_nuova : {true, false}) {
            SCOPED_TRACE(std::string(c.nome) + (prima_la_nuova ? ", taken first" : ", taken with the deletion"));
            Rete r;
            r.modifica(2, c.entita, c.uid, "name = 'Rinominato'");
            r.sul_progetto(0, c.aggiunta);
            r.push(0);
            // In one order copy 2 already holds the new row when the deletion arrives; in the
            // other it has not seen it, and must restore a row that came and went within a single
            // pull. Copy 2's rename is still unpushed here and must not conflict with the new row.
            if (prima_la_nuova) r.pull(2);
            r.pull(1);
            r.elimina(1, c.entita, c.uid);
            r.push(1);
            EXPECT_EQ(tornano_nell_anteprima(r, 2), Json::array({{{"entity", c.appesa}, {"quante", 1}}}));
            EXPECT_EQ(seguono_nell_anteprima(r, 2)[c.appesa], Json({{"entity", c.entita}, {"entityGlobalUid", c.uid}}));
            r.pull(2, "mio");
            r.push(2);
            for (int copia : {0, 1}) r.pull(copia);
            const auto attese = test::righe_sincronizzate(r.hub(), tabelle);
            for (int copia = 0; copia < 3; ++copia)
                EXPECT_EQ(test::righe_sincronizzate(r.copie[copia], tabelle), attese) << copia;
            // Read on copy 1, which made the deletion: the row must be back there with the name
            // copy 2 gave it.
            EXPECT_EQ(apri_database(r.copie[1], Creazione::Vietata)->testo_opz(c.verifica), "Rinominato");
        }
}

// T1 from 2024-01-08 to 2024-01-12, T2 for two days after it, on every copy.
void piano_con_un_legame(const Rete& r) {
    // Writes to copy 0 only; the caller decides when to push, and one test copies the file before
    // doing so. T1 fills Monday to Friday and T2 starts on the next Monday, so the link agrees
    // with the dates already set and moves nothing.
    r.sul_progetto(0, [](Connessione& c, int64_t p) {
        task_imposta_pianificazione(c, p, id_task(c, "1"), "2024-01-08", "2024-01-12");
        task_imposta_pianificazione(c, p, id_task(c, "2"), "2024-01-15", "2024-01-16");
        task_imposta_predecessori(c, p, id_task(c, "2"), "1");
    });
}

// A task's finish follows its start and duration, and its successor follows
// it: neither is a side to choose. Whatever sides are chosen for the fields
// people type, every copy ends with the same plan, settled.
TEST(Convergenza, CampiCalcolatiSeguonoLeScelte) {
    using Modifica = std::function<void(Connessione&, int64_t)>;
    // These helpers return functions that run later, inside the loop over the cases, so they copy
    // their arguments. `durata` changes only the length, while `date` sets start and finish and
    // thereby the duration too, which is why the cases built on it offer two fields.
    const auto durata = [](double giorni) -> Modifica {
        return [=](Connessione& c, int64_t p) { task_imposta_durata(c, p, id_task(c, "1"), giorni); };
    };
    const auto date = [](const char* inizio, const char* fine) -> Modifica {
        return [=](Connessione& c, int64_t p) { task_imposta_pianificazione(c, p, id_task(c, "1"), inizio, fine); };
    };
    // T2, whose dates its link moved, renamed as well.
    const auto e_rinomina = [](Modifica m, const char* nome) -> Modifica {
        // The plan is changed first, so that the link has already moved T2 when it is renamed.
        // T2's row then carries both computed dates and a typed name on each side, and only the
        // name may be offered.
        return [=](Connessione& c, int64_t p) {
            m(c, p);
            task_imposta_nome(c, p, id_task(c, "2"), nome);
        };
    };
    struct Caso {
        const char* nome;
        Modifica loro, mio;  // copy 0 pushes its edit of T1 first, then copy 1 pulls over its own
        std::map<std::string, std::string> lati;
        const char* inizio;  // T1's in the end
        const char* fine;
        double durata;
    };
    // The finish is not among the expected fields: it comes from the chosen start and duration,
    // counting working days. From Monday 2024-01-08, 10 days end on 01-19 and 20 days on 02-02. My
    // start 01-22 with their 10 days also ends on 02-02, a date neither side had entered, and
    // their start 01-15 with my 2 days ends on 01-16.
    const std::vector<Caso> casi = {
        {"a duration on each side, mine", durata(10), durata(20), {{"duration_planned_days", "mio"}}, "2024-01-08",
         "2024-02-02", 20},
        {"a duration on each side, theirs", durata(10), durata(20), {{"duration_planned_days", "loro"}}, "2024-01-08",
         "2024-01-19", 10},
        {"moved on each side, my start with their duration", date("2024-01-15", "2024-01-26"),
         date("2024-01-22", "2024-01-23"), {{"duration_planned_days", "loro"}, {"start_planned", "mio"}},
         "2024-01-22", "2024-02-02", 10},
        {"moved on each side, their start with my duration", date("2024-01-15", "2024-01-26"),
         date("2024-01-22", "2024-01-23"), {{"duration_planned_days", "mio"}, {"start_planned", "loro"}},
         "2024-01-15", "2024-01-16", 2},
        {"a duration on each side, the successor renamed on each: its start follows the link",
         e_rinomina(durata(10), "Loro"), e_rinomina(durata(20), "Mio"),
         {{"duration_planned_days", "mio"}, {"name", "loro"}}, "2024-01-08", "2024-02-02", 20},
        {"moved there, a new duration here: no conflict", date("2024-01-15", "2024-01-19"), durata(3), {},
         "2024-01-15", "2024-01-17", 3},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Rete r;
        piano_con_un_legame(r);
        r.push(0);
        r.pull(1);
        r.pull(2);
        r.sul_progetto(0, c.loro);
        r.push(0);
        r.sul_progetto(1, c.mio);
        // This checks the offered fields exactly. T2's dates differ on the two sides as well,
        // since its link moved them, but they must not appear; the last case expects no conflict
        // at all.
        r.pull_per_campo(1, c.lati);
        r.push(1);
        r.pull(2);
        r.pull(0);
        const auto attese = test::righe_sincronizzate(r.hub());
        const Json t1 = Json::parse(attese.at(std::string("task ") + T1));
        EXPECT_EQ(t1["start_planned"], c.inizio);
        EXPECT_EQ(t1["finish_planned"], c.fine);
        EXPECT_EQ(t1["duration_planned_days"], c.durata);
        for (int copia = 0; copia < 3; ++copia) EXPECT_EQ(test::righe_sincronizzate(r.copie[copia]), attese) << copia;
        // Being equal to the hub is not enough, since all could share a plan whose dates no longer
        // agree with its links. The hub is checked in the same way.
        for (int copia = 0; copia < 3; ++copia) test::verifica_piano_assestato(r.copie[copia]);
        test::verifica_piano_assestato(r.hub());
    }
}

// A summary there, whose child this copy deleted, with a duration set here:
// the duration of a summary is no choice, and the task, plain here once the
// deletion is kept, takes the finish its start and this duration give.
TEST(Convergenza, RiepilogoLaDurataQui) {
    Rete r;
    // The two tasks have different dates on purpose. Once T2 is under T1, the summary starts on
    // 2024-01-15 rather than 01-08, and the start found at the end shows which side it came from.
    r.sul_progetto(0, [](Connessione& c, int64_t p) {
        task_imposta_pianificazione(c, p, id_task(c, "1"), "2024-01-08", "2024-01-12");
        task_imposta_pianificazione(c, p, id_task(c, "2"), "2024-01-15", "2024-01-16");
    });
    r.push(0);
    r.pull(1);
    r.pull(2);
    r.sul_progetto(1, [](Connessione& c, int64_t p) {
        task_imposta_padre(c, p, id_task(c, "2"), "1");
        task_imposta_nome(c, p, id_task(c, "1"), "Riepilogo");
    });
    r.push(1);
    r.sul_progetto(0, [](Connessione& c, int64_t p) {
        task_elimina(c, p, id_task(c, "2"));
        task_imposta_durata(c, p, id_task(c, "1"), 3);
    });
    // The empty name stands for a whole-row conflict, here T2 deleted on copy 0 and changed on
    // copy 1. It must be the only one: copy 0 also set a duration on T1, but there the other
    // side's value is the summary's own.
    r.pull_per_campo(0, {{"", "mio"}});
    r.push(0);
    r.pull(2);
    r.pull(1);
    const auto attese = test::righe_sincronizzate(r.hub());
    const Json t1 = Json::parse(attese.at(std::string("task ") + T1));
    EXPECT_EQ(t1["name"], "Riepilogo");
    EXPECT_EQ(t1["is_summary"], 0);
    // T1 takes its name and start from copy 1 and its duration from copy 0. Three working days
    // from Monday 2024-01-15 end on 01-17, while the summary had ended on 01-16 with its child.
    EXPECT_EQ(t1["start_planned"], "2024-01-15");
    EXPECT_EQ(t1["duration_planned_days"], 3.0);
    EXPECT_EQ(t1["finish_planned"], "2024-01-17");
    EXPECT_FALSE(attese.count(std::string("task ") + T2));
    for (int copia = 0; copia < 3; ++copia) EXPECT_EQ(test::righe_sincronizzate(r.copie[copia]), attese) << copia;
    for (int copia = 0; copia < 3; ++copia) test::verifica_piano_assestato(r.copie[copia]);
    test::verifica_piano_assestato(r.hub());
}

// A copy of the project file taken before its pending commits were pushed
// holds them too: on its first pull they are on the hub, and no value it
// never changed is a conflict, also where others changed them since.
TEST(Convergenza, CopiaDelFilePrimaDelPrimoPush) {
    for (const bool propria : {false, true}) {
        SCOPED_TRACE(propria ? "with a change of its own" : "with nothing of its own");
        Rete r;
        piano_con_un_legame(r);
        // The file is copied between the edits and the push, so index 3 inherits commits of copy 0
        // that are still marked as unsent. Moving this below the push would leave nothing for the
        // test to show.
        const std::string copiata = r.aggiungi_copia(r.copie[0], "copia del file.orvanta");
        r.push(0);
        r.pull(1);
        r.sul_progetto(1, [](Connessione& c, int64_t p) {
            task_imposta_durata(c, p, id_task(c, "1"), 8);
            task_imposta_predecessori(c, p, id_task(c, "2"), "1SS");
        });
        r.push(1);
        if (propria) r.modifica(3, "task", T2, "name = 'Proprio'");
        const Json anteprima = r.cmd("sync_anteprima_pull", 3);
        EXPECT_EQ(anteprima["conflitti"], Json::array());
        r.pull(3);
        {
            auto conn = apri_database(copiata, Creazione::Vietata);
            // The pull must recognise the inherited commits as already on the hub and no longer
            // count them as pending. What remains is the copy's own rename, one row, or nothing.
            // Left pending, they would be pushed again and could put copy 0's old values over
            // those of copy 1.
            EXPECT_EQ(conn->intero("SELECT COUNT(*) FROM audit_log WHERE pushed_in_package IS NULL"), propria ? 1 : 0);
        }
        // Only with a change of its own, since `push` fails when nothing is sent. Copy 3 needs no
        // further pull, because it is the last to send.
        if (propria) r.push(3);
        for (int copia : {0, 1, 2}) r.pull(copia);
        const auto attese = test::righe_sincronizzate(r.hub());
        EXPECT_EQ(Json::parse(attese.at(std::string("task ") + T1))["duration_planned_days"], 8.0);
        EXPECT_EQ(Json::parse(attese.at(std::string("task ") + T2))["name"], propria ? "Proprio" : "Task 2");
        for (int copia = 0; copia < 4; ++copia) EXPECT_EQ(test::righe_sincronizzate(r.copie[copia]), attese) << copia;
        for (int copia = 0; copia < 4; ++copia) EXPECT_EQ(legami(r.copie[copia]), "1>2") << copia;
    }
}

// One copy deletes a row while the other adds a row onto it, or moves one
// onto it, without pulling first. In either order of pushes the copy that
// pulls second is offered the deletion against the work, and whichever side
// it keeps, every copy and the hub end alike: with the deleted row back and
// the work on it, or without the row and with the work removed, or put back
// where it was before a move, named in that pull's notes.
struct LavoroSuEliminata {
    const char* nome;
    std::function<void(Connessione&, int64_t)> prepara;  // on copy 0, then on every copy
    std::function<void(Connessione&, int64_t)> elimina;  // on copy 0
    std::function<void(Connessione&, int64_t)> aggiunge;  // on copy 1
    // The deletion has to be offered as a conflict on this table. Where one action deletes several
    // rows, as with a column and its board, this is the row the work refers to directly.
    const char* tabella_eliminata;
    const char* sql;  // one text that shows the work
    const char* con;  // the work kept
    const char* senza;  // the deletion kept
    // True also turns on two checks: that the conflict lists the rows coming back when copy 1
    // pulls second, and that copy 1 is told when work it had already pushed is removed. It stays
    // false where the row survives, as with a moved card or a punch item that only loses its link.
    bool tolta = false;  // the work goes with the deleted row when the deletion is kept
};

int64_t id_della_query(Connessione& c, const std::string& sql) { return c.intero(sql); }
int64_t coordinatore(Connessione& c) { return c.intero("SELECT id FROM user_profile WHERE user_uid = 'coord'"); }

// Leaves one card with one note in "Da fare" and an empty column "Extra". The cases count on this:
// a second note makes two, and deleting "Extra" does not touch the card unless the other copy has
// moved it there.
void lavagna_con_card(Connessione& c, int64_t p) {
    const int64_t lavagna = kanban_crea_lavagna(c, p, "Lavori");
    const int64_t da_fare = kanban_crea_colonna(c, p, lavagna, "Da fare", false);
    kanban_crea_colonna(c, p, lavagna, "Extra", false);
    kanban_assegna_lavagna(c, p, "1", lavagna);
    kanban_crea_nota_sottotask(c, p, std::nullopt, kanban_crea_sottotask(c, p, "1", da_fare, "Ferri", 1), "Staffe");
}

void voce_di_registro(Connessione& c, int64_t p, const Registro& registro) {
    DatiVoce voce;
    voce.descrizione = "Staffe";
    // The class is chosen by comparing addresses, so the caller must pass the register object
    // itself, such as `kPunchList`. A copy of it would be taken for the other kind and get
    // "medium" instead of "minor".
    voce.classe = &registro == &kPunchList ? "minor" : "medium";
    voce.task_uid = "1";
    registro_crea(c, registro, p, std::nullopt, voce);
}

// Gives three numbers: whether task 1 is there, how many rows the table has, and how many of them
// name a task, since COUNT on a column skips nulls. So "1,1,1" is the work on its task, "0,0,0"
// both gone, and "0,1,0" a row that stayed but lost its link.
const char* const kTaskEVoci = "SELECT (SELECT COUNT(*) FROM task WHERE uid_source = '1') || ',' || "
                               "(SELECT COUNT(*) FROM {t}) || ',' || (SELECT COUNT(task_id) FROM {t})";

std::string con_tabella(const char* sql, const std::string& tabella) {
    std::string testo = sql;
    // Replaces every marker, of which the template has two; 3 is the length of "{t}". The table
    // name must not contain the marker itself, or the search would find it again without end.
    for (std::size_t at; (at = testo.find("{t}")) != std::string::npos;) testo.replace(at, 3, tabella);
    return testo;
}

TEST(Convergenza, LavoroSuUnaRigaEliminataAltrove) {
    const auto elimina_task = [](const char* chiave) {
        return [chiave](Connessione& c, int64_t p) { task_elimina(c, p, id_task(c, chiave)); };
    };
    // These strings must outlive `casi`, which keeps only the pointers from `c_str()`. Building
    // them inside the list would leave the cases pointing at text that is gone.
    const std::string punch = con_tabella(kTaskEVoci, "punch_item"), open = con_tabella(kTaskEVoci, "open_point");
    const std::string progressi = con_tabella(kTaskEVoci, "progress_entry");
    const std::string assegnazioni = con_tabella(kTaskEVoci, "assignment");
    const std::string card_su_task = con_tabella(kTaskEVoci, "kanban_subtask");
    // Writes each task as "key<parent key", with "-" for none: "1<2,2<-,3<-" puts task 1 under 2
    // and leaves 2 and 3 at the top. The sort is inside the subquery so that the joined text comes
    // in a fixed order.
    const char* padri = "SELECT group_concat(k) FROM (SELECT t.uid_source || '<' || COALESCE(p.uid_source, '-') AS k "
                        "FROM task t LEFT JOIN task p ON p.id = t.parent_task_id ORDER BY 1)";
    const std::vector<LavoroSuEliminata> casi = {
        {"progress entry on a task", nullptr, elimina_task("1"),
         [](Connessione& c, int64_t p) { registra_avanzamento(c, p, {.uid = "1", .pct = 40}); }, "task",
         progressi.c_str(), "1,1,1", "0,0,0", true},
        {"assignment on a task",
         [](Connessione& c, int64_t p) { crea_risorsa(c, p, "Gru", std::nullopt, 50.0, std::nullopt); },
         elimina_task("1"),
         [](Connessione& c, int64_t p) { crea_assegnazione(c, p, "1", id_della_query(c, "SELECT id FROM resource"), 1); },
         "task", assegnazioni.c_str(), "1,1,1", "0,0,0", true},
        {"card on a task",
         [](Connessione& c, int64_t p) {
             const int64_t lavagna = kanban_crea_lavagna(c, p, "Lavori");
             kanban_crea_colonna(c, p, lavagna, "Da fare", false);
             kanban_assegna_lavagna(c, p, "1", lavagna);
         },
         elimina_task("1"),
         [](Connessione& c, int64_t p) {
             kanban_crea_sottotask(c, p, "1", id_della_query(c, "SELECT id FROM kanban_column"), "Ferri", 1);
         },
         "task", card_su_task.c_str(), "1,1,1", "0,0,0", true},
        {"note on a card", lavagna_con_card,
         [](Connessione& c, int64_t p) { kanban_elimina_sottotask(c, p, id_della_query(c, "SELECT id FROM kanban_subtask")); },
         [](Connessione& c, int64_t p) {
             // The card already has the note "Staffe", which both copies hold. Keeping the work
             // must bring back that one too, not only the new note, hence one card and two notes.
             kanban_crea_nota_sottotask(c, p, std::nullopt, id_della_query(c, "SELECT id FROM kanban_subtask"), "Altra");
         },
         "kanban_subtask",
         "SELECT (SELECT COUNT(*) FROM kanban_subtask) || ',' || (SELECT COUNT(*) FROM kanban_subtask_note)", "1,2",
         "0,0", true},
        {"card moved into a column, with its older note", lavagna_con_card,
         [](Connessione& c, int64_t p) {
             kanban_elimina_colonna(c, p, id_della_query(c, "SELECT id FROM kanban_column WHERE name = 'Extra'"));
         },
         [](Connessione& c, int64_t p) {
             // The card is older than the deletion, so giving up the move must not cost the card.
             // It goes back to the column it came from with its note, "Da fare:Ferri:1", and
             // `tolta` keeps its default.
             kanban_sposta_sottotask(c, p, id_della_query(c, "SELECT id FROM kanban_subtask"),
                                     id_della_query(c, "SELECT id FROM kanban_column WHERE name = 'Extra'"), std::nullopt);
         },
         "kanban_column",
         "SELECT group_concat(c.name || ':' || s.name || ':' || (SELECT COUNT(*) FROM kanban_subtask_note n "
         "WHERE n.subtask_id = s.id)) FROM kanban_subtask s JOIN kanban_column c ON c.id = s.column_id",
         "Extra:Ferri:1", "Da fare:Ferri:1"},
        {"column on a board", [](Connessione& c, int64_t p) { kanban_crea_lavagna(c, p, "Lavori"); },
         [](Connessione& c, int64_t p) { kanban_elimina_lavagna(c, p, id_della_query(c, "SELECT id FROM kanban_board")); },
         [](Connessione& c, int64_t p) {
             kanban_crea_colonna(c, p, id_della_query(c, "SELECT id FROM kanban_board"), "Nuova", false);
         },
         "kanban_board",
         "SELECT (SELECT COUNT(*) FROM kanban_board) || ',' || (SELECT COUNT(*) FROM kanban_column)", "1,1", "0,0", true},
        {"card in a column deleted with its board",
         [](Connessione& c, int64_t p) {
             const int64_t lavagna = kanban_crea_lavagna(c, p, "Lavori");
             kanban_crea_colonna(c, p, lavagna, "Extra", false);
             kanban_assegna_lavagna(c, p, "1", lavagna);
         },
         [](Connessione& c, int64_t p) {
             // The column is deleted before the board, in the same edit. The new card names only
             // the column, so the conflict is expected there, but keeping the card must bring back
             // the board as well: all three counts are 1.
             kanban_elimina_colonna(c, p, id_della_query(c, "SELECT id FROM kanban_column"));
             kanban_elimina_lavagna(c, p, id_della_query(c, "SELECT id FROM kanban_board"));
         },
         [](Connessione& c, int64_t p) {
             kanban_crea_sottotask(c, p, "1", id_della_query(c, "SELECT id FROM kanban_column"), "Ferri", 1);
         },
         "kanban_column",
         "SELECT (SELECT COUNT(*) FROM kanban_board) || ',' || (SELECT COUNT(*) FROM kanban_column) || ',' || "
         "(SELECT COUNT(*) FROM kanban_subtask)",
         "1,1,1", "0,0,0", true},
        {"child task made under a task", nullptr, elimina_task("2"),
         [](Connessione& c, int64_t p) {
             NuovoTaskInput nuovo;
             nuovo.nome = "Figlio";
             const std::string chiave = crea_task(c, p, nuovo).uid;
             // The child is made first and then moved, so keeping the deletion costs it only its
             // parent. The new task, key 3, stays at the top, "1<-,3<-".
             task_imposta_padre(c, p, id_task(c, chiave), "2");
         },
         "task", padri, "1<-,2<-,3<2", "1<-,3<-"},
        {"task moved under a task, from under another",
         [](Connessione& c, int64_t p) {
             NuovoTaskInput nuovo;
             nuovo.nome = "Capo";
             // The new task "Capo" gets key 3 and is the parent of 1 before the two copies part.
             // Giving up the move has to restore that parent, "1<3,3<-", and not merely leave task
             // 1 at the top.
             task_imposta_padre(c, p, id_task(c, "1"), crea_task(c, p, nuovo).uid);
         },
         elimina_task("2"), [](Connessione& c, int64_t p) { task_imposta_padre(c, p, id_task(c, "1"), "2"); }, "task",
         padri, "1<2,2<-,3<-", "1<3,3<-"},
        {"task moved into a WBS node", nullptr, [](Connessione& c, int64_t p) { elimina_wbs(c, p, "2"); },
         [](Connessione& c, int64_t p) { task_imposta_wbs(c, p, id_task(c, "1"), "2"); }, "wbs",
         "SELECT group_concat(k) FROM (SELECT t.uid_source || ':' || COALESCE(w.code, '-') AS k FROM task t "
         "LEFT JOIN wbs w ON w.id = t.wbs_id ORDER BY 1)",
         "1:2,2:1", "1:1,2:1"},
        {"child WBS node", nullptr, [](Connessione& c, int64_t p) { elimina_wbs(c, p, "2"); },
         [](Connessione& c, int64_t p) { crea_wbs(c, p, "2.1", "Figlio"); }, "wbs",
         "SELECT group_concat(code) FROM (SELECT code FROM wbs ORDER BY code)", "1,2,2.1", "1", true},
        {"daily-report value on a day",
         [](Connessione& c, int64_t p) {
             daily_report_crea_giorno(c, p, std::nullopt, "2026-03-02", std::nullopt);
             daily_report_crea_campo(c, p, "Operai", "number");
         },
         [](Connessione& c, int64_t p) { daily_report_elimina_giorno(c, p, id_della_query(c, "SELECT id FROM daily_report")); },
         [](Connessione& c, int64_t p) {
             daily_report_imposta_valore_campo(c, p, id_della_query(c, "SELECT id FROM daily_report"),
                                               id_della_query(c, "SELECT id FROM daily_report_field_def"), "5");
         },
         "daily_report",
         "SELECT (SELECT COUNT(*) FROM daily_report) || ',' || (SELECT COUNT(*) FROM daily_report_field_value)",
         "1,1", "0,0", true},
        {"predecessor link naming a task", nullptr, elimina_task("2"),
         [](Connessione& c, int64_t p) { task_imposta_predecessori(c, p, id_task(c, "1"), "2"); }, "task",
         "SELECT (SELECT COUNT(*) FROM task WHERE uid_source = '2') || ',' || (SELECT COUNT(*) FROM dependency)", "1,1",
         "0,0"},
        {"punch item linked to a task", nullptr, elimina_task("1"),
         [](Connessione& c, int64_t p) { voce_di_registro(c, p, kPunchList); }, "task", punch.c_str(), "1,1,1",
         "0,1,0"},
        {"open point linked to a task", nullptr, elimina_task("1"),
         [](Connessione& c, int64_t p) { voce_di_registro(c, p, kOpenPoint); }, "task", open.c_str(), "1,1,1",
         "0,1,0"},
        {"baseline scope of a WBS node",
         [](Connessione& c, int64_t p) {
             // Locking the baseline needs the user "coord", and copy 1 later looks up the same
             // user and baseline to set the scope. Both must therefore have reached it with the
             // preparation's package. The budget is on node 1, while the scope and the deletion
             // concern node 2.
             crea_utente(c, c.intero("SELECT id FROM user_profile WHERE user_uid = ?1", ORVANTA_ADMIN_UID), "coord",
                         "Coordinatore", "segreta", {"coordinatore_piano"});
             imposta_budget_wbs(c, p, "1", 1000.0);
             blocca_baseline_budget(c, p, coordinatore(c), "Avvio", "startup", 0.0, 0.0);
         },
         [](Connessione& c, int64_t p) { elimina_wbs(c, p, "2"); },
         [](Connessione& c, int64_t p) {
             imposta_baseline_scope(c, p, coordinatore(c), id_della_query(c, "SELECT id FROM baseline"),
                                    id_della_query(c, "SELECT id FROM wbs WHERE code = '2'"), false, "Fuori");
         },
         "wbs",
         "SELECT (SELECT COUNT(*) FROM wbs WHERE code = '2') || ',' || (SELECT COUNT(*) FROM baseline_scope)", "1,1",
         "0,0", true},
    };
    for (const LavoroSuEliminata& caso : casi)
        for (const bool prima_chi_elimina : {true, false})
            for (const bool tiene_il_lavoro : {true, false}) {
                SCOPED_TRACE(std::string(caso.nome) + (prima_chi_elimina ? ", deleter pushes first" : ", adder pushes first") +
                             (tiene_il_lavoro ? ", work kept" : ", deletion kept"));
                Rete r;
                // A case without preparation starts from the fixture's own project, which every
                // copy has from the beginning.
                if (caso.prepara) {
                    r.sul_progetto(0, caso.prepara);
                    r.push(0);
                    r.pull(1);
                    r.pull(2);
                }
                // Both edits are made before either copy pushes or pulls, so neither side knows of
                // the other's change. Which one counts as arriving second is decided only by
                // `primo`.
                r.sul_progetto(0, caso.elimina);
                r.sul_progetto(1, caso.aggiunge);
                const int primo = prima_chi_elimina ? 0 : 1, secondo = 1 - primo;
                r.push(primo);
                const Json anteprima = r.cmd("sync_anteprima_pull", secondo);
                const Json& conflitti = anteprima["conflitti"];
                const auto offerto = std::find_if(conflitti.begin(), conflitti.end(), [&](const Json& c) {
                    return c["entity"] == caso.tabella_eliminata && c["tipo"]["tipo"] == "eliminaVsModifica";
                });
                ASSERT_NE(offerto, conflitti.end()) << conflitti.dump();
                // The side is told from the point of view of the copy that pulls: copy 0 made the
                // deletion, so it is "mio" there and "loro" on copy 1.
                EXPECT_EQ((*offerto)["tipo"]["latoElimina"], secondo == 0 ? "mio" : "loro");
                // Listed among the rows, where the side is chosen.
                EXPECT_TRUE(std::any_of(anteprima["righe"].begin(), anteprima["righe"].end(), [&](const Json& riga) {
                    return riga["entityGlobalUid"] == (*offerto)["entityGlobalUid"] && riga["inConflitto"] == true &&
                           !riga["etichetta"].get<std::string>().empty();
                })) << anteprima["righe"].dump();
                if (secondo == 1 && caso.tolta) {
                    EXPECT_FALSE((*offerto)["tipo"]["tornano"].empty()) << offerto->dump();
                }
                // The second to push holds the deletion when it is copy 0.
                r.pull(secondo, tiene_il_lavoro == (secondo == 1) ? "mio" : "loro");
                if (!tiene_il_lavoro) {
                    EXPECT_FALSE(r.esito["avvisi"].empty()) << r.esito.dump();
                }
                r.push(secondo);
                // Copy 1 had pushed its work before copy 0 decided against it, so it took no part
                // in the choice. This pull names no side and must stand before `assesta`, whose
                // own pulls replace `esito` and would lose the note.
                if (!tiene_il_lavoro && secondo == 0 && caso.tolta) {
                    // The copy that did the work hears of it on its next pull.
                    r.pull(1);
                    EXPECT_FALSE(r.esito["avvisi"].empty()) << r.esito.dump();
                }
                r.assesta();
                r.come_l_hub();
                for (int copia = 0; copia < 3; ++copia) {
                    auto conn = apri_database(r.copie[copia], Creazione::Vietata);
                    EXPECT_EQ(test::colonna(*conn, caso.sql), tiene_il_lavoro ? caso.con : caso.senza) << copia;
                    // Nothing may be left pending: a removal or restoration that stayed unsent
                    // would show up here even if the rows happen to look alike.
                    EXPECT_EQ(conn->intero("SELECT COUNT(*) FROM audit_log WHERE pushed_in_package IS NULL"), 0) << copia;
                }
            }
}

// A field given up on a pull is no longer this copy's change: another
// copy's later value of it comes on the next pull with no conflict, and
// this copy's push does not take it back.
TEST(Convergenza, CampoCedutoNonEPiuUnaModificaPropria) {
    const auto nome = [](const char* testo) {
        return [testo](Connessione& c, int64_t p) { task_imposta_nome(c, p, id_task(c, "1"), testo); };
    };
    Rete r;
    // Copies 1 and 2 rename the same task without knowing of each other. Copy 1 then gives its
    // name up, and the second rename by copy 2 must find nothing of copy 1's to conflict with.
    r.sul_progetto(1, nome("Da B"));
    r.sul_progetto(2, nome("Da C"));
    r.push(2);
    r.pull(1, "loro");
    r.sul_progetto(2, nome("Ancora da C"));
    r.push(2);
    EXPECT_EQ(r.cmd("sync_anteprima_pull", 1)["conflitti"], Json::array());
    r.pull(1);
    // Called through `cmd` because copy 1 may have nothing to send. If its abandoned name were
    // still counted as a change, this push would put "Da B" back on the hub and the comparison
    // below would show it.
    r.cmd("sync_push", 1);
    for (int copia = 0; copia < 3; ++copia) r.pull(copia);
    const auto attese = test::righe_sincronizzate(r.hub());
    EXPECT_EQ(Json::parse(attese.at(std::string("task ") + T1))["name"], "Ancora da C");
    for (int copia = 0; copia < 3; ++copia) EXPECT_EQ(test::righe_sincronizzate(r.copie[copia]), attese) << copia;
}

// Copy 0 keeps its deletion of a column over a card copy 1 made in it, so
// it removes a card it never held; copy 2, which had the card, adds a note
// to it before copy 0 pushes. Copy 0 is offered the card: keeping the note
// brings back the card and the column it stands in, everywhere; keeping
// the deletion takes card and note away everywhere.
TEST(Convergenza, NotaSuUnaCardTolta) {
    for (const bool tiene_la_nota : {true, false}) {
        SCOPED_TRACE(tiene_la_nota ? "note kept" : "deletion kept");
        Rete r;
        r.sul_progetto(0, [](Connessione& c, int64_t p) {
            const int64_t lavagna = kanban_crea_lavagna(c, p, "Lavori");
            kanban_crea_colonna(c, p, lavagna, "Da fare", false);
            kanban_assegna_lavagna(c, p, "1", lavagna);
        });
        r.push(0);
        r.pull(1);
        r.pull(2);
        r.sul_progetto(0, [](Connessione& c, int64_t p) {
            kanban_elimina_colonna(c, p, id_della_query(c, "SELECT id FROM kanban_column"));
        });
        r.sul_progetto(1, [](Connessione& c, int64_t p) {
            kanban_crea_sottotask(c, p, "1", id_della_query(c, "SELECT id FROM kanban_column"), "Ferri", 1);
        });
        r.push(1);
        // Copy 0's choice is deliberately not pushed yet. Copy 2 can therefore still take the card
        // from the hub on the next line and add its note, which is what brings the card up again
        // for copy 0.
        r.pull(0, "mio");
        r.pull(2);
        r.sul_progetto(2, [](Connessione& c, int64_t p) {
            kanban_crea_nota_sottotask(c, p, std::nullopt, id_della_query(c, "SELECT id FROM kanban_subtask"),
                                       "Staffe");
        });
        r.push(2);
        // For copy 0 the note is the other side, so keeping it is "loro". The card was never in a
        // version of copy 0's own, so it must be restored from what was received. The counts at
        // the end are columns, cards and notes: "1,1,1" or "0,0,0".
        r.pull(0, tiene_la_nota ? "loro" : "mio");
        r.push(0);
        for (int copia = 0; copia < 3; ++copia) r.pull(copia);
        r.come_l_hub();
        for (int copia = 0; copia < 3; ++copia) {
            auto conn = apri_database(r.copie[copia], Creazione::Vietata);
            EXPECT_EQ(test::colonna(*conn, "SELECT (SELECT COUNT(*) FROM kanban_column) || ',' || (SELECT COUNT(*) "
                                           "FROM kanban_subtask) || ',' || (SELECT COUNT(*) FROM kanban_subtask_note)"),
                      tiene_la_nota ? "1,1,1" : "0,0,0")
                << copia;
            EXPECT_EQ(conn->intero("SELECT COUNT(*) FROM audit_log WHERE pushed_in_package IS NULL"), 0) << copia;
        }
    }
}

// Copy 0 deletes the task with the highest key and makes a new one, which
// takes that key; copy 1 records progress on the deleted task. Keeping the
// work, copy 0 puts the task back as it deleted it: the key is no longer its
// own, so it takes the next free one, says so, and every copy ends alike.
TEST(Convergenza, TaskRimessoSuUnaChiavePresaNePrendeUnaLibera) {
    Rete r;
    r.sul_progetto(0, [](Connessione& c, int64_t p) {
        // Deleting the highest key frees it, and the check below makes sure the new task takes it.
        // Without that reuse the restored task would get its old key back and there would be
        // nothing to test.
        task_elimina(c, p, id_task(c, "2"));
        NuovoTaskInput nuovo;
        nuovo.nome = "Nuovo";
        EXPECT_EQ(crea_task(c, p, nuovo).uid, "2");
    });
    r.sul_progetto(1, [](Connessione& c, int64_t p) { registra_avanzamento(c, p, {.uid = "2", .pct = 40}); });
    r.push(1);
    r.pull(0, "loro");
    const std::string avvisi = r.esito["avvisi"].dump();
    // Looks for the exact wording of the note, so a change of that message has to be made here as
    // well. The new task keeps 2 and the restored one moves to 3, the first key not in use.
    EXPECT_NE(avvisi.find("l'UID 2 è di un altro task, ora è 3"), std::string::npos) << avvisi;
    r.push(0);
    r.assesta();
    r.come_l_hub();
    for (int copia = 0; copia < 3; ++copia) {
        auto conn = apri_database(r.copie[copia], Creazione::Vietata);
        // The progress must follow the task and not the key: copy 1 recorded it on "2", and it
        // ends on "Task 2" under key 3, while "Nuovo" has none. Keys are sorted as numbers so that
        // the order would hold beyond 9.
        EXPECT_EQ(test::colonna(*conn, "SELECT group_concat(k) FROM (SELECT t.uid_source || ':' || t.name || ':' || "
                                       "(SELECT COUNT(*) FROM progress_entry e WHERE e.task_id = t.id) AS k "
                                       "FROM task t ORDER BY CAST(t.uid_source AS INTEGER))"),
                  "1:Task 1:0,2:Nuovo:0,3:Task 2:1")
            << copia;
        EXPECT_EQ(conn->intero("SELECT COUNT(*) FROM audit_log WHERE pushed_in_package IS NULL"), 0) << copia;
    }
}

// Copy 0 deletes a task a punch item from copy 1 names and keeps its
// deletion on the pull: the item stays here without the link. Before that
// deletion is pushed, copy 1 renames the task and copy 0 keeps theirs this
// time: the task comes back and the item names it again, as on the hub,
// which never lost the link.
TEST(Convergenza, VoceRimastaSenzaTaskLoRitrovaSeIlTaskTorna) {
    Rete r;
    r.sul_progetto(0, [](Connessione& c, int64_t p) { task_elimina(c, p, id_task(c, "1")); });
    r.sul_progetto(1, [](Connessione& c, int64_t p) { voce_di_registro(c, p, kPunchList); });
    r.push(1);
    r.pull(0, "mio");
    const std::string punch = con_tabella(kTaskEVoci, "punch_item");
    // The first zero is the deleted task, the 1 the item that stayed, and the last zero its
    // missing link. The connection is a temporary that lives until the end of this statement, long
    // enough for the query.
    EXPECT_EQ(test::colonna(*apri_database(r.copie[0], Creazione::Vietata), punch), "0,1,0");
    r.modifica(1, "task", T1, "name = 'Rinominato'");
    r.push(1);
    // Copy 0 has not pushed since it kept its deletion, so it has to undo both the deletion and
    // the unlinking that followed from it. The item itself does not travel again, since copy 1
    // only renamed the task.
    r.pull(0, "loro");
    r.push(0);
    for (int copia = 0; copia < 3; ++copia) r.pull(copia);
    r.come_l_hub();
    for (int copia = 0; copia < 3; ++copia) {
        EXPECT_EQ(test::colonna(*apri_database(r.copie[copia], Creazione::Vietata), punch), "1,1,1") << copia;
    }
}

// Copy 0 deletes a WBS node and keeps its deletion over a child node copy
// 1 made under it, which goes here unseen. Copy 1 then moves a task into
// the child, and copy 0 keeps that work: the child comes back here as it
// arrived, and every copy ends alike.
TEST(Convergenza, FiglioMaiTenutoQuiTornaComeEraArrivato) {
    Rete r;
    r.sul_progetto(0, [](Connessione& c, int64_t p) { elimina_wbs(c, p, "1"); });
    // The code "1.1" places the node under node 1, which copy 0 has just deleted. Keeping that
    // deletion on the next pull also removes this child, though copy 0 had never seen it.
    r.sul_progetto(1, [](Connessione& c, int64_t p) { crea_wbs(c, p, "1.1", "Figlio"); });
    r.push(1);
    r.pull(0, "mio");
    // Only the task is changed by hand here, not the node. For copy 0 to keep this work it needs
    // the child's own data, such as the name "Figlio" checked at the end, from the package that
    // brought it earlier.
    r.sul_progetto(1, [](Connessione& c, int64_t p) { task_imposta_wbs(c, p, id_task(c, "1"), "1.1"); });
    r.push(1);
    r.pull(0, "loro");
    r.push(0);
    r.assesta();
    r.come_l_hub();
    for (int copia = 0; copia < 3; ++copia) {
        EXPECT_EQ(test::colonna(*apri_database(r.copie[copia], Creazione::Vietata),
                                "SELECT w.name FROM task t JOIN wbs w ON w.id = t.wbs_id WHERE t.uid_source = '1'"),
                  "Figlio")
            << copia;
    }
}

// Copy 1 deletes a task, which leaves its child without a parent; copy 0
// renames the task and, in one case, takes the child out from under it
// itself. Copy 1 keeps theirs: the task comes back, and the child goes
// back under it only where copy 0 left it there.
TEST(Convergenza, FiglioTornaSottoIlTaskRipresoSoloSeNessunoLoHaSpostato) {
    for (const bool tolto_anche_altrove : {false, true}) {
        SCOPED_TRACE(tolto_anche_altrove ? "taken out on copy 0 too" : "left on copy 0");
        Rete r;
        // The child is placed under task 1 and sent to every copy first. Losing its parent on copy
        // 1 is then a consequence of the deletion, and not a move someone made.
        r.sul_progetto(0, [](Connessione& c, int64_t p) { task_imposta_padre(c, p, id_task(c, "2"), "1"); });
        r.push(0);
        r.pull(1);
        r.pull(2);
        r.sul_progetto(1, [](Connessione& c, int64_t p) { task_elimina(c, p, id_task(c, "1")); });
        r.sul_progetto(0, [tolto_anche_altrove](Connessione& c, int64_t p) {
            // The rename sets copy 0 against the deletion in both cases, so that "loro" has a
            // conflict to answer. When copy 0 also takes the child out, its parent is null on both
            // sides, but now by a person's choice, and it must stay at the top.
            task_imposta_nome(c, p, id_task(c, "1"), "Rinominato");
            if (tolto_anche_altrove) task_imposta_padre(c, p, id_task(c, "2"), std::nullopt);
        });
        r.push(0);
        r.pull(1, "loro");
        r.push(1);
        for (int copia = 0; copia < 3; ++copia) r.pull(copia);
        for (const std::string& percorso : {r.hub(), r.copie[0], r.copie[1], r.copie[2]})
            EXPECT_EQ(test::colonna(*apri_database(percorso, Creazione::Vietata),
                                    "SELECT t.uid_source || ' ' || t.name || ' sotto ' || ifnull(p.uid_source, '-') "
                                    "FROM task t LEFT JOIN task p ON p.id = t.parent_task_id ORDER BY t.uid_source"),
                      tolto_anche_altrove ? "1 Rinominato sotto -,2 Task 2 sotto -"
                                          : "1 Rinominato sotto -,2 Task 2 sotto 1")
                << percorso;
    }
}

}  // namespace
}  // namespace orvanta
