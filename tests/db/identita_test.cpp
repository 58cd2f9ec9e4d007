/*
 * Checks that identities are version 7 UUIDs whose text and byte order follows the order of
 * creation. Two helpers read the time and the counter back out of the sixteen bytes. The generator
 * tests pass in time and random bytes by hand, and since the generator remembers its last time and
 * counter, the order of their calls matters. The other tests use the real clock, through
 * nuovo_global_uid and through the SQL function uuid_v7.
 */
#include "db/core/identita.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <vector>

#include "tests/supporto/database_di_prova.hpp"

namespace orvanta {
namespace {

// The third group begins with the version, 7. The fourth begins with 8, 9, a or b, the four digits
// whose top bits are 10, the variant.
const std::regex kFormaUuidV7("^[0-9a-f]{8}-[0-9a-f]{4}-7[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");

// The time fills the first six bytes, highest byte first. For 1000 the last two are 03 and E8: 3 *
// 256 + 232.
uint64_t millisecondi(const BytesUuid& b) {
    uint64_t ms = 0;
    for (int i = 0; i < 6; ++i) ms = (ms << 8) | b[i];
    return ms;
}

// The counter has 42 bits, spread around the fixed ones: 4 in byte 6, 8 in byte 7, 6 in byte 8 and
// 24 in bytes 9 to 11. The masks drop version and variant. The highest bits come first, so a
// larger counter also sorts later as bytes.
uint64_t contatore(const BytesUuid& b) {
    return (uint64_t{b[6] & 0x0Fu} << 38) | (uint64_t{b[7]} << 30) | (uint64_t{b[8] & 0x3Fu} << 24) |
           (uint64_t{b[9]} << 16) | (uint64_t{b[10]} << 8) | b[11];
}

constexpr std::array<uint8_t, 10> kCasualeZero{};
// The leading ones fill the random part of the counter, and the last four bytes differ from each
// other so that they can be recognised at the end of the UUID.
constexpr std::array<uint8_t, 10> kCasualePieno{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xA1, 0xB2, 0xC3, 0xD4};

TEST(Identita, LaFormaTestualeEUnUuidVersioneSetteMinuscolo) {
    for (int i = 0; i < 200; ++i) EXPECT_TRUE(std::regex_match(nuovo_global_uid(), kFormaUuidV7));
    BytesUuid b{};
    // Byte i becomes 17 times i, two equal hex digits: for 10 it is 160 + 10, or aa. A byte out of
    // place would show in the text.
    for (int i = 0; i < 16; ++i) b[i] = static_cast<uint8_t>(0x10 * (i % 16) + i);
    EXPECT_EQ(testo_uuid(b), "00112233-4455-6677-8899-aabbccddeeff");
}

TEST(Identita, IlTempoDelleIdentitaEQuelloDellOrologio) {
    using namespace std::chrono;
    const auto prima = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const std::string uid = nuovo_global_uid();
    const auto dopo = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // Eight digits before the first dash and four after it make the 48 bits of the time.
    const auto ms = static_cast<int64_t>(std::stoull(uid.substr(0, 8) + uid.substr(9, 4), nullptr, 16));
    // Earlier identities of this process may have pushed the time on by a little.
    EXPECT_GE(ms, prima);
    EXPECT_LE(ms, dopo + 1000);
}

// Identities made in a burst fall many to a millisecond; each is above the
// last both as text and as bytes.
TEST(Identita, NellaStessaMillisecondaSeguonoLOrdineDiCreazione) {
    std::vector<std::string> uid;
    for (int i = 0; i < 5000; ++i) uid.push_back(nuovo_global_uid());
    int stessa_ms = 0;
    for (std::size_t i = 1; i < uid.size(); ++i) {
        ASSERT_LT(uid[i - 1], uid[i]) << i;
        // The first 13 characters are the time with its dash. At least one equal pair is required
        // below; otherwise the counter would never have decided the order.
        if (uid[i - 1].substr(0, 13) == uid[i].substr(0, 13)) ++stessa_ms;
    }
    EXPECT_GT(stessa_ms, 0);
}

TEST(GeneratoreUuidV7, IlContatoreRegolaLOrdineNelTempo) {
    GeneratoreUuidV7 g;
    const BytesUuid primo = g.prossimo(1000, kCasualePieno);
    // A new millisecond starts from 41 random bits: the top counter bit is clear.
    EXPECT_EQ(millisecondi(primo), 1000u);
    EXPECT_EQ(contatore(primo), (uint64_t{1} << 41) - 1);
    EXPECT_EQ(primo[6] >> 4, 7);
    EXPECT_EQ(primo[8] >> 6, 2);
    EXPECT_EQ(primo[12], 0xA1);
    EXPECT_EQ(primo[15], 0xD4);

    // In the same millisecond the counter goes up by one and the random bytes no longer set it:
    // 2^41 - 1 becomes 2^41, using the top bit that was left clear as room to grow.
    const BytesUuid stessa = g.prossimo(1000, kCasualeZero);
    EXPECT_EQ(millisecondi(stessa), 1000u);
    EXPECT_EQ(contatore(stessa), uint64_t{1} << 41);

    // When the clock goes back, the generator stays at its last time, 1000, and keeps counting, so
    // the order holds.
    const BytesUuid indietro = g.prossimo(400, kCasualeZero);
    EXPECT_EQ(millisecondi(indietro), 1000u);
    EXPECT_EQ(contatore(indietro), (uint64_t{1} << 41) + 1);
    EXPECT_LT(testo_uuid(stessa), testo_uuid(indietro));

    const BytesUuid nuova = g.prossimo(1001, kCasualeZero);
    EXPECT_EQ(millisecondi(nuova), 1001u);
    EXPECT_EQ(contatore(nuova), 0u);
}

TEST(GeneratoreUuidV7, AlTraboccoDelContatoreIlTempoAvanzaDiUnMillisecondo) {
    // The generator starts one step below its highest counter: the first call reaches it, and the
    // second has no room left and moves to 5001, ahead of the given time.
    GeneratoreUuidV7 g(5000, GeneratoreUuidV7::kContatoreMassimo - 1);
    const BytesUuid ultimo = g.prossimo(5000, kCasualeZero);
    EXPECT_EQ(contatore(ultimo), GeneratoreUuidV7::kContatoreMassimo);
    const BytesUuid oltre = g.prossimo(5000, kCasualeZero);
    EXPECT_EQ(millisecondi(oltre), 5001u);
    EXPECT_EQ(contatore(oltre), 0u);
    EXPECT_LT(testo_uuid(ultimo), testo_uuid(oltre));
}

TEST(Identita, UuidV7InUnUpdateDaUnValoreDiversoAOgniRiga) {
    test::CartellaTemporanea cartella;
    auto conn = test::crea_file_alla_versione(cartella.percorso("uuid.orvanta"), 0);
    conn->esegui(
        "CREATE TABLE t (u TEXT);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) INSERT INTO t SELECT NULL FROM n;"
        "UPDATE t SET u = uuid_v7();");
    // The function must run again for each row. A single value computed once for the whole UPDATE
    // would leave one distinct text instead of 5000.
    EXPECT_EQ(conn->intero("SELECT COUNT(DISTINCT u) FROM t"), 5000);
    auto st = conn->prepara("SELECT u FROM t ORDER BY rowid");
    std::string precedente;
    while (st.passo()) {
        const std::string u = st.testo(0);
        ASSERT_TRUE(std::regex_match(u, kFormaUuidV7)) << u;
        ASSERT_LT(precedente, u);
        precedente = u;
    }
}

}  // namespace
}  // namespace orvanta
