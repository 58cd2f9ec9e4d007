// Keys two copies can both take, one story each: copy 0 and copy 1 each
// make their change without pulling, copy 0 pushes, copy 1 pulls and pushes,
// then every copy pulls. The pull never stops on a key, copy 1's push is
// taken, and every copy ends with the hub's rows. Each story runs with the
// plain pull and with each side chosen for a conflict pulled with it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "db/core/apertura.hpp"
#include "db/core/auth.hpp"
#include "db/core/entita.hpp"
#include "db/core/errore.hpp"
#include "db/core/progetti.hpp"
#include "db/governance/baseline.hpp"
#include "db/governance/governance.hpp"
#include "db/governance/scope_baseline.hpp"
#include "db/kanban/colonne.hpp"
#include "db/kanban/lavagne.hpp"
#include "db/piano/assegnazioni.hpp"
#include "db/piano/risorse.hpp"
#include "db/piano/task/creazione.hpp"
#include "db/piano/task/rinumerazione.hpp"
#include "db/piano/wbs.hpp"
#include "db/rapporti/campi_daily_report.hpp"
#include "db/rapporti/daily_report.hpp"
#include "sync/orchestrazione.hpp"
#include "tests/supporto/sync_prova.hpp"

namespace orvanta {
namespace {

// How copy 1 pulls: nothing else offered, or a conflict answered with one side.
enum class Modo { Semplice, Mio, Loro };

struct ReteChiavi : test::ReteSync {
    ReteChiavi() : ReteSync(3) {}

    void push(int copia) const {
        try {
            EXPECT_TRUE(sync_push(copie.at(copia)).inviato) << copia;
        } catch (const ErroreComando& e) {
            ADD_FAILURE() << "push della copia " << copia << ": " << e.what();
        }
    }
    // Every conflict offered answered with the side `scelta` gives it, or none expected.
    std::vector<std::string> pull(int copia, const std::function<Lato(const Json&)>& scelta = nullptr,
                                  const std::vector<ChiaveRiga>& escludi = {}) const {
        try {
            const Json anteprima = Json::parse(sync_anteprima_pull(copie.at(copia)));
            std::vector<Risoluzione> risoluzioni;
            for (const Json& c : anteprima["conflitti"]) {
                EXPECT_TRUE(scelta) << "conflitto inatteso: " << c.dump();
                Risoluzione r;
                r.riga = {c["entity"], c["entityGlobalUid"]};
                if (c["tipo"]["tipo"] == "campoDiverso") r.campo = c["tipo"]["campo"].get<std::string>();
                r.lato = scelta ? scelta(c) : Lato::Mio;
                risoluzioni.push_back(std::move(r));
            }
            if (scelta) {
                EXPECT_FALSE(anteprima["conflitti"].empty()) << copia;
            }
            return sync_applica_pull(copie.at(copia), risoluzioni, escludi).avvisi;
        } catch (const ErroreComando& e) {
            ADD_FAILURE() << "pull della copia " << copia << ": " << e.what();
            return {};
        }
    }
    // One text column of each row of `sql` on the copy, joined by ",".
    std::string valori(int copia, const std::string& sql) const {
        return test::colonna(*apri_database(copie.at(copia), Creazione::Vietata), sql);
    }
};

int64_t amministratore(Connessione& c) {
    return c.intero("SELECT id FROM user_profile WHERE user_uid = ?1", ORVANTA_ADMIN_UID);
}

int64_t id_di(Connessione& c, const std::string& sql) { return *c.intero_opz(sql); }

// A plan coordinator and a locked baseline every copy holds.
void baseline_bloccata(Connessione& c, int64_t p) {
    crea_utente(c, amministratore(c), "coord", "Coordinatore", "segreta", {"coordinatore_piano"});
    imposta_budget_wbs(c, p, "1", 1000.0);
    blocca_baseline_budget(c, p, id_di(c, "SELECT id FROM user_profile WHERE user_uid = 'coord'"), "Iniziale",
                           "startup", 0.0, 0.0);
}
// The coordinator's scope of the node `codice` in that baseline.
void ambito(Connessione& c, int64_t p, bool incluso, const std::optional<std::string>& nota,
            const std::string& codice = "1") {
    imposta_baseline_scope(c, p, id_di(c, "SELECT id FROM user_profile WHERE user_uid = 'coord'"),
                           id_di(c, "SELECT id FROM baseline"),
                           *c.intero_opz("SELECT id FROM wbs WHERE code = ?1", codice), incluso, nota);
}

struct StoriaChiave {
    const char* nome;
    std::function<void(Connessione&, int64_t)> prima;  // on copy 0, then on every copy
    std::function<void(Connessione&, int64_t, int)> cambia;  // on copies 0 and 1, as the copy
    // The SQL every copy answers after the story, and what it answers.
    const char* domanda;
    const char* attesa;
    // Conflicts come with the change itself: no plain pull.
    bool conflitto = false;
    std::function<void(const ReteChiavi&)> verifica = nullptr;
};

// A task "Terzo" (key 3) every copy holds, and the project's tasks by key.
void terzo_task(Connessione& c, int64_t p) { crea_task(c, p, {.nome = "Terzo"}); }
std::vector<int64_t> task_in_ordine(Connessione& c, const std::vector<const char*>& nomi) {
    std::vector<int64_t> ids;
    for (const char* nome : nomi) ids.push_back(*c.intero_opz("SELECT id FROM task WHERE name = ?1", nome));
    return ids;
}

void bacheca(Connessione& c, int64_t p) {
    const int64_t lavagna = kanban_crea_lavagna(c, p, "Cantiere");
    for (const char* nome : {"A", "B", "C"}) kanban_crea_colonna(c, p, lavagna, nome, false);
}
void riordina(Connessione& c, int64_t p, const std::vector<const char*>& nomi, const std::string& suffisso) {
    std::vector<int64_t> ordine;
    for (const char* nome : nomi) {
        const int64_t id = *c.intero_opz("SELECT id FROM kanban_column WHERE name = ?1", nome);
        kanban_rinomina_colonna(c, p, id, std::string(nome) + suffisso, false, std::nullopt);
        ordine.push_back(id);
    }
    kanban_riordina_colonne(c, p, id_di(c, "SELECT id FROM kanban_board"), ordine);
}

const std::vector<StoriaChiave>& storie() {
    static const std::vector<StoriaChiave> tutte = {
        {"a user of one login added on both copies: one user, the hub's name, both copies' roles",
         nullptr,
         [](Connessione& c, int64_t, int copia) {
             crea_utente(c, amministratore(c), "mario", copia ? "M. Rossi" : "Mario Rossi",
                         "segreta" + std::to_string(copia),
                         {copia ? "project_engineer" : "supervisore"});
         },
         "SELECT display_name || ' ' || (SELECT group_concat(role) FROM (SELECT role FROM user_role "
         "WHERE user_profile_id = u.id ORDER BY role)) FROM user_profile u WHERE user_uid = 'mario'",
         "Mario Rossi project_engineer,supervisore", false,
         // A password never travels: each copy's user logs in with the one set there.
         [](const ReteChiavi& r) {
             for (int copia = 0; copia < 2; ++copia)
                 EXPECT_NO_THROW(accedi(*apri_database(r.copie[copia], Creazione::Vietata), "mario",
                                        "segreta" + std::to_string(copia)))
                     << copia;
         }},
        {"one node's scope set in a shared locked baseline on both copies, the same way: one row",
         baseline_bloccata,
         [](Connessione& c, int64_t p, int copia) {
             ambito(c, p, false, copia ? std::nullopt : std::optional<std::string>("fuori"));
         },
         "SELECT w.code || ' ' || s.included || ' ' || ifnull(s.note, '-') FROM baseline_scope s "
         "JOIN wbs w ON w.id = s.wbs_id",
         "1 0 fuori"},
        {"one node's scope set in a shared locked baseline on both copies, each its own way: the hub's, this copy's "
         "note where the hub's has none",
         baseline_bloccata,
         [](Connessione& c, int64_t p, int copia) {
             ambito(c, p, copia == 1, copia ? std::optional<std::string>("dentro") : std::nullopt);
         },
         "SELECT w.code || ' ' || s.included || ' ' || ifnull(s.note, '-') FROM baseline_scope s "
         "JOIN wbs w ON w.id = s.wbs_id",
         "1 0 dentro"},
        {"one resource assigned to one task on both copies: one assignment, the hub's units",
         [](Connessione& c, int64_t p) { crea_risorsa(c, p, "Risorsa 1", std::nullopt, 40.0, std::nullopt); },
         [](Connessione& c, int64_t p, int copia) {
             crea_assegnazione(c, p, "1", id_di(c, "SELECT id FROM resource"), copia ? 0.5 : 1.0);
         },
         "SELECT t.uid_source || ' ' || r.name || ' ' || a.units FROM assignment a JOIN task t ON t.id = a.task_id "
         "JOIN resource r ON r.id = a.resource_id",
         "1 Risorsa 1 1.0"},
        {"two resources of one name: both stay, this copy's takes the next free name",
         nullptr,
         [](Connessione& c, int64_t p, int copia) {
             crea_risorsa(c, p, "Gru", std::nullopt, copia ? 60.0 : 50.0, std::nullopt);
         },
         "SELECT name || ' ' || std_rate FROM resource ORDER BY name", "Gru 50.0,Gru (2) 60.0"},
        {"two WBS nodes of one code: both stay, this copy's and the node below it take the next free code",
         nullptr,
         [](Connessione& c, int64_t p, int copia) {
             crea_wbs(c, p, "9", copia ? "Nove qui" : "Nove");
             if (copia) crea_wbs(c, p, "9.1", "Sotto");
         },
         "SELECT w.code || ' ' || w.name || ' ' || ifnull(p.code, '-') FROM wbs w LEFT JOIN wbs p ON p.id = w.parent_id "
         "WHERE w.code NOT IN ('1', '2', '7') ORDER BY w.code",
         "10 Nove qui -,10.1 Sotto 10,9 Nove -"},
        {"two tasks made with the same next key: both stay, this copy's takes the next one",
         nullptr,
         [](Connessione& c, int64_t p, int copia) { crea_task(c, p, {.nome = copia ? "Qui" : "Li"}); },
         "SELECT uid_source || ' ' || name FROM task WHERE uid_source NOT IN ('1', '2') ORDER BY uid_source",
         "3 Li,4 Qui"},
        {"two columns added at the same place of a board: both stay, this copy's takes the next place",
         [](Connessione& c, int64_t p) { kanban_crea_lavagna(c, p, "Cantiere"); },
         [](Connessione& c, int64_t p, int copia) {
             kanban_crea_colonna(c, p, id_di(c, "SELECT id FROM kanban_board"), copia ? "Fatto" : "Da fare", false);
         },
         "SELECT position || ' ' || name FROM kanban_column ORDER BY position", "0 Da fare,1 Fatto"},
        {"two daily-report fields of one name: both stay, this copy's takes the next free name",
         nullptr,
         [](Connessione& c, int64_t p, int copia) { daily_report_crea_campo(c, p, "Operai", copia ? "text" : "number"); },
         "SELECT name || ' ' || field_type FROM daily_report_field_def ORDER BY name",
         "Operai number,Operai (2) text"},
        {"two daily reports of one day: one report",
         nullptr,
         [](Connessione& c, int64_t p, int copia) {
             daily_report_crea_giorno(c, p, std::nullopt, "2026-03-04", copia ? "Pioggia" : "Sole");
         },
         "SELECT report_date || ' ' || replace(note, char(10), '|') FROM daily_report", "2026-03-04 Sole||Pioggia"},
        {"one field of a shared daily report filled on both copies: one value",
         [](Connessione& c, int64_t p) {
             daily_report_crea_campo(c, p, "Meteo", "text");
             daily_report_crea_giorno(c, p, std::nullopt, "2026-03-04", "");
         },
         [](Connessione& c, int64_t p, int copia) {
             daily_report_imposta_valore_campo(c, p, id_di(c, "SELECT id FROM daily_report"),
                                               id_di(c, "SELECT id FROM daily_report_field_def"),
                                               copia ? "Pioggia" : "Sole");
         },
         "SELECT value FROM daily_report_field_value", "Sole / Pioggia"},
        {"tasks renumbered on both copies by different rotations",
         terzo_task,
         [](Connessione& c, int64_t p, int copia) {
             task_rinumera(c, p, task_in_ordine(c, copia ? std::vector<const char*>{"Terzo", "Task 1", "Task 2"}
                                                          : std::vector<const char*>{"Task 2", "Terzo", "Task 1"}));
         },
         "SELECT COUNT(DISTINCT uid_source) FROM task", "3", true},
        {"a board's columns renamed and reordered on both copies",
         bacheca,
         [](Connessione& c, int64_t p, int copia) {
             riordina(c, p, copia ? std::vector<const char*>{"B", "C", "A"} : std::vector<const char*>{"C", "A", "B"},
                      copia ? " qui" : " lì");
         },
         "SELECT COUNT(DISTINCT position) FROM kanban_column", "3", true},
    };
    return tutte;
}

std::vector<std::string> tutte_le_tabelle() { return {ENTITA_SYNCABILI.begin(), ENTITA_SYNCABILI.end()}; }

TEST(ConvergenzaChiavi, NessunaChiaveFermaUnaCopia) {
    for (const StoriaChiave& s : storie()) {
        for (const Modo modo : {Modo::Semplice, Modo::Mio, Modo::Loro}) {
            if (s.conflitto && modo == Modo::Semplice) continue;
            SCOPED_TRACE(std::string(s.nome) +
                         (modo == Modo::Semplice ? " (plain pull)" : modo == Modo::Mio ? " (mine)" : " (theirs)"));
            ReteChiavi r;
            if (s.prima) {
                r.sul_progetto(0, s.prima);
                r.push(0);
                r.pull(1);
                r.pull(2);
            }
            for (int copia = 0; copia < 2; ++copia) {
                r.sul_progetto(copia, [&](Connessione& c, int64_t p) { s.cambia(c, p, copia); });
                // A row both copies edit: a conflict to answer in the same pull.
                if (modo != Modo::Semplice && !s.conflitto)
                    r.modifica(copia, "task", test::T2, copia ? "name = 'Qui'" : "name = 'Lì'");
            }
            r.push(0);
            const Lato lato = modo == Modo::Mio ? Lato::Mio : Lato::Loro;
            r.pull(1, modo == Modo::Semplice ? nullptr : std::function<Lato(const Json&)>([=](const Json&) { return lato; }));
            r.push(1);
            // What copy 1 does afterwards reaches the hub too.
            r.sul_progetto(1, [](Connessione& c, int64_t p) { crea_wbs(c, p, "7", "Dopo"); });
            r.push(1);
            r.pull(2);
            r.pull(0);
            const auto attese = test::righe_sincronizzate(r.hub(), tutte_le_tabelle());
            for (int copia = 0; copia < 3; ++copia) {
                EXPECT_EQ(test::righe_sincronizzate(r.copie[copia], tutte_le_tabelle()), attese) << copia;
                EXPECT_EQ(r.valori(copia, s.domanda), s.attesa) << copia;
                EXPECT_EQ(r.valori(copia, "SELECT name FROM wbs WHERE code = '7'"), "Dopo") << copia;
            }
            if (s.verifica) s.verifica(r);
        }
    }
}

// Tasks renumbered and a board's columns renamed and reordered on both
// copies, each its own way: the keys copy 1 keeps over the hub's come back
// whole, and one it keeps that a row taking the hub's side holds goes to a
// free one.
TEST(ConvergenzaChiavi, LeChiaviTenuteTornanoTutte) {
    struct Caso {
        const char* nome;
        std::function<Lato(const Json& conflitto, const std::string& tenuta)> scelta;
        const char* task;
        const char* colonne;
    };
    const std::vector<Caso> casi = {
        {"mine", [](const Json&, const std::string&) { return Lato::Mio; }, "1 Terzo,2 Task 1,3 Task 2",
         "0 B qui,1 C qui,2 A qui"},
        {"theirs", [](const Json&, const std::string&) { return Lato::Loro; }, "1 Task 2,2 Terzo,3 Task 1",
         "0 C lì,1 A lì,2 B lì"},
        // Task 1 wants key 2, which Terzo takes from the hub; column A wants
        // the last place, which B takes from the hub.
        {"mine for task 1 and column A only",
         [](const Json& c, const std::string& tenuta) {
             return c["entityGlobalUid"] == test::T1 || c["entityGlobalUid"] == tenuta ? Lato::Mio : Lato::Loro;
         },
         "1 Task 2,2 Terzo,3 Task 1", "0 C lì,2 B lì,3 A qui"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ReteChiavi r;
        r.sul_progetto(0, [](Connessione& c, int64_t p) {
            terzo_task(c, p);
            bacheca(c, p);
        });
        r.push(0);
        r.pull(1);
        for (int copia = 0; copia < 2; ++copia)
            r.sul_progetto(copia, [&](Connessione& c, int64_t p) {
                task_rinumera(c, p, task_in_ordine(c, copia ? std::vector<const char*>{"Terzo", "Task 1", "Task 2"}
                                                             : std::vector<const char*>{"Task 2", "Terzo", "Task 1"}));
                riordina(c, p,
                         copia ? std::vector<const char*>{"B", "C", "A"} : std::vector<const char*>{"C", "A", "B"},
                         copia ? " qui" : " lì");
            });
        r.push(0);
        const std::string colonna_a = r.valori(1, "SELECT global_uid FROM kanban_column WHERE name = 'A qui'");
        r.pull(1, [&](const Json& c) { return caso.scelta(c, colonna_a); });
        r.push(1);
        r.pull(0);
        for (int copia = 0; copia < 2; ++copia) {
            EXPECT_EQ(r.valori(copia, "SELECT uid_source || ' ' || name FROM task ORDER BY CAST(uid_source AS INTEGER)"),
                      caso.task)
                << copia;
            EXPECT_EQ(r.valori(copia, "SELECT position || ' ' || name FROM kanban_column ORDER BY position"),
                      caso.colonne)
                << copia;
        }
    }
}

// The hub's user of the login left out of the pull is still the one user:
// this copy's takes its identity with its own values, and its pushes go
// through.
TEST(ConvergenzaChiavi, UtenteLasciatoFuoriResta) {
    ReteChiavi r;
    for (int copia = 0; copia < 2; ++copia)
        r.sul_progetto(copia, [&](Connessione& c, int64_t) {
            crea_utente(c, amministratore(c), "mario", copia ? "M. Rossi" : "Mario Rossi", "segreta",
                        {copia ? "project_engineer" : "supervisore"});
        });
    r.push(0);
    const std::string dell_hub = r.valori(0, "SELECT global_uid FROM user_profile WHERE user_uid = 'mario'");
    const auto note = r.pull(1, nullptr, {{"user_profile", dell_hub}});
    EXPECT_EQ(note.size(), 1u);
    r.push(1);
    r.pull(0);
    for (int copia = 0; copia < 2; ++copia)
        EXPECT_EQ(r.valori(copia,
                           "SELECT global_uid || ' ' || display_name || ' ' || (SELECT group_concat(role) FROM "
                           "user_role WHERE user_profile_id = u.id) FROM user_profile u WHERE user_uid = 'mario'"),
                  dell_hub + " M. Rossi project_engineer")
            << copia;
}

// A scope row made and gone here before a push leaves its local id free;
// the hub's row that takes it in the pull is not the one the pending
// deletion names, and the push leaves it on the hub.
TEST(ConvergenzaChiavi, UnIdLocaleRipresoNonNominaLaRigaArrivata) {
    ReteChiavi r;
    r.sul_progetto(0, baseline_bloccata);
    r.push(0);
    r.pull(1);
    r.sul_progetto(1, [](Connessione& c, int64_t p) { ambito(c, p, false, std::nullopt, "2"); });
    // Gone as the schema takes it with its node or its baseline.
    r.elimina(1, "baseline_scope", r.valori(1, "SELECT global_uid FROM baseline_scope"));
    r.sul_progetto(0, [](Connessione& c, int64_t p) { ambito(c, p, false, "fuori"); });
    r.push(0);
    r.pull(1);
    r.push(1);
    for (const std::string& percorso : {r.hub(), r.copie[1]})
        EXPECT_EQ(test::colonna(*apri_database(percorso, Creazione::Vietata),
                                "SELECT w.code || ' ' || ifnull(s.note, '-') FROM baseline_scope s "
                                "JOIN wbs w ON w.id = s.wbs_id"),
                  "1 fuori")
            << percorso;
}

// A scope row made here on the local id that a row sent and deleted
// elsewhere since held is still this copy's own: the hub's row of its key
// takes it in.
TEST(ConvergenzaChiavi, RigaNuovaSuUnIdGiaInviatoSiUnisce) {
    ReteChiavi r;
    r.sul_progetto(0, baseline_bloccata);
    r.push(0);
    r.pull(1);
    r.sul_progetto(1, [](Connessione& c, int64_t p) { ambito(c, p, false, std::nullopt, "2"); });
    r.push(1);
    // Gone by a deletion from elsewhere, as the schema takes it with its node or baseline there.
    r.pull(0);
    r.elimina(0, "baseline_scope", r.valori(0, "SELECT global_uid FROM baseline_scope"));
    r.push(0);
    r.pull(1);
    r.sul_progetto(0, [](Connessione& c, int64_t p) { ambito(c, p, false, "fuori"); });
    r.push(0);
    r.sul_progetto(1, [](Connessione& c, int64_t p) { ambito(c, p, true, std::nullopt); });
    EXPECT_EQ(r.pull(1).size(), 1u);
    r.push(1);
    r.pull(0);
    for (const std::string& percorso : {r.hub(), r.copie[0], r.copie[1]})
        EXPECT_EQ(test::colonna(*apri_database(percorso, Creazione::Vietata),
                                "SELECT w.code || ' ' || s.included || ' ' || ifnull(s.note, '-') FROM baseline_scope s "
                                "JOIN wbs w ON w.id = s.wbs_id"),
                  "1 0 fuori")
            << percorso;
}

// A node moved elsewhere under a node deleted here, with a scope row of a
// locked baseline: it goes here with the deletion, its scope row with it,
// as on the hub, and every copy ends with the hub's nodes and scope rows.
// The move onto the deleted node is a conflict on it: either side chosen,
// the moved node's scope rows end the same everywhere.
TEST(ConvergenzaChiavi, AmbitoDiUnNodoSpostatoSottoUnoEliminato) {
  for (const Lato lato : {Lato::Mio, Lato::Loro}) {
    SCOPED_TRACE(lato == Lato::Mio ? "mio" : "loro");
    ReteChiavi r;
    r.sul_progetto(0, [](Connessione& c, int64_t p) {
        baseline_bloccata(c, p);
        ambito(c, p, false, "fuori", "2");
    });
    r.push(0);
    r.pull(1);
    r.sul_progetto(1, [](Connessione& c, int64_t p) { elimina_wbs(c, p, "1"); });
    r.sul_progetto(0, [](Connessione& c, int64_t p) { modifica_wbs(c, p, "2", "1.2", "Spostato"); });
    r.push(0);
    r.pull(1, [lato](const Json&) { return lato; });
    r.push(1);
    r.pull(0);
    r.pull(2);
    const auto righe = [](const std::string& percorso) {
        const auto c = apri_database(percorso, Creazione::Vietata);
        return test::colonna(*c, "SELECT global_uid FROM wbs ORDER BY global_uid") + " / " +
               test::colonna(*c, "SELECT s.global_uid || ' ' || w.global_uid || ' ' || ifnull(s.note, '-') "
                                 "FROM baseline_scope s JOIN wbs w ON w.id = s.wbs_id ORDER BY s.global_uid");
    };
    for (const std::string& percorso : r.copie) EXPECT_EQ(righe(percorso), righe(r.hub())) << percorso;
  }
}

// A scope row made elsewhere on a node this copy deleted with the node
// above it: keeping the node over this copy's deletion brings it back at
// the top with its scope row, while the deletion of the node above stands.
// The hub, where the node still hangs under the deleted one when this
// copy's push deletes that, keeps both as well, and so does every copy.
TEST(ConvergenzaChiavi, NodoTenutoSopraLEliminazioneDelPadreTieneIlSuoAmbito) {
    ReteChiavi r;
    r.sul_progetto(0, [](Connessione& c, int64_t p) {
        baseline_bloccata(c, p);
        modifica_wbs(c, p, "2", "1.2", "Sotto");
    });
    r.push(0);
    r.pull(1);
    r.sul_progetto(1, [](Connessione& c, int64_t p) { elimina_wbs(c, p, "1"); });
    r.sul_progetto(0, [](Connessione& c, int64_t p) { ambito(c, p, false, "fuori", "1.2"); });
    r.push(0);
    r.pull(1, [](const Json&) { return Lato::Loro; });
    r.push(1);
    r.pull(0);
    r.pull(2);
    for (const std::string& percorso : {r.hub(), r.copie[0], r.copie[1], r.copie[2]})
        EXPECT_EQ(test::colonna(*apri_database(percorso, Creazione::Vietata),
                                "SELECT w.name || ' ' || ifnull(p.name, '-') || ' ' || ifnull(s.note, '-') FROM wbs w "
                                "LEFT JOIN wbs p ON p.id = w.parent_id LEFT JOIN baseline_scope s ON s.wbs_id = w.id"),
                  "Sotto - fuori")
            << percorso;
}

// Two copies re-code two WBS nodes each under the other: the move that
// reaches the hub second would close a loop, and is left out on every copy
// and on the hub, with a note; the node keeps its parent and takes the
// rest of its image.
TEST(ConvergenzaChiavi, NodiRicodificatiUnoSottoLAltro) {
    for (const int primo : {0, 1}) {
        SCOPED_TRACE("copia " + std::to_string(primo) + " per prima");
        ReteChiavi r;
        r.sul_progetto(0, [](Connessione& c, int64_t p) { modifica_wbs(c, p, "2", "1.2", "Due"); });
        r.sul_progetto(1, [](Connessione& c, int64_t p) { modifica_wbs(c, p, "1", "2.1", "Uno"); });
        r.push(primo);
        const auto avvisi = r.pull(1 - primo);
        r.push(1 - primo);
        ASSERT_EQ(avvisi.size(), 1u);
        EXPECT_NE(avvisi[0].find("chiuderebbe un ciclo"), std::string::npos) << avvisi[0];
        r.pull(primo);
        r.pull(2);
        const std::string attesa = primo == 0 ? "1.2 Due sotto Uno,2.1 Uno sotto -" : "1.2 Due sotto -,2.1 Uno sotto Due";
        for (const std::string& percorso : {r.hub(), r.copie[0], r.copie[1], r.copie[2]})
            EXPECT_EQ(test::colonna(*apri_database(percorso, Creazione::Vietata),
                                    "SELECT w.code || ' ' || w.name || ' sotto ' || ifnull(p.name, '-') FROM wbs w "
                                    "LEFT JOIN wbs p ON p.id = w.parent_id ORDER BY w.code"),
                      attesa)
                << percorso;
    }
}

// A node moved here out from under a node another copy deleted with it:
// keeping the move keeps the node where this copy put it, everywhere;
// keeping the deletion removes it everywhere.
TEST(ConvergenzaChiavi, NodoSpostatoViaDaUnNodoEliminatoAltrove) {
    for (const Lato lato : {Lato::Mio, Lato::Loro}) {
        SCOPED_TRACE(lato == Lato::Mio ? "mio" : "loro");
        ReteChiavi r;
        r.sul_progetto(0, [](Connessione& c, int64_t p) { modifica_wbs(c, p, "2", "1.2", "Due"); });
        r.push(0);
        r.pull(1);
        r.pull(2);
        r.sul_progetto(0, [](Connessione& c, int64_t p) { modifica_wbs(c, p, "1.2", "3", "Mosso"); });
        r.sul_progetto(1, [](Connessione& c, int64_t p) { elimina_wbs(c, p, "1"); });
        r.push(1);
        r.pull(0, [lato](const Json&) { return lato; });
        r.push(0);
        r.pull(1);
        r.pull(2);
        for (const std::string& percorso : {r.hub(), r.copie[0], r.copie[1], r.copie[2]})
            EXPECT_EQ(test::colonna(*apri_database(percorso, Creazione::Vietata),
                                    "SELECT w.code || ' ' || w.name || ' sotto ' || ifnull(p.name, '-') FROM wbs w "
                                    "LEFT JOIN wbs p ON p.id = w.parent_id ORDER BY w.code"),
                      lato == Lato::Mio ? "3 Mosso sotto -" : "")
                << percorso;
    }
}

}  // namespace
}  // namespace orvanta
