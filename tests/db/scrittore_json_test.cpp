#include "db/core/scrittore_json.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "db/core/json.hpp"

namespace orvanta {
namespace {

// What the answers were before they were streamed: nlohmann's compact dump,
// bad UTF-8 replaced.
std::string dump(const Json& valore) { return valore.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string stringa(std::string_view testo) {
    std::string uscita;
    scrivi_stringa_json(uscita, testo);
    return uscita;
}

std::string numero(double valore) {
    std::string uscita;
    scrivi_numero_json(uscita, valore);
    return uscita;
}

TEST(ScrittoreJson, StringheComeIlDumpAncheConUtf8Rotto) {
    const std::string casi[] = {
        "",
        "Scavo \"A\" \\ fondazioni",
        std::string("\0\x01\x1f\x7f\b\f\n\r\t", 9),
        "Città € 𝄞",
        "\xc2",                  // cut at the end
        "a\xe2\x82",             // cut three-byte sequence at the end
        "\xe2\x82x",             // cut inside
        "\xc0\xaf",              // overlong
        "\xe0\x80\x80",          // overlong three bytes
        "\xed\xa0\x80",          // surrogate
        "\xf4\x90\x80\x80",      // above U+10FFFF
        "\xf0\x9f\x98",          // cut four-byte sequence
        "\x80\xbf\xfe\xff",      // lone continuation bytes and bytes never used
        "\xf5\x80",
        "\xe1\x80\xc2\xa9",      // a sequence cut by the start of the next
    };
    for (const auto& testo : casi) EXPECT_EQ(stringa(testo), dump(testo)) << dump(testo);

    // Random bytes, weighted to the ones where sequences start, end and break.
    std::mt19937_64 caso(7);
    const unsigned char scelte[] = {'a',  '"',  '\\', 0x00, 0x1f, 0x7f, 0x80, 0x8f, 0x90, 0x9f, 0xa0, 0xbf,
                                    0xc0, 0xc1, 0xc2, 0xdf, 0xe0, 0xe1, 0xed, 0xef, 0xf0, 0xf1, 0xf4, 0xf5, 0xff};
    for (int i = 0; i < 200'000; ++i) {
        std::string testo(caso() % 9, ' ');
        for (char& c : testo) c = static_cast<char>(scelte[caso() % sizeof scelte]);
        ASSERT_EQ(stringa(testo), dump(testo)) << dump(testo);
    }
}

TEST(ScrittoreJson, NumeriComeIlDump) {
    const double casi[] = {0.0,
                           -0.0,
                           1.0,
                           -1.5,
                           0.1,
                           0.1 * 3,
                           100.0 / 3,
                           1e15,
                           1e16,
                           123456789012345678.0,
                           1e-4,
                           1e-5,
                           0.00012345,
                           5e-324,
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::min(),
                           std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()};
    for (const double v : casi) EXPECT_EQ(numero(v), dump(v)) << dump(v);

    std::mt19937_64 caso(11);
    for (int i = 0; i < 300'000; ++i) {
        // Any bit pattern; amounts with cents; percentages; whole days.
        const double v = i % 4 == 0   ? std::bit_cast<double>(caso())
                         : i % 4 == 1 ? static_cast<double>(static_cast<int64_t>(caso() % 10'000'000'000)) / 100
                         : i % 4 == 2 ? static_cast<double>(caso() % 1001) / 1000 * 100
                                      : static_cast<double>(static_cast<int64_t>(caso() % 2'000'001) - 1'000'000);
        ASSERT_EQ(numero(v), dump(v)) << std::bit_cast<uint64_t>(v);
    }
    for (const int64_t v : {int64_t{0}, int64_t{-1}, int64_t{42}, std::numeric_limits<int64_t>::min(),
                            std::numeric_limits<int64_t>::max()}) {
        EXPECT_EQ(ScrittoreJson().valore(v).prendi(), dump(v));
    }
}

TEST(ScrittoreJson, StruttureConLeVirgoleDelDump) {
    ScrittoreJson s;
    s.apri_oggetto().campo("vuota", std::optional<std::string>()).chiave("lista").apri_lista();
    s.apri_oggetto().chiudi_oggetto().apri_lista().chiudi_lista().valore(true).valore(std::optional<double>(2.5));
    s.apri_oggetto().campo("a", 1).campo("b", "x").chiudi_oggetto().valore_scritto("[1,{}]");
    s.chiudi_lista().campo("fine", false).chiudi_oggetto();

    Json atteso = Json::object();
    atteso["vuota"] = nullptr;
    atteso["lista"] = Json::array({Json::object(), Json::array(), true, 2.5, Json{{"a", 1}, {"b", "x"}}, Json::array({1, Json::object()})});
    atteso["fine"] = false;
    EXPECT_EQ(s.prendi(), dump(atteso));
}

// The same writing into a writer that holds its text and into one that hands
// it over: the blocks and the rest kept make the same text, no block is
// much above its size save a written value put in whole, and the closing of
// the outer value is never handed over.
TEST(ScrittoreJson, ConsegnaABlocchiLoStessoTesto) {
    const std::string grande = "[" + std::string(3 * ScrittoreJson::kBlocco, '7') + "]";
    const auto scrivi = [&](ScrittoreJson& s) {
        s.apri_oggetto().chiave("righe").apri_lista();
        for (int i = 0; i < 20'000; ++i)
            s.apri_oggetto().campo("id", i).campo("nome", "Getto \"solaio\" ø").campo("pct", i / 7.0).chiudi_oggetto();
        s.chiudi_lista().chiave("grande").valore_scritto(grande).chiave("piccolo").valore_scritto("[1]");
        s.chiudi_oggetto();
    };
    ScrittoreJson intero;
    scrivi(intero);
    const std::string atteso = intero.prendi();

    std::vector<std::string> blocchi;
    ScrittoreJson a_blocchi([&](std::string_view b) { blocchi.emplace_back(b); });
    scrivi(a_blocchi);
    const std::string resto = a_blocchi.prendi();
    ASSERT_GT(blocchi.size(), 4u);
    std::string testo;
    for (const auto& b : blocchi) {
        if (b != grande) {
            EXPECT_LT(b.size(), ScrittoreJson::kBlocco + 100);
        }
        testo += b;
    }
    EXPECT_EQ(testo + resto, atteso);
    EXPECT_FALSE(resto.empty());
    EXPECT_EQ(resto.back(), '}');
}

}  // namespace
}  // namespace orvanta
