/*
 * Turns what a person typed for one task into a stored proposal. The values are checked first, so
 * bad input fails before the write lock is taken; the task, the day's snapshot and the new row
 * then follow in one transaction. The snapshot may be created on the way, and it is committed
 * together with the proposal that needed it.
 */
#include "db/avanzamento/registrazione.hpp"

#include <cmath>

#include "db/core/date.hpp"
#include "db/core/giornale.hpp"
#include "db/core/identita.hpp"
#include "db/core/importo.hpp"
#include "db/core/testo.hpp"
#include "db/piano/snapshot.hpp"
#include "db/piano/task/riga_task.hpp"
#include "db/rapporti/daily_report.hpp"

namespace orvanta {
namespace {

constexpr const char* kEtichettaManuale = "Avanzamento manuale";

// The empty text means no date, as an absent one does; blanks are no date
// and are refused.
std::optional<std::string> data_facoltativa(const std::optional<std::string>& testo) {
    if (!testo || testo->empty()) return std::nullopt;
    return richiedi_data(*testo);
}

}  // namespace

int64_t snapshot_manuale(Connessione& conn, int64_t progetto_id, const std::string& oggi) {
    return snapshot_del_giorno(conn, progetto_id, oggi, kEtichettaManuale, "manuale");
}

int64_t registra_avanzamento(Connessione& conn, int64_t progetto_id, const NuovaVoceAvanzamento& voce) {
    // An infinite value would pass the >= 0 test alone, so finiteness is asked for as well; absent
    // hours are accepted.
    if (voce.ore && !(std::isfinite(*voce.ore) && *voce.ore >= 0))
        throw ErroreComando("le ore consuntive devono essere un numero positivo o zero");
    // Written so that a value that is no number fails too.
    if (!(voce.pct >= 0 && voce.pct <= 100)) throw ErroreComando("l'avanzamento deve essere tra 0 e 100");
    if (voce.ac) controlla_importo_non_negativo(*voce.ac, "il costo consuntivo (AC)");
    const auto inizio = data_facoltativa(voce.inizio);
    const auto fine = data_facoltativa(voce.fine);

    // Finding or creating the day's snapshot is a read followed by a write; holding the write lock
    // from the start keeps two connections from both finding none.
    Transazione tx(conn, Transazione::Modo::Immediata);
    const int64_t task_id = trova_task_per_uid(conn, progetto_id, voce.uid);
    // One reading of the clock: the snapshot's day is the day of the timestamp.
    const std::string ora = leggi_ora_utc();
    const std::string oggi = ora.substr(0, 10);
    const int64_t snapshot_id = snapshot_manuale(conn, progetto_id, oggi);
    std::optional<std::string> nota_autore;
    // Trimming only decides whether there is a note: blanks alone are stored as NULL, any other
    // note keeps its spaces as typed.
    if (voce.nota && !rifila(*voce.nota).empty()) nota_autore = voce.nota;
    // The percent is stored as a fraction, 45 typed becoming 0.45, and the readers multiply it
    // back.
    conn.modifica(
        "INSERT INTO progress_entry (snapshot_id, task_id, entered_at, pct_complete, actual_start, actual_finish, "
        "  actual_cost, actual_work_h, author_note, state, global_uid, daily_report_id) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, 'inviato', ?10, ?11)",
        snapshot_id, task_id, ora, voce.pct / 100, inizio, fine, voce.ac, voce.ore, nota_autore, nuovo_global_uid(),
        trova_daily_report(conn, progetto_id, oggi));
    // Read straight after the insert, since any further insert on this connection would change it.
    const int64_t id = conn.ultimo_id();
    segna_modifica(conn, "progress_entry", id);
    tx.conferma();
    return id;
}

}  // namespace orvanta
