/*
 * Reads, locks and archives rows of the baseline table, whose BAC columns freeze a project's
 * budget at the moment of locking. Both writing functions first ask richiedi_coordinatore_piano
 * for the actor's role, then open an immediate transaction, change the row, note it with
 * segna_modifica and confirm last, so a throw on the way leaves the transaction unconfirmed. The
 * remaining functions only read, and other code uses them to check an id, total the WBS budgets or
 * find the newest locked row.
 */
#include "db/governance/baseline.hpp"

#include "db/core/date.hpp"
#include "db/core/giornale.hpp"
#include "db/core/identita.hpp"
#include "db/core/importo.hpp"
#include "db/core/numero_colonna.hpp"
#include "db/core/ruoli.hpp"
#include "db/core/testo.hpp"
#include "db/piano/baseline_recenti.hpp"

namespace orvanta {
namespace {

// The match is exact, so "Startup" or an empty text is refused. The word "startup" also matters
// after this check, because date_baseline_avvio selects baselines by it.
bool tipo_valido(const std::string& tipo) { return tipo == "startup" || tipo == "stima" || tipo == "altra"; }

}  // namespace

Json baseline_elenco(Connessione& conn, int64_t progetto_id) {
    auto st = conn.prepara(
        "SELECT id, name, kind, created_at, created_by, locked, archiviata,\n"
        "       bac_direct, bac_indirect, bac_contingency, bac_total\n"
        "  FROM baseline WHERE project_id = ?1 ORDER BY id");
    st.lega(1, progetto_id);
    Json elenco = Json::array();
    while (st.passo()) {
        // The author and the four BAC amounts stay null when the column is NULL, which keeps an
        // unrecorded amount distinct from a recorded zero.
        elenco.push_back(Json{{"id", st.intero(0)},
                              {"nome", st.testo(1)},
                              {"tipo", st.testo(2)},
                              {"creataIl", st.testo(3)},
                              {"creataDa", valore_o_null(st.testo_opz(4))},
                              {"bloccata", st.intero(5) != 0},
                              {"archiviata", st.intero(6) != 0},
                              {"bacDiretto", valore_o_null(leggi_numero_opz(st, 7))},
                              {"bacIndiretto", valore_o_null(leggi_numero_opz(st, 8))},
                              {"bacContingency", valore_o_null(leggi_numero_opz(st, 9))},
                              {"bacTotale", valore_o_null(leggi_numero_opz(st, 10))}});
    }
    return elenco;
}

void richiedi_baseline_del_progetto(Connessione& conn, int64_t progetto_id, int64_t id) {
    // Id and project are matched together, so a baseline of another project gets the same error as
    // an id that exists nowhere.
    if (!conn.intero_opz("SELECT id FROM baseline WHERE id = ?1 AND project_id = ?2", id, progetto_id))
        throw ErroreComando("baseline non trovata nel progetto");
}

double totale_budget_wbs(Connessione& conn, int64_t progetto_id) {
    return somma_colonna(conn, "SELECT bac FROM wbs WHERE project_id = ?1", progetto_id);
}

int64_t blocca_baseline_budget(Connessione& conn, int64_t progetto_id, std::optional<int64_t> attore_id,
                               const std::string& nome, const std::string& tipo, double bac_indiretto,
                               double bac_contingency) {
    // The text this check returns is what created_by stores.
    const std::string autore = richiedi_coordinatore_piano(conn, attore_id);
    const std::string nome_pulito = nome_o_codice(nome, "il nome della baseline");
    if (nome_pulito.empty()) throw ErroreComando("il nome della baseline è obbligatorio");
    if (!tipo_valido(tipo)) throw ErroreComando("tipo di baseline non valido: " + cita(tipo));
    controlla_importo_non_negativo(bac_indiretto, "il BAC indiretto");
    controlla_importo_non_negativo(bac_contingency, "la contingency");

    // The sum and the row it becomes are read and written in one go.
    Transazione tx(conn, Transazione::Modo::Immediata);
    // Budgets are per node and independent, so summaries and leaves all count.
    const double bac_diretto = totale_budget_wbs(conn, progetto_id);
    // The negated comparison also refuses a NaN sum, which `bac_diretto <= 0` would let through.
    if (!(bac_diretto > 0)) throw ErroreComando("assegna prima un budget ai nodi WBS");
    // Nodes of 1000 and 500 with 200 indirect and 100 contingency give 1500 direct and 1800 in
    // total. The sum is checked as well as its parts, because finite amounts can still add up to
    // infinity.
    const double totale = (bac_indiretto + bac_diretto) + bac_contingency;
    controlla_totale_finito(totale, "il BAC totale della baseline");
    conn.modifica(
        "INSERT INTO baseline (project_id, name, kind, created_at, locked, bac_direct, bac_indirect,\n"
        "                      bac_contingency, bac_total, created_by, global_uid)\n"
        "     VALUES (?1, ?2, ?3, ?4, 1, ?5, ?6, ?7, ?8, ?9, ?10)",
        progetto_id, nome_pulito, tipo, leggi_ora_utc(), bac_diretto, bac_indiretto, bac_contingency, totale, autore,
        nuovo_global_uid());
    // The id is taken right after the insert, since a further insert on this connection would
    // replace it.
    const int64_t id = conn.ultimo_id();
    segna_modifica(conn, "baseline", id);
    tx.conferma();
    return id;
}

void archivia_baseline(Connessione& conn, int64_t progetto_id, std::optional<int64_t> attore_id, int64_t id) {
    richiedi_coordinatore_piano(conn, attore_id);
    // The update also requires archiviata = 0, so archiving happens once: a second call changes no
    // row and throws before anything is noted.
    Transazione tx(conn, Transazione::Modo::Immediata);
    // Nothing but the flag changes, which is what the lock trigger lets through.
    if (conn.modifica("UPDATE baseline SET archiviata = 1 WHERE id = ?1 AND project_id = ?2 AND archiviata = 0", id,
                      progetto_id) == 0)
        throw ErroreComando("baseline non trovata o già archiviata");
    segna_modifica(conn, "baseline", id);
    tx.conferma();
}

std::optional<int64_t> ultima_baseline_bloccata(Connessione& conn, int64_t progetto_id) {
    // Archived rows count here, unlike in crea_change_request: with 5 archived and 3 still in use,
    // both locked, this answers 5 while a new request starts from 3.
    return conn.intero_opz(
        "SELECT id FROM baseline WHERE project_id = ?1 AND locked = 1 ORDER BY " + ordine_baseline_recenti() + " LIMIT 1",
        progetto_id);
}

}  // namespace orvanta
