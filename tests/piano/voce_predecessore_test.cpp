// Predecessor items written back from stored links.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "db/voce_predecessore.hpp"

namespace orvanta {
namespace {

// Pins how a stored link becomes predecessor text. The lag, in minutes, is divided by days of 480
// minutes and signed (720 gives +1.5g, -480 gives -1g); the entry then joins the predecessor, the
// link type and the lag.
TEST(VocePredecessore, RitardoInGiorniSenzaEsponente) {
    const std::pair<int64_t, const char*> casi[] = {
        {960, "+2g"},
        {-480, "-1g"},
        {240, "+0.5g"},
        {720, "+1.5g"},
        {30, "+0.0625g"},
        {1, "+0.0020833333333333333g"},
        {-4800000, "-10000g"},
        {std::numeric_limits<int64_t>::max(), "+19215358410114116g"},
    };
    for (const auto& [minuti, testo] : casi) EXPECT_EQ(scrivi_ritardo_giorni(minuti), testo) << minuti;
}

// With false, FS is dropped only when the lag is 0, so 12 stays bare but 960 minutes give 7FS+2g;
// with true the type is written even then, as 12FS.
TEST(VocePredecessore, TipoSempreOSoloQuandoServe) {
    const struct {
        LegameLetto legame;
        const char* griglia;
        const char* gantt;
    } casi[] = {
        {{1, "12", "FS", 0}, "12", "12FS"},
        {{1, "7", "SS", 0}, "7SS", "7SS"},
        {{1, "7", "SS", 720}, "7SS+1.5g", "7SS+1.5g"},
        {{1, "7", "FS", 960}, "7FS+2g", "7FS+2g"},
        {{1, "4", "FF", -480}, "4FF-1g", "4FF-1g"},
        {{1, "9", "SF", 0}, "9SF", "9SF"},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(scrivi_voce_predecessore(c.legame, false), c.griglia);
        EXPECT_EQ(scrivi_voce_predecessore(c.legame, true), c.gantt);
    }
}

}  // namespace
}  // namespace orvanta
