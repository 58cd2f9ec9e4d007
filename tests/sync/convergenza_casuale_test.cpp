// Three copies and a hub, driven by a seeded random sequence of edits made
// through the commands (re-syncs with a newer plan file, change requests,
// daily reports and WBS re-codes among them), versions saved, pushes and
// pulls in random order, conflicts settled by a seeded choice and now and then an incoming
// deletion left out. A copy that has just pushed, or
// pulled with nothing left to send, holds what the hub holds; once every
// copy has pushed and pulled what is left, the copies and the hub must hold
// the same rows, the same links, the same users, a settled plan, no key the
// commands keep unique held twice, and no revision twice. Users, WBS codes,
// resource names, assignments and baseline scopes are drawn from few keys,
// so that copies take the same ones.
//
// ORVANTA_CONVERGENZA_PASSI and ORVANTA_CONVERGENZA_SEME run a longer
// walk, or one seed alone, from the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "db/avanzamento/approvazioni.hpp"
#include "db/avanzamento/registrazione.hpp"
#include "db/core/apertura.hpp"
#include "db/core/auth.hpp"
#include "db/core/date.hpp"
#include "db/core/entita.hpp"
#include "db/core/errore.hpp"
#include "db/core/giornale.hpp"
#include "db/core/progetti.hpp"
#include "db/documenti/documenti.hpp"
#include "db/governance/baseline.hpp"
#include "db/governance/change_request.hpp"
#include "db/governance/governance.hpp"
#include "db/governance/scope_baseline.hpp"
#include "db/import/primo_stato.hpp"
#include "db/import/risincronizza.hpp"
#include "db/kanban/colonne.hpp"
#include "db/kanban/lavagne.hpp"
#include "db/kanban/note.hpp"
#include "db/kanban/sottotask.hpp"
#include "db/kanban/spostamento.hpp"
#include "db/piano/assegnazioni.hpp"
#include "db/piano/risorse.hpp"
#include "db/piano/task/campi.hpp"
#include "db/piano/task/creazione.hpp"
#include "db/piano/task/eliminazione.hpp"
#include "db/piano/task/pianificazione.hpp"
#include "db/piano/task/predecessori.hpp"
#include "db/piano/task/riepiloghi.hpp"
#include "db/piano/wbs.hpp"
#include "db/rapporti/campi_daily_report.hpp"
#include "db/rapporti/daily_report.hpp"
#include "db/registri/registro.hpp"
#include "db/versioni/commit_log.hpp"
#include "sync/orchestrazione.hpp"
#include "tests/supporto/sync_prova.hpp"
#include "tests/supporto/valori_digitati.hpp"

namespace orvanta {
namespace {

constexpr int kCopie = 3;
using Confronto = test::ValoriDigitati::Confronto;

int64_t da_ambiente(const char* nome, int64_t predefinito) {
    const char* v = std::getenv(nome);
    return v && *v ? std::strtoll(v, nullptr, 10) : predefinito;
}

class Simulazione {
public:
    explicit Simulazione(uint64_t seme) : rete_(kCopie), caso_(seme) {}

    void esegui(int64_t passi) {
        prepara();
        for (passo_ = 0; passo_ < passi && !::testing::Test::HasFailure(); ++passo_) {
            const int copia = numero(0, kCopie - 1);
            const int scelta = numero(0, 99);
            if (scelta < 12) push(copia);
            else if (scelta < 24) pull(copia);
            else modifica(copia);
        }
        concludi();
    }

    void verifica() {
        for (int c = 0; c < kCopie; ++c) confronta_con_hub(c, "alla fine");
        for (int c = 0; c <= kCopie; ++c) test::verifica_piano_assestato(c == kCopie ? rete_.hub() : rete_.copie[c]);
        // A key the commands keep is held once on every copy.
        for (int c = 0; c <= kCopie; ++c) {
            auto conn = apri_database(c == kCopie ? rete_.hub() : rete_.copie[c], Creazione::Vietata);
            for (const char* doppi :
                 {"SELECT 'wbs ' || code FROM wbs GROUP BY code HAVING COUNT(*) > 1",
                  "SELECT 'risorsa ' || name FROM resource GROUP BY name HAVING COUNT(*) > 1",
                  "SELECT 'assegnazione ' || task_id || ' ' || resource_id FROM assignment "
                  "GROUP BY task_id, resource_id HAVING COUNT(*) > 1"})
                EXPECT_EQ(test::colonna(*conn, doppi), "") << "copia " << c;
        }
        std::vector<std::string> percorsi = rete_.copie;
        percorsi.push_back(rete_.hub());
        for (const std::string& diverso : digitati_.differenze(percorsi)) ADD_FAILURE() << "valore perso: " << diverso;
        // The same status snapshots everywhere. Those dated before today
        // hold the re-syncs' progress alone, rows and all; from today on,
        // the rows also follow approvals decided on several copies.
        const auto storia = [oggi = leggi_data_oggi_utc()](const std::string& percorso) {
            Json storia = test::storia_snapshot(percorso);
            for (Json& s : storia)
                if (s["statusDate"] >= oggi) s.erase("righe");
            return storia;
        };
        for (int c = 1; c < kCopie; ++c) EXPECT_EQ(storia(rete_.copie[c]), storia(rete_.copie[0])) << "copia " << c;
        std::set<std::string> revisioni;
        for (const std::string& nome : test::nomi_in(rete_.cartella + "/applied"))
            EXPECT_TRUE(revisioni.insert(nome.substr(0, nome.find('_'))).second) << "revisione ripetuta: " << nome;
    }

private:
    // A copy with nothing pending at the hub's revision holds what the hub holds.
    void confronta_con_hub(int c, const std::string& quando) {
        const auto attese = stato(rete_.hub());
        const auto s = stato(rete_.copie[c]);
        for (const auto& [chiave, valore] : attese) {
            const auto it = s.find(chiave);
            EXPECT_TRUE(it != s.end() && it->second == valore)
                << quando << ", copia " << c << ", " << chiave << "\nhub:   " << valore
                << "\ncopia: " << (it == s.end() ? "assente" : it->second);
        }
        for (const auto& [chiave, valore] : s)
            EXPECT_TRUE(attese.count(chiave)) << quando << ", copia " << c << ", solo qui: " << chiave << " " << valore;
    }

    int numero(int da, int a) { return std::uniform_int_distribution<int>(da, a)(caso_); }

    std::unique_ptr<Connessione> apri(int copia) {
        return apri_database(rete_.copie[copia], Creazione::Vietata);
    }

    // A random row id of a query, none when it has no rows.
    std::optional<int64_t> uno(Connessione& conn, const std::string& sql) {
        std::vector<int64_t> ids;
        auto st = conn.prepara(sql);
        while (st.passo()) ids.push_back(st.intero(0));
        if (ids.empty()) return std::nullopt;
        return ids[numero(0, static_cast<int>(ids.size()) - 1)];
    }
    std::optional<std::string> uid_di(Connessione& conn, const std::string& sql) {
        const auto id = uno(conn, sql);
        if (!id) return std::nullopt;
        return conn.testo_opz("SELECT uid_source FROM task WHERE id = ?1", *id);
    }

    static int64_t admin(Connessione& conn) {
        return conn.intero("SELECT id FROM user_profile WHERE user_uid = ?1", ORVANTA_ADMIN_UID);
    }
    static int64_t coordinatore(Connessione& conn) {
        return conn.intero("SELECT id FROM user_profile WHERE user_uid = 'coord'");
    }

    // Dates on the two tasks every copy starts with, known everywhere.
    void prepara() {
        {
            auto conn = apri(0);
            const int64_t p = carica_testata_progetto(*conn).id;
            for (const char* uid : {test::T1, test::T2}) {
                const int64_t id = *conn->intero_opz("SELECT id FROM task WHERE global_uid = ?1", uid);
                task_imposta_pianificazione(*conn, p, id, "2026-03-02", "2026-03-06");
            }
            baseline_dal_piano(*conn, p);
            crea_utente(*conn, admin(*conn), "coord", "Coordinatore", "segreta", {"coordinatore_piano"});
            crea_versione(*conn);
        }
        push(0);
        for (int c = 1; c < kCopie; ++c) pull(c);
    }

    // A locked baseline made from the plan, as an import writes it, on the
    // two tasks every copy starts with; its rows travel like any other.
    static void baseline_dal_piano(Connessione& conn, int64_t p) {
        PianoImportato piano;
        IdTaskPiano id_task;
        for (const char* uid : {test::T1, test::T2}) {
            TaskPiano t;
            t.uid = uid;
            t.inizio = "2026-03-02";
            t.fine = "2026-03-06";
            t.durata_giorni = 5;
            t.costo = 500;
            piano.task.push_back(t);
            id_task.push_back(*conn.intero_opz("SELECT id FROM task WHERE global_uid = ?1", uid));
        }
        OpzioniCommit opzioni;
        opzioni.blocca_baseline = true;
        std::vector<std::string> avvisi;
        scrivi_prima_baseline(conn, piano, p, id_task, opzioni, "2026-03-01T08:00:00Z", avvisi);
        for (const char* tabella : {"baseline", "baseline_task", "baseline_timephased"}) {
            auto st = conn.prepara(std::string("SELECT rowid FROM ") + tabella);
            std::vector<int64_t> ids;
            while (st.passo()) ids.push_back(st.intero(0));
            for (const int64_t id : ids) segna_modifica(conn, tabella, id);
        }
    }

    // A newer export of the plan: some of the copy's tasks by their key,
    // with other dates, flags and progress.
    void risincronizza(Connessione& conn, int copia, int64_t p) {
        PianoImportato piano;
        piano.formato = "xml_mspdi";
        piano.tipo_import = "piano_xml";
        piano.hash_file = std::string(64, '0');
        auto st = conn.prepara("SELECT COALESCE(uid_import, uid_source) FROM task ORDER BY id");
        std::vector<std::string> chiavi;
        while (st.passo()) chiavi.push_back(st.testo(0));
        for (const std::string& chiave : chiavi) {
            if (numero(0, 1)) continue;
            TaskPiano t;
            t.uid = chiave;
            const int inizio = numero(2, 6);
            t.inizio = "2026-03-0" + std::to_string(inizio);
            t.fine = "2026-03-" + std::string(inizio + 2 < 10 ? "0" : "") + std::to_string(inizio + numero(0, 3));
            t.critico = numero(0, 1);
            t.margine_totale_giorni = numero(0, 3);
            if (numero(0, 1)) t.pct_completamento = numero(0, 10) * 10;
            piano.task.push_back(t);
        }
        if (piano.task.empty()) return;
        Transazione tx(conn);
        risincronizza_piano(conn, p, piano, "piano.xml", "2026-03-1" + std::to_string(numero(0, 9)));
        tx.conferma();
        // The file's dates give the duration, as if typed here.
        for (const TaskPiano& t : piano.task)
            if (const auto id = conn.intero_opz("SELECT id FROM task WHERE COALESCE(uid_import, uid_source) = ?1", t.uid))
                digitati_.digita(conn, copia, "task", *id, "duration_planned_days", Confronto::Foglia);
    }

    void change_request(Connessione& conn, int copia, int64_t p) {
        if (auto id = uno(conn, "SELECT id FROM change_request WHERE status = 'pending'")) {
            if (numero(0, 1)) approva_change_request(conn, p, admin(conn), *id);
            else rifiuta_change_request(conn, p, admin(conn), *id);
            digitati_.digita(conn, copia, "change_request", *id, "status");
        } else {
            crea_change_request(conn, p, "admin", "Motivo " + std::to_string(passo_), 100.0 * numero(-2, 5),
                                numero(0, 1) ? std::optional<double>(numero(1, 3)) : std::nullopt, std::nullopt);
        }
    }

    void daily_report(Connessione& conn, int copia, int64_t p) {
        const auto giorno = uno(conn, "SELECT id FROM daily_report");
        const auto campo = uno(conn, "SELECT id FROM daily_report_field_def");
        switch (numero(0, 4)) {
            case 0:
                daily_report_crea_giorno(conn, p, admin(conn), "2026-03-0" + std::to_string(numero(1, 9)),
                                         "Nota " + std::to_string(passo_));
                break;
            case 1:
                daily_report_crea_campo(conn, p, "Campo " + std::to_string(numero(0, 3)), numero(0, 1) ? "number" : "text");
                break;
            case 2:
            case 3:
                if (giorno && campo) {
                    daily_report_imposta_valore_campo(conn, p, *giorno, *campo, std::to_string(numero(0, 9)));
                    if (const auto valore = conn.intero_opz("SELECT id FROM daily_report_field_value WHERE "
                                                            "daily_report_id = ?1 AND field_id = ?2",
                                                            *giorno, *campo))
                        digitati_.digita(conn, copia, "daily_report_field_value", *valore, "value", Confronto::Uguale,
                                         *conn.testo_opz("SELECT r.global_uid || f.global_uid FROM daily_report r, "
                                                         "daily_report_field_def f WHERE r.id = ?1 AND f.id = ?2",
                                                         *giorno, *campo));
                } else if (giorno) {
                    daily_report_modifica_nota(conn, p, *giorno, "Nota " + std::to_string(passo_));
                    digitati_.digita(conn, copia, "daily_report", *giorno, "note", Confronto::Contenuto);
                }
                break;
            case 4:
                if (giorno) {
                    digitati_.elimina(conn, "daily_report", *giorno);
                    daily_report_elimina_giorno(conn, p, *giorno);
                }
                break;
        }
    }

    void modifica(int copia) {
        auto conn = apri(copia);
        const int64_t p = carica_testata_progetto(*conn).id;
        const std::string foglie = "SELECT id FROM task t WHERE NOT EXISTS (SELECT 1 FROM task f WHERE f.parent_task_id = t.id)";
        const int scelta = numero(0, 33);
        if (std::getenv("TRACCIA")) fprintf(stderr, "passo %ld modifica copia %d scelta %d\n", (long)passo_, copia, scelta);
        try {
            switch (scelta) {
                case 0:
                    if (auto id = uno(*conn, "SELECT id FROM task")) {
                        task_imposta_nome(*conn, p, *id, "Nome " + std::to_string(numero(0, 5)));
                        digitati_.digita(*conn, copia, "task", *id, "name");
                    }
                    break;
                case 1:
                case 2:
                    if (auto id = uno(*conn, foglie)) {
                        task_imposta_durata(*conn, p, *id, numero(1, 6));
                        digitati_.digita(*conn, copia, "task", *id, "duration_planned_days", Confronto::Foglia);
                    }
                    break;
                case 3: {
                    NuovoTaskInput t;
                    t.nome = "Nuovo " + std::to_string(passo_);
                    t.inizio = "2026-03-0" + std::to_string(numero(2, 6));
                    t.durata_giorni = numero(1, 4);
                    digitati_.digita(*conn, copia, "task", crea_task(*conn, p, t).id, "name");
                    break;
                }
                case 4:
                case 5:
                    if (auto id = uno(*conn, "SELECT id FROM task")) {
                        std::string testo;
                        for (int k = numero(0, 2); k > 0; --k)
                            if (auto pred = uid_di(*conn, foglie))
                                testo += (testo.empty() ? "" : ", ") + *pred + (numero(0, 1) ? "" : "SS+1g");
                        task_imposta_predecessori(*conn, p, *id, testo);
                    }
                    break;
                case 6:
                    if (auto id = uno(*conn, "SELECT id FROM task")) {
                        task_imposta_padre(*conn, p, *id,
                                           numero(0, 2) ? uid_di(*conn, "SELECT id FROM task") : std::nullopt);
                        digitati_.digita(*conn, copia, "task", *id, "parent_task_id");
                    }
                    break;
                case 7:
                    if (auto id = uno(*conn, "SELECT id FROM task")) {
                        digitati_.elimina(*conn, "task", *id);
                        task_elimina(*conn, p, *id);
                    }
                    break;
                case 8:
                    // Codes two copies may both take, at the top or under a node.
                    if (auto id = uno(*conn, "SELECT id FROM wbs"); id && numero(0, 1))
                        crea_wbs(*conn, p,
                                 *conn->testo_opz("SELECT code FROM wbs WHERE id = ?1", *id) + "." +
                                     std::to_string(numero(1, 2)),
                                 "Nodo " + std::to_string(passo_));
                    else
                        crea_wbs(*conn, p, std::to_string(numero(3, 5)), "Nodo " + std::to_string(passo_));
                    break;
                case 9:
                    if (auto id = uno(*conn, "SELECT id FROM wbs")) {
                        const std::string codice = *conn->testo_opz("SELECT code FROM wbs WHERE id = ?1", *id);
                        // The node goes with its subtree.
                        auto st = conn->prepara(
                            "SELECT id FROM wbs WHERE code = ?1 OR substr(code, 1, length(?1) + 1) = ?1 || '.'");
                        st.lega(1, codice);
                        std::vector<int64_t> sottoalbero;
                        while (st.passo()) sottoalbero.push_back(st.intero(0));
                        for (const int64_t nodo : sottoalbero) digitati_.elimina(*conn, "wbs", nodo);
                        elimina_wbs(*conn, p, codice);
                    }
                    break;
                case 28: {
                    // A node made, alone or under another, or one re-coded with
                    // its subtree, alone or under another; at a code no other
                    // step takes.
                    const std::string nuovo = "R" + std::to_string(copia) + "_" + std::to_string(passo_);
                    const auto codice_di = [&](std::optional<int64_t> id) {
                        return id ? *conn->testo_opz("SELECT code FROM wbs WHERE id = ?1", *id) + "." : std::string();
                    };
                    const auto sotto = numero(0, 1) ? uno(*conn, "SELECT id FROM wbs") : std::nullopt;
                    const std::string codice = codice_di(sotto) + nuovo;
                    if (const auto nodo = uno(*conn, "SELECT id FROM wbs"); nodo && numero(0, 2)) {
                        modifica_wbs(*conn, p, *conn->testo_opz("SELECT code FROM wbs WHERE id = ?1", *nodo), codice,
                                     "Nodo " + std::to_string(numero(0, 3)));
                        digitati_.digita(*conn, copia, "wbs", *nodo, "name");
                    } else {
                        crea_wbs(*conn, p, codice, "Nodo");
                    }
                    // A code is a key: another copy's node may hold it, or the
                    // node it goes under may be deleted, and then it moves.
                    // That every copy holds the same codes the end compares.
                    break;
                }
                case 10:
                    if (auto id = uno(*conn, "SELECT id FROM task")) {
                        const auto codice = uno(*conn, "SELECT id FROM wbs");
                        task_imposta_wbs(*conn, p, *id,
                                         codice ? conn->testo_opz("SELECT code FROM wbs WHERE id = ?1", *codice)
                                                : std::nullopt);
                        digitati_.digita(*conn, copia, "task", *id, "wbs_id");
                    }
                    break;
                case 11:
                    if (auto uid = uid_di(*conn, foglie)) {
                        auto risorsa = uno(*conn, "SELECT id FROM resource");
                        if (!risorsa || numero(0, 2) == 0)
                            risorsa = crea_risorsa(*conn, p, "Risorsa " + std::to_string(numero(0, 2)), std::nullopt,
                                                   10.0 * numero(1, 5), std::nullopt);
                        crea_assegnazione(*conn, p, *uid, *risorsa, 1.0);
                    }
                    break;
                case 12:
                    if (auto id = uno(*conn, "SELECT id FROM assignment")) {
                        imposta_unita_assegnazione(*conn, p, *id, numero(1, 4) / 2.0);
                        digitati_.digita(*conn, copia, "assignment", *id, "units");
                    }
                    break;
                case 13:
                    if (auto id = uno(*conn, "SELECT id FROM assignment")) {
                        digitati_.elimina(*conn, "assignment", *id);
                        elimina_assegnazione(*conn, p, *id);
                    }
                    break;
                case 14:
                    if (auto uid = uid_di(*conn, foglie)) {
                        NuovaVoceAvanzamento voce;
                        voce.uid = *uid;
                        voce.pct = numero(0, 10) * 10;
                        registra_avanzamento(*conn, p, voce);
                    }
                    break;
                case 15:
                    if (auto id = uno(*conn, "SELECT id FROM progress_entry WHERE state = 'inviato'")) {
                        approva_voce(*conn, p, *id);
                        digitati_.digita(*conn, copia, "progress_entry", *id, "state");
                    }
                    break;
                case 16:
                    if (auto id = uno(*conn, "SELECT id FROM progress_entry WHERE state = 'inviato'")) {
                        respingi_voce(*conn, p, *id, "Motivo " + std::to_string(passo_));
                        digitati_.digita(*conn, copia, "progress_entry", *id, "state");
                    }
                    break;
                case 18:
                case 19: {
                    DatiVoce voce;
                    voce.descrizione = "Voce " + std::to_string(passo_);
                    voce.classe = numero(0, 1) ? "minor" : "critical";
                    if (numero(0, 1)) voce.task_uid = uid_di(*conn, "SELECT id FROM task");
                    auto id = scelta == 19 ? uno(*conn, "SELECT id FROM punch_item") : std::nullopt;
                    if (id) registro_modifica(*conn, kPunchList, p, *id, voce);
                    else id = registro_crea(*conn, kPunchList, p, admin(*conn), voce);
                    for (const char* campo : {"description", "severity", "task_id"})
                        digitati_.digita(*conn, copia, "punch_item", *id, campo);
                    break;
                }
                case 20:
                    if (auto id = uno(*conn, "SELECT id FROM punch_item")) {
                        digitati_.elimina(*conn, "punch_item", *id);
                        registro_elimina(*conn, kPunchList, p, *id);
                    }
                    break;
                case 21: {
                    const auto lavagna = uno(*conn, "SELECT id FROM kanban_board");
                    if (!lavagna || numero(0, 3) == 0) {
                        kanban_crea_lavagna(*conn, p, "Lavagna " + std::to_string(passo_));
                    } else if (numero(0, 1)) {
                        kanban_crea_colonna(*conn, p, *lavagna, "Colonna " + std::to_string(passo_), false);
                    } else if (auto colonna = uno(*conn, "SELECT id FROM kanban_column")) {
                        // A card goes on a task of the column's board: the
                        // task is put on it first.
                        if (auto uid = uid_di(*conn, foglie)) {
                            kanban_assegna_lavagna(*conn, p, *uid,
                                                   conn->intero("SELECT board_id FROM kanban_column WHERE id = ?1",
                                                                *colonna));
                            digitati_.digita(*conn, copia, "task",
                                             conn->intero("SELECT id FROM task WHERE uid_source = ?1", *uid),
                                             "kanban_board_id");
                            kanban_crea_sottotask(*conn, p, *uid, *colonna, "Card " + std::to_string(passo_), 1.0);
                        }
                    }
                    break;
                }
                case 22: {
                    // A column holding cards is refused: an empty one, now and
                    // then or when there is no card to delete or move.
                    const auto card = uno(*conn, "SELECT id FROM kanban_subtask");
                    const auto vuota = uno(*conn, "SELECT id FROM kanban_column c WHERE NOT EXISTS "
                                                  "(SELECT 1 FROM kanban_subtask s WHERE s.column_id = c.id)");
                    if (vuota && (!card || numero(0, 3) == 0)) {
                        digitati_.elimina(*conn, "kanban_column", *vuota);
                        kanban_elimina_colonna(*conn, p, *vuota);
                    } else if (card) {
                        if (numero(0, 2) == 0) {
                            digitati_.elimina(*conn, "kanban_subtask", *card);
                            kanban_elimina_sottotask(*conn, p, *card);
                        } else if (auto colonna = uno(*conn, "SELECT c.id FROM kanban_column c JOIN kanban_column d "
                                                            "ON d.board_id = c.board_id JOIN kanban_subtask s "
                                                            "ON s.column_id = d.id WHERE s.id = " +
                                                                std::to_string(*card))) {
                            kanban_sposta_sottotask(*conn, p, *card, *colonna, numero(0, 1) ? std::optional<int64_t>(0)
                                                                                              : std::nullopt);
                            digitati_.digita(*conn, copia, "kanban_subtask", *card, "column_id");
                        }
                    }
                    break;
                }
                case 23: {
                    const auto documento = uno(*conn, "SELECT id FROM documento");
                    DatiDocumento dati;
                    dati.title = "Documento " + std::to_string(passo_);
                    dati.revision = "A";
                    dati.category = "procedura";
                    dati.body_md = "Testo " + std::to_string(numero(0, 9));
                    std::optional<int64_t> scritto;
                    if (!documento || numero(0, 2) == 0) {
                        scritto = inserisci_documento(*conn, p, dati, admin(*conn));
                    } else if (numero(0, 2)) {
                        salva_documento(*conn, p, *documento, dati);
                        scritto = documento;
                    } else {
                        digitati_.elimina(*conn, "documento", *documento);
                        elimina_documento(*conn, p, *documento);
                    }
                    if (scritto)
                        for (const char* campo : {"title", "body_md"})
                            digitati_.digita(*conn, copia, "documento", *scritto, campo);
                    break;
                }
                case 24:
                    if (auto id = uno(*conn, "SELECT id FROM baseline WHERE archiviata = 0"); id && numero(0, 1)) {
                        archivia_baseline(*conn, p, admin(*conn), *id);
                    } else {
                        if (auto nodo = uno(*conn, "SELECT id FROM wbs"))
                            imposta_budget_wbs(*conn, p, *conn->testo_opz("SELECT code FROM wbs WHERE id = ?1", *nodo),
                                               100.0 * numero(1, 5));
                        blocca_baseline_budget(*conn, p, admin(*conn), "Baseline " + std::to_string(passo_),
                                               "startup", 0.0, 0.0);
                    }
                    break;
                case 25:
                    risincronizza(*conn, copia, p);
                    break;
                case 26:
                    change_request(*conn, copia, p);
                    break;
                case 27:
                    daily_report(*conn, copia, p);
                    break;
                case 29:
                    if (auto baseline = uno(*conn, "SELECT id FROM baseline"))
                        if (auto nodo = uno(*conn, "SELECT id FROM wbs"))
                            imposta_baseline_scope(*conn, p, coordinatore(*conn), *baseline, *nodo, numero(0, 1),
                                                   numero(0, 1) ? std::optional<std::string>("Nota " + std::to_string(passo_))
                                                                : std::nullopt);
                    break;
                case 30:
                    if (auto card = uno(*conn, "SELECT id FROM kanban_subtask")) {
                        const auto nota = uno(*conn, "SELECT id FROM kanban_subtask_note");
                        if (nota && numero(0, 2) == 0) {
                            digitati_.elimina(*conn, "kanban_subtask_note", *nota);
                            kanban_elimina_nota_sottotask(*conn, p, *nota);
                        } else {
                            const int64_t id = kanban_crea_nota_sottotask(*conn, p, admin(*conn), *card,
                                                                         "Nota " + std::to_string(passo_));
                            digitati_.digita(*conn, copia, "kanban_subtask_note", id, "content");
                        }
                    }
                    break;
                case 31:
                case 32: {
                    DatiVoce voce;
                    voce.descrizione = "Punto " + std::to_string(passo_);
                    voce.classe = std::array{"low", "medium", "high"}[numero(0, 2)];
                    if (numero(0, 1)) voce.task_uid = uid_di(*conn, "SELECT id FROM task");
                    const auto punto = uno(*conn, "SELECT id FROM open_point");
                    if (punto && scelta == 32 && numero(0, 2) == 0) {
                        digitati_.elimina(*conn, "open_point", *punto);
                        registro_elimina(*conn, kOpenPoint, p, *punto);
                        break;
                    }
                    auto id = scelta == 32 ? punto : std::nullopt;
                    if (id) registro_modifica(*conn, kOpenPoint, p, *id, voce);
                    else id = registro_crea(*conn, kOpenPoint, p, admin(*conn), voce);
                    for (const char* campo : {"description", "priority", "task_id"})
                        digitati_.digita(*conn, copia, "open_point", *id, campo);
                    break;
                }
                case 33:
                    // A board with columns is refused: one without them.
                    if (auto lavagna = uno(*conn, "SELECT id FROM kanban_board b WHERE NOT EXISTS "
                                                  "(SELECT 1 FROM kanban_column c WHERE c.board_id = b.id)")) {
                        digitati_.elimina(*conn, "kanban_board", *lavagna);
                        kanban_elimina_lavagna(*conn, p, *lavagna);
                    }
                    break;
                case 17:
                    crea_utente(*conn, conn->intero("SELECT id FROM user_profile WHERE user_uid = ?1", ORVANTA_ADMIN_UID),
                                "utente" + std::to_string(numero(0, 2)), "Utente " + std::to_string(passo_), "segreta",
                                numero(0, 1) ? std::vector<std::string>{"supervisore"}
                                             : std::vector<std::string>{"project_engineer", "coordinatore_piano"});
                    break;
            }
        } catch (const ErroreComando&) {
            // A refusal of the command (a loop of links, a summary's dates…) is
            // an answer, not a fault: nothing to version.
        }
        const int64_t ultimo_commit = conn->intero("SELECT COALESCE(MAX(id), 0) FROM audit_log");
        crea_versione(*conn);
        digitati_.conferma(*conn, ultimo_commit);
    }

    void push(int copia) {
        if (std::getenv("TRACCIA")) fprintf(stderr, "passo %ld push copia %d\n", (long)passo_, copia);
        try {
            if (!sync_push(rete_.copie[copia]).inviato) return;
        } catch (const ErroreComando& e) {
            // Behind the hub: pull, then push again.
            if (std::string(e.what()).find("fai un pull") == std::string::npos) {
                ADD_FAILURE() << "passo " << passo_ << ", push della copia " << copia << ": " << e.what();
                return;
            }
            pull(copia);
            try {
                sync_push(rete_.copie[copia]);
            } catch (const ErroreComando& e2) {
                ADD_FAILURE() << "passo " << passo_ << ", push della copia " << copia << " dopo il pull: " << e2.what();
                return;
            }
        }
        confronta_con_hub(copia, "passo " + std::to_string(passo_) + ", dopo il push");
    }

    void pull(int copia) {
        try {
            const Json anteprima = Json::parse(sync_anteprima_pull(rete_.copie[copia]));
            std::vector<Risoluzione> risoluzioni;
            for (const Json& c : anteprima["conflitti"]) {
                Risoluzione r;
                r.riga = {c["entity"], c["entityGlobalUid"]};
                if (c["tipo"]["tipo"] == "campoDiverso") r.campo = c["tipo"]["campo"].get<std::string>();
                r.lato = numero(0, 1) ? Lato::Mio : Lato::Loro;
                const Json& tipo = c["tipo"];
                if (r.lato == Lato::Loro) {
                    if (r.campo) digitati_.cede(copia, r.riga.entity, r.riga.global_uid, *r.campo);
                    for (const Json& campo : tipo.value("campiSovrapposti", Json::array()))
                        digitati_.cede(copia, r.riga.entity, r.riga.global_uid, campo.get<std::string>());
                }
                if (tipo["tipo"] == "eliminaVsModifica" && (tipo["latoElimina"] == "mio") == (r.lato == Lato::Mio))
                    digitati_.eliminazione_scelta(r.riga.entity, r.riga.global_uid);
                else if (tipo["tipo"] == "eliminaVsModifica" && tipo["latoElimina"] == "mio")
                    digitati_.cede_riga(copia, r.riga.entity, r.riga.global_uid);
                risoluzioni.push_back(std::move(r));
            }
            if (std::getenv("TRACCIA")) {
                fprintf(stderr, "passo %ld pull copia %d\n", (long)passo_, copia);
                for (const Json& c : anteprima["conflitti"]) fprintf(stderr, "  conflitto %s\n", c.dump().c_str());
                for (auto& r : risoluzioni) fprintf(stderr, "  scelta %s %s %d\n", r.riga.entity.c_str(), r.riga.global_uid.c_str(), (int)r.lato);
            }
            // Now and then the user leaves an incoming deletion out.
            std::vector<ChiaveRiga> escludi;
            for (const Json& r : anteprima["righe"])
                if (r["eliminata"].get<bool>() && numero(0, 3) == 0)
                    escludi.push_back({r["entity"], r["entityGlobalUid"]});
            const auto esito = sync_applica_pull(rete_.copie[copia], risoluzioni, escludi);
            if (std::getenv("TRACCIA")) for (auto& a : esito.avvisi) fprintf(stderr, "  avviso %s\n", a.c_str());
        } catch (const ErroreComando& e) {
            ADD_FAILURE() << "passo " << passo_ << ", pull della copia " << copia << ": " << e.what();
            return;
        }
        if (!in_attesa(copia)) confronta_con_hub(copia, "passo " + std::to_string(passo_) + ", dopo il pull");
    }

    bool in_attesa(int copia) {
        auto conn = apri(copia);
        return conn->intero("SELECT COUNT(*) FROM audit_log WHERE pushed_in_package IS NULL") > 0;
    }

    // Every copy pushes what it still holds, until none holds anything; then
    // every copy pulls the last of it.
    void concludi() {
        for (int giro = 0; giro < 10; ++giro) {
            bool qualcosa = false;
            for (int c = 0; c < kCopie; ++c) {
                pull(c);
                if (in_attesa(c)) {
                    qualcosa = true;
                    push(c);
                }
            }
            if (!qualcosa) break;
        }
        for (int c = 0; c < kCopie; ++c) {
            pull(c);
            EXPECT_FALSE(in_attesa(c)) << "copia " << c << " con commit mai inviati";
        }
    }

    // Every synchronised row by global identity (a card without its place
    // in its column), each link between tasks and every user's roles.
    static std::map<std::string, std::string> stato(const std::string& percorso) {
        auto conn = apri_database(percorso, Creazione::Vietata);
        auto righe = test::righe_sincronizzate(percorso, {ENTITA_SYNCABILI.begin(), ENTITA_SYNCABILI.end()});
        // A card move renumbers the other cards of its columns without
        // noting them: their places travel with their own next change.
        for (auto& [chiave, riga] : righe)
            if (chiave.starts_with("kanban_subtask ")) {
                Json immagine = Json::parse(riga);
                immagine.erase("position");
                riga = immagine.dump();
            }
        auto st = conn->prepara(
            "SELECT p.global_uid, s.global_uid, d.type, d.lag_minutes FROM dependency d\n"
            "  JOIN task p ON p.id = d.pred_id JOIN task s ON s.id = d.succ_id");
        while (st.passo())
            righe["dependency " + st.testo(0) + ">" + st.testo(1)] = st.testo(2) + std::to_string(st.intero(3));
        auto ruoli = conn->prepara(
            "SELECT u.global_uid, (SELECT group_concat(role) FROM (SELECT role FROM user_role\n"
            "                       WHERE user_profile_id = u.id ORDER BY role)) FROM user_profile u");
        while (ruoli.passo()) righe["ruoli " + ruoli.testo(0)] = ruoli.testo_opz(1).value_or("");
        return righe;
    }

    test::ReteSync rete_;
    test::ValoriDigitati digitati_;
    std::mt19937_64 caso_;
    int64_t passo_ = 0;
};

TEST(ConvergenzaCasuale, TreCopieEUnHubConcordano) {
    const int64_t passi = da_ambiente("ORVANTA_CONVERGENZA_PASSI", 200);
    const int64_t seme = da_ambiente("ORVANTA_CONVERGENZA_SEME", -1);
    struct Cammino {
        uint64_t seme;
        int64_t passi;
    };
    // 25 and 51 once diverged: a parent and links kept here over the hub's.
    // 3, 4 and 38 once stopped a pull: two copies' daily-report fields of
    // one name, reports of one day, values of one field.
    // 13, 70 and 88 once lost a name, a description and a parent typed on
    // one copy: a row naming a row kept over a deletion went out again as
    // new, every field of it meeting the others' changes as this copy's.
    // 65 once diverged: a pending commit equal to one in the middle of
    // another copy's package was taken for this file's own.
    // 10, 33, 55, 163 and 196 once diverged: a row deleted with a row kept over that
    // deletion came in cut from it, and was never sent back to the others.
    // 59 and 72 once lost, on the hub, a WBS node or a scope row hanging on
    // a node kept over the deletion of its parent: the pushed deletion of
    // the parent took it away before the node's own image came back.
    // 57 once pushed without a task whose last placing link went with a
    // deletion, though a link from its own summary stayed.
    // 36 once diverged: a column kept over its deletion, with a card made in
    // it, came back without the board deleted with it, and was lost.
    // 35 once lost a title typed on one copy: a copy that had given up its
    // own title on a pull still offered it as its change on the next one.
    // 16 once stopped a pull: a card a copy had removed without ever holding
    // it was offered to it to bring back, from an image holding nothing.
    std::vector<Cammino> cammini = {{1, passi},  {2, passi},  {3, passi},  {4, passi},  {10, passi}, {13, passi},
                                    {25, passi}, {33, passi}, {38, passi}, {51, passi}, {55, passi}, {65, passi},
                                    {70, passi}, {88, passi}, {163, passi}, {196, passi}, {59, passi}, {72, passi}, {36, passi}, {35, passi}, {16, passi},
                                    {57, std::max<int64_t>(passi, 1000)}};
    if (seme >= 0) cammini = {{static_cast<uint64_t>(seme), passi}};
    for (const Cammino& c : cammini) {
        SCOPED_TRACE("seme " + std::to_string(c.seme) + ", " + std::to_string(c.passi) + " passi");
        Simulazione sim(c.seme);
        sim.esegui(c.passi);
        sim.verifica();
    }
}

}  // namespace
}  // namespace orvanta
