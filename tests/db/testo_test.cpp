#include "db/core/testo.hpp"

#include <gtest/gtest.h>

namespace orvanta {
namespace {

TEST(Testo, RifilaSpaziAncheUnicode) {
    const std::pair<std::string, std::string> casi[] = {
        {"  Scavo\t\n", "Scavo"},
        {"\u00a0Scavo\u3000", "Scavo"},             // no-break and ideographic spaces
        {"\u2003\u202f\u0085A B\u2028", "A B"},     // inner blanks stay
        {"   ", ""},
        {"", ""},
        {"\u200bZ\u200b", "\u200bZ\u200b"},         // zero-width space is not white space
        {"Città", "Città"},
        {"\xc2", "\xc2"},                           // a cut sequence is kept as it is
        {"\xc0\xa0x\xc0\xa0", "\xc0\xa0x\xc0\xa0"},  // so is an overlong space
        {" \xe3\x80", "\xe3\x80"},
    };
    for (const auto& [entrata, attesa] : casi) EXPECT_EQ(rifila(entrata), attesa) << entrata;
}

// A quotation counts characters, not bytes: a cut never splits one, and an
// escape counts as the one character it stands for.
TEST(Testo, CitaTagliaSuiCaratteriESvelaIControlli) {
    const std::pair<std::string, std::string> casi[] = {
        {"Scavo", "Scavo"},
        {"a\nb\t\r\x01\x1f\x7f", "a\\nb\\t\\r\\u0001\\u001f\\u007f"},
        {std::string("a\0b", 3), "a\\u0000b"},
        {"\xc2\x85\xc2\x9f\xc2\xa0", "\\u0085\\u009f\xc2\xa0"},  // C1 controls; no-break space stays
        {"\xff\xc0\xafx", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDx"},     // not UTF-8
        {std::string(200, 'x'), std::string(200, 'x')},
        {std::string(201, 'x'), std::string(200, 'x') + "…"},
        {[] {
             std::string s;
             for (int i = 0; i < 201; ++i) s += "è";
             return s;
         }(),
         [] {
             std::string s;
             for (int i = 0; i < 200; ++i) s += "è";
             return s + "…";
         }()},
        {std::string(199, 'x') + "\n\n", std::string(199, 'x') + "\\n…"},
    };
    for (const auto& [entrata, attesa] : casi) EXPECT_EQ(cita(entrata), attesa) << entrata;
}

}  // namespace
}  // namespace orvanta
