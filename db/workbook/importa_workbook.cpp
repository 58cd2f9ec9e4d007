/*
 * Brings a workbook file into a project database, new or existing. Both routes parse and check the
 * file with anteprima_workbook, refuse it if a sheet was unreadable, and write through
 * salva_input_workbook inside a transaction. importa_workbook builds the database under a
 * temporary name and publishes it at the end, while aggiorna_workbook first makes sure that the
 * workbook does not come from another project. Both reopen the project after their own connection
 * has gone out of scope, and return its header with the dataset.
 */
#include "db/workbook/importa_workbook.hpp"

#include <filesystem>

#include "db/core/apertura.hpp"
#include "db/core/date.hpp"
#include "db/core/errore.hpp"
#include "db/core/file_sistema.hpp"
#include "db/core/progetto.hpp"
#include "db/core/testo.hpp"
#include "formati/workbook/celle_lette.hpp"
#include "formati/workbook/leggi_workbook.hpp"
#include "formati/workbook/verifica_workbook.hpp"

namespace orvanta {
namespace {

// The stored code of the EV measurement base named in the workbook: an
// absent name counts as with contingency, as the template's default.
std::string codice_base_ev(const std::optional<std::string>& base) {
    // A substring test on the normalised name: whatever contains "senza" selects the base without
    // contingency, and a name that is not recognised gets the default like an absent one.
    if (base && normalizza_intestazione(*base).find("senza") != std::string::npos) return "bac_senza_contingency";
    return "bac_con_contingency";
}

// The last component of the workbook's path; none for a path ending in a
// parent or current folder reference.
std::string nome_file_origine(const std::string& origine) {
    // "/a/b.xlsx" gives "b.xlsx", while "/a/.." gives "..", which is turned into an empty name.
    const std::string nome = std::filesystem::path(origine).filename().string();
    return nome == "." || nome == ".." ? std::string() : nome;
}

// A workbook exported from another project: the fingerprints tell when both
// are known, the project ids otherwise (an older export carries no fingerprint).
bool di_altro_progetto(const std::optional<MetaWorkbook>& meta, int64_t progetto_id,
                       const std::optional<std::string>& impronta) {
    // A workbook without metadata has nothing to compare, so it is not refused.
    if (!meta) return false;
    // Two known fingerprints decide alone: if they are equal the update goes on even when the
    // project ids differ.
    if (meta->project_fingerprint && impronta) return *meta->project_fingerprint != *impronta;
    return meta->project_id && *meta->project_id != progetto_id;
}

// A sheet that could not be read would import as empty: the stored data it
// stands for would be lost, so the file is refused whole.
void rifiuta_se_illeggibile(const DatiWorkbook& dati, std::string_view esito) {
    // Other warnings do not stop the import; they stay in the dataset that is returned.
    for (const auto& a : dati.avvisi)
        if (a["codice"] == "XL_SHEET_UNREADABLE")
            throw ErroreComando(a["messaggio"].get<std::string>() + ": " + std::string(esito));
}

}  // namespace

DatiWorkbook anteprima_workbook(const std::string& percorso) {
    DatiWorkbook dati = leggi_workbook(percorso);
    verifica_workbook(dati);
    return dati;
}

void salva_input_workbook(Connessione& conn, int64_t progetto_id, const DatiWorkbook& dati) {
    const auto& p = dati.parametri;
    // Missing numbers are stored as defaults, 95 and 85 for the thresholds and 0 for the rest,
    // while the dates are passed on without one. An UPDATE creates no row, so project_params must
    // already hold the project's.
    conn.modifica(
        "UPDATE project_params SET overhead_pct = ?2, contingency_pct = ?3, mgmt_reserve_pct = ?4, "
        "green_threshold = ?5, yellow_threshold = ?6, start_date = ?7, planned_end_date = ?8, time_buffer_days = ?9, "
        "ev_base_mode = ?10 WHERE project_id = ?1",
        progetto_id, p.overhead.value_or(0), p.contingency.value_or(0), p.riserva_gestione.value_or(0),
        p.soglia_verde.value_or(95), p.soglia_gialla.value_or(85), p.inizio, p.fine, p.buffer_giorni.value_or(0),
        codice_base_ev(p.base_ev));
    // The old rows go first, so an empty list in the dataset leaves its table empty for this
    // project. Until the inserts are done the data is incomplete, which is why the caller must
    // hold a transaction.
    conn.modifica("DELETE FROM wbs_attivita WHERE project_id = ?1", progetto_id);
    conn.modifica("DELETE FROM project_checkpoint WHERE project_id = ?1", progetto_id);
    conn.modifica("DELETE FROM risk WHERE project_id = ?1", progetto_id);
    // Position in the dataset, from 0; carica_input_workbook sorts by it. It restarts for the
    // checkpoints, while risks have no such column and are read back by id.
    int64_t ordine = 0;
    for (const auto& a : dati.attivita)
        conn.modifica(
            "INSERT INTO wbs_attivita (project_id, ordine, id_attivita, attivita, fase, risorsa, costo_orario, o, m, p, "
            "ore_giorno, materiali, servizi_esterni, data_inizio, filone) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)",
            progetto_id, ordine++, a.id, a.attivita, a.fase, a.risorsa, a.costo_orario, a.o, a.m, a.p, a.ore_giorno,
            a.materiali, a.servizi_esterni, a.data_inizio, a.filone);
    ordine = 0;
    for (const auto& k : dati.checkpoint)
        conn.modifica(
            "INSERT INTO project_checkpoint (project_id, ordine, date, note, pct_planned, pct_actual, ac) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
            progetto_id, ordine++, k.date, k.note, k.pct_planned, k.pct_actual, k.ac);
    for (const auto& r : dati.rischi)
        conn.modifica(
            "INSERT INTO risk (project_id, description, probability_pct, impact_estimated, contingency_allocated, "
            "usage_date, usage_amount) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
            progetto_id, r.descrizione, r.probabilita, r.impatto, r.contingenza, r.data_utilizzo, r.importo_utilizzato);
}

EsitoImportWorkbook importa_workbook(const std::string& origine, const std::string& destinazione,
                                     const std::string& nome) {
    if (esiste_percorso(destinazione)) throw ErroreComando(file_esiste_gia(destinazione) + ": scegli un altro nome");
    EsitoImportWorkbook esito;
    esito.dati = anteprima_workbook(origine);
    rifiuta_se_illeggibile(esito.dati, "nessun progetto creato");
    // Required only for a new project: aggiorna_workbook accepts a dataset without activities and
    // clears the stored ones.
    if (esito.dati.attivita.empty()) throw ErroreComando("nessuna attività nel foglio WBS e Stima Costi");
    const std::string nome_file = nome_file_origine(origine);
    {
        // Removed with its journal on any failure, a failed migration included.
        FileTemporaneo::rimuovi_abbandonati(destinazione);
        // Declared outside the inner block so that it outlives the connection, which must be gone
        // before the file is published.
        FileTemporaneo nuovo(destinazione);
        {
            auto conn = apri_database(nuovo.percorso(), Creazione::Consentita);
            try {
                // The project row, its inputs and the source record are committed together.
                Transazione tx(*conn);
                const int64_t id =
                    inserisci_progetto(*conn, {.nome = nome, .origine = "excel", .file_origine = nome_file,
                                               .importato_il = leggi_ora_utc()});
                salva_input_workbook(*conn, id, esito.dati);
                conn->modifica(
                    "INSERT INTO source_sync (project_id, source_file, file_hash, file_mtime, imported_at, task_count) "
                    "VALUES (?1, ?2, '', NULL, ?3, ?4)",
                    id, nome_file, leggi_ora_utc(), static_cast<int64_t>(esito.dati.attivita.size()));
                tx.conferma();
                // Runs after the commit, outside tx. A failure here still leaves no project at the
                // destination, because publication comes later.
                assicura_sync_secret(*conn);
            } catch (const ErroreComando& e) {
                // Adds the context to command errors raised while writing; those from opening the
                // database are thrown outside this try and keep their own text.
                throw ErroreComando("scrittura del progetto: " + std::string(e.what()));
            }
        }
        nuovo.pubblica_senza_sostituire(destinazione, destinazione);
    }
    esito.progetto = apri_progetto_esistente(destinazione);
    return esito;
}

EsitoImportWorkbook aggiorna_workbook(const std::string& origine, const std::string& progetto) {
    if (!esiste_percorso(progetto)) throw ErroreComando("il progetto " + cita(progetto) + " non esiste");
    EsitoImportWorkbook esito;
    esito.dati = anteprima_workbook(origine);
    // Comes before the database is opened, so an unreadable sheet cannot cost the project its
    // stored rows.
    rifiuta_se_illeggibile(esito.dati, "il progetto non è stato modificato");
    {
        auto conn = apri_database(progetto, Creazione::Vietata);
        // The lowest id stands for the file's project, the same choice the sync settings make.
        const auto id = conn->intero_opz("SELECT id FROM project ORDER BY id LIMIT 1");
        if (!id) throw ErroreComando("il file di progetto non contiene un progetto");
        const auto impronta = conn->testo_opz("SELECT sync_fingerprint FROM project WHERE id = ?1", *id);
        if (di_altro_progetto(esito.dati.meta, *id, impronta))
            throw ErroreComando(
                "il workbook appartiene a un altro progetto (project_id in _meta diverso): crea un nuovo progetto");
        // Immediate mode takes the write lock at the start, so a competing writer is met here and
        // not halfway through the replacement.
        Transazione tx(*conn, Transazione::Modo::Immediata);
        salva_input_workbook(*conn, *id, esito.dati);
        tx.conferma();
    }
    esito.progetto = apri_progetto_esistente(progetto);
    return esito;
}

Json in_json(const std::string& percorso, const EsitoImportWorkbook& esito) {
    return Json{{"progetto", info_progetto(percorso, esito.progetto)}, {"dati", in_json(esito.dati)}};
}

}  // namespace orvanta
