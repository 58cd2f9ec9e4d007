// Reading a plan file: which reader by which extension, the read error
// first, and the digest of the bytes as read.
#include <gtest/gtest.h>

#include <fstream>

#include "db/core/file_sistema.hpp"
#include "formati/piani/leggi_piano.hpp"
#include "tests/supporto/cartella_temporanea.hpp"
#include "tests/supporto/database_di_prova.hpp"

namespace orvanta {
namespace {

using test::CartellaTemporanea;
using test::errore_di;

// A path goes in and a plan comes out: the file is read first, then its lower-case extension picks
// the reader, so a missing file gives a read error whatever its name. Most tests write kPiano to a
// temporary folder through scrivi_file and hand the path to leggi_piano. kImpronta belongs to the
// exact bytes of kPiano, so changing a single character of the document calls for a new digest.
const std::string kPiano =
    "<Project><Tasks><Task><UID>1</UID><Name>A</Name><Work>PT10H0M0S</Work><Cost>100000</Cost></Task>"
    "<Task><UID>2</UID><Name>B</Name><Work>PT10H0M0S</Work><Cost>100000</Cost></Task></Tasks>"
    "<Resources><Resource><UID>1</UID><StandardRate>10</StandardRate></Resource></Resources>"
    "<Assignments><Assignment><TaskUID>1</TaskUID><ResourceUID>1</ResourceUID></Assignment>"
    "<Assignment><TaskUID>2</TaskUID><ResourceUID>1</ResourceUID></Assignment></Assignments></Project>";
// sha256sum of kPiano as written above.
const std::string kImpronta = "ce34d26689f5e5958a42a85775ef6e038767f7c3be9950aefdb704f691b7cb29";

// The file is closed when the write statement ends, and binary mode leaves the bytes untouched,
// without which the digest could differ between platforms.
std::string scrivi_file(const CartellaTemporanea& dir, const std::string& nome, const std::string& contenuto) {
    const auto percorso = dir.percorso(nome);
    std::ofstream(percorso, std::ios::binary) << contenuto;
    return percorso;
}

TEST(LeggiPiano, EstensioneMinuscola) {
    // A dot that opens the name starts no extension (".csv"), but a later one does ("..csv"). A
    // trailing "/" or "/." is ignored, only ASCII letters are lowered, and an extension that is
    // not valid UTF-8 counts as none.
    const std::pair<const char*, const char*> casi[] = {
        {"PIANO.XML", "xml"},    {"a/b/piano.tar.csv", "csv"}, {"piano", ""},
        {".csv", ""},            {"dir.xml/piano", ""},         {"piano.", ""},
        {"..csv", "csv"},        {"piano.xml/", "xml"},         {"piano.xml/.", "xml"},
        {"dir/..", ""},          {"..", ""},                    {"/", ""},
        {"", ""},                {"p.XlSx", "xlsx"},            {"p.ÀBC", "Àbc"},
        {"p.x\xFF", ""},
    };
    for (const auto& [percorso, atteso] : casi) EXPECT_EQ(estensione_minuscola(percorso), atteso) << percorso;
}

TEST(LeggiPiano, SceltaDelLettoreDopoLaLettura) {
    CartellaTemporanea dir;
    const auto xml = leggi_piano(scrivi_file(dir, "PIANO.XML", kPiano));
    EXPECT_EQ(xml.formato, "xml_mspdi");
    EXPECT_EQ(xml.tipo_import, "piano_xml");
    EXPECT_EQ(xml.task.size(), 2u);

    const auto csv = leggi_piano(scrivi_file(dir, "piano.tar.csv", "UID;Nome\n1;A\n"));
    EXPECT_EQ(csv.formato, "csv");
    EXPECT_EQ(csv.tipo_import, "piano_csv");
    EXPECT_EQ(csv.task.size(), 1u);
    // "PK" begins a zip archive that then stops, so the extension is accepted and the workbook
    // reader fails. Only the prefix of its message is fixed here.
    EXPECT_TRUE(errore_di([&] { leggi_piano(scrivi_file(dir, "piano.xlsx", "PK")); }).starts_with("Excel non leggibile: "));
    // An absent extension leaves the message ending in a bare dot, here and for ".csv" below.
    EXPECT_EQ(errore_di([&] { leggi_piano(scrivi_file(dir, "piano", kPiano)); }), "formato non supportato: .");
    EXPECT_EQ(errore_di([&] { leggi_piano(scrivi_file(dir, ".csv", kPiano)); }), "formato non supportato: .");
    EXPECT_EQ(errore_di([&] { leggi_piano(scrivi_file(dir, "piano.xlsb", kPiano)); }), "formato non supportato: .xlsb");
    // The extension is unsupported too, yet the read error wins because reading comes first.
    EXPECT_EQ(errore_di([&] { leggi_piano(dir.percorso("piano.txt")); }),
              "lettura del file: file o cartella inesistente (os error 2)");
    // An empty name yields the folder itself.
    EXPECT_EQ(errore_di([&] { leggi_piano(dir.percorso("")); }), "lettura del file: è una cartella (os error 21)");
    // A reader's refusal reaches the caller unchanged.
    EXPECT_EQ(errore_di([&] { leggi_piano(scrivi_file(dir, "vuoto.xml", "<Project/>")); }),
              "nessun task trovato nel file XML: è un export di MS Project?");
}

TEST(LeggiPiano, ImprontaDeiByteLetti) {
    CartellaTemporanea dir;
    const auto a = leggi_piano(scrivi_file(dir, "a.xml", kPiano));
    const auto b = leggi_piano(scrivi_file(dir, "b.xml", kPiano));
    // The three bytes of the byte-order mark enter the digest although the reader skips them, so
    // the plan is the same and the digest is not.
    const auto bom = leggi_piano(scrivi_file(dir, "c.xml", "\xEF\xBB\xBF" + kPiano));
    EXPECT_EQ(a.hash_file, kImpronta);
    EXPECT_EQ(b.hash_file, kImpronta);
    EXPECT_NE(bom.hash_file, kImpronta);
    EXPECT_EQ(bom.hash_file.size(), 64u);
    EXPECT_EQ(bom.task.size(), a.task.size());
}

// XML costs are hundredths: after the division the tasks cost work × rate,
// so the cost-scale rule finds ratios of 1 and leaves them alone.
TEST(LeggiPiano, CostiXmlInCentesimiNonToccatiDallaRegola) {
    CartellaTemporanea dir;
    const auto piano = leggi_piano(scrivi_file(dir, "piano.xml", kPiano));
    // 100000 hundredths make 1000.0. If the scale rule also divided, this would be 10.0 and a
    // warning would follow.
    EXPECT_EQ(piano.task[0].costo, 1000.0);
    EXPECT_EQ(piano.task[1].costo, 1000.0);
    EXPECT_TRUE(piano.avvisi.empty());
}

}  // namespace
}  // namespace orvanta
