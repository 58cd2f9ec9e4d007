// Random scheduling edits on generated plans of every shape: each edit,
// repeated, changes nothing; a refused one writes nothing; after all of
// them every summary spans its children and every link holds.
#include <gtest/gtest.h>

#include <random>

#include "app/comandi/dispatcher.hpp"
#include "bench/generatore/generatore_piano.hpp"
#include "db/core/date.hpp"
#include "db/piano/task/programmazione.hpp"
#include "tests/supporto/cartella_temporanea.hpp"

namespace orvanta::test {
namespace {

using bench::FormaRete;

// Writes the plan as text that two moments can be compared by. The inner ORDER BY keeps the order
// stable, and ifnull is needed because joining a NULL gives NULL, which group_concat skips: a task
// without dates would vanish from the text. Dependency row ids are left out, so the same links
// rewritten as new rows still compare equal.
std::string piano(Connessione& conn) {
    return conn.testo_opz(
                   "SELECT group_concat(id || ':' || ifnull(start_planned, '-') || ':' || ifnull(finish_planned, '-') "
                   "|| ':' || ifnull(duration_planned_days, '-') || ':' || is_summary || ':' || "
                   "ifnull(parent_task_id, '-'), ' ') FROM (SELECT * FROM task ORDER BY id)")
               .value_or("") +
           " | " +
           conn.testo_opz("SELECT group_concat(pred_id || type || lag_minutes || '>' || succ_id, ' ') "
                          "FROM (SELECT * FROM dependency ORDER BY succ_id, pred_id)")
               .value_or("");
}

// With the commit log and the change journal, which a refused edit leaves as they were.
std::string piano_e_registri(Connessione& conn) {
    // Used around refused edits only. A successful repeat is compared with piano alone, so rows it
    // adds to the two logs do not count as a change.
    return piano(conn) + " | " + std::to_string(conn.intero("SELECT count(*) FROM audit_log")) + " | " +
           std::to_string(conn.intero("SELECT count(*) FROM dirty_entity"));
}

// Summaries whose stored dates are not the earliest start and latest finish of their children.
int64_t riepiloghi_sbagliati(Connessione& conn) {
    // IS NOT treats two NULLs as equal, so a summary whose children have no dates passes if it has
    // none either; with <> a NULL on one side would hide a real mismatch. A task that has children
    // but is not marked as a summary counts as wrong too.
    return conn.intero(
        "SELECT count(*) FROM task s JOIN (SELECT parent_task_id AS id, min(start_planned) AS i, "
        "max(finish_planned) AS f FROM task WHERE parent_task_id IS NOT NULL GROUP BY parent_task_id) c "
        "ON c.id = s.id WHERE s.is_summary = 0 OR s.start_planned IS NOT c.i OR s.finish_planned IS NOT c.f");
}

class AssestamentoCasuale : public ::testing::TestWithParam<FormaRete> {};

TEST_P(AssestamentoCasuale, RipetereUnaModificaNonCambiaNulla) {
    CartellaTemporanea cartella;
    const std::string percorso = cartella.percorso("piano.orvanta");
    const auto generato = bench::genera_piano(percorso, {300, GetParam(), 7});
    Connessione conn(percorso, Creazione::Vietata);
    std::vector<int64_t> riepiloghi;
    {
        auto st = conn.prepara("SELECT id FROM task WHERE is_summary = 1 ORDER BY id");
        while (st.passo()) riepiloghi.push_back(st.intero(0));
    }
    // The seed depends only on the shape, so the same build repeats the same sequence of edits and
    // a failure can be reproduced.
    std::mt19937_64 caso(static_cast<uint64_t>(GetParam()) + 11);
    // The list must not be empty, since the remainder by a size of zero is undefined.
    auto uno_di = [&](const std::vector<int64_t>& v) { return v[caso() % v.size()]; };
    auto uid = [&](int64_t id) { return *conn.testo_opz("SELECT uid_source FROM task WHERE id = ?1", id); };
    const char* tipi[] = {"FS", "SS", "FF", "SF"};
    const char* ritardi[] = {"", "+1", "-1", "+2g", "+4h"};

    int riuscite = 0;
    for (int passo = 0; passo < 40; ++passo) {
        const int64_t foglia = uno_di(generato.foglie);
        std::string comando;
        Json argomenti{{"percorso", percorso}, {"id", foglia}};
        // Values 3 and 4 both fall to the default branch, so about two edits in five deal with
        // dates.
        switch (caso() % 5) {
            case 0:
                comando = "task_imposta_durata";
                argomenti["durata"] = std::vector<double>{0, 1, 2.5, 4, 9}[caso() % 5];
                break;
            case 1: {
                comando = "task_imposta_predecessori";
                std::string testo;
                // Builds none, one or two predecessors, in a form such as "12FS+2g, 30SS". The
                // pick may hit the task itself or close a loop; an edit refused for such a reason
                // is handled below like any other refusal.
                for (std::size_t k = caso() % 3; k > 0; --k) {
                    const int64_t pred = caso() % 4 == 0 ? uno_di(riepiloghi) : uno_di(generato.foglie);
                    testo += (testo.empty() ? "" : ", ") + uid(pred) + tipi[caso() % 4] + ritardi[caso() % 5];
                }
                argomenti["predecessori"] = testo;
                break;
            }
            case 2:
                comando = "task_imposta_padre";
                argomenti["padreUid"] = caso() % 5 == 0 ? "" : uid(uno_di(riepiloghi));
                break;
            default:
                // Dates typed against the links would stay until something before them moved; a
                // task without predecessors keeps them within the rules.
                if (conn.intero_opz("SELECT 1 FROM dependency WHERE succ_id = ?1", foglia)) {
                    comando = "task_imposta_predecessori";
                    argomenti["predecessori"] = "";
                } else {
                    comando = "task_imposta_pianificazione";
                    // The start falls 0 to 89 days after 2024-01-08 and the finish 0 to 11 days
                    // after the start, so the finish never comes first. With 0 and 11 the task
                    // runs from 2024-01-08 to 2024-01-19.
                    const auto giorno = converti_data_in_giorno("2024-01-08").value() + caso() % 90;
                    argomenti["inizio"] = converti_giorno_in_data(giorno);
                    argomenti["fine"] = converti_giorno_in_data(giorno + caso() % 12);
                }
        }
        // Taken anew at each step, because the successful edits before it have changed the plan.
        const std::string prima = piano_e_registri(conn);
        const auto primo = chiama_comando(comando, argomenti.dump());
        if (!primo.riuscito) {
            EXPECT_EQ(piano_e_registri(conn), prima) << comando << " " << argomenti.dump() << ": " << primo.errore;
            continue;
        }
        ++riuscite;
        // The state after the first run is the reference for the second. An edit that shifted
        // dates from their current value, or settled only partly at first, would differ on the
        // repeat.
        const std::string dopo = piano(conn);
        EXPECT_EQ(riepiloghi_sbagliati(conn), 0) << comando << " " << argomenti.dump();
        const auto ripetuto = chiama_comando(comando, argomenti.dump());
        EXPECT_TRUE(ripetuto.riuscito) << ripetuto.errore;
        EXPECT_EQ(piano(conn), dopo) << comando << " " << argomenti.dump();
    }
    // Guards against a run that passes because nearly everything was refused: more than half of
    // the 40 edits must go through.
    EXPECT_GT(riuscite, 20);

    // Every link holds: rescheduling any task from its predecessors moves nothing.
    const std::string finale = piano(conn);
    // The comparison reads on the same connection inside this transaction, so it sees whatever the
    // propagation has written, although nothing here commits it.
    Transazione tx(conn);
    for (int64_t foglia : generato.foglie) propaga_dipendenze(conn, generato.progetto_id, foglia, true);
    EXPECT_EQ(piano(conn), finale);
}

// GoogleTest appends this to the test name, so the texts must be unique and made of letters,
// digits or underscores. The switch has no default, which lets a compiler warn when a new shape
// lacks a name.
std::string nome_forma(const ::testing::TestParamInfo<FormaRete>& info) {
    switch (info.param) {
        case FormaRete::Catena:
            return "catena";
        case FormaRete::Ventaglio:
            return "ventaglio";
        case FormaRete::Strati:
            return "strati";
        case FormaRete::Riepiloghi:
            return "riepiloghi";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Forme, AssestamentoCasuale,
                         ::testing::Values(FormaRete::Catena, FormaRete::Ventaglio, FormaRete::Strati,
                                           FormaRete::Riepiloghi),
                         nome_forma);

}  // namespace
}  // namespace orvanta::test
