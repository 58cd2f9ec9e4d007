/*
 * Indexes rates by resource, carries them to tasks through the assignments, averages cost over
 * hours times rate, and rescales the plan's costs in place when that average is close to 100. Both
 * indexes hold views of the plan's own identifiers, so those strings must stay put until the
 * function ends.
 */
#include "formati/piani/costi_piano.hpp"

#include <string_view>
#include <unordered_map>

namespace orvanta {

void normalizza_costi_piano(PianoImportato& piano) {
    std::unordered_map<std::string_view, double> tariffa_risorsa;
    for (const auto& r : piano.risorse)
        if (r.tariffa) tariffa_risorsa.insert_or_assign(r.uid, *r.tariffa);
    // Workbook and CSV plans name no rates: nothing to compare.
    if (tariffa_risorsa.empty()) return;

    // The first assignment whose resource has a rate decides, whatever that rate.
    std::unordered_map<std::string_view, double> tariffa_task;
    for (const auto& a : piano.assegnazioni)
        if (const auto t = tariffa_risorsa.find(a.risorsa_uid); t != tariffa_risorsa.end())
            tariffa_task.try_emplace(a.task_uid, t->second);

    double somma = 0;
    int rapporti = 0;
    for (const auto& t : piano.task) {
        if (!t.costo || !t.lavoro_ore || *t.lavoro_ore <= 0) continue;
        const auto tariffa = tariffa_task.find(t.uid);
        if (tariffa == tariffa_task.end() || tariffa->second <= 0) continue;
        // A cost of 40000 for 8 hours at 50 gives 40000 / 400 = 100, while a cost of 400 gives 1.
        somma += *t.costo / (*t.lavoro_ore * tariffa->second);
        ++rapporti;
    }
    if (rapporti < 2) return;
    const double media = somma / rapporti;
    // Written as a negation so that a NaN mean also leaves the costs alone.
    if (!(media >= 80 && media <= 120)) return;
    for (auto& t : piano.task)
        if (t.costo) *t.costo /= 100;
    piano.avvisi.push_back(
        "PLAN_COST_SCALE: i costi sembrano espressi in centesimi (rapporto ~100 con lavoro × tariffa): divisi per 100");
}

}  // namespace orvanta
