// orvanta-genera-piano FILE [TASK] [catena|ventaglio|strati|riepiloghi] [SEME]
//                      [--xml XML] [--csv CSV] [--xlsx XLSX]
// Writes a new project file with a realistic plan of TASK tasks (10,000
// unless given) for measurements on large plans, and the same plan as an
// MS Project XML file, an Italian CSV file and an English xlsx workbook when
// asked.
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/generatore/generatore_piano.hpp"
#include "bench/generatore/piano_tabellare.hpp"
#include "bench/generatore/piano_xml.hpp"

int main(int argc, char** argv) {
    using namespace orvanta::bench;
    std::string xml, csv, xlsx;
    std::vector<std::string> posizionali;
    bool valido = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        std::string* opzione = a == "--xml" ? &xml : a == "--csv" ? &csv : a == "--xlsx" ? &xlsx : nullptr;
        if (!opzione) {
            posizionali.push_back(a);
        } else if (i + 1 < argc) {
            *opzione = argv[++i];
        } else {
            valido = false;
        }
    }
    if (!valido || posizionali.empty() || posizionali.size() > 4) {
        std::fprintf(stderr,
                     "uso: %s FILE [TASK] [catena|ventaglio|strati|riepiloghi] [SEME] [--xml XML] [--csv CSV] "
                     "[--xlsx XLSX]\n",
                     argv[0]);
        return 2;
    }
    OpzioniPiano opzioni;
    const std::string& progetto = posizionali[0];
    try {
        if (posizionali.size() > 1) opzioni.task = std::stoi(posizionali[1]);
        if (posizionali.size() > 2) {
            const auto forma = leggi_forma(posizionali[2]);
            if (!forma) throw std::invalid_argument("forma sconosciuta: " + posizionali[2]);
            opzioni.forma = *forma;
        }
        if (posizionali.size() > 3) opzioni.seme = std::stoull(posizionali[3]);
        const auto piano = genera_piano(progetto, opzioni);
        std::printf("%s: %d task, %zu foglie, %lld collegamenti\n", progetto.c_str(), opzioni.task,
                    piano.foglie.size(), static_cast<long long>(piano.collegamenti));
        if (!xml.empty()) {
            scrivi_piano_xml(progetto, xml);
            std::printf("%s: il piano in XML di MS Project\n", xml.c_str());
        }
        if (!csv.empty()) {
            scrivi_piano_csv(progetto, csv);
            std::printf("%s: il piano in CSV all'italiana\n", csv.c_str());
        }
        if (!xlsx.empty()) {
            scrivi_piano_xlsx(progetto, xlsx);
            std::printf("%s: il piano in un workbook xlsx\n", xlsx.c_str());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
