#include "db/avanzamento/voce_da_file.hpp"

#include "db/core/avanzamento_da_file.hpp"
#include "db/core/giornale.hpp"
#include "db/core/identita.hpp"
#include "db/piano/snapshot.hpp"

namespace orvanta {

std::unordered_map<int64_t, CampiApprovati> campi_approvati(Connessione& conn, int64_t progetto_id,
                                                            const std::string& fino_al) {
    auto st = conn.prepara(std::string(
        "SELECT pe.task_id, max(pe.actual_start IS NOT NULL), max(pe.actual_finish IS NOT NULL) "
        "FROM progress_entry pe JOIN status_snapshot s ON s.id = pe.snapshot_id "
        "WHERE s.project_id = ?1 AND s.status_date <= ?2 AND pe.state = 'applicato' AND ") +
        kVoceDiPersona + " GROUP BY pe.task_id");
    st.lega(1, progetto_id);
    st.lega(2, fino_al);
    std::unordered_map<int64_t, CampiApprovati> campi;
    while (st.passo()) campi.emplace(st.intero(0), CampiApprovati{true, st.intero(1) != 0, st.intero(2) != 0});
    return campi;
}

ValoriDaFile senza_campi_approvati(ValoriDaFile valori, const CampiApprovati& approvati) {
    if (approvati.pct) valori.pct.reset();
    if (approvati.inizio) valori.inizio.reset();
    if (approvati.fine) valori.fine.reset();
    return valori;
}

int64_t snapshot_risincronizzazione(Connessione& conn, int64_t progetto_id, const std::string& data) {
    return snapshot_del_giorno(conn, progetto_id, data, "Ri-sincronizzazione", "resync");
}

int64_t registra_voce_da_file(Connessione& conn, int64_t snapshot_id, int64_t task_id,
                              const std::string& registrata_il, const ValoriDaFile& valori) {
    conn.modifica(
        "INSERT INTO progress_entry (snapshot_id, task_id, entered_at, measure_method, pct_complete, actual_start, "
        "  actual_finish, state, global_uid) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 'applicato', ?8)",
        snapshot_id, task_id, registrata_il, kMisuraRisincronizzazione, valori.pct, valori.inizio, valori.fine,
        nuovo_global_uid());
    const int64_t id = conn.ultimo_id();
    segna_modifica(conn, "progress_entry", id);
    scrivi_voce_da_file(conn, id);
    return id;
}

void scrivi_voce_da_file(Connessione& conn, int64_t voce_id) {
    // By status date only: the snapshots of one date hold the same rows,
    // however this copy came to make them. Re-syncs made on different
    // copies land here in whatever order their packages come: of two that
    // give a value, the one made later (its recording time, then its
    // identity) wins in every snapshot dated after both, whichever was
    // written first. Value by value, so that one the later file left out
    // does not depend on the order either. An approval stands over the file
    // from the day its proposal was recorded on: the percent, and each date
    // it gave.
    struct Campo {
        const char* colonna;
        const char* approvato;  // an approved entry holds it
    };
    for (const Campo& c : {Campo{"pct_complete", ""}, Campo{"actual_start", " AND pe.actual_start IS NOT NULL"},
                           Campo{"actual_finish", " AND pe.actual_finish IS NOT NULL"}}) {
        const std::string colonna = c.colonna;
        conn.modifica(
            "WITH voce AS ("
            "  SELECT r.task_id, r.entered_at, r.global_uid, r." + colonna + " AS valore, s.project_id, "
            "    s.status_date "
            "  FROM progress_entry r JOIN status_snapshot s ON s.id = r.snapshot_id WHERE r.id = ?1) "
            "INSERT INTO snapshot_task (snapshot_id, task_id, " + colonna + ") "
            "SELECT s.id, v.task_id, v.valore FROM voce v JOIN status_snapshot s ON s.project_id = v.project_id "
            "  AND s.status_date >= v.status_date "
            "WHERE v.valore IS NOT NULL "
            "  AND NOT EXISTS (SELECT 1 FROM progress_entry pe JOIN status_snapshot sp ON sp.id = pe.snapshot_id "
            "    WHERE pe.task_id = v.task_id AND sp.status_date <= s.status_date AND pe.state = 'applicato' AND " +
            std::string(kVoceDiPersona) + c.approvato + ") "
            "  AND NOT EXISTS (SELECT 1 FROM progress_entry pe JOIN status_snapshot sp ON sp.id = pe.snapshot_id "
            "    WHERE pe.task_id = v.task_id AND pe.id <> ?1 AND NOT " + kVoceDiPersona +
            "      AND pe." + colonna + " IS NOT NULL AND sp.status_date <= s.status_date "
            "      AND (pe.entered_at, pe.global_uid) > (v.entered_at, v.global_uid)) "
            "ON CONFLICT (snapshot_id, task_id) DO UPDATE SET " + colonna + " = excluded." + colonna,
            voce_id);
    }
}

}  // namespace orvanta
