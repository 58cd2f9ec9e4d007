// What the team approved stays current: through re-synchronisations with a
// plan file that carries its own progress, and whatever the order and the
// days of recording, approving and re-synchronising.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/storia_avanzamento.hpp"

namespace orvanta::test {
namespace {

struct Corrente {
    double pct;
    std::optional<std::string> inizio;
    double ac;
};

TEST(AvanzamentoApprovato, ResistePerOgniOrdineEGiorno) {
    const Corrente prima{50, "2025-03-03", 3900}, seconda{80, "2025-03-03", 6000}, del_file{0, {}, 0};
    const struct {
        const char* caso;
        std::vector<MossaAvanzamento> passi;
        Corrente atteso;
    } casi[] = {
        // One day.
        {"registra, approva, ri-sincronizza", {{4, 'R', 0}, {4, 'A', 0}, {4, 'S'}}, prima},
        {"registra, ri-sincronizza, approva", {{4, 'R', 0}, {4, 'S'}, {4, 'A', 0}}, prima},
        {"ri-sincronizza, registra, approva", {{4, 'S'}, {4, 'R', 0}, {4, 'A', 0}}, prima},
        {"in attesa: vale il file", {{4, 'R', 0}, {4, 'S'}}, del_file},
        {"approva, ri-sincronizza due volte", {{4, 'R', 0}, {4, 'A', 0}, {4, 'S'}, {4, 'S'}}, prima},
        {"approva, ri-sincronizza, registra, approva",
         {{4, 'R', 0}, {4, 'A', 0}, {4, 'S'}, {4, 'R', 1}, {4, 'A', 1}},
         seconda},
        {"nello stesso snapshot decide l'ultima approvazione",
         {{4, 'R', 0}, {4, 'S'}, {4, 'R', 1}, {4, 'A', 1}, {4, 'A', 0}},
         prima},
        // Across days.
        {"approva il 4, ri-sincronizza il 5", {{4, 'R', 0}, {4, 'A', 0}, {5, 'S'}}, prima},
        {"registra il 4, ri-sincronizza e approva il 5", {{4, 'R', 0}, {5, 'S'}, {5, 'A', 0}}, prima},
        {"ri-sincronizza il 4, registra e approva il 5", {{4, 'S'}, {5, 'R', 0}, {5, 'A', 0}}, prima},
        {"approva, ri-sincronizza, poi un giorno dopo registra e approva",
         {{4, 'R', 0}, {4, 'A', 0}, {5, 'S'}, {6, 'R', 1}, {6, 'A', 1}},
         seconda},
        // The start only the older one gave stands, as in the order of recording.
        {"la voce più vecchia approvata per ultima non scavalca la più nuova",
         {{4, 'R', 0}, {5, 'S'}, {5, 'R', 1}, {5, 'A', 1}, {5, 'A', 0}},
         seconda},
        {"la voce più nuova approvata per ultima",
         {{4, 'R', 0}, {5, 'S'}, {5, 'R', 1}, {5, 'A', 0}, {5, 'A', 1}},
         seconda},
        {"ri-sincronizza dopo un'approvazione di giorni prima",
         {{4, 'S'}, {5, 'R', 0}, {5, 'A', 0}, {6, 'S'}, {7, 'S'}},
         prima},
    };
    CartellaTemporanea dir;
    // Task 1 explicitly at 0 %, task 2 with progress of its own.
    StoriaAvanzamento storia(dir, {"0", "20"}, {"0", "40"});
    for (const auto& c : casi) {
        const std::string percorso = dir.percorso(std::string(c.caso) + ".orvanta");
        storia.gioca(percorso, c.passi);
        const Json elenco = esito_ok("avanzamento_elenco", {{"percorso", percorso}});
        EXPECT_EQ(elenco[0]["pct"], c.atteso.pct) << c.caso;
        EXPECT_EQ(elenco[0]["inizioEffettivo"], c.atteso.inizio ? Json(*c.atteso.inizio) : Json()) << c.caso;
        EXPECT_EQ(elenco[0]["ac"], c.atteso.ac) << c.caso;
        // A task the team approved nothing for follows the newest file.
        EXPECT_EQ(elenco[1]["pct"], 40.0) << c.caso;
    }
}

}  // namespace
}  // namespace orvanta::test
