/*
 * Checks both directions between the predecessor text and the dependency links: texts are parsed
 * into entries of uid, type and lag in minutes, and stored links are written out as text. Two
 * helpers turn a parse into one string, either the entries or the error message, so that plain
 * tables of pairs can drive the tests. The last test joins the directions by parsing what was
 * written. Lags count working days of 480 minutes.
 */
#include "db/piano/task/testo_predecessori.hpp"

#include <gtest/gtest.h>

#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/piano_prova.hpp"

namespace orvanta::test {
namespace {

std::string letto(std::string_view testo) {
    std::string esito;
    for (const auto& v : analizza_testo_predecessori(testo))
        esito += (esito.empty() ? "" : " | ") + v.uid + "," + v.tipo + "," + std::to_string(v.ritardo_minuti);
    return esito;
}

// Only ErroreComando is caught, so another exception fails the test. A text that is wrongly
// accepted gives "accettato", which matches no expected message.
std::string rifiuto(std::string_view testo) {
    try {
        analizza_testo_predecessori(testo);
    } catch (const ErroreComando& e) {
        return e.what();
    }
    return "accettato";
}

TEST(TestoPredecessori, FormeAccettate) {
    // A lag without a unit is in days: -1 gives -480 and 1.5 gives 720, while 3h gives 180. Lags
    // under half a minute become 0, as 0.001 days is 0.48 minutes. Uids are kept as text, so 5 and
    // 05 are two predecessors and not a duplicate.
    const std::vector<std::pair<std::string, std::string>> casi = {
        {"3", "3,FS,0"},
        {"5SS", "5,SS,0"},
        {"5ss", "5,SS,0"},
        {"5 SS", "5,SS,0"},
        {"7FS+2g", "7,FS,960"},
        {"7 fs + 2 g", "7,FS,960"},
        {"4FF-1", "4,FF,-480"},
        {"8+3h", "8,FS,180"},
        {"8+3H", "8,FS,180"},
        {"9SF+1.5", "9,SF,720"},
        {"6-0.5d", "6,FS,-240"},
        {"6+1gd", "6,FS,480"},
        {"2+-1", "2,FS,480"},
        {"2FS+1e1", "2,FS,4800"},
        {"2+0.001", "2,FS,0"},
        {"2+0.0011h", "2,FS,0"},
        {"2+1e-400", "2,FS,0"},
        {"05", "05,FS,0"},
        {"3; 5SS, 7FS+2g", "3,FS,0 | 5,SS,0 | 7,FS,960"},
        {"5, 05", "5,FS,0 | 05,FS,0"},
        {"", ""},
        {" ;, ; ", ""},
        {"12+3660g", "12,FS,1756800"},
    };
    for (const auto& [testo, atteso] : casi) EXPECT_EQ(letto(testo), atteso) << testo;
}

TEST(TestoPredecessori, Rifiuti) {
    const std::string esempio = " non riconosciuto (atteso es. 3, 5SS, 7FS+2g)";
    // The comma separates entries, so "7FS+1,5g" splits and the error names "5g". The limit itself
    // is accepted: 3660 days are 1756800 minutes, and 29281 hours are 60 minutes more. A number
    // too large for a double counts as over the limit, not as unreadable.
    const std::vector<std::pair<std::string, std::string>> casi = {
        {"A3", "predecessore «A3»" + esempio},
        {"3, -4", "predecessore «-4»" + esempio},
        {"5XX", "ritardo di «5XX» non riconosciuto"},
        {"5SS+", "ritardo di «5SS+» non riconosciuto"},
        {"7FS+1,5g", "ritardo di «5g» non riconosciuto"},
        {"7+.5", "ritardo di «7+.5» non riconosciuto"},
        {"7+inf", "ritardo di «7+inf» non riconosciuto"},
        {"7+2x", "ritardo di «7+2x» non riconosciuto"},
        {"3, 3SS", "predecessore 3 indicato più volte"},
        {"7+3661g", "ritardo di «7+3661g» oltre il limite di 3660 giorni lavorativi"},
        {"7-29281h", "ritardo di «7-29281h» oltre il limite di 3660 giorni lavorativi"},
        {"7+1e400", "ritardo di «7+1e400» oltre il limite di 3660 giorni lavorativi"},
    };
    for (const auto& [testo, messaggio] : casi) EXPECT_EQ(rifiuto(testo), messaggio) << testo;
}

// Dependencies as an import leaves them, written back as text and read again.
TEST(TestoPredecessori, ScritturaERilettura) {
    PianoProva p;
    for (int i = 1; i <= 12; ++i) p.task("T" + std::to_string(i));
    p.sql("UPDATE task SET uid_source = '10' WHERE id = 10; UPDATE task SET uid_source = '2' WHERE id = 2");
    // The links go in out of order, and 10 would come before 2 if uids were sorted as text; the
    // output must follow their numeric value.
    p.sql(
        "INSERT INTO dependency (pred_id, succ_id, type, lag_minutes) VALUES "
        "(7, 12, 'FS', 960), (4, 12, 'FF', -480), (10, 12, 'FS', 0), (2, 12, 'SS', 0), "
        "(9, 11, 'SF', 720), (3, 11, 'FS', 30), (8, 11, 'FS', 180), (5, 11, 'SS', -1)");
    auto conn = p.apri();
    const auto voci = voci_predecessori(*conn, 1);
    const auto testo = [&](int64_t id) {
        std::string t;
        scrivi_testo_predecessori(t, voci, id);
        return t;
    };
    EXPECT_EQ(testo(12), "2SS, 4FF-1g, 7FS+2g, 10");
    // One minute is 1/480 of a day, so the lag needs all these digits to come back as exactly -1
    // when it is read again.
    EXPECT_EQ(testo(11), "3FS+0.0625g, 5SS-0.0020833333333333333g, 8FS+0.375g, 9SF+1.5g");
    for (int64_t id = 1; id <= 10; ++id) EXPECT_EQ(testo(id), "") << id;
    // The single-task function must give the same text as the one that picks from the entries read
    // in bulk.
    EXPECT_EQ(testo_predecessori_task(*conn, 11), testo(11));
    EXPECT_EQ(testo_predecessori_task(*conn, 1), "");
    EXPECT_EQ(letto(testo(12)), "2,SS,0 | 4,FF,-480 | 7,FS,960 | 10,FS,0");
    EXPECT_EQ(letto(testo(11)), "3,FS,30 | 5,SS,-1 | 8,FS,180 | 9,SF,720");
}

}  // namespace
}  // namespace orvanta::test
