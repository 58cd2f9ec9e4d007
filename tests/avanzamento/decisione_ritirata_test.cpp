// An approval that gives way to another copy's decision leaves the status
// snapshots as if it had never been made, whatever was recorded, approved
// and re-synchronised around it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "db/avanzamento/voce_approvata.hpp"
#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/piano_file_prova.hpp"
#include "tests/supporto/storia_avanzamento.hpp"

namespace orvanta::test {
namespace {

TEST(DecisioneRitirata, GliSnapshotComeSeLApprovazioneNonCiFosseStata) {
    const struct {
        const char* caso;
        std::vector<MossaAvanzamento> mosse;
        int ritirata;  // the proposal whose approval gives way
    } casi[] = {
        {"la sola approvazione", {{4, 'R', 0}, {4, 'A', 0}}, 0},
        {"il file che l'approvazione copriva", {{4, 'R', 0}, {4, 'S'}, {4, 'A', 0}}, 0},
        {"il file che l'approvazione copriva, di un giorno prima", {{4, 'S'}, {5, 'R', 0}, {5, 'A', 0}}, 0},
        {"un'approvazione di un giorno dopo resta con il suo AC", {{4, 'R', 0}, {4, 'A', 0}, {5, 'R', 1}, {5, 'A', 1}}, 0},
        {"torna quella del giorno prima", {{4, 'R', 0}, {4, 'A', 0}, {5, 'R', 1}, {5, 'A', 1}}, 1},
        {"nello stesso snapshot resta l'altra", {{4, 'R', 0}, {4, 'R', 1}, {4, 'A', 1}, {4, 'A', 0}}, 0},
    };
    CartellaTemporanea dir;
    StoriaAvanzamento storia(dir, {"0", "20"}, {"30", "40"});
    // The moves on a copy of the import, with or without approving the
    // proposal that gives way, which ends rejected.
    const auto gioca = [&](const auto& c, const std::string& percorso, bool approvata) {
        const std::vector<int64_t> voci =
            storia.gioca(percorso, c.mosse, approvata ? std::nullopt : std::optional<int>(c.ritirata));
        Connessione conn(percorso, Creazione::Vietata);
        conn.modifica("UPDATE progress_entry SET state = 'respinto' WHERE id = ?1", voci[c.ritirata]);
        if (approvata) segui_decisione(conn, voci[c.ritirata], "applicato");
    };
    const auto snapshot = [](const std::string& percorso) {
        return righe(percorso, "SELECT s.status_date, s.label, t.uid_source, st.pct_complete, st.actual_start, "
                               "st.actual_finish, st.ac_cost FROM snapshot_task st "
                               "JOIN status_snapshot s ON s.id = st.snapshot_id JOIN task t ON t.id = st.task_id "
                               "ORDER BY s.status_date, s.id, t.uid_source");
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        const std::string mai = dir.percorso(std::string(c.caso) + " mai.orvanta");
        gioca(c, mai, false);
        const std::string ritirata = dir.percorso(std::string(c.caso) + ".orvanta");
        gioca(c, ritirata, true);
        EXPECT_EQ(snapshot(ritirata), snapshot(mai));
        EXPECT_EQ(esito_ok("avanzamento_elenco", {{"percorso", ritirata}}),
                  esito_ok("avanzamento_elenco", {{"percorso", mai}}));
    }
}

}  // namespace
}  // namespace orvanta::test
