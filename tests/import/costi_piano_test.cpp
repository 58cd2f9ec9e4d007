// The cost-scale rule: costs in cents are recognised from work × rate.
#include <gtest/gtest.h>

#include "formati/piani/costi_piano.hpp"

namespace orvanta {
namespace {

// Runs a table of small plans through normalizza_costi_piano, which changes the plan in place, and
// compares the resulting costs and warnings with each row. A task's ratio is cost / (work × rate),
// with the rate reached through the assignments. The rows pin the rule from both sides: at least
// two ratios, with a mean from 80 to 120, divide every cost in the plan by 100 and add one
// warning; otherwise costs and warnings stay as they were.
const std::string kAvviso =
    "PLAN_COST_SCALE: i costi sembrano espressi in centesimi (rapporto ~100 con lavoro × tariffa): divisi per 100";

// An empty costo or lavoro means the value is absent, which the cases keep distinct from 0.
TaskPiano task(const std::string& uid, std::optional<double> costo, std::optional<double> lavoro,
               bool riepilogo = false) {
    TaskPiano t;
    t.uid = uid;
    t.costo = costo;
    t.lavoro_ore = lavoro;
    t.riepilogo = riepilogo;
    return t;
}

// An empty tariffa is an unrated resource, passed over when a task's rate is sought; a rate of 0
// counts as rated and ends the search, leaving that task without a ratio.
RisorsaPiano risorsa(const std::string& uid, std::optional<double> tariffa) {
    RisorsaPiano r;
    r.uid = uid;
    r.tipo = "lavoro";
    r.tariffa = tariffa;
    return r;
}

TEST(CostiPiano, RegolaDellaScala) {
    // Resource R rates 10 an hour; every task works 10 hours on it unless the case says otherwise.
    const struct {
        const char* nome;
        std::vector<TaskPiano> task;
        // Order matters: with R listed at 1 and then at 10, the later rate gives 10000 / (10 × 10)
        // = 100, while the earlier one would give 1000 and no division.
        std::vector<RisorsaPiano> risorse;
        // Order matters here too, since a task takes its rate from its first rated assignment.
        std::vector<AssegnazionePiano> assegnazioni;
        // One entry per task, in the order of the task list.
        std::vector<std::optional<double>> costi_attesi;
        bool diviso;
    } casi[] = {
        {"ratios 80 and 120, mean 100: every cost divided, summary and unrated ones too",
         {task("1", 8000, 10), task("2", 12000, 10), task("S", 20000, 20, true), task("X", 500, std::nullopt)},
         {risorsa("R", 10)},
         {{"1", "R", 1}, {"2", "R", 1}},
         {80, 120, 200, 5}, true},
        {"ratios 80 and 80: the mean sits on the bound",
         {task("1", 8000, 10), task("2", 8000, 10)}, {risorsa("R", 10)}, {{"1", "R", 1}, {"2", "R", 1}}, {80, 80}, true},
        {"ratios 79 and 80: mean 79.5, nothing",
         {task("1", 7900, 10), task("2", 8000, 10)}, {risorsa("R", 10)}, {{"1", "R", 1}, {"2", "R", 1}},
         {7900, 8000}, false},
        {"ratios 120 and 121: mean above 120, nothing",
         {task("1", 12000, 10), task("2", 12100, 10)}, {risorsa("R", 10)}, {{"1", "R", 1}, {"2", "R", 1}},
         {12000, 12100}, false},
        {"a single ratio of 100 is not enough",
         {task("1", 10000, 10), task("2", 10000, std::nullopt)}, {risorsa("R", 10)}, {{"1", "R", 1}, {"2", "R", 1}},
         {10000, 10000}, false},
        {"the first rated assignment decides, even at rate 0",
         {task("1", 10000, 10), task("2", 10000, 10)}, {risorsa("Z", 0), risorsa("R", 10), risorsa("N", std::nullopt)},
         {{"1", "N", 1}, {"1", "Z", 1}, {"1", "R", 1}, {"2", "R", 1}},
         {10000, 10000}, false},
        {"work 0 gives no ratio, but the cost is still divided",
         {task("1", 10000, 10), task("2", 10000, 10), task("3", 700, 0)}, {risorsa("R", 10)},
         {{"1", "R", 1}, {"2", "R", 1}, {"3", "R", 1}},
         {100, 100, 7}, true},
        {"an absent cost stays absent",
         {task("1", 10000, 10), task("2", 10000, 10), task("3", std::nullopt, 10)}, {risorsa("R", 10)},
         {{"1", "R", 1}, {"2", "R", 1}, {"3", "R", 1}},
         {100, 100, std::nullopt}, true},
        {"a later resource with the same key replaces the rate",
         {task("1", 10000, 10), task("2", 10000, 10)}, {risorsa("R", 1), risorsa("R", 10)},
         {{"1", "R", 1}, {"2", "R", 1}},
         {100, 100}, true},
        {"costs near work × rate: nothing",
         {task("1", 100, 10), task("2", 104, 10)}, {risorsa("R", 10)}, {{"1", "R", 1}, {"2", "R", 1}}, {100, 104}, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        PianoImportato piano;
        piano.task = c.task;
        piano.risorse = c.risorse;
        piano.assegnazioni = c.assegnazioni;
        // A warning already present shows that the new one is appended after it and that nothing
        // earlier is lost.
        piano.avvisi = {"prima"};
        normalizza_costi_piano(piano);
        std::vector<std::optional<double>> costi;
        for (const auto& t : piano.task) costi.push_back(t.costo);
        // Exact comparison of doubles works because the expected costs are whole numbers.
        EXPECT_EQ(costi, c.costi_attesi);
        const std::vector<std::string> avvisi = c.diviso ? std::vector<std::string>{"prima", kAvviso}
                                                         : std::vector<std::string>{"prima"};
        EXPECT_EQ(piano.avvisi, avvisi);
        // Only costs are rescaled: the first task's work and the first resource's rate must match
        // the untouched table row.
        EXPECT_EQ(piano.task[0].lavoro_ore, c.task[0].lavoro_ore);
        EXPECT_EQ(piano.risorse[0].tariffa, c.risorse[0].tariffa);
    }
}

}  // namespace
}  // namespace orvanta
