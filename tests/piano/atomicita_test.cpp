// A scheduling edit writes many rows; when any of them fails, the plan must
// stay exactly as it was. The failures are forced with triggers.
#include <gtest/gtest.h>

#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/istantanea.hpp"
#include "tests/supporto/piano_prova.hpp"

namespace orvanta::test {
namespace {

class Atomicita : public ::testing::Test {
protected:
    Atomicita() {
        a = p.task("A", {{"inizio", "2024-03-04"}, {"durataGiorni", 2}});
        b = p.task("B", {{"inizio", "2024-03-04"}, {"durataGiorni", 2}});
        c = p.task("C", {{"inizio", "2024-03-04"}, {"durataGiorni", 2}});
        s = p.task("S");
        esito_ok("task_imposta_predecessori", p.argomenti({{"id", b}, {"predecessori", "1"}}));
        esito_ok("task_imposta_predecessori", p.argomenti({{"id", c}, {"predecessori", "2"}}));
        esito_ok("task_imposta_padre", p.argomenti({{"id", c}, {"padreUid", "4"}}));
        p.sql("DELETE FROM dirty_entity");
        prima = istantanea();
    }
    // Everything a scheduling edit may touch, as one text.
    std::string istantanea() const {
        auto conn = p.apri();
        return test::istantanea(*conn, {"task", "dependency", "audit_log", "dirty_entity"});
    }
    void rifiuta(const std::string& evento, const std::string& condizione) const {
        p.sql("CREATE TRIGGER guasto " + evento + " WHEN " + condizione +
              " BEGIN SELECT RAISE(ABORT, 'guasto simulato'); END");
    }
    PianoProva p;
    int64_t a = 0, b = 0, c = 0, s = 0;
    std::string prima;
};

TEST_F(Atomicita, InserimentoDiDipendenzaFallito) {
    rifiuta("BEFORE INSERT ON dependency", "NEW.pred_id = " + std::to_string(a));
    EXPECT_EQ(esito_errore("task_imposta_predecessori", p.argomenti({{"id", c}, {"predecessori", "2SS+2, 1"}})),
              "guasto simulato");
    EXPECT_EQ(istantanea(), prima);
}

TEST_F(Atomicita, PropagazioneFallita) {
    rifiuta("BEFORE UPDATE OF start_planned ON task", "NEW.id = " + std::to_string(c));
    EXPECT_EQ(esito_errore("task_imposta_predecessori", p.argomenti({{"id", b}, {"predecessori", "1FS+3"}})),
              "guasto simulato");
    EXPECT_EQ(istantanea(), prima);
    EXPECT_EQ(esito_errore("task_imposta_durata", p.argomenti({{"id", a}, {"durata", 5}})), "guasto simulato");
    EXPECT_EQ(istantanea(), prima);
}

// Each command moves the summary's only child, or takes it away.
TEST_F(Atomicita, RiepilogoFallito) {
    rifiuta("BEFORE UPDATE OF is_summary ON task", "NEW.id = " + std::to_string(s));
    const std::vector<std::pair<const char*, Json>> comandi = {
        {"task_imposta_pianificazione", {{"id", a}, {"inizio", "2024-03-05"}, {"fine", "2024-03-06"}}},
        {"task_imposta_durata", {{"id", b}, {"durata", 4}}},
        {"task_imposta_padre", {{"id", a}, {"padreUid", "4"}}},
        {"task_imposta_predecessori", {{"id", c}, {"predecessori", "1FS+3"}}},
        // The summary's last child goes, and the summary becomes a plain task.
        {"task_elimina", {{"id", c}}},
    };
    for (const auto& [comando, argomenti] : comandi) {
        EXPECT_EQ(esito_errore(comando, p.argomenti(argomenti)), "guasto simulato") << comando;
        EXPECT_EQ(istantanea(), prima) << comando;
    }
}

}  // namespace
}  // namespace orvanta::test
