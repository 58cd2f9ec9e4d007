// What the team approved stays current: through re-synchronisations with a
// plan file that carries its own progress, and whatever the order and the
// days of recording, approving and re-synchronising.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/orologio_fisso.hpp"
#include "tests/supporto/piano_file_prova.hpp"

namespace orvanta::test {
namespace {

// Task 1 explicitly at 0 %, task 2 with progress of its own.
std::string piano(const char* pct2) {
    return piano_xml({task_xml("1", "<PercentComplete>0</PercentComplete>"),
                      task_xml("2", std::string("<PercentComplete>") + pct2 + "</PercentComplete>")});
}

// Two proposals for task 1: the second one gives no actual start.
const Json kProposte[] = {
    {{"uid", "1"}, {"pct", 50}, {"inizio", "2025-03-03"}, {"ac", 3900}},
    {{"uid", "1"}, {"pct", 80}, {"ac", 6000}},
};

struct Passo {
    int giorno;  // day of March 2025
    char cosa;   // 'R' records proposal n, 'A' approves it, 'S' re-synchronises
    int n = 0;
};

struct Corrente {
    double pct;
    std::optional<std::string> inizio;
    double ac;
};

TEST(AvanzamentoApprovato, ResistePerOgniOrdineEGiorno) {
    const Corrente prima{50, "2025-03-03", 3900}, seconda{80, "2025-03-03", 6000}, del_file{0, {}, 0};
    const struct {
        const char* caso;
        std::vector<Passo> passi;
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
    OrologioFisso orologio("2025-03-03T09:00:00Z");
    CartellaTemporanea dir;
    const std::string importato = dir.percorso("importato.orvanta");
    esito_ok("commit_plan_import", {{"origine", scrivi_piano(dir, "iniziale.xml", piano("20"))},
                                    {"destinazione", importato},
                                    {"nome", "P"},
                                    {"opzioni", {{"statusDate", "2025-03-03"}}}});
    const std::string aggiornato = scrivi_piano(dir, "aggiornato.xml", piano("40"));
    for (const auto& c : casi) {
        const std::string percorso = dir.percorso(std::string(c.caso) + ".orvanta");
        std::filesystem::copy_file(importato, percorso);
        std::vector<int64_t> voci(2);
        for (const auto& p : c.passi) {
            const std::string giorno = "2025-03-0" + std::to_string(p.giorno);
            orologio.imposta(giorno + "T10:00:00Z");
            Json argomenti = {{"percorso", percorso}};
            if (p.cosa == 'R') {
                argomenti.update(kProposte[p.n]);
                voci[p.n] = esito_ok("registra_avanzamento", argomenti).get<int64_t>();
            } else if (p.cosa == 'A') {
                argomenti["voceId"] = voci[p.n];
                esito_ok("approva_voce", argomenti);
            } else {
                argomenti.update({{"origine", aggiornato}, {"dataDiStato", giorno}});
                esito_ok("resync_plan", argomenti);
            }
        }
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
