/*
 * Sends a workbook to the xlsx or the xls reader, by its extension or, when that is not a known
 * one, by its first bytes. Both entry points share this choice and differ in how they refuse an
 * unknown type: one throws a complete command error, the other an ErroreLibro with the bare
 * reason.
 */
#include "formati/fogli/foglio_calcolo.hpp"

#include <fstream>

#include "db/core/errore.hpp"
#include "db/core/file_sistema.hpp"
#include "formati/fogli/xls.hpp"
#include "formati/fogli/xlsx.hpp"

namespace orvanta {
namespace {

enum class TipoLibro { xlsx, xls, ignoto };

// From the extension, else from the file's signature.
TipoLibro tipo_libro(const std::string& percorso) {
    const std::string estensione = estensione_minuscola(percorso);
    if (estensione == "xlsx" || estensione == "xlsm") return TipoLibro::xlsx;
    if (estensione == "xls") return TipoLibro::xls;
    char firma[8] = {};
    std::ifstream file(percorso, std::ios::binary);
    file.read(firma, sizeof firma);
    // Only the bytes really read are compared, so a short file, or one that does not open, matches
    // no signature and ends as unknown.
    const std::string_view letta(firma, static_cast<std::size_t>(file.gcount()));
    if (letta.starts_with("PK\x03\x04")) return TipoLibro::xlsx;
    if (letta == std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) return TipoLibro::xls;
    return TipoLibro::ignoto;
}

constexpr const char* kNonWorkbook = "il file non è un workbook xlsx, xlsm o xls";

}  // namespace

FoglioLetto leggi_primo_foglio(const std::string& percorso) {
    switch (tipo_libro(percorso)) {
        case TipoLibro::xlsx: return leggi_primo_foglio_xlsx(percorso);
        case TipoLibro::xls: return leggi_primo_foglio_xls(percorso);
        case TipoLibro::ignoto: break;
    }
    // Reached only for an unknown type, since the other cases return.
    throw ErroreComando(std::string("Excel non leggibile: ") + kNonWorkbook);
}

LibroLetto leggi_libro(const std::string& percorso, const std::function<bool(const std::string&)>& scegli) {
    switch (tipo_libro(percorso)) {
        case TipoLibro::xlsx: return leggi_libro_xlsx(percorso, scegli);
        case TipoLibro::xls: return leggi_libro_xls(percorso, scegli);
        case TipoLibro::ignoto: break;
    }
    throw ErroreLibro(kNonWorkbook);
}

}  // namespace orvanta
