// The CSV loader: delimiter from the first line, quoting, line ends, byte-order
// mark and the Windows code page.
#include <gtest/gtest.h>

#include "formati/piani/tabular/carica_csv.hpp"
#include "tests/supporto/database_di_prova.hpp"
#include "tests/supporto/griglia_prova.hpp"

namespace orvanta {
namespace {

using Righe = test::RigheTesto;
using test::testi_righe;

TEST(CaricaCsv, DelimitatoreQuotingEFineRiga) {
    const struct {
        const char* dati;
        Righe attese;
    } casi[] = {
        // Semicolons rule the first line; commas inside quotes later do not split.
        {"ID;Nome;Costo\n1;\"Scavo, fondazioni\";\"1,5\"\n", {{"ID", "Nome", "Costo"}, {"1", "Scavo, fondazioni", "1,5"}}},
        // A tie goes to the comma.
        {"a,b;c,d;e\n1,2;3\n", {{"a", "b;c", "d;e"}, {"1", "2;3"}}},
        // A quoted line break and a doubled quote stay in one field; CRLF and lone CR end records.
        {"a,\"riga 1\r\nriga \"\"2\"\"\"\r\nb,c\rd,e", {{"a", "riga 1\r\nriga \"2\""}, {"b", "c"}, {"d", "e"}}},
        // Records of different lengths, blanks kept, blank lines no records.
        {"1,2,3\n\n1, 2 ,3,4,5\r\n\r\n1,2,3,4\n", {{"1", "2", "3"}, {"1", " 2 ", "3", "4", "5"}, {"1", "2", "3", "4"}}},
        // A quote inside an unquoted field is a character; empty fields stay.
        {"7;Tubo 3\" acciaio;;\n", {{"7", "Tubo 3\" acciaio", "", ""}}},
        {"\"\"\n", {{""}}},
        // Text after a closing quote joins the field, doubled quotes or not.
        {"\"ab\"cd;\"\"x;\"e\"\"f\"g\n", {{"abcd", "x", "e\"fg"}}},
        {"", {}},
    };
    for (const auto& caso : casi) EXPECT_EQ(testi_righe(carica_csv(caso.dati)), caso.attese) << caso.dati;
    EXPECT_TRUE(carica_csv("ID;Nome\n").punto_migliaia);
    EXPECT_FALSE(carica_csv("ID,Nome\n").punto_migliaia);
}

TEST(CaricaCsv, CodificaEByteOrderMark) {
    // Not UTF-8: the Windows code page, so E0 is à, 80 the euro and 92 the typographic apostrophe.
    EXPECT_EQ(testi_righe(carica_csv("Nome;Costo\nCitt\xE0 l\x92\x61ltra;\x80 5\n")),
              (Righe{{"Nome", "Costo"}, {"Città l’altra", "€ 5"}}));
    // The mark goes whatever follows it, UTF-8 or not.
    EXPECT_EQ(testi_righe(carica_csv("\xEF\xBB\xBFID;Nome\n1;Gr\xC3\xBC\n")), (Righe{{"ID", "Nome"}, {"1", "Grü"}}));
    EXPECT_EQ(testi_righe(carica_csv("\xEF\xBB\xBFID;Nome\n1;Gr\xFC\n")), (Righe{{"ID", "Nome"}, {"1", "Grü"}}));
}

// The cells view texts the grid keeps: a moved grid still reads, short texts
// and rebuilt fields included.
TEST(CaricaCsv, GrigliaSpostata) {
    Griglia letta = carica_csv("a;\"b\"\"c\"\n");
    const Griglia spostata = std::move(letta);
    EXPECT_EQ(testi_righe(spostata), (Righe{{"a", "b\"c"}}));
}

TEST(CaricaCsv, VirgoletteNonChiuse) {
    EXPECT_EQ(test::errore_di([] { carica_csv("ID;Nome\n1;\"Scavo\n2;Getto\n"); }),
              "CSV non valido: virgolette aperte alla riga 2 e mai chiuse");
}

}  // namespace
}  // namespace orvanta
