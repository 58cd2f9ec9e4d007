// orvanta-genera-piano FILE [TASK] [catena|ventaglio|strati|riepiloghi] [SEME] [--xml XML]
// Writes a new project file with a realistic plan of TASK tasks (10,000
// unless given) for measurements on large plans, and with --xml the same
// plan as an MS Project XML file.
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "bench/generatore/generatore_piano.hpp"
#include "bench/generatore/piano_xml.hpp"

int main(int argc, char** argv) {
    using namespace orvanta::bench;
    std::string xml;
    if (argc > 2 && std::string(argv[argc - 2]) == "--xml") {
        xml = argv[argc - 1];
        argc -= 2;
    }
    if (argc < 2 || argc > 5) {
        std::fprintf(stderr, "uso: %s FILE [TASK] [catena|ventaglio|strati|riepiloghi] [SEME] [--xml XML]\n",
                     argv[0]);
        return 2;
    }
    OpzioniPiano opzioni;
    try {
        if (argc > 2) opzioni.task = std::stoi(argv[2]);
        if (argc > 3) {
            const auto forma = leggi_forma(argv[3]);
            if (!forma) throw std::invalid_argument("forma sconosciuta: " + std::string(argv[3]));
            opzioni.forma = *forma;
        }
        if (argc > 4) opzioni.seme = std::stoull(argv[4]);
        const auto piano = genera_piano(argv[1], opzioni);
        std::printf("%s: %d task, %zu foglie, %lld collegamenti\n", argv[1], opzioni.task, piano.foglie.size(),
                    static_cast<long long>(piano.collegamenti));
        if (!xml.empty()) {
            scrivi_piano_xml(argv[1], xml);
            std::printf("%s: il piano in XML di MS Project\n", xml.c_str());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
