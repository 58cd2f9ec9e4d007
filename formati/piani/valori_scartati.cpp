#include "formati/piani/valori_scartati.hpp"

#include <string>
#include <vector>

#include "formati/piani/task_nominati.hpp"

namespace orvanta {
namespace {

// The values come in task order: a task with several of one kind is named
// once, with its first.
void avvisa(PianoImportato& piano, const std::vector<ValoreScartato>& valori, const std::string& cosa,
            const std::string& rimedio) {
    if (valori.empty()) return;
    TaskNominati nominati;
    const ValoreScartato* precedente = nullptr;
    for (const auto& v : valori) {
        if (!precedente || precedente->task != v.task) nominati.aggiungi(piano.task[v.task], v.testo);
        precedente = &v;
    }
    piano.avvisi.push_back(cosa + " lette come assenti in " + std::to_string(nominati.quanti()) +
                           " task: " + nominati.elenco() + ": " + rimedio);
}

}  // namespace

void avvisa_valori_scartati(PianoImportato& piano) {
    avvisa(piano, piano.durate_negative, "durate negative", "correggi la durata nel file");
    avvisa(piano, piano.date_inesistenti, "date inesistenti", "correggi la data nel file");
}

}  // namespace orvanta
