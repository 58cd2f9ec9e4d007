/*
 * Sets up project copies that share one hub folder, edits them as separate users would, and reads
 * them back in a form that can be compared. An edit opens the file, changes rows, records the
 * change and then creates a version; the connection closes when the call ends, leaving the file to
 * the next command or process. Local row ids may differ between copies, so rows are named by
 * global uid and the comparison functions drop or translate the ids.
 */
#include "tests/supporto/sync_prova.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

#include <gtest/gtest.h>

#include "db/core/apertura.hpp"
#include "db/core/entita.hpp"
#include "db/core/file_sistema.hpp"
#include "db/core/giornale.hpp"
#include "db/core/identita.hpp"
#include "db/core/progetti.hpp"
#include "db/piano/task/pianificazione.hpp"
#include "db/piano/task/programmazione.hpp"
#include "db/versioni/commit_log.hpp"
#include "db/versioni/impostazioni.hpp"
#include "sync/hub.hpp"
#include "sync/orchestrazione.hpp"
#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/piano_file_prova.hpp"
#include "tests/supporto/piano_sql.hpp"
#include "tests/supporto/progetto_prova.hpp"

namespace orvanta::test {

namespace fs = std::filesystem;

std::string salva_wbs(const std::string& percorso, const std::string& codice) {
    auto conn = apri_database(percorso, Creazione::Vietata);
    const int64_t id = aggiungi_wbs(*conn, codice);
    const std::string uid = nuovo_global_uid();
    // The uid is put in place before the change is recorded, so the record is made on a row that
    // already carries the uid returned to the caller.
    conn->modifica("UPDATE wbs SET global_uid = ?1 WHERE id = ?2", uid, id);
    segna_modifica(*conn, "wbs", id);
    crea_versione(*conn);
    return uid;
}

std::vector<std::string> nomi_in(const std::string& cartella) {
    std::vector<std::string> nomi;
    // A folder that does not exist counts as empty. The names are sorted below because directory
    // iteration has no defined order.
    if (!fs::exists(cartella)) return nomi;
    for (const auto& voce : fs::directory_iterator(cartella)) nomi.push_back(voce.path().filename().string());
    std::sort(nomi.begin(), nomi.end());
    return nomi;
}

void invecchia(const std::string& percorso, int secondi) {
    struct timespec tempi[2];
    ::clock_gettime(CLOCK_REALTIME, &tempi[0]);
    tempi[0].tv_sec -= secondi;
    // The first entry is the access time and the second the modification time; both move back by
    // `secondi`.
    tempi[1] = tempi[0];
    ::utimensat(AT_FDCWD, percorso.c_str(), tempi, 0);
}

// Starts all the children before waiting for the first, so that the bodies run at the same time.
// The waits follow the order of the starts, so result i belongs to body i whichever child ends
// first.
std::vector<int> in_processi_figli(const std::vector<std::function<int()>>& corpi) {
    std::vector<pid_t> figli;
    for (const auto& corpo : corpi) {
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            // Remains the exit code if the body throws. `_exit` then ends the child without
            // running the destructors and exit handlers inherited from the parent, which would
            // otherwise clean up what the parent still uses. Only the low 8 bits of a code reach
            // the parent.
            int codice = 99;
            try {
                codice = corpo();
            } catch (...) {
            }
            ::_exit(codice);
        }
        figli.push_back(figlio);
    }
    std::vector<int> codici;
    for (pid_t figlio : figli) {
        int stato = 0;
        ::waitpid(figlio, &stato, 0);
        // A child ended by a signal has no exit code and is reported as -1.
        codici.push_back(WIFEXITED(stato) ? WEXITSTATUS(stato) : -1);
    }
    return codici;
}

PackageFirmato package_di(const std::string& percorso, std::optional<int64_t> base) {
    auto conn = apri_database(percorso, Creazione::Vietata);
    // Signed with the secret read from the same file the package is prepared from.
    return firma_package(prepara_package(*conn, base, std::nullopt), leggi_sync_secret(*conn));
}

std::string deposita(const std::string& cartella, const std::string& uid, const std::string& testo) {
    // Does nothing if the folder is already there, so several packages can be dropped in turn.
    fs::create_directories(cartella + "/incoming");
    crea_file(cartella + "/incoming/" + uid + ".json", testo);
    return uid;
}

// Joins the first column of the rows with commas, in query order: 1, NULL and 3 give "1,NULL,3".
// No rows give an empty text.
std::string colonna(Connessione& conn, const std::string& sql) {
    auto st = conn.prepara(sql);
    std::string testo;
    while (st.passo()) testo += (testo.empty() ? "" : ",") + st.testo_opz(0).value_or("NULL");
    return testo;
}

namespace {

// One new project with the starting rows, copied by every network: creating
// one signs its administrator in, which is slow on purpose.
const std::string& modello_rete() {
    // A function-local static: built at the first call and kept until the program ends, so the
    // returned path stays valid for later networks.
    static const struct Modello {
        ProgettoProva p;
        Modello() {
            // Local to the constructor, so it is gone before the file is first copied.
            PianoSql piano(p.percorso());
            Connessione& c = piano.conn();
            const int64_t w1 = piano.wbs("1"), w2 = piano.wbs("2");
            // Fixed uids let the tests name the same rows on any copy.
            c.modifica("UPDATE wbs SET global_uid = ?1 WHERE id = ?2", W1, w1);
            c.modifica("UPDATE wbs SET global_uid = ?1 WHERE id = ?2", W2, w2);
            c.modifica("UPDATE task SET global_uid = ?1 WHERE id = ?2", T1, aggiungi_task(c, "1", w1));
            c.modifica("UPDATE task SET global_uid = ?1 WHERE id = ?2", T2, aggiungi_task(c, "2", w1));
            // Their creation already on the hub: a later change is a
            // "modifica" with its before image, as on any copy in use.
            for (const char* entita : {"wbs", "task"}) {
                auto st = c.prepara(std::string("SELECT id FROM ") + entita);
                // The ids are collected first, so that recording the changes does not write while
                // the query is still being stepped.
                std::vector<int64_t> ids;
                while (st.passo()) ids.push_back(st.intero(0));
                for (int64_t id : ids) segna_modifica(c, entita, id);
            }
            crea_versione(c);
            // A package row already marked as applied, at hub revision 0. It is inserted before
            // the audit rows are made to name it, which is what marks them as already sent.
            c.modifica(
                "INSERT INTO progress_package (package_uid, project_id, project_fingerprint, created_at, content_hash,\n"
                "                              signature, applied_at, hub_revision)\n"
                "     VALUES ('modello', ?1, 'modello', '2026-01-01T00:00:00Z', '', '', '2026-01-01T00:00:00Z', 0)",
                piano.progetto());
            c.modifica("UPDATE audit_log SET pushed_in_package = 'modello'");
        }
    } modello;
    return modello.p.percorso();
}

int64_t rowid_di(Connessione& conn, const std::string& entita, const std::string& uid) {
    // A table name cannot be bound as a parameter, so it is checked before it becomes part of the
    // SQL text.
    verifica_entita_syncabile(entita);
    return conn.intero("SELECT rowid FROM " + entita + " WHERE global_uid = ?1", uid);
}

}  // namespace

// Answers a conflict by repeating its entity and uid and adding the chosen side. `campo` is null
// when the conflict's `tipo` names no field.
Json risoluzione(const Json& conflitto, const std::string& lato) {
    return {{"entity", conflitto["entity"]},
            {"entityGlobalUid", conflitto["entityGlobalUid"]},
            {"campo", conflitto["tipo"].value("campo", Json(nullptr))},
            {"lato", lato}};
}

ReteSync::ReteSync(int quante) : cartella(dir.percorso("hub condiviso è")) {
    // Copy 0 starts from the model and the later ones from the hub's file, which therefore has to
    // exist once copy 0 has been configured.
    for (int i = 0; i < quante; ++i)
        aggiungi_copia(i == 0 ? modello_rete() : hub(), "copia " + std::to_string(i) + " à.orvanta");
}

std::string ReteSync::aggiungi_copia(const std::string& file, const std::string& nome) {
    const std::string copia = dir.percorso(nome);
    fs::copy_file(file, copia);
    configura_hub(copia, cartella);
    // The position in `copie` is the number by which the other methods choose a copy.
    copie.push_back(copia);
    return copia;
}

std::string ReteSync::hub() const { return percorso_hub(cartella); }

void ReteSync::modifica(int copia, const std::string& entita, const std::string& uid,
                        const std::string& assegnazioni) const {
    auto conn = apri_database(copie.at(copia), Creazione::Vietata);
    const int64_t id = rowid_di(*conn, entita, uid);
    // `assegnazioni` is the text of a SET clause, such as "name = 'X'", with its values already
    // quoted. The row is found beforehand, by uid, and the change is recorded after the update.
    conn->modifica("UPDATE " + entita + " SET " + assegnazioni + " WHERE rowid = ?1", id);
    segna_modifica(*conn, entita, id);
    crea_versione(*conn);
}

void ReteSync::elimina(int copia, const std::string& entita, const std::string& uid) const {
    auto conn = apri_database(copie.at(copia), Creazione::Vietata);
    // Looked up before the delete, since afterwards the uid no longer leads to a row; the
    // recording below still needs the id.
    const int64_t id = rowid_di(*conn, entita, uid);
    conn->modifica("DELETE FROM " + entita + " WHERE rowid = ?1", id);
    segna_modifica(*conn, entita, id);
    crea_versione(*conn);
}

// Records a change without altering the row and, unlike the methods above, without creating a
// version.
void ReteSync::annota(int copia, const std::string& entita, const std::string& uid) const {
    auto conn = apri_database(copie.at(copia), Creazione::Vietata);
    segna_modifica(*conn, entita, rowid_di(*conn, entita, uid));
}

void ReteSync::sul_progetto(int copia, const std::function<void(Connessione&, int64_t)>& modifica) const {
    auto conn = apri_database(copie.at(copia), Creazione::Vietata);
    // Only the version is created here; `modifica` has to record the changes it makes.
    modifica(*conn, carica_testata_progetto(*conn).id);
    crea_versione(*conn);
}

// Gives each row as text under the key "table uid". Foreign keys are translated from local ids
// into global uids, so two copies holding the same data give equal maps even where their numbering
// differs.
std::map<std::string, std::string> righe_sincronizzate(const std::string& percorso,
                                                       const std::vector<std::string>& tabelle) {
    auto conn = apri_database(percorso, Creazione::Vietata);
    std::map<std::string, std::string> righe;
    for (const std::string& entita : tabelle) {
        verifica_entita_syncabile(entita);
        std::vector<std::pair<int64_t, std::string>> chiavi;
        {
            auto st = conn->prepara("SELECT rowid, global_uid FROM " + entita);
            while (st.passo()) chiavi.emplace_back(st.intero(0), st.testo(1));
        }
        for (const auto& [id, uid] : chiavi)
            righe[entita + " " + uid] =
                *traduci_fk_in_global_uid(*conn, entita, testo_riga(*riga_completa(*conn, entita, id)));
    }
    return righe;
}

Json cruscotto(const std::string& percorso) {
    const Json argomenti = {{"percorso", percorso}};
    Json evm = esito_ok("task_evm_elenco", argomenti);
    // Ids are local to a file and would make equal copies look different.
    for (Json& t : evm) t.erase("id");
    const Json snapshot = esito_ok("dati_monitoraggio", argomenti)["snapshot"];
    // A project without snapshots gives an empty list. The rows are then sorted by uid because the
    // command does not promise an order that is the same on two copies.
    Json ultimo = snapshot.empty() ? Json::array() : snapshot.back()["righe"];
    std::sort(ultimo.begin(), ultimo.end(), [](const Json& a, const Json& b) { return a["uid"] < b["uid"]; });
    return {{"dashboard", esito_ok("dashboard", argomenti)},
            {"avanzamento", esito_ok("avanzamento_elenco", argomenti)},
            {"evm", evm},
            {"ultimoSnapshot", ultimo}};
}

Json storia_snapshot(const std::string& percorso) {
    Json storia = esito_ok("snapshot_elenco", {{"percorso", percorso}});
    for (Json& s : storia) {
        // The id is needed for this query and is removed only afterwards.
        s["righe"] = righe(percorso, "SELECT t.uid_source, r.pct_complete, r.actual_start, r.actual_finish, r.ac_cost "
                                     "FROM snapshot_task r JOIN task t ON t.id = r.task_id WHERE r.snapshot_id = " +
                                         std::to_string(s["id"].get<int64_t>()) + " ORDER BY t.uid_source");
        s.erase("id");
    }
    return storia;
}

void verifica_piano_assestato(const std::string& percorso) {
    auto conn = apri_database(percorso, Creazione::Vietata);
    // One text that stands for the dates, durations and summary flags of the whole plan. `ifnull`
    // matters: in SQL one NULL makes the whole concatenation NULL, and `group_concat` would then
    // leave that task out of the comparison.
    const std::string date = "SELECT group_concat(global_uid || ifnull(start_planned, '-') || ifnull(finish_planned, '-') "
                             "|| ifnull(duration_planned_days, '-') || is_summary, ';') FROM task";
    const auto prima = conn->testo_opz(date);
    // The trial changes below run inside a transaction that this function never commits.
    Transazione tx(*conn);
    const int64_t p = carica_testata_progetto(*conn).id;
    // Settling a plan that is already settled must change nothing, so the text is expected to stay
    // as it was.
    assesta_piano(*conn, p);
    EXPECT_EQ(conn->testo_opz(date), prima) << percorso << ": piano non assestato";
    std::vector<std::pair<int64_t, double>> durate;
    // Only tasks without children, and with a duration, are tried. The list is read in full before
    // the durations are set.
    auto st = conn->prepara(
        "SELECT id, duration_planned_days FROM task t WHERE duration_planned_days IS NOT NULL\n"
        "   AND NOT EXISTS (SELECT 1 FROM task f WHERE f.parent_task_id = t.id)");
    while (st.passo()) durate.emplace_back(st.intero(0), st.reale(1));
    for (const auto& [id, durata] : durate) {
        // Setting the duration a task already has must not move its dates or those of other tasks.
        task_imposta_durata(*conn, p, id, durata);
        EXPECT_EQ(conn->testo_opz(date), prima) << percorso << ": la stessa durata sposta le date (task " << id << ")";
        // Stops at the first shift, since later tasks would be compared with an already changed
        // plan and fail for the same cause.
        if (conn->testo_opz(date) != prima) break;
    }
}

}  // namespace orvanta::test
