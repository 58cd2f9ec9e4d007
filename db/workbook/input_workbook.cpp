/*
 * Loads the stored inputs of an analysis workbook into one dataset. carica_input_workbook reads
 * the parameters row, then calls righe for activities, checkpoints and risks, each time with a
 * query and the mapper for its rows. Query and mapper are tied by position alone: the nth selected
 * column fills the nth field of the struct, so the SELECT list, the mapper and the struct must
 * change together.
 */
#include "db/workbook/input_workbook.hpp"

#include "db/core/numero_colonna.hpp"
#include "db/core/testo_colonna.hpp"

namespace orvanta {
namespace {

// Riga cannot be deduced and must be named by the caller. The SQL takes the project id as ?1, and
// mappa is called while the statement stands on the row. No rows give an empty vector.
template <typename Riga, typename Mappa>
std::vector<Riga> righe(Connessione& conn, const char* sql, int64_t progetto_id, Mappa mappa) {
    auto st = conn.prepara(sql);
    st.lega(1, progetto_id);
    std::vector<Riga> esito;
    while (st.passo()) esito.push_back(mappa(st));
    return esito;
}

ParametriWorkbook leggi_parametri(Connessione& conn, int64_t progetto_id) {
    auto st = conn.prepara(
        "SELECT overhead_pct, contingency_pct, mgmt_reserve_pct, green_threshold, yellow_threshold, start_date, "
        "planned_end_date, time_buffer_days, ev_base_mode FROM project_params WHERE project_id = ?1");
    st.lega(1, progetto_id);
    // Unlike the lists, where no rows is a valid result, the parameters must exist.
    if (!st.passo()) throw ErroreComando("Query returned no rows");
    return {leggi_numero_opz(st, 0), leggi_numero_opz(st, 1), leggi_numero_opz(st, 2),
            leggi_numero_opz(st, 3), leggi_numero_opz(st, 4), leggi_testo_opz(st, 5),
            leggi_testo_opz(st, 6),  leggi_numero_opz(st, 7), leggi_testo_opz(st, 8)};
}

}  // namespace

AttivitaWorkbook mappa_riga_wbs_attivita(const Istruzione& st) {
    // Only id_attivita is read as required; a NULL in the other columns stays an empty optional.
    return {leggi_testo(st, 0),      leggi_testo_opz(st, 1),  leggi_testo_opz(st, 2),  leggi_testo_opz(st, 3),
            leggi_numero_opz(st, 4), leggi_numero_opz(st, 5), leggi_numero_opz(st, 6), leggi_numero_opz(st, 7),
            leggi_numero_opz(st, 8), leggi_numero_opz(st, 9), leggi_numero_opz(st, 10), leggi_testo_opz(st, 11),
            leggi_testo_opz(st, 12)};
}

CheckpointWorkbook mappa_riga_checkpoint(const Istruzione& st) {
    return {leggi_testo(st, 0), leggi_testo_opz(st, 1), leggi_numero_opz(st, 2), leggi_numero_opz(st, 3),
            leggi_numero_opz(st, 4)};
}

RischioWorkbook mappa_riga_rischio_workbook(const Istruzione& st) {
    return {leggi_testo(st, 0),      leggi_numero_opz(st, 1), leggi_numero_opz(st, 2),
            leggi_numero_opz(st, 3), leggi_testo_opz(st, 4),  leggi_numero_opz(st, 5)};
}

DatiWorkbook carica_input_workbook(Connessione& conn, int64_t progetto_id) {
    DatiWorkbook dati;
    dati.parametri = leggi_parametri(conn, progetto_id);
    // salva_input_workbook numbers ordine from 0 in dataset order, so that order comes back here.
    dati.attivita = righe<AttivitaWorkbook>(
        conn,
        "SELECT id_attivita, attivita, fase, risorsa, costo_orario, o, m, p, ore_giorno, materiali, "
        "servizi_esterni, data_inizio, filone FROM wbs_attivita WHERE project_id = ?1 ORDER BY ordine",
        progetto_id, mappa_riga_wbs_attivita);
    dati.checkpoint = righe<CheckpointWorkbook>(
        conn,
        "SELECT date, note, pct_planned, pct_actual, ac FROM project_checkpoint WHERE project_id = ?1 "
        "ORDER BY ordine",
        progetto_id, mappa_riga_checkpoint);
    dati.rischi = righe<RischioWorkbook>(
        conn,
        "SELECT description, probability_pct, impact_estimated, contingency_allocated, usage_date, usage_amount "
        "FROM risk WHERE project_id = ?1 ORDER BY id",
        progetto_id, mappa_riga_rischio_workbook);
    return dati;
}

}  // namespace orvanta
