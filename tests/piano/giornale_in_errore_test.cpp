// A write and its note in the change journal land together: when the note
// cannot be written the command answers the error and nothing it wrote is
// left, so no change exists that a later synchronisation would never see.
#include <gtest/gtest.h>

#include <string>

#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/istantanea.hpp"
#include "tests/supporto/piano_prova.hpp"

namespace orvanta::test {
namespace {

// Used both as the text the trigger raises and as the expected answer, so the database message has
// to reach the caller unchanged.
constexpr const char* kGuasto = "giornale non disponibile";

// The tables these commands write.
const std::vector<std::string> kTabelle = {"task",       "dependency",   "wbs",      "resource",
                                           "assignment", "user_profile", "user_role"};

// A trigger makes the journal insert fail, then commands that write are run one after another
// against the same plan. A new command that journals its writes belongs in the list, and its
// tables in kTabelle.
TEST(GiornaleInErrore, LaScritturaNonResta) {
    PianoProva p;
    const int64_t a = p.task("A", {{"inizio", "2024-03-04"}, {"durataGiorni", 2}});
    p.task("B", {{"inizio", "2024-03-04"}, {"durataGiorni", 2}});
    esito_ok("crea_wbs", p.argomenti({{"codice", "1"}, {"nome", "Opere"}}));
    const int64_t risorsa = esito_ok("crea_risorsa", p.argomenti({{"nome", "Gru"}}));
    const int64_t assegnazione =
        esito_ok("crea_assegnazione", p.argomenti({{"taskUid", "1"}, {"risorsaId", risorsa}, {"unita", 1}}));
    // The rows can share the same ids, even after task_elimina, because a failed command must
    // leave the plan as it was. The administrator id is obtained while the list is built, ahead of
    // the snapshot.
    const struct {
        const char* comando;
        Json argomenti;
    } casi[] = {
        {"task_imposta_nome", {{"id", a}, {"nome", "Scavi"}}},
        {"task_imposta_wbs", {{"id", a}, {"codiceWbs", "1"}}},
        {"task_imposta_metodo_ev", {{"id", a}, {"metodoEv", "50_50"}}},
        {"task_imposta_critico", {{"id", a}, {"critico", true}}},
        {"task_imposta_milestone", {{"id", a}, {"milestone", true}}},
        {"task_imposta_durata", {{"id", a}, {"durata", 5}}},
        {"task_imposta_pianificazione", {{"id", a}, {"inizio", "2024-03-11"}, {"fine", "2024-03-12"}}},
        {"crea_task", {{"input", {{"nome", "C"}}}}},
        {"task_elimina", {{"id", a}}},
        {"crea_wbs", {{"codice", "2"}, {"nome", "Impianti"}}},
        {"modifica_wbs", {{"codice", "1"}, {"nuovoCodice", "9"}, {"nome", "Opere civili"}}},
        {"crea_risorsa", {{"nome", "Escavatore"}}},
        {"imposta_tariffa", {{"id", risorsa}, {"tariffa", 80}}},
        {"crea_assegnazione", {{"taskUid", "2"}, {"risorsaId", risorsa}, {"unita", 1}}},
        {"imposta_unita_assegnazione", {{"id", assegnazione}, {"unita", 0.5}}},
        {"elimina_assegnazione", {{"id", assegnazione}}},
        {"crea_utente",
         {{"attoreId", p.amministratore()}, {"uid", "anna"}, {"nome", "Anna"}, {"password", "segreta"},
          {"ruoli", {"supervisore"}}}},
    };
    auto conn = p.apri();
    // Installed after the setup, whose own commands also write to the journal and would fail.
    // ABORT undoes just the failing statement and leaves the transaction open, so earlier writes
    // vanish only if the command rolls back.
    conn->esegui(std::string("DELETE FROM dirty_entity; CREATE TRIGGER guasto BEFORE INSERT ON dirty_entity "
                             "BEGIN SELECT RAISE(ABORT, '") +
                 kGuasto + "'); END");
    const std::string prima = istantanea(*conn, kTabelle);
    for (const auto& c : casi) {
        EXPECT_EQ(esito_errore(c.comando, p.argomenti(c.argomenti)), kGuasto) << c.comando;
        // Compared with the one snapshot taken before the loop, so a leftover is reported at the
        // command that caused it and at those after it.
        EXPECT_EQ(istantanea(*conn, kTabelle), prima) << c.comando;
    }
}

}  // namespace
}  // namespace orvanta::test
