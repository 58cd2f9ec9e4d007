// Strict UTF-8: how far a text is well formed, with the characters beyond
// ASCII and the bad bytes inside, across and at the end of eight-byte blocks.
#include <gtest/gtest.h>

#include <string_view>

#include "db/core/testo_utf8.hpp"

namespace orvanta {
namespace {

TEST(TestoUtf8, PrefissoValido) {
    const std::pair<std::string_view, std::size_t> casi[] = {
        {"", 0},
        {"abcdefgh", 8},
        {"abcdefghà", 10},
        {"abcàdefghijk€lmnopq", 22},
        {"abcdefg\xE0xbcdefghij", 7},  // a lead byte with no continuation
        {"abcdefghij\x80", 10},
        {"più: 12345678\xFF", 14},
        {"abcde\xED\xA0\x80xyzwvut", 5},  // a surrogate
        {"abcdefgh\xC0\xAFijklmnop", 8},  // an overlong form
        {"abcdefghijklmno\xC3", 15},  // cut at the end
    };
    for (const auto& [testo, atteso] : casi) {
        EXPECT_EQ(prefisso_utf8_valido(testo), atteso) << testo;
        EXPECT_EQ(utf8_valido(testo), atteso == testo.size()) << testo;
    }
}

}  // namespace
}  // namespace orvanta
