/*
 * Finds, creates, fills and lists the status snapshots of a project. The lookups by date and the
 * list share the sort key from ordine_snapshot, so "latest" means the same in all of them: the
 * first row in descending order. snapshot_del_giorno combines the other functions, reusing a
 * snapshot of the same source and date or creating one filled from the state up to that date.
 */
#include "db/piano/snapshot.hpp"

#include "db/core/numero_colonna.hpp"

namespace orvanta {

// DESC applies only to the term it follows, so the direction is repeated after each of the three
// keys. On one date a feeder snapshot (1) outranks the plan's import (0), and a source not named
// here gets 3 and outranks both. The alias becomes part of the SQL text, so it must be a plain
// identifier.
std::string ordine_snapshot(std::string_view alias, bool dal_piu_recente) {
    const std::string s(alias), verso = dal_piu_recente ? " DESC" : "";
    return s + ".status_date" + verso + ", CASE " + s +
           ".source WHEN 'import_piano' THEN 0 WHEN 'feeder' THEN 1 WHEN 'resync' THEN 2 ELSE 3 END" + verso + ", " +
           s + ".id" + verso;
}

// The status date decides before the id, so a snapshot added later for an earlier date does not
// become the latest.
std::optional<int64_t> trova_ultimo_snapshot(Connessione& conn, int64_t progetto_id) {
    return conn.intero_opz(
        "SELECT s.id FROM status_snapshot s WHERE s.project_id = ?1 ORDER BY " + ordine_snapshot("s", true) +
            " LIMIT 1",
        progetto_id);
}

namespace {

// The latest snapshot whose date stands in `confronto` ("<=" or "<") to `data`.
std::optional<int64_t> ultimo_snapshot_entro(Connessione& conn, int64_t progetto_id, const std::string& data,
                                             const char* confronto) {
    // An operator cannot be a bound parameter, so it is joined into the text while the date is
    // bound. Comparing dates as text works because YYYY-MM-DD sorts in calendar order.
    return conn.intero_opz("SELECT s.id FROM status_snapshot s WHERE s.project_id = ?1 AND s.status_date " +
                               std::string(confronto) + " ?2 ORDER BY " + ordine_snapshot("s", true) + " LIMIT 1",
                           progetto_id, data);
}

}  // namespace

std::optional<int64_t> trova_snapshot_al(Connessione& conn, int64_t progetto_id, const std::string& data) {
    return ultimo_snapshot_entro(conn, progetto_id, data, "<=");
}

std::optional<int64_t> trova_snapshot_prima_del(Connessione& conn, int64_t progetto_id, const std::string& data) {
    return ultimo_snapshot_entro(conn, progetto_id, data, "<");
}

std::unordered_map<int64_t, AvanzamentoCorrente> carica_avanzamento_corrente(Connessione& conn,
                                                                             int64_t progetto_id) {
    std::unordered_map<int64_t, AvanzamentoCorrente> avanzamento;
    const auto ultimo = trova_ultimo_snapshot(conn, progetto_id);
    // A project without snapshots gives an empty map, just as one whose latest snapshot has no
    // rows.
    if (!ultimo) return avanzamento;
    auto st = conn.prepara(
        "SELECT task_id, pct_complete, actual_start, actual_finish, ac_cost "
        "FROM snapshot_task WHERE snapshot_id = ?1");
    st.lega(1, *ultimo);
    while (st.passo()) {
        const int64_t task_id = st.intero(0);
        avanzamento[task_id] = {task_id, leggi_numero_o_zero(st, 1), st.testo_opz(2), st.testo_opz(3),
                                leggi_numero_o_zero(st, 4)};
    }
    return avanzamento;
}

int64_t crea_snapshot(Connessione& conn, int64_t progetto_id, const std::string& data, const std::string& etichetta,
                      const std::string& origine) {
    // The state is not named, so the new row takes the column's default.
    conn.modifica("INSERT INTO status_snapshot (project_id, status_date, label, source) VALUES (?1, ?2, ?3, ?4)",
                  progetto_id, data, etichetta, origine);
    return conn.ultimo_id();
}

int64_t snapshot_del_giorno(Connessione& conn, int64_t progetto_id, const std::string& data,
                            const std::string& etichetta, const std::string& origine) {
    // The source must match as well as the date, so another source's snapshot of that day is not
    // reused. If several match, the highest id wins; the label is not used when one is found.
    if (const auto esistente = conn.intero_opz(
            "SELECT id FROM status_snapshot WHERE project_id = ?1 AND source = ?2 AND status_date = ?3 "
            "ORDER BY id DESC LIMIT 1",
            progetto_id, origine, data))
        return *esistente;
    // Must run before the new snapshot exists, or the search could return that still empty one as
    // its own model. With snapshots on the 1st and the 8th, a new one for the 5th is filled from
    // the 1st.
    const auto precedente = trova_snapshot_al(conn, progetto_id, data);
    const int64_t nuovo = crea_snapshot(conn, progetto_id, data, etichetta, origine);
    if (precedente) copia_righe_snapshot(conn, *precedente, nuovo);
    return nuovo;
}

// The target id is selected as a constant beside each source row. A column added to the copy must
// appear in both lists at the same position.
void copia_righe_snapshot(Connessione& conn, int64_t da, int64_t a) {
    conn.modifica(
        "INSERT INTO snapshot_task (snapshot_id, task_id, actual_start, actual_finish, pct_complete, ac_cost) "
        "SELECT ?2, task_id, actual_start, actual_finish, pct_complete, ac_cost FROM snapshot_task "
        "WHERE snapshot_id = ?1",
        da, a);
}

Json snapshot_elenco(Connessione& conn, int64_t progetto_id) {
    // Uses the same descending order as trova_ultimo_snapshot, so the first entry of the list is
    // the snapshot that current progress is read from.
    auto st = conn.prepara(
        "SELECT s.id, s.status_date, s.label, s.source, s.state, s.final_override_by, s.final_override_reason "
        "FROM status_snapshot s WHERE s.project_id = ?1 ORDER BY " + ordine_snapshot("s", true));
    st.lega(1, progetto_id);
    Json elenco = Json::array();
    while (st.passo()) {
        elenco.push_back(Json{{"id", st.intero(0)},
                              {"statusDate", st.testo(1)},
                              {"label", valore_o_null(st.testo_opz(2))},
                              {"source", st.testo(3)},
                              {"state", st.testo(4)},
                              {"finalOverrideBy", valore_o_null(st.testo_opz(5))},
                              {"finalOverrideReason", valore_o_null(st.testo_opz(6))}});
    }
    return elenco;
}

}  // namespace orvanta
