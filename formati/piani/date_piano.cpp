/*
 * Walks the dates of a plan's tasks to warn of improbable years and to refuse a plan whose dates
 * spread too far, and turns the date text of a plan file into a date. Both walks share one
 * visitor, which skips absent dates. They take years by position and compare dates as text, so
 * every date must already be in the ten-character form.
 */
#include "formati/piani/date_piano.hpp"

#include <string>

#include "db/core/errore.hpp"
#include "formati/piani/task_nominati.hpp"

namespace orvanta {
namespace {

template <typename F>
void per_ogni_data(const TaskPiano& t, F&& fai) {
    for (const auto* data : {&t.inizio, &t.fine, &t.inizio_effettivo, &t.fine_effettiva})
        if (*data) fai(**data);
}

bool insolita(const std::string& data) {
    // Dates are "YYYY-MM-DD": the year is their first four digits.
    const int anno = std::stoi(data.substr(0, 4));
    return anno < kPrimoAnnoConsueto || anno > kUltimoAnnoConsueto;
}

}  // namespace

void avvisa_date_insolite(PianoImportato& piano) {
    TaskNominati nominati;
    for (const auto& t : piano.task) {
        std::string prima;
        // Dates come as start, finish, actual start, actual finish; the first unusual one stands
        // for the task, which is therefore named at most once.
        per_ogni_data(t, [&](const std::string& data) {
            if (prima.empty() && insolita(data)) prima = data;
        });
        if (!prima.empty()) nominati.aggiungi(t, prima);
    }
    if (nominati.quanti() == 0) return;
    piano.avvisi.push_back("date prima del " + std::to_string(kPrimoAnnoConsueto) + " o dopo il " +
                           std::to_string(kUltimoAnnoConsueto) + " nei task " + nominati.elenco() +
                           ": verifica l'anno");
}

DataDigitata leggi_data_del_piano(std::string_view testo) {
    DataDigitata letta = analizza_data_digitata(testo);
    if (letta.data && letta.data->starts_with("0000-")) return {std::nullopt, true};
    return letta;
}

std::optional<std::string> rifiuto_arco_del_piano(const PianoImportato& piano) {
    std::string prima, ultima;
    for (const auto& t : piano.task) {
        per_ogni_data(t, [&](const std::string& data) {
            if (prima.empty() || data < prima) prima = data;
            if (ultima.empty() || data > ultima) ultima = data;
        });
    }
    if (prima.empty()) return std::nullopt;
    // The same day of the year two centuries after the first date; dates
    // are "YYYY-MM-DD", so texts compare as dates.
    const int anno_limite = std::stoi(prima.substr(0, 4)) + kAnniMassimiPiano;
    // No four-digit year lies beyond such a limit, and a five-digit one would break the text
    // comparison.
    if (anno_limite > 9999) return std::nullopt;
    std::string limite = std::to_string(anno_limite);
    // Year 24 gives 224, padded to 0224 so that it compares by position.
    limite.insert(0, 4 - limite.size(), '0');
    // From 2020-03-01 the last accepted day is 2220-03-01 itself. A first date of 29 February may
    // give a limit that names no day, which still orders correctly as text.
    if (ultima <= limite + prima.substr(4)) return std::nullopt;
    return "le date dei task coprono più di " + std::to_string(kAnniMassimiPiano) + " anni (dal " + prima + " al " +
           ultima + "): correggi le date nel file";
}

void controlla_arco_del_piano(const PianoImportato& piano) {
    if (auto rifiuto = rifiuto_arco_del_piano(piano)) throw ErroreComando(*rifiuto);
}

}  // namespace orvanta
