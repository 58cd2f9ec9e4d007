// An approval that gives way to another copy's decision leaves the status
// snapshots as if it had never been made, whatever was recorded, approved
// and re-synchronised around it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "db/avanzamento/voce_approvata.hpp"
#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/orologio_fisso.hpp"
#include "tests/supporto/piano_file_prova.hpp"

namespace orvanta::test {
namespace {

// Two proposals for task 1: the second one gives no actual start.
const Json kVoci[] = {
    {{"uid", "1"}, {"pct", 50}, {"inizio", "2025-03-03"}, {"ac", 3900}},
    {{"uid", "1"}, {"pct", 80}, {"ac", 6000}},
};

struct Mossa {
    int giorno;  // day of March 2025
    char cosa;   // 'R' records proposal n, 'A' approves it, 'S' re-synchronises
    int n = 0;
};

TEST(DecisioneRitirata, GliSnapshotComeSeLApprovazioneNonCiFosseStata) {
    const struct {
        const char* caso;
        std::vector<Mossa> mosse;
        int ritirata;  // the proposal whose approval gives way
    } casi[] = {
        {"la sola approvazione", {{4, 'R', 0}, {4, 'A', 0}}, 0},
        {"il file che l'approvazione copriva", {{4, 'R', 0}, {4, 'S'}, {4, 'A', 0}}, 0},
        {"il file che l'approvazione copriva, di un giorno prima", {{4, 'S'}, {5, 'R', 0}, {5, 'A', 0}}, 0},
        {"un'approvazione di un giorno dopo resta con il suo AC", {{4, 'R', 0}, {4, 'A', 0}, {5, 'R', 1}, {5, 'A', 1}}, 0},
        {"torna quella del giorno prima", {{4, 'R', 0}, {4, 'A', 0}, {5, 'R', 1}, {5, 'A', 1}}, 1},
        {"nello stesso snapshot resta l'altra", {{4, 'R', 0}, {4, 'R', 1}, {4, 'A', 1}, {4, 'A', 0}}, 0},
    };
    OrologioFisso orologio("2025-03-03T09:00:00Z");
    CartellaTemporanea dir;
    const auto piano = [](const char* pct1, const char* pct2) {
        return piano_xml({task_xml("1", std::string("<PercentComplete>") + pct1 + "</PercentComplete>"),
                          task_xml("2", std::string("<PercentComplete>") + pct2 + "</PercentComplete>")});
    };
    const std::string importato = dir.percorso("importato.orvanta");
    esito_ok("commit_plan_import", {{"origine", scrivi_piano(dir, "iniziale.xml", piano("0", "20"))},
                                    {"destinazione", importato},
                                    {"nome", "P"},
                                    {"opzioni", {{"statusDate", "2025-03-03"}}}});
    const std::string aggiornato = scrivi_piano(dir, "aggiornato.xml", piano("30", "40"));
    // The moves on a copy of the import, with or without approving the
    // proposal that gives way, which ends rejected; its id.
    const auto gioca = [&](const auto& c, const std::string& percorso, bool approvata) {
        std::filesystem::copy_file(importato, percorso);
        std::vector<int64_t> voci(2);
        for (const Mossa& m : c.mosse) {
            const std::string giorno = "2025-03-0" + std::to_string(m.giorno);
            orologio.imposta(giorno + "T10:00:00Z");
            Json argomenti = {{"percorso", percorso}};
            if (m.cosa == 'R') {
                argomenti.update(kVoci[m.n]);
                voci[m.n] = esito_ok("registra_avanzamento", argomenti).get<int64_t>();
            } else if (m.cosa == 'A') {
                if (m.n == c.ritirata && !approvata) continue;
                argomenti["voceId"] = voci[m.n];
                esito_ok("approva_voce", argomenti);
            } else {
                argomenti.update({{"origine", aggiornato}, {"dataDiStato", giorno}});
                esito_ok("resync_plan", argomenti);
            }
        }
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
