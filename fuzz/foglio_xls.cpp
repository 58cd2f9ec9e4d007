// The xls reader on any bytes, through the workbook loader (the path has no
// extension, so the type comes from the signature): it refuses with one of
// the loader's messages or gives a grid the rows reader can take. freexl
// runs in a child process, so its own faults on malformed files show in the
// log (and as crash files of the child) without failing the run: what is
// checked is that the caller always gets an answer.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "db/core/errore.hpp"
#include "formati/piani/tabular/carica_foglio.hpp"
#include "fuzz/file_in_memoria.hpp"
#include "fuzz/griglia_verificata.hpp"

using orvanta::fuzz::verifica;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    const orvanta::fuzz::FileInMemoria file(std::string_view(reinterpret_cast<const char*>(dati), n));
    orvanta::Griglia griglia;
    try {
        griglia = orvanta::carica_foglio(file.percorso());
    } catch (const orvanta::ErroreComando& e) {
        const std::string_view m = e.what();
        verifica(m.starts_with("Excel non leggibile: ") || m == "il workbook non contiene fogli" ||
                     m.starts_with("foglio «"),
                 "rifiuto con un messaggio del caricatore");
        return 0;
    }
    orvanta::fuzz::verifica_griglia(griglia);
    return 0;
}
