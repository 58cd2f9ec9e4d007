/*
 * Checks that an amount is accepted only when it is finite and not below zero, and that the
 * refusal names the field passed by the caller.
 */
#include "db/core/importo.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "db/core/errore.hpp"

namespace orvanta {
namespace {

TEST(Importo, SoloNumeriFinitiNonNegativi) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // Negative zero passes, since it equals zero. NaN must be refused although it is not below
    // zero: any ordered comparison with it is false.
    const struct {
        double importo;
        bool accettato;
    } casi[] = {{0.0, true}, {-0.0, true}, {1e300, true}, {0.01, true}, {-0.01, false},
                {-kInf, false}, {kInf, false}, {std::nan(""), false}};
    for (const auto& c : casi) {
        if (c.accettato) {
            EXPECT_NO_THROW(controlla_importo_non_negativo(c.importo, "il budget")) << c.importo;
            continue;
        }
        try {
            controlla_importo_non_negativo(c.importo, "il budget");
            ADD_FAILURE() << c.importo;
        } catch (const ErroreComando& e) {
            EXPECT_STREQ(e.what(), "il budget deve essere un importo positivo o zero");
        }
    }
}

}  // namespace
}  // namespace orvanta
