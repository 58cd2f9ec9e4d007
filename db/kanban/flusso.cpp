/*
 * Lists, creates and deletes the flow periods of a project. Creation trims both dates, turns them
 * into YYYY-MM-DD, then checks their order and the metrics before it writes, so the first failing
 * check decides the message. Every statement is bound to the project.
 */
#include "db/kanban/flusso.hpp"

#include "db/core/date.hpp"
#include "db/core/importo.hpp"
#include "db/core/numero_colonna.hpp"
#include "db/core/testo.hpp"

namespace orvanta {
namespace {

/// The YYYY-MM-DD date of the trimmed text; a refusal quotes the text as sent.
std::string data_del_periodo(const std::string& rifilato, const std::string& inviato) {
    auto data = normalizza_data(rifilato);
    if (!data) throw ErroreComando("data non valida: " + cita(inviato));
    return *data;
}

// An absent metric is left unchecked and stays absent in the stored row.
void controlla_metrica(std::optional<double> valore, std::string_view etichetta) {
    if (valore) controlla_numero_non_negativo(*valore, etichetta);
}

}  // namespace

Json flusso_elenco(Connessione& conn, int64_t progetto_id) {
    // Start dates are stored as YYYY-MM-DD, so sorting them as text is sorting by time; the id
    // orders periods that start on the same day.
    auto st = conn.prepara(
        "SELECT id, period_start, period_end, throughput, cycle_time_days, wip_observed FROM kanban_flow "
        "WHERE project_id = ?1 ORDER BY period_start, id");
    st.lega(1, progetto_id);
    Json elenco = Json::array();
    while (st.passo()) {
        elenco.push_back(Json{{"id", st.intero(0)},
                              {"inizioPeriodo", st.testo(1)},
                              {"finePeriodo", st.testo(2)},
                              {"throughput", valore_o_null(leggi_numero_opz(st, 3))},
                              {"cycleTimeGiorni", valore_o_null(leggi_numero_opz(st, 4))},
                              {"wipOsservato", valore_o_null(leggi_numero_opz(st, 5))}});
    }
    return elenco;
}

int64_t crea_periodo_flusso(Connessione& conn, int64_t progetto_id, const NuovoPeriodoFlusso& p) {
    Transazione tx(conn, Transazione::Modo::Immediata);
    const std::string inizio_rifilato = rifila(p.inizio);
    const std::string fine_rifilata = rifila(p.fine);
    // Tested after trimming, so a date of blanks only is reported as missing and not as invalid.
    if (inizio_rifilato.empty() || fine_rifilata.empty())
        throw ErroreComando("inizio e fine del periodo sono obbligatori");
    // Read as dates, so that the order test and the flow rule see
    // YYYY-MM-DD whatever way the date was typed.
    const std::string inizio = data_del_periodo(inizio_rifilato, p.inizio);
    const std::string fine = data_del_periodo(fine_rifilata, p.fine);
    // Comparing text works because the year comes first and each part has a fixed width:
    // "2025-02-01" is below "2025-10-01". Equal dates pass, as a period of one day.
    if (fine < inizio) throw ErroreComando("la fine del periodo non può precedere l'inizio");
    controlla_metrica(p.throughput, "il throughput");
    controlla_metrica(p.cycle_time_giorni, "il cycle time");
    controlla_metrica(p.wip_osservato, "il WIP osservato");
    conn.modifica(
        "INSERT INTO kanban_flow (project_id, period_start, period_end, throughput, cycle_time_days, wip_observed) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
        progetto_id, inizio, fine, p.throughput, p.cycle_time_giorni, p.wip_osservato);
    const int64_t id = conn.ultimo_id();
    tx.conferma();
    return id;
}

// A single statement, so it opens no transaction of its own. A period of another project matches
// no row and is reported as not found.
void elimina_periodo_flusso(Connessione& conn, int64_t progetto_id, int64_t id) {
    if (conn.modifica("DELETE FROM kanban_flow WHERE id = ?1 AND project_id = ?2", id, progetto_id) == 0)
        throw ErroreComando("periodo di flusso non trovato");
}

}  // namespace orvanta
