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

}  // namespace
}  // namespace orvanta
