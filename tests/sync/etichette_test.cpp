// The names a pull preview gives its rows: each as users know it, through
// the rows it refers to whether they arrive with it or are already here.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "db/core/apertura.hpp"
#include "sync/etichette.hpp"
#include "tests/supporto/progetto_prova.hpp"

namespace orvanta {
namespace {

// The order of the inserts matters: each row finds its parents through a subquery without a WHERE,
// which picks the intended row as long as the parent table holds just one. A second task or board
// added here would make those references ambiguous.
constexpr const char* kQui = R"sql(
INSERT INTO task (project_id, uid_source, name, global_uid) VALUES ((SELECT id FROM project), '3', 'Scavi', 'T3');
INSERT INTO resource (project_id, name, global_uid) VALUES ((SELECT id FROM project), 'Gru', 'R1');
INSERT INTO assignment (task_id, resource_id, units, global_uid) VALUES ((SELECT id FROM task), (SELECT id FROM resource), 1, 'A1');
INSERT INTO kanban_board (project_id, name, global_uid) VALUES ((SELECT id FROM project), 'Cantiere', 'B0');
INSERT INTO kanban_column (project_id, board_id, name, position, global_uid)
    VALUES ((SELECT id FROM project), (SELECT id FROM kanban_board), 'Da fare', 1, 'C0');
)sql";

TEST(Etichette, ComeLeConosconoGliUtenti) {
    test::ProgettoProva p;
    auto conn = apri_database(p.percorso(), Creazione::Vietata);
    conn->esegui(kQui);
    // Arrived rows refer to others by global identity, not by local id. K1 names column C0, which
    // is not in this map, so its label has to continue from an arrived row into the database.
    const std::map<std::pair<std::string, std::string>, JsonLibero> arrivate = {
        {{"task", "TN"}, {{"uid_source", "9"}, {"name", "Getto"}}},
        {{"kanban_subtask", "K1"}, {{"column_id", "C0"}, {"name", "Armature"}}},
    };
    // A null pointer means that the row did not arrive, and the search moves on to the database.
    // The pointers returned lead into arrivate, which is never changed and outlives etichette.
    EtichetteRighe etichette(*conn, [&](const std::string& e, const std::string& uid) -> const JsonLibero* {
        const auto it = arrivate.find({e, uid});
        return it == arrivate.end() ? nullptr : &it->second;
    });
    const std::string lunga(100, 'x');
    // The note's label climbs from K1, which arrived, to column C0 and board B0, already here:
    // "Cantiere · Da fare · Armature", then its own content. A missing part leaves with its
    // separator: a null doc_code gives "Verbale", an unknown board gives "Fatto". The timestamp is
    // cut to its day, and 100 letters to 80 plus an ellipsis.
    const struct {
        const char* entita;
        JsonLibero immagine;
        std::string atteso;
    } casi[] = {
        {"task", {{"uid_source", "12"}, {"name", "Fondazioni"}}, "12 — Fondazioni"},
        {"wbs", {{"code", "1.2"}, {"name", "Opere civili"}}, "1.2 — Opere civili"},
        {"documento", {{"doc_code", nullptr}, {"title", "Verbale"}}, "Verbale"},
        {"punch_item", {{"description", lunga}}, std::string(80, 'x') + "…"},
        {"assignment", {{"task_id", "TN"}, {"resource_id", "R1"}}, "9 — Getto · Gru"},
        {"kanban_subtask_note", {{"subtask_id", "K1"}, {"content", "Controllare"}}, "Cantiere · Da fare · Armature · Controllare"},
        {"progress_entry", {{"task_id", "T3"}, {"entered_at", "2026-03-04T10:00:00Z"}}, "3 — Scavi · 2026-03-04"},
        {"kanban_column", {{"board_id", "sparita"}, {"name", "Fatto"}}, "Fatto"},
        {"user_profile", {{"user_uid", "ugo"}, {"display_name", "Ugo"}}, "ugo — Ugo"},
        {"resource", {{"name", "Gru"}}, "Gru"},
    };
    for (const auto& c : casi) EXPECT_EQ(etichette.di(c.entita, c.immagine), c.atteso) << c.entita;
    // A row of this database, its references local ids.
    EXPECT_EQ(etichette.locale("assignment", "A1"), "3 — Scavi · Gru");
    // An identity found nowhere gives an empty label, not an error.
    EXPECT_EQ(etichette.locale("assignment", "mai"), "");
}

}  // namespace
}  // namespace orvanta
