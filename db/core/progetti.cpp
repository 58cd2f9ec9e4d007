/*
 * Creates, opens and describes project files. Opening goes through apri_database and then
 * carica_testata_progetto, so a database without a project row is refused with an exception.
 * Creation fills a temporary file through inserisci_progetto and assicura_sync_secret, closes it,
 * publishes it under the final name and reads it back by the normal opening path.
 * apri_connessione_progetto hands its connection to the caller, while apri_progetto_esistente
 * keeps none.
 */
#include "db/core/progetti.hpp"

#include "db/core/apertura.hpp"
#include "db/core/date.hpp"
#include "db/core/file_sistema.hpp"
#include "db/core/migrations/migrazioni.hpp"
#include "db/core/progetto.hpp"

namespace orvanta {

TestataProgetto carica_testata_progetto(Connessione& conn) {
    TestataProgetto t;
    {
        // The LEFT JOIN keeps a project that has no project_params row; its two dates then come
        // back NULL.
        auto st = conn.prepara(
            "SELECT p.id, p.name, p.source_type, pp.start_date, pp.planned_end_date "
            "FROM project p LEFT JOIN project_params pp ON pp.project_id = p.id "
            "ORDER BY p.id LIMIT 1");
        if (!st.passo()) throw ErroreComando("il file non contiene un progetto");
        t.id = st.intero(0);
        t.nome = st.testo(1);
        t.origine = st.testo(2);
        t.data_inizio = st.testo_opz(3);
        t.data_fine_prevista = st.testo_opz(4);
    }
    // MAX over no rows yields NULL, so a project without snapshots has no status date.
    t.data_di_stato = conn.testo_opz("SELECT MAX(status_date) FROM status_snapshot WHERE project_id = ?1", t.id);
    return t;
}

ProgettoAperto apri_connessione_progetto(const std::string& percorso, Creazione creazione) {
    ProgettoAperto aperto;
    // If reading the header throws, `aperto` is destroyed and the connection goes with it.
    aperto.conn = apri_database(percorso, creazione);
    aperto.progetto_id = carica_testata_progetto(*aperto.conn).id;
    return aperto;
}

TestataProgetto apri_progetto_esistente(const std::string& percorso) {
    auto conn = apri_database(percorso, Creazione::Vietata);
    return carica_testata_progetto(*conn);
}

int64_t inserisci_progetto(Connessione& conn, const NuovoProgetto& p) {
    conn.modifica(
        "INSERT INTO project (name, source_type, source_file, imported_at, schema_version) VALUES (?1, ?2, ?3, ?4, ?5)",
        p.nome, p.origine, p.file_origine, p.importato_il, static_cast<int64_t>(kVersioneSchema));
    // Read before the next INSERT, which can change the last row id; both rows below refer to this
    // one.
    const int64_t id = conn.ultimo_id();
    conn.modifica(
        "INSERT INTO project_params (project_id, start_date, planned_end_date, green_threshold, yellow_threshold) "
        "VALUES (?1, ?2, ?3, 95, 85)",
        id, p.data_inizio, p.data_fine_prevista);
    conn.modifica("INSERT INTO calendar (project_id, name, is_default) VALUES (?1, 'Standard', 1)", id);
    return id;
}

TestataProgetto crea_progetto_nuovo(const std::string& percorso, const std::string& nome) {
    // An early refusal, before any work; a file that appears later is caught when publishing.
    if (esiste_percorso(percorso)) throw ErroreComando(file_esiste_gia(percorso));
    // A killed or failed creation leaves nothing at `percorso`: the file is
    // whole, with its project row and synchronisation secret, before it is
    // published under its name.
    FileTemporaneo nuovo(percorso);
    {
        // The inner block ends the connection before the file is published.
        auto conn = apri_database(nuovo.percorso(), Creazione::Consentita);
        try {
            Transazione tx(*conn);
            inserisci_progetto(*conn, {.nome = nome, .importato_il = leggi_ora_utc()});
            tx.conferma();
            assicura_sync_secret(*conn);
        } catch (const ErroreComando& e) {
            throw ErroreComando("creazione del progetto: " + std::string(e.what()));
        }
    }
    nuovo.pubblica_senza_sostituire(percorso, percorso);
    return apri_progetto_esistente(percorso);
}

Json info_progetto(const std::string& percorso, const TestataProgetto& t) {
    return Json{{"percorso", percorso},          {"nome", t.nome},
                {"origine", t.origine},          {"dataInizio", valore_o_null(t.data_inizio)},
                {"dataFinePrevista", valore_o_null(t.data_fine_prevista)}, {"dataDiStato", valore_o_null(t.data_di_stato)}};
}

}  // namespace orvanta
