// The xlsx reader on any package parts, through the workbook loader: the
// sheet, the shared strings, the styles, the workbook and its
// relationships, in this order.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "db/core/errore.hpp"
#include "formati/piani/tabular/carica_foglio.hpp"
#include "fuzz/file_in_memoria.hpp"
#include "fuzz/griglia_verificata.hpp"
#include "fuzz/pacchetto_xlsx.hpp"

using orvanta::fuzz::verifica;

namespace {

// The order is the one in which the input's NUL-separated pieces replace the parts. "A\0B"
// replaces the sheet and the shared strings and keeps the other three defaults; "A\0" gives an
// empty shared strings part, not the default. The defaults fit together: rId1 leads to sheet1.xml,
// and its header cells point to strings 0 and 1, "ID" and "Nome", the latter joined from two runs.
const std::vector<orvanta::fuzz::Parte> kParti = {
    {"xl/worksheets/sheet1.xml",
     "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>"
     "<row r=\"2\"><c r=\"A2\"><v>1</v></c><c r=\"B2\" t=\"inlineStr\"><is><t>Scavo</t></is></c></row></sheetData>"
     "</worksheet>"},
    {"xl/sharedStrings.xml", "<sst><si><t>ID</t></si><si><r><t>No</t></r><r><t>me</t></r></si></sst>"},
    {"xl/styles.xml",
     "<styleSheet><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"9\"/></cellXfs></styleSheet>"},
    {"xl/workbook.xml",
     "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
     "<sheet name=\"Piano\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
    {"xl/_rels/workbook.xml.rels",
     "<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
     "<Relationship Id=\"rId2\" Type=\"x/sharedStrings\" Target=\"sharedStrings.xml\"/>"
     "<Relationship Id=\"rId3\" Type=\"x/styles\" Target=\"styles.xml\"/></Relationships>"},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    const std::string_view input(reinterpret_cast<const char*>(dati), n);
    const std::string byte = orvanta::fuzz::pacchetto_xlsx(kParti, orvanta::fuzz::parti_dell_input(input, kParti));
    // Must stay alive until the loader returns: the path names this object's descriptor, which its
    // destructor closes.
    const orvanta::fuzz::FileInMemoria file(byte);
    // Declared outside the try so that the grid's checks run after it, and only an ErroreComando
    // from the loader counts as a refusal.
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
