// The analysis workbook reader and its checks on any package parts: the
// _meta, Parametri, estimate, monitoring and risk sheets, the shared
// strings, the styles, the workbook and its relationships, in this order.
// The reader refuses with one of its two messages or answers a dataset
// (or the findings of the sheets it could not read) whose texts are UTF-8, whose dates are ISO dates and whose findings are
// complete.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "db/core/date.hpp"
#include "db/core/errore.hpp"
#include "formati/workbook/leggi_workbook.hpp"
#include "formati/workbook/verifica_workbook.hpp"
#include "fuzz/file_in_memoria.hpp"
#include "fuzz/pacchetto_xlsx.hpp"

using orvanta::fuzz::verifica;

namespace {

// Builds a cell by joining adjacent literals, so both arguments must be string literals, and the
// text goes into the XML unescaped.
#define CELLA_T(r, t) "<c r=\"" r "\" t=\"inlineStr\"><is><t>" t "</t></is></c>"

// Nine parts, replaced in this order by the input's pieces: an input without NUL changes only the
// _meta sheet. Each default sheet is reached by its name in workbook.xml and the matching rId, so
// a change to one must follow in the other. The defaults mix cell forms on purpose-built values:
// style 1 picks number format 14, a date, so 45717 stands for 2025-03-01, the same day as the text
// 01/03/2025 in the estimate row; shared string 1 joins its runs into "12,5"; 1E+400 is beyond a
// double's range.
const std::vector<orvanta::fuzz::Parte> kParti = {
    {"xl/worksheets/sheet1.xml",
     "<worksheet><sheetData><row r=\"1\">" CELLA_T("A1", "project_id") "<c r=\"B1\"><v>1</v></c></row>"
     "<row r=\"2\">" CELLA_T("A2", "project_fingerprint") CELLA_T("B2", "abc") "</row></sheetData></worksheet>"},
    {"xl/worksheets/sheet2.xml",
     "<worksheet><sheetData><row r=\"6\">" CELLA_T("A6", "Tasso di overhead") "<c r=\"B6\"><v>15</v></c></row>"
     "<row r=\"15\">" CELLA_T("A15", "Data inizio progetto") "<c r=\"B15\" s=\"1\"><v>45717</v></c></row>"
     "</sheetData></worksheet>"},
    {"xl/worksheets/sheet3.xml",
     "<worksheet><sheetData><row r=\"3\"><c r=\"A3\" t=\"s\"><v>0</v></c>" CELLA_T("B3", "O") CELLA_T("C3", "M")
     CELLA_T("D3", "P") CELLA_T("E3", "DataInizio") "</row><row r=\"4\">" CELLA_T("A4", "A1")
     "<c r=\"B4\"><v>5</v></c><c r=\"C4\"><v>3</v></c><c r=\"D4\" t=\"s\"><v>1</v></c>" CELLA_T("E4", "01/03/2025")
     "</row><row r=\"9\">" CELLA_T("A9", "BAC") "<c r=\"B9\"><f>1</f><v>1000</v></c></row></sheetData></worksheet>"},
    {"xl/worksheets/sheet4.xml",
     "<worksheet><sheetData><row r=\"3\">" CELLA_T("A3", "Data") CELLA_T("B3", "PctReale") CELLA_T("C3", "CPI")
     "</row><row r=\"4\"><c r=\"A4\" t=\"d\"><v>2025-03-08T00:00:00</v></c><c r=\"B4\"><v>45</v></c>"
     "<c r=\"C4\"><v>0.9</v></c></row></sheetData></worksheet>"},
    {"xl/worksheets/sheet5.xml",
     "<worksheet><sheetData><row r=\"2\">" CELLA_T("A2", "Rischio") CELLA_T("B2", "Probabilita") "</row>"
     "<row r=\"3\">" CELLA_T("A3", "Frana") "<c r=\"B3\"><v>1E+400</v></c></row></sheetData></worksheet>"},
    {"xl/sharedStrings.xml", "<sst count=\"2\"><si><t>ID</t></si><si><r><t>1</t></r><r><t>2,5</t></r></si></sst>"},
    {"xl/styles.xml", "<styleSheet><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>"},
    {"xl/workbook.xml",
     "<workbook xmlns:r=\"r\"><workbookPr date1904=\"0\"/><sheets><sheet name=\"_meta\" r:id=\"rId1\"/>"
     "<sheet name=\"Parametri\" r:id=\"rId2\"/><sheet name=\"WBS e Stima Costi\" r:id=\"rId3\"/>"
     "<sheet name=\"Monitoraggio EVM\" r:id=\"rId4\"/><sheet name=\"Buffer e Contingency\" r:id=\"rId5\"/>"
     "</sheets></workbook>"},
    {"xl/_rels/workbook.xml.rels",
     "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
     "<Relationship Id=\"rId2\" Target=\"worksheets/sheet2.xml\"/>"
     "<Relationship Id=\"rId3\" Target=\"worksheets/sheet3.xml\"/>"
     "<Relationship Id=\"rId4\" Target=\"worksheets/sheet4.xml\"/>"
     "<Relationship Id=\"rId5\" Target=\"worksheets/sheet5.xml\"/>"
     "<Relationship Id=\"rId6\" Type=\"x/sharedStrings\" Target=\"sharedStrings.xml\"/>"
     "<Relationship Id=\"rId7\" Type=\"x/styles\" Target=\"styles.xml\"/></Relationships>"},
};

#undef CELLA_T

// An absent date passes. A present one must be its own normal form: 2025-03-01 does, while a text
// the reader refuses gives an empty optional, which never equals a string.
void verifica_data(const std::optional<std::string>& data) {
    verifica(!data || orvanta::normalizza_data(*data) == *data, "date ISO");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    const std::string_view input(reinterpret_cast<const char*>(dati), n);
    const std::string byte = orvanta::fuzz::pacchetto_xlsx(kParti, orvanta::fuzz::parti_dell_input(input, kParti));
    const orvanta::fuzz::FileInMemoria file(byte);
    orvanta::DatiWorkbook letti;
    try {
        letti = orvanta::leggi_workbook(file.percorso());
    } catch (const orvanta::ErroreComando& e) {
        // The first message is matched by its prefix, as detail may follow the colon; the second
        // has to match whole.
        const std::string_view m = e.what();
        verifica(m.starts_with("file non leggibile come Excel (protetto da password, corrotto o non .xlsx): ") ||
                     m == "nessun foglio riconosciuto: non sembra un workbook Brevalto",
                 "rifiuto con un messaggio del lettore");
        return 0;
    }
    // Looked up before verifica_workbook adds its own findings, so the flag reflects what the
    // reader alone reported.
    bool illeggibile = false;
    for (const auto& a : letti.avvisi) illeggibile = illeggibile || a.value("codice", "") == "XL_SHEET_UNREADABLE";
    // An accepted workbook must have yielded something: an overhead, at least one estimate row, or
    // a finding that explains why a sheet gave nothing. The default parts meet this with the
    // overhead of 15 in Parametri.
    verifica(letti.parametri.overhead || !letti.attivita.empty() || illeggibile,
             "overhead, righe di stima o un foglio illeggibile");
    // Runs outside the try, so a refusal thrown from here would not pass for one of the reader's,
    // and before the loop over avvisi below, so the findings it appends are held to the same form
    // as the reader's.
    orvanta::verifica_workbook(letti);
    verifica_data(letti.parametri.inizio);
    verifica_data(letti.parametri.fine);
    for (const auto& a : letti.attivita) verifica_data(a.data_inizio);
    for (const auto& k : letti.checkpoint) verifica_data(k.date);
    for (const auto& r : letti.rischi) verifica_data(r.data_utilizzo);
    // The brackets create a missing key with an empty value of size 0, so a workbook with no
    // checkpoints and no cache for them also agrees.
    verifica(letti.cache["checkpoint"].size() == letti.checkpoint.size(), "una cache per checkpoint");
    for (const auto& a : letti.avvisi) {
        // Six fields are required even when one has nothing to say: it must then be a string too,
        // since a null or a number fails the test below.
        verifica(a.is_object() && a.size() == 6, "avvisi di sei campi");
        for (const auto& [chiave, valore] : a.items()) verifica(valore.is_string(), "campi di testo");
    }
    // Throws, and so aborts the run, on a text that is not UTF-8.
    verifica(!orvanta::in_json(letti).dump().empty(), "risposta scritta");
    return 0;
}
