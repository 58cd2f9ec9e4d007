/*
 * Imports one plan as a model and writes a second, updated plan file beside it. Each story then
 * copies the model and turns its moves into commands, setting the shared fixed clock before each
 * one, so moves belong in the order of their days.
 */
#include "tests/supporto/storia_avanzamento.hpp"

#include <filesystem>

#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/piano_file_prova.hpp"

namespace orvanta::test {
namespace {

std::string piano_di_prova(PercentualiPiano pct) {
    return piano_xml({task_xml("1", std::string("<PercentComplete>") + pct.uno + "</PercentComplete>"),
                      task_xml("2", std::string("<PercentComplete>") + pct.due + "</PercentComplete>")});
}

}  // namespace

// The clock is the first member, so it is already fixed when the import below runs.
StoriaAvanzamento::StoriaAvanzamento(const CartellaTemporanea& dir, PercentualiPiano iniziali,
                                     PercentualiPiano aggiornati)
    : orologio_("2025-03-03T09:00:00Z"), importato_(dir.percorso("importato.orvanta")) {
    esito_ok("commit_plan_import", {{"origine", scrivi_piano(dir, "iniziale.xml", piano_di_prova(iniziali))},
                                    {"destinazione", importato_},
                                    {"nome", "P"},
                                    {"opzioni", {{"statusDate", "2025-03-03"}}}});
    aggiornato_ = scrivi_piano(dir, "aggiornato.xml", piano_di_prova(aggiornati));
}

std::vector<int64_t> StoriaAvanzamento::gioca(const std::string& percorso, const std::vector<MossaAvanzamento>& mosse,
                                              std::optional<int> senza_approvare) {
    const Json proposte[] = {
        {{"uid", "1"}, {"pct", 50}, {"inizio", "2025-03-03"}, {"ac", 3900}},
        {{"uid", "1"}, {"pct", 80}, {"ac", 6000}},
    };
    // `copy_file` throws if `percorso` already exists, so each story needs a new path.
    std::filesystem::copy_file(importato_, percorso);
    std::vector<int64_t> voci(2);
    for (const MossaAvanzamento& m : mosse) {
        // The day is joined to a single "0", so it must be between 1 and 9: 4 gives "2025-03-04".
        const std::string giorno = "2025-03-0" + std::to_string(m.giorno);
        orologio_.imposta(giorno + "T10:00:00Z");
        Json argomenti = {{"percorso", percorso}};
        if (m.cosa == 'R') {
            argomenti.update(proposte[m.n]);
            voci[m.n] = esito_ok("registra_avanzamento", argomenti).get<int64_t>();
        } else if (m.cosa == 'A') {
            // An empty optional equals no number, so by default nothing is skipped.
            if (m.n == senza_approvare) continue;
            // The id comes from the matching 'R' move, which must come earlier; otherwise it is
            // still 0.
            argomenti["voceId"] = voci[m.n];
            esito_ok("approva_voce", argomenti);
        } else {
            argomenti.update({{"origine", aggiornato_}, {"dataDiStato", giorno}});
            esito_ok("resync_plan", argomenti);
        }
    }
    return voci;
}

}  // namespace orvanta::test
