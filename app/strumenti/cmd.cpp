// orvanta-cmd NAME ['JSON']: one call through the real dispatcher, printed as
// the page would receive it. Result JSON on stdout (exit 0) or the error text
// on stderr (exit 1). A big read's result goes out while it is written, so
// the process never holds all of it; a failure after its first block leaves
// that part on stdout, and the exit status still tells.
#include <iostream>
#include <string_view>
#include <utility>

#include "app/comandi/dispatcher.hpp"
#include "app/comandi/memoria_processo.hpp"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: orvanta-cmd NAME ['JSON arguments']\n";
        return 2;
    }
    orvanta::restituisci_blocchi_grandi();
    auto esito = orvanta::chiama_comando(argv[1], argc == 3 ? argv[2] : "{}", [](std::string_view blocco) {
        std::cout.write(blocco.data(), static_cast<std::streamsize>(blocco.size()));
    });
    if (!esito.riuscito) {
        std::cerr << esito.errore << '\n';
        return 1;
    }
    // The page receives the value's text inside the answer; it is written
    // the same way here, damaged stored texts included: what was not sent
    // while it was written follows what was.
    std::cout << orvanta::testo_valore(std::move(esito)) << '\n';
    return 0;
}
