// The xlsx reader on any package parts, through the workbook loader. The
// input holds the parts separated by NUL bytes, which XML never contains:
// the sheet, the shared strings, the styles, the workbook and its
// relationships, in this order; a part left out is a plain valid one. They
// are zipped into a package in memory, so the fuzzing reaches the XML
// readers instead of stopping at the archive's checksums.
#include <zip.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "db/core/errore.hpp"
#include "db/import/tabular/carica_foglio.hpp"
#include "fuzz/file_in_memoria.hpp"
#include "fuzz/griglia_verificata.hpp"

using orvanta::fuzz::verifica;

namespace {

constexpr const char* kNomi[] = {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml", "xl/styles.xml",
                                 "xl/workbook.xml", "xl/_rels/workbook.xml.rels"};
constexpr const char* kPredefinite[] = {
    "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>"
    "<row r=\"2\"><c r=\"A2\"><v>1</v></c><c r=\"B2\" t=\"inlineStr\"><is><t>Scavo</t></is></c></row></sheetData>"
    "</worksheet>",
    "<sst><si><t>ID</t></si><si><r><t>No</t></r><r><t>me</t></r></si></sst>",
    "<styleSheet><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"9\"/></cellXfs></styleSheet>",
    "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
    "<sheet name=\"Piano\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>",
    "<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" Type=\"x/sharedStrings\" Target=\"sharedStrings.xml\"/>"
    "<Relationship Id=\"rId3\" Type=\"x/styles\" Target=\"styles.xml\"/></Relationships>",
};

std::string pacchetto(std::string_view dati) {
    std::array<std::string, std::size(kNomi)> parti;
    for (std::size_t i = 0; i < parti.size(); ++i) {
        if (dati.data() == nullptr) {
            parti[i] = kPredefinite[i];
            continue;
        }
        const auto nul = dati.find('\0');
        parti[i] = dati.substr(0, nul);
        dati = nul == std::string_view::npos ? std::string_view() : dati.substr(nul + 1);
    }
    zip_error_t errore;
    zip_error_init(&errore);
    zip_source_t* archivio = zip_source_buffer_create(nullptr, 0, 0, &errore);
    verifica(archivio != nullptr, "archivio in memoria");
    zip_source_keep(archivio);
    zip_t* zip = zip_open_from_source(archivio, ZIP_TRUNCATE, &errore);
    verifica(zip != nullptr, "archivio aperto");
    for (std::size_t i = 0; i < parti.size(); ++i) {
        zip_source_t* parte = zip_source_buffer(zip, parti[i].data(), parti[i].size(), 0);
        verifica(parte && zip_file_add(zip, kNomi[i], parte, 0) >= 0, "parte aggiunta");
    }
    verifica(zip_close(zip) == 0, "archivio chiuso");
    zip_stat_t info;
    verifica(zip_source_stat(archivio, &info) == 0 && zip_source_open(archivio) == 0, "archivio riletto");
    std::string byte(static_cast<std::size_t>(info.size), '\0');
    verifica(zip_source_read(archivio, byte.data(), info.size) == static_cast<zip_int64_t>(info.size), "archivio letto");
    zip_source_close(archivio);
    zip_source_free(archivio);
    zip_error_fini(&errore);
    return byte;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    const std::string byte = pacchetto(std::string_view(reinterpret_cast<const char*>(dati), n));
    const orvanta::fuzz::FileInMemoria file(byte);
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
