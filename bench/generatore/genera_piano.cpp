// orvanta-genera-piano FILE [TASK] [catena|ventaglio|strati|riepiloghi] [SEME]
//                      [--ev SNAPSHOT] [--xml XML] [--csv CSV] [--xlsx XLSX] [--hub CARTELLA]
// Writes a new project file with a realistic plan of TASK tasks (10,000
// unless given) for measurements on large plans, with its earned-value
// state when asked, and the same plan as an MS Project XML file, an Italian
// CSV file and an English xlsx workbook when asked; with a hub folder, the
// plan saved as a version that one push carries whole to a hub without it.
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/generatore/generatore_piano.hpp"
#include "bench/generatore/piano_sincronizzato.hpp"
#include "bench/generatore/piano_tabellare.hpp"
#include "bench/generatore/piano_xml.hpp"

namespace {

// Holds no program name because both the help and the usage error print argv[0] before it. The
// second literal opens with a space since adjacent literals are joined with nothing between them.
constexpr const char* kSintassi =
    "FILE [TASK] [catena|ventaglio|strati|riepiloghi] [SEME] [--ev SNAPSHOT] [--xml XML] [--csv CSV] [--xlsx XLSX]"
    " [--hub CARTELLA]";

// Opens with a newline to leave a blank line after the usage line. The defaults it quotes are
// plain text: main sets only the options it was given, so a changed default in OpzioniPiano must
// be copied here by hand.
constexpr const char* kAiuto =
    "\n"
    "Scrive in FILE (che non deve esistere) un progetto con un piano di TASK task (10.000 se non indicato,\n"
    "almeno 50): quattro livelli di WBS, task di riepilogo, collegamenti della forma scelta (strati se non\n"
    "indicata), risorse e assegnazioni, date calcolate. SEME rende ripetibile il piano (1 se non indicato).\n"
    "\n"
    "  --ev SNAPSHOT  aggiunge lo stato di earned value: date di inizio e fine prevista, parametri delle\n"
    "                 riserve, budget sui nodi WBS foglia, una baseline di stima e una baseline di avvio\n"
    "                 bloccata con date e costi di ogni foglia, SNAPSHOT snapshot di stato con una riga per\n"
    "                 foglia (i primi finali), gli input del workbook di analisi (una riga di stima per\n"
    "                 foglia, un checkpoint a settimana), 24 rischi, 12 consumi di riserva, due filoni con un gate e\n"
    "                 1.000 proposte di avanzamento in attesa con una nota (una per foglia se le foglie\n"
    "                 sono meno)\n"
    "  --xml XML      scrive anche il piano in XML di MS Project\n"
    "  --csv CSV      scrive anche il piano in CSV all'italiana\n"
    "  --xlsx XLSX    scrive anche il piano in un workbook xlsx\n"
    "  --hub CARTELLA salva tutto il piano, collegamenti compresi, in una versione e crea in CARTELLA l'hub\n"
    "                 dello stesso progetto senza le righe del piano, come cartella di sync di FILE (registrata\n"
    "                 con il suo percorso assoluto): un push porta l'intero piano\n"
    "  --help         mostra questo aiuto\n";

}  // namespace

// Sorts the arguments into options and positionals, makes the project, then derives the requested
// extras from the finished file. Returns 0 on success or help, 2 for a malformed command line and
// 1 when a value is refused or a step throws.
int main(int argc, char** argv) {
    using namespace orvanta::bench;
    // An empty string means the option was not asked for, so passing "" has the same effect as
    // leaving it out.
    std::string xml, csv, xlsx, ev, hub;
    std::vector<std::string> posizionali;
    bool valido = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Answers as soon as it is reached, before missing arguments are checked and before any
        // file is written.
        if (a == "--help") {
            std::printf("uso: %s %s\n%s", argv[0], kSintassi, kAiuto);
            return 0;
        }
        // Points at the string the option fills, or null for a positional. Options may therefore
        // stand anywhere: "p.orvanta --ev 12 500" gives ev "12" and the positionals "p.orvanta"
        // and "500". A repeated option keeps its last value.
        std::string* opzione = a == "--xml"    ? &xml
                               : a == "--csv"  ? &csv
                               : a == "--xlsx" ? &xlsx
                               : a == "--ev"   ? &ev
                               : a == "--hub"  ? &hub
                                               : nullptr;
        if (!opzione) {
            posizionali.push_back(a);
        } else if (i + 1 < argc) {
            *opzione = argv[++i];
        } else {
            // The option came last with no value after it; the refusal waits for the check below
            // the loop.
            valido = false;
        }
    }
    if (!valido || posizionali.empty() || posizionali.size() > 4) {
        std::fprintf(stderr, "uso: %s %s\n", argv[0], kSintassi);
        return 2;
    }
    OpzioniPiano opzioni;
    const std::string& progetto = posizionali[0];
    // std::stoi and std::stoull throw on text that is not a number or is out of range, so bad
    // values end in the same handler as failed writes.
    try {
        if (posizionali.size() > 1) opzioni.task = std::stoi(posizionali[1]);
        if (posizionali.size() > 2) {
            const auto forma = leggi_forma(posizionali[2]);
            if (!forma) throw std::invalid_argument("forma sconosciuta: " + posizionali[2]);
            opzioni.forma = *forma;
        }
        if (posizionali.size() > 3) opzioni.seme = std::stoull(posizionali[3]);
        // Must follow the reading of the seed, which it copies so that one number repeats both the
        // plan and its earned-value state.
        if (!ev.empty()) opzioni.stato_ev = OpzioniStatoEv{.snapshot = std::stoi(ev), .seme = opzioni.seme};
        // Comes before the exports, which take the project's path and not the plan in memory.
        const auto piano = genera_piano(progetto, opzioni);
        std::printf("%s: %d task, %zu foglie, %lld collegamenti\n", progetto.c_str(), opzioni.task,
                    piano.foglie.size(), static_cast<long long>(piano.collegamenti));
        if (opzioni.stato_ev)
            std::printf("%s: stato di earned value con %d snapshot\n", progetto.c_str(), opzioni.stato_ev->snapshot);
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
        // Last because, as the help says, it also saves a version and registers the sync folder in
        // the project; the exports have run by then.
        if (!hub.empty()) {
            prepara_primo_push(progetto, hub);
            std::printf("%s: l'hub senza il piano, cartella di sync di %s\n", hub.c_str(), progetto.c_str());
        }
    } catch (const std::exception& e) {
        // Files completed before the failure are left on disk; nothing here removes them.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
