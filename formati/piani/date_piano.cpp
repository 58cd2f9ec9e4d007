#include "formati/piani/date_piano.hpp"

#include <string>

#include "db/core/errore.hpp"

namespace orvanta {
namespace {

// Tasks named in the warning; the rest are counted.
constexpr std::size_t kTaskNominati = 10;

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
    std::string nominati;
    std::size_t quanti = 0;
    for (const auto& t : piano.task) {
        std::string prima;
        per_ogni_data(t, [&](const std::string& data) {
            if (prima.empty() && insolita(data)) prima = data;
        });
        if (prima.empty()) continue;
        if (++quanti > kTaskNominati) continue;
        if (!nominati.empty()) nominati += ", ";
        nominati += "UID " + t.uid + " «" + t.nome + "» (" + prima + ")";
    }
    if (quanti == 0) return;
    if (quanti > kTaskNominati) nominati += " e altri " + std::to_string(quanti - kTaskNominati);
    piano.avvisi.push_back("date prima del " + std::to_string(kPrimoAnnoConsueto) + " o dopo il " +
                           std::to_string(kUltimoAnnoConsueto) + " nei task " + nominati + ": verifica l'anno");
}

void controlla_arco_del_piano(const PianoImportato& piano) {
    std::string prima, ultima;
    for (const auto& t : piano.task) {
        per_ogni_data(t, [&](const std::string& data) {
            if (prima.empty() || data < prima) prima = data;
            if (ultima.empty() || data > ultima) ultima = data;
        });
    }
    if (prima.empty()) return;
    // The same day of the year two centuries after the first date; dates
    // are "YYYY-MM-DD", so texts compare as dates.
    const int anno_limite = std::stoi(prima.substr(0, 4)) + kAnniMassimiPiano;
    if (anno_limite > 9999) return;
    std::string limite = std::to_string(anno_limite);
    limite.insert(0, 4 - limite.size(), '0');
    if (ultima <= limite + prima.substr(4)) return;
    throw ErroreComando("le date dei task coprono più di " + std::to_string(kAnniMassimiPiano) + " anni (dal " + prima +
                        " al " + ultima + "): correggi le date nel file");
}

}  // namespace orvanta
