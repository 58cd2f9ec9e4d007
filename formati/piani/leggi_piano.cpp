/*
 * Turns a plan file into a plan record: loads the bytes, takes their digest, lets the extension
 * pick a reader, then runs the shared checks on the result. The XML and CSV readers work on the
 * bytes already loaded. A failure on the way leaves as an exception, so no partial plan is
 * returned.
 */
#include "formati/piani/leggi_piano.hpp"

#include <utility>

#include "db/core/errore.hpp"
#include "db/core/file_sistema.hpp"
#include "db/core/impronta.hpp"
#include "formati/piani/costi_piano.hpp"
#include "formati/piani/date_piano.hpp"
#include "formati/piani/mspdi/lettore.hpp"
#include "formati/piani/tabular/carica_csv.hpp"
#include "formati/piani/tabular/carica_foglio.hpp"
#include "formati/piani/tabular/griglia_in_piano.hpp"
#include "formati/piani/valori_scartati.hpp"

namespace orvanta {
namespace {

// Puts the common prefix before the message of an ErroreComando; other exceptions pass through
// unchanged. It wraps file access only, so errors raised by the format readers keep their own
// text.
template <typename F>
auto come_lettura_del_file(F&& lettura) {
    try {
        return lettura();
    } catch (const ErroreComando& e) {
        throw ErroreComando(std::string("lettura del file: ") + e.what());
    }
}

}  // namespace

std::string leggi_file_piano(const std::string& percorso) {
    return come_lettura_del_file([&] { return leggi_file(percorso); });
}

std::uintmax_t dimensione_file_piano(const std::string& percorso) {
    return come_lettura_del_file([&] { return dimensione_file(percorso); });
}

bool estensione_foglio(const std::string& estensione) {
    return estensione == "xlsx" || estensione == "xlsm" || estensione == "xls";
}

PianoImportato leggi_piano(const std::string& percorso) {
    const std::string estensione = estensione_minuscola(percorso);
    std::string dati = leggi_file_piano(percorso);
    // Taken before the CSV branch moves the bytes away.
    const std::string impronta = sha256_esadecimale(dati);
    PianoImportato piano;
    if (estensione == "xml") {
        piano = leggi_piano_mspdi(dati);
        piano.formato = "xml_mspdi";
        piano.tipo_import = "piano_xml";
    } else if (estensione_foglio(estensione)) {
        // The spreadsheet reader opens the workbook again from its path.
        piano = griglia_in_piano(carica_foglio(percorso));
        piano.formato = "excel";
        piano.tipo_import = "piano_excel";
    } else if (estensione == "csv") {
        piano = griglia_in_piano(carica_csv(std::move(dati)));
        piano.formato = "csv";
        piano.tipo_import = "piano_csv";
    } else {
        throw ErroreComando("formato non supportato: ." + estensione);
    }
    avvisa_valori_scartati(piano);
    avvisa_date_insolite(piano);
    // Kept after the other checks so that its warning closes the list.
    normalizza_costi_piano(piano);
    // Set at the end because the reader's result replaces the whole record.
    piano.hash_file = impronta;
    return piano;
}

}  // namespace orvanta
