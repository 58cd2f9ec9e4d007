/*
 * Turns a plan file into a plan record. The extension picks the reader, the file's bytes are
 * loaded once to be both hashed and parsed, and the costs are normalised before the record goes
 * back. Errors raised while loading the file gain a common prefix; those of the parser pass
 * through as they are.
 */
#include "db/import/leggi_piano.hpp"

#include "db/core/errore.hpp"
#include "db/core/file_sistema.hpp"
#include "db/core/impronta.hpp"
#include "db/core/testo_utf8.hpp"
#include "db/import/costi_piano.hpp"
#include "db/import/mspdi/lettore.hpp"

namespace orvanta {
namespace {

template <typename F>
auto come_lettura_del_file(F&& lettura) {
    try {
        return lettura();
    } catch (const ErroreComando& e) {
        throw ErroreComando(std::string("lettura del file: ") + e.what());
    }
}

}  // namespace

std::string estensione_minuscola(const std::string& percorso) {
    // The last component, as a path library sees it: trailing "/" and "."
    // components do not count.
    std::string_view resto = percorso;
    // Walks back from the end, one component at a time: "a/b.xml/." yields "." first, which is
    // dropped, then "b.xml", which ends the loop.
    std::string_view nome;
    while (!resto.empty()) {
        const auto barra = resto.rfind('/');
        nome = barra == std::string_view::npos ? resto : resto.substr(barra + 1);
        resto = barra == std::string_view::npos ? std::string_view() : resto.substr(0, barra);
        if (!nome.empty() && nome != ".") break;
        nome = {};
    }
    if (nome.empty() || nome == "..") return {};
    const auto punto = nome.rfind('.');
    // A dot in front only marks a hidden name, so ".xml" has no extension, while "piano.v2.XML"
    // gives "xml".
    if (punto == std::string_view::npos || punto == 0) return {};
    std::string estensione(nome.substr(punto + 1));
    if (!utf8_valido(estensione)) return {};
    for (char& c : estensione)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return estensione;
}

std::string leggi_file_piano(const std::string& percorso) {
    return come_lettura_del_file([&] { return leggi_file(percorso); });
}

std::uintmax_t dimensione_file_piano(const std::string& percorso) {
    return come_lettura_del_file([&] { return dimensione_file(percorso); });
}

bool estensione_tabellare(const std::string& estensione) {
    return estensione == "xlsx" || estensione == "xlsm" || estensione == "xls" || estensione == "csv";
}

void rifiuta_piano_tabellare() {
    throw ErroreComando("lettura dei piani Excel e CSV non ancora disponibile: importa il piano come XML di MS Project");
}

PianoImportato leggi_piano(const std::string& percorso) {
    const std::string estensione = estensione_minuscola(percorso);
    const std::string dati = leggi_file_piano(percorso);
    // Taken from the very bytes that are parsed, so the recorded hash matches the imported content
    // even if the file changes meanwhile.
    const std::string impronta = sha256_esadecimale(dati);
    PianoImportato piano;
    if (estensione == "xml") {
        piano = leggi_piano_mspdi(dati);
        piano.formato = "xml_mspdi";
        piano.tipo_import = "piano_xml";
    } else if (estensione_tabellare(estensione)) {
        // This call always throws, so no empty record reaches the cost step below.
        rifiuta_piano_tabellare();
    } else {
        throw ErroreComando("formato non supportato: ." + estensione);
    }
    normalizza_costi_piano(piano);
    piano.hash_file = impronta;
    return piano;
}

}  // namespace orvanta
