// Saving a version and reading the local commit log.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "db/core/apertura.hpp"
#include "db/core/giornale.hpp"
#include "db/versioni/commit_log.hpp"
#include "tests/supporto/cartella_temporanea.hpp"
#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/guasto_sqlite.hpp"
#include "tests/supporto/piano_sql.hpp"
#include "tests/supporto/progetto_prova.hpp"

namespace orvanta {
namespace {

using test::esito_errore;
using test::esito_ok;

// What one save returned together with what it wrote to the log, so that a test can compare the
// counts with the commits themselves.
struct Versione {
    EsitoVersione esito;
    std::vector<std::string> commit;  // "azione entita#id prima→dopo" of the commits written, in order
};

// Reads the five columns in the order selected by salva. A missing image is written as NULL, so a
// creation reads like "crea wbs#3 NULL→{...}" and a deletion ends in "→NULL".
std::string descrivi(const Istruzione& st) {
    return st.testo(0) + " " + st.testo(1) + "#" + std::to_string(st.intero(2)) + " " +
           st.testo_opz(3).value_or("NULL") + "→" + st.testo_opz(4).value_or("NULL");
}

// Notes the highest local_seq, saves a version and reads back the rows above that number, so
// commits from earlier saves or written by hand are left out. On an empty log the number is 0 and
// all rows count.
Versione salva(Connessione& conn) {
    const int64_t ultimo = conn.intero("SELECT COALESCE(MAX(local_seq), 0) FROM audit_log");
    Versione v{crea_versione(conn), {}};
    auto st = conn.prepara(
        "SELECT action, entity, entity_id, before_json, after_json FROM audit_log WHERE local_seq > ?1 "
        "ORDER BY local_seq");
    st.lega(1, ultimo);
    while (st.passo()) v.commit.push_back(descrivi(st));
    // Checked on every save, those made during preparation included: a successful version must
    // leave no mark behind.
    EXPECT_EQ(conta_modifiche_non_salvate(conn), 0);
    return v;
}

// Adds a node with a predictable identity, "g" and its code, and marks it as changed without
// saving it. Cases that need an earlier commit call salva afterwards.
int64_t wbs(Connessione& conn, const std::string& codice) {
    const int64_t id = test::aggiungi_wbs(conn, codice);
    conn.modifica("UPDATE wbs SET global_uid = ?1 WHERE id = ?2", "g" + codice, id);
    segna_modifica(conn, "wbs", id);
    return id;
}

// The row must exist, since the result is used without a check. The text is that of this moment,
// so a case that deletes or changes the row has to ask for the old image first.
std::string immagine(Connessione& conn, const std::string& tabella, int64_t id) {
    return testo_riga(*riga_completa(conn, tabella, id));
}

struct CasoVersione {
    const char* nome;
    // Writes rows and earlier versions; answers the commit lines expected of the next version.
    std::function<std::vector<std::string>(Connessione&)> prepara;
    // The counts expected from the save: rows that received a commit, and marked rows that
    // received none because they are as they were last recorded.
    int64_t versionate;
    int64_t senza_modifiche;
};

TEST(Versioni, CasiDelGiornale) {
    const std::vector<CasoVersione> casi = {
        {"nessuna nota", [](Connessione&) { return std::vector<std::string>{}; }, 0, 0},
        // Whether it ever left this copy is not known here: its identity goes,
        // and a copy that never had it deletes nothing.
        {"creata ed eliminata mai versionata",
         [](Connessione& c) {
             const int64_t id = wbs(c, "1");
             // Read before the deletion, since the row cannot be asked afterwards. This identity
             // is all that the expected commit keeps as its image before.
             const std::string uid = *c.testo_opz("SELECT global_uid FROM wbs WHERE id = ?1", id);
             c.modifica("DELETE FROM wbs WHERE id = ?1", id);
             return std::vector<std::string>{"elimina wbs#" + std::to_string(id) + " {\"global_uid\":\"" + uid +
                                             "\"}→NULL"};
         },
         1, 0},
        {"eliminata insieme al task su cui stava, mai versionata",
         [](Connessione& c) {
             // No segna_modifica is called here: the deletions must be noted on their own,
             // including the assignment that goes with its task. The resource is only inserted and
             // gives no commit. The assignment comes before the task it pointed at.
             c.esegui(
                 "INSERT INTO task (project_id, uid_source, name, global_uid) VALUES ((SELECT id FROM project), '1', "
                 "'T', 'gt');"
                 "INSERT INTO resource (project_id, name, global_uid) VALUES ((SELECT id FROM project), 'R', 'gr');"
                 "INSERT INTO assignment (task_id, resource_id, units, global_uid) VALUES "
                 "((SELECT id FROM task), (SELECT id FROM resource), 1, 'ga');"
                 "DELETE FROM task;");
             const auto id = [&](const std::string& t) {
                 // The rows are gone, but sqlite_sequence keeps the last id given out in each
                 // table, and each table here received one row.
                 return std::to_string(c.intero("SELECT seq FROM sqlite_sequence WHERE name = ?1", t));
             };
             return std::vector<std::string>{
                 "elimina assignment#" + id("assignment") + " {\"global_uid\":\"ga\"}→NULL",
                 "elimina task#" + id("task") + " {\"global_uid\":\"gt\"}→NULL"};
         },
         2, 0},
        {"riga preesistente mai versionata",
         [](Connessione& c) {
             const int64_t id = test::aggiungi_wbs(c, "1");
             // The row exists, but the log has nothing about it, so its first version is a
             // creation with no image before.
             segna_modifica(c, "wbs", id);
             return std::vector<std::string>{"crea wbs#" + std::to_string(id) + " NULL→" + immagine(c, "wbs", id)};
         },
         1, 0},
        {"cambiata e rimessa com'era",
         [](Connessione& c) {
             const int64_t id = wbs(c, "1");
             salva(c);
             c.modifica("UPDATE wbs SET name = 'altro' WHERE id = ?1", id);
             c.modifica("UPDATE wbs SET name = 'Nodo 1' WHERE id = ?1", id);
             // The name ends as it was saved, "Nodo 1". The row is marked but equal to its last
             // commit, so it counts as one without net changes and writes nothing.
             segna_modifica(c, "wbs", id);
             return std::vector<std::string>{};
         },
         0, 1},
        {"cambiata e rimessa com'era, ma da inviare",
         [](Connessione& c) {
             const int64_t id = wbs(c, "1");
             salva(c);
             const std::string ultima = immagine(c, "wbs", id);
             // This mark asks for the row to be sent whatever it holds, so a commit is written
             // although its two images are equal.
             segna_da_inviare(c, "wbs", id);
             return std::vector<std::string>{"modifica wbs#" + std::to_string(id) + " " + ultima + "→" + ultima};
         },
         1, 0},
        {"rimessa al valore dell'ultimo commit dopo che un pull l'aveva cambiata",
         [](Connessione& c) {
             const int64_t id = wbs(c, "1");
             salva(c);
             c.modifica("UPDATE wbs SET name = 'Dal hub' WHERE id = ?1", id);
             // From here on the received image is the one to compare with. Against the last
             // commit, going back to "Nodo 1" would look like no change, and the hub would keep
             // "Dal hub".
             registra_immagine_ricevuta(c, "wbs", id);
             const std::string ricevuta = immagine(c, "wbs", id);
             c.modifica("UPDATE wbs SET name = 'Nodo 1' WHERE id = ?1", id);
             segna_modifica(c, "wbs", id);
             return std::vector<std::string>{"modifica wbs#" + std::to_string(id) + " " + ricevuta + "→" +
                                             immagine(c, "wbs", id)};
         },
         1, 0},
        {"immagine ricevuta di una riga che ha lasciato il suo rowid a un'altra",
         [](Connessione& c) {
             const int64_t id = wbs(c, "1");
             registra_immagine_ricevuta(c, "wbs", id);
             c.modifica("DELETE FROM wbs WHERE id = ?1", id);
             // The rowid is the same but the identity is "gr" and not "g1". The received image
             // belongs to the row that is gone, so the new one must be a creation and not a change
             // of it.
             c.modifica("INSERT INTO wbs (id, project_id, code, name, global_uid) VALUES (?1, ?2, 'R', 'Rinata', 'gr')",
                        id, test::id_progetto(c));
             segna_modifica(c, "wbs", id);
             return std::vector<std::string>{"crea wbs#" + std::to_string(id) + " NULL→" + immagine(c, "wbs", id)};
         },
         1, 0},
        {"eliminata dopo l'ultimo commit",
         [](Connessione& c) {
             const int64_t id = wbs(c, "1");
             // Taken while the row still exists; it becomes the image before in the deletion.
             const std::string ultima = immagine(c, "wbs", id);
             salva(c);
             c.modifica("DELETE FROM wbs WHERE id = ?1", id);
             segna_modifica(c, "wbs", id);
             return std::vector<std::string>{"elimina wbs#" + std::to_string(id) + " " + ultima + "→NULL"};
         },
         1, 0},
        {"ricreata con lo stesso rowid dopo un elimina",
         [](Connessione& c) {
             const int64_t id = wbs(c, "1");
             salva(c);
             c.modifica("DELETE FROM wbs WHERE id = ?1", id);
             segna_modifica(c, "wbs", id);
             salva(c);
             // The last commit for this rowid is a deletion, so there is nothing to compare with
             // and the new row is a creation.
             c.modifica("INSERT INTO wbs (id, project_id, code, name) VALUES (?1, ?2, 'R', 'Rinata')", id,
                        test::id_progetto(c));
             segna_modifica(c, "wbs", id);
             return std::vector<std::string>{"crea wbs#" + std::to_string(id) + " NULL→" + immagine(c, "wbs", id)};
         },
         1, 0},
        {"task con predecessori più recenti del commit intero",
         [](Connessione& c) {
             const int64_t id = test::aggiungi_task(c, "T1", std::nullopt);
             segna_modifica(c, "task", id);
             salva(c);
             const std::string intera = immagine(c, "task", id);
             // This commit holds only the predecessors, not the row. Although it is the newest,
             // the image before must come from the older commit that holds the whole row.
             registra_commit(c, "locale", "task", id, "imposta_predecessori", Json{{"predecessori", ""}},
                             Json{{"predecessori", "2"}});
             c.modifica("UPDATE task SET name = 'Rinominato' WHERE id = ?1", id);
             segna_modifica(c, "task", id);
             return std::vector<std::string>{"modifica task#" + std::to_string(id) + " " + intera + "→" +
                                             immagine(c, "task", id)};
         },
         1, 0},
        {"solo predecessori, mai un commit intero",
         [](Connessione& c) {
             const int64_t id = test::aggiungi_task(c, "T1", std::nullopt);
             // With only a partial commit in the log there is no whole image to start from, so the
             // save writes a creation.
             registra_commit(c, "locale", "task", id, "imposta_predecessori", std::nullopt,
                             Json{{"predecessori", "2"}});
             segna_modifica(c, "task", id);
             return std::vector<std::string>{"crea task#" + std::to_string(id) + " NULL→" + immagine(c, "task", id)};
         },
         1, 0},
        {"intero 5 diventato reale 5.0",
         [](Connessione& c) {
             const int64_t id = test::aggiungi_wbs(c, "1");
             Json reale = *riga_completa(c, "wbs", id);
             reale["bac"] = 5.0;
             c.modifica("UPDATE wbs SET bac = 5 WHERE id = ?1", id);
             // The column holds a real: the stored commit says integer 5.
             Json intero = reale;
             // The two images differ only in how the number is written, 5 against 5.0. The
             // comparison is of the text, so this is a change and gets a commit.
             intero["bac"] = 5;
             registra_commit(c, "locale", "wbs", id, "crea", std::nullopt, intero);
             segna_modifica(c, "wbs", id);
             return std::vector<std::string>{"modifica wbs#" + std::to_string(id) + " " + testo_riga(intero) +
                                             "→" + immagine(c, "wbs", id)};
         },
         1, 0},
        {"due salvataggi di fila",
         [](Connessione& c) {
             wbs(c, "1");
             // The first save clears the mark, so the second finds no marked row at all: both
             // counts are 0, unlike a marked row that has not changed.
             salva(c);
             return std::vector<std::string>{};
         },
         0, 0},
        {"trenta modifiche di una riga",
         [](Connessione& c) {
             const int64_t id = wbs(c, "1");
             for (int i = 0; i < 30; ++i) {
                 c.modifica("UPDATE wbs SET name = ?1 WHERE id = ?2", "Nome " + std::to_string(i), id);
                 // Marking the same row again does not add to the count. One commit comes out,
                 // with the last name, "Nome 29".
                 segna_modifica(c, "wbs", id);
             }
             return std::vector<std::string>{"crea wbs#" + std::to_string(id) + " NULL→" + immagine(c, "wbs", id)};
         },
         1, 0},
    };
    // One new project, copied for each case: making a project costs more than the case.
    test::ProgettoProva modello;
    test::CartellaTemporanea dir;
    for (const CasoVersione& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // The case name becomes the file name, so names must differ and hold no slash: copy_file
        // fails if the target exists.
        const std::string copia = dir.percorso(std::string(caso.nome) + ".orvanta");
        std::filesystem::copy_file(modello.percorso(), copia);
        auto conn = apri_database(copia, Creazione::Vietata);
        const std::vector<std::string> attesi = caso.prepara(*conn);
        const Versione v = salva(*conn);
        EXPECT_EQ(v.esito.entita_versionate, caso.versionate);
        EXPECT_EQ(v.esito.entita_senza_modifiche_nette, caso.senza_modifiche);
        EXPECT_EQ(v.commit, attesi);
        // Applies to the cases with a received image too: taking one in must not leave a commit
        // under another user.
        EXPECT_EQ(conn->intero("SELECT COUNT(*) FROM audit_log WHERE user <> 'locale'"), 0);
    }
}

// Edit task T, create node W, move T under W, delete node X: W must reach a
// receiver before the T that points at it, and the deletion comes last.
TEST(Versioni, RigheRiferiteVengonoPrima) {
    test::ProgettoProva p;
    auto conn = apri_database(p.percorso(), Creazione::Vietata);
    const int64_t x = wbs(*conn, "X");
    const int64_t t = test::aggiungi_task(*conn, "T", std::nullopt);
    segna_modifica(*conn, "task", t);
    // Saved first, so that the later steps give a change of T and a deletion of X, not two rows
    // new to the log.
    salva(*conn);

    // The marks are made in the order X, T, W, W.1, nearly the reverse of the order expected, so
    // writing commits in the order of the marks would fail the test.
    conn->modifica("DELETE FROM wbs WHERE id = ?1", x);
    segna_modifica(*conn, "wbs", x);
    conn->modifica("UPDATE task SET name = 'Spostato' WHERE id = ?1", t);
    segna_modifica(*conn, "task", t);
    const int64_t genitore = wbs(*conn, "W");
    const int64_t w = wbs(*conn, "W.1");
    // Both links are set after the rows were marked. The save reads the rows as they are then, so
    // W must come before W.1, and W.1 before T.
    conn->modifica("UPDATE wbs SET parent_id = ?1 WHERE id = ?2", genitore, w);
    conn->modifica("UPDATE task SET wbs_id = ?1 WHERE id = ?2", w, t);
    const Versione v = salva(*conn);
    std::vector<std::string> ordine;
    // Cuts each line at its second space, leaving for example "crea wbs#3". This works because
    // neither the action nor the entity contains a space.
    for (const auto& riga : v.commit) ordine.push_back(riga.substr(0, riga.find(' ', riga.find(' ') + 1)));
    EXPECT_EQ(ordine, (std::vector<std::string>{"crea wbs#" + std::to_string(genitore), "crea wbs#" + std::to_string(w),
                                                "modifica task#" + std::to_string(t),
                                                "elimina wbs#" + std::to_string(x)}));
}

// A mark that cannot be captured, noted after rows that can: the version is
// refused whole, every mark stays and no commit is written.
TEST(Versioni, GuastoAMetaNonLasciaNulla) {
    test::ProgettoProva p;
    {
        auto conn = apri_database(p.percorso(), Creazione::Vietata);
        wbs(*conn, "1");
        wbs(*conn, "2");
        // A mark can be set for any table name; the refusal comes only when the save tries to
        // capture the row.
        segna_modifica(*conn, "calendar", 1);
    }
    EXPECT_EQ(esito_errore("salva_versione", p.argomenti()),
              "tabella «calendar» non è tra quelle syncabili conosciute");
    auto conn = apri_database(p.percorso(), Creazione::Vietata);
    EXPECT_EQ(conn->intero("SELECT COUNT(*) FROM audit_log"), 0);
    // The two nodes and the calendar: the nodes could have been captured, but they keep their
    // marks because the version fails as a whole.
    EXPECT_EQ(conta_modifiche_non_salvate(*conn), 3);
    // With the one bad mark gone, the same command saves the two nodes, so the failure has left
    // nothing that blocks a later save.
    conn->modifica("DELETE FROM dirty_entity WHERE entity = 'calendar'");
    EXPECT_EQ(esito_ok("salva_versione", p.argomenti()),
              (Json{{"entitaVersionate", 2}, {"entitaSenzaModificheNette", 0}}));
}

// The process killed after its first commit, as the mark is about to be
// cleared: the file holds every mark and no commit.
TEST(Versioni, ProcessoUccisoNonLasciaNulla) {
    test::ProgettoProva p;
    {
        auto conn = apri_database(p.percorso(), Creazione::Vietata);
        wbs(*conn, "1");
        wbs(*conn, "2");
    }
    // The connection above is already closed: an SQLite connection must not be carried across a
    // fork.
    const pid_t figlio = ::fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
        // Set in the child only. It strikes at the first deletion from dirty_entity, when a commit
        // has been written but its transaction is not closed.
        test::GuastoSqlite morte(SQLITE_DELETE, "dirty_entity", test::Guasto::Morte);
        chiama_comando("salva_versione", p.argomenti().dump());
        ::_exit(0);
    }
    int stato = 0;
    ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
    // If the fault never struck, the child would end normally with 0 and the checks below would
    // prove nothing about a sudden death.
    EXPECT_TRUE(WIFSIGNALED(stato));
    auto conn = apri_database(p.percorso(), Creazione::Vietata);
    // Opening the file again drops the unfinished transaction, and with it the commit that had
    // been written.
    EXPECT_EQ(conn->intero("SELECT COUNT(*) FROM audit_log"), 0);
    EXPECT_EQ(conta_modifiche_non_salvate(*conn), 2);
}

TEST(Versioni, CronologiaDallaPiuRecente) {
    test::ProgettoProva p;
    {
        auto conn = apri_database(p.percorso(), Creazione::Vietata);
        for (int i = 0; i < 7; ++i) wbs(*conn, std::to_string(i));
        salva(*conn);
        // The seven nodes took numbers 1 to 7, so this one is 8. It has no image before, which
        // must come out as null.
        registra_commit(*conn, "locale", "task", 9, "imposta_predecessori", std::nullopt, Json{{"predecessori", "1"}});
    }
    const Json tutte = esito_ok("cronologia_locale", p.argomenti());
    ASSERT_EQ(tutte.size(), 8u);
    EXPECT_EQ(tutte[0]["localSeq"], 8);
    EXPECT_EQ(tutte[0]["prima"], nullptr);
    // The image is given as text, just as the log holds it, and not as a nested object.
    EXPECT_EQ(tutte[0]["dopo"], R"({"predecessori":"1"})");
    EXPECT_EQ(tutte[7]["localSeq"], 1);
    std::vector<std::string> chiavi;
    for (auto& [k, v] : tutte[0].items()) chiavi.push_back(k);
    // The order of the members is part of the check, not only their names.
    EXPECT_EQ(chiavi, (std::vector<std::string>{"id", "localSeq", "ts", "utente", "entity", "entityId", "action",
                                                "prima", "dopo"}));
    const Json tre = esito_ok("cronologia_locale", p.argomenti({{"limite", 3}}));
    ASSERT_EQ(tre.size(), 3u);
    // The limit keeps the newest: 8, 7 and 6.
    EXPECT_EQ(tre[2]["localSeq"], 6);
    // A limit of 0 means no rows, not a missing limit.
    EXPECT_EQ(esito_ok("cronologia_locale", p.argomenti({{"limite", 0}})), Json::array());
}

}  // namespace
}  // namespace orvanta
