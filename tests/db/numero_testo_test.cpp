// Numbers written in plain decimal notation.
#include <gtest/gtest.h>

#include <cmath>

#include "db/core/numero_testo.hpp"

namespace orvanta {
namespace {

TEST(NumeroTesto, NotazioneDecimaleSemplice) {
    const std::pair<const char*, std::optional<double>> casi[] = {
        {"0", 0.0},        {"42", 42.0},       {"-2.5", -2.5},      {"+3", 3.0},        {"1.", 1.0},
        {".5", 0.5},       {"1e3", 1000.0},    {"1.5E-2", 0.015},   {"-0", -0.0},       {"007", 7.0},
        {"1e-400", 0.0},   {"-1e-400", -0.0},  {"1e400", std::nullopt}, {"-1e309", std::nullopt},
        {"0.0000000000000000000000000000000001e340", 1e306},
        {"1000e-330", 0.0}, {"", std::nullopt}, {"-", std::nullopt}, {".", std::nullopt},
        {"e5", std::nullopt}, {"1e", std::nullopt}, {"1e+", std::nullopt}, {" 1", std::nullopt},
        {"1 ", std::nullopt}, {"1,5", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
        {"0x10", std::nullopt}, {"--1", std::nullopt}, {"+-1", std::nullopt}, {"1.2.3", std::nullopt},
        // Fifteen digits are exact as a whole number over a power of ten;
        // sixteen are not (that quotient would read 929308333.85340035).
        {"0.123456789012345", 0.123456789012345}, {"-999999999999999", -999999999999999.0},
        {"929308333.8534005", 929308333.8534005},
    };
    for (const auto& [testo, atteso] : casi) {
        const auto letto = leggi_numero_decimale(testo);
        EXPECT_EQ(letto, atteso) << testo;
        if (letto && atteso) {
            EXPECT_EQ(std::signbit(*letto), std::signbit(*atteso)) << testo;
        }
    }
}

}  // namespace
}  // namespace orvanta
