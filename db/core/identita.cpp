/*
 * Makes version-7 UUIDs and hands them out as text, to C++ callers and, through a registered SQL
 * function, to statements. Ten random bytes and the wall clock in milliseconds go into one
 * process-wide generator under a mutex, and the bytes that come back are turned into text once the
 * lock is released. The generator keeps its last time and counter, so each identity depends on the
 * one before it. The SQL function exists only on connections where it has been registered.
 */
#include "db/core/identita.hpp"

#include <chrono>
#include <mutex>

#include "db/core/casuale.hpp"

namespace orvanta {
namespace {

// The counter has 42 bits but a fresh start fills only the lower 41, so at least 2^41 further
// identities fit in one millisecond before it runs out.
constexpr uint64_t kMascheraAvvio = (uint64_t{1} << 41) - 1;

// Six bytes make 48 bits, first byte highest; the mask then drops the top seven.
uint64_t avvio_contatore(const std::array<uint8_t, 10>& casuale) {
    uint64_t v = 0;
    for (int i = 0; i < 6; ++i) v = (v << 8) | casuale[i];
    return v & kMascheraAvvio;
}

uint64_t ora_unix_ms() {
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

// One generator per process, so that the order holds across connections.
std::mutex g_blocco;
GeneratoreUuidV7 g_generatore;

// SQLite calls this from C code, so no exception may leave it: a failure becomes the error of the
// running SQL statement.
void funzione_uuid_v7(sqlite3_context* ctx, int, sqlite3_value**) {
    try {
        const std::string uid = nuovo_global_uid();
        // SQLITE_TRANSIENT makes SQLite take its own copy, needed because uid is destroyed when
        // this block ends.
        sqlite3_result_text(ctx, uid.data(), static_cast<int>(uid.size()), SQLITE_TRANSIENT);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

}  // namespace

// The pair of time and counter grows at every call, whatever the clock does. With a last time of
// 1000, a call at 998 keeps 1000 and adds one to the counter; a call at 1001 takes the new time
// and a random start.
BytesUuid GeneratoreUuidV7::prossimo(uint64_t ora_ms, const std::array<uint8_t, 10>& casuale) {
    if (ora_ms > ultimo_ms_) {
        ultimo_ms_ = ora_ms;
        contatore_ = avvio_contatore(casuale);
    } else if (contatore_ < kContatoreMassimo) {
        // Same millisecond, or the clock went back: keep the time, count on.
        ++contatore_;
    } else {
        // The counter is used up, so the next millisecond is borrowed ahead of the clock. Calls
        // whose clock has not passed it count on from there.
        ++ultimo_ms_;
        contatore_ = avvio_contatore(casuale);
    }
    BytesUuid b{};
    // Highest byte first, so that comparing the bytes, or the text, compares the times.
    for (int i = 0; i < 6; ++i) b[i] = static_cast<uint8_t>(ultimo_ms_ >> (8 * (5 - i)));
    const uint64_t c = contatore_;
    // The 42 counter bits are laid out from the highest as 4, 8, 6, 8, 8 and 8, around the version
    // (0x70) and variant (0x80) bits, so byte order follows the counter too.
    b[6] = static_cast<uint8_t>(0x70 | ((c >> 38) & 0x0F));
    b[7] = static_cast<uint8_t>(c >> 30);
    b[8] = static_cast<uint8_t>(0x80 | ((c >> 24) & 0x3F));
    b[9] = static_cast<uint8_t>(c >> 16);
    b[10] = static_cast<uint8_t>(c >> 8);
    b[11] = static_cast<uint8_t>(c);
    // Bytes 0 to 5 may have seeded the counter; the tail takes the other four.
    for (int i = 0; i < 4; ++i) b[12 + i] = casuale[6 + i];
    return b;
}

std::string testo_uuid(const BytesUuid& byte) {
    static constexpr char kCifre[] = "0123456789abcdef";
    std::string s;
    s.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) s.push_back('-');
        s.push_back(kCifre[byte[i] >> 4]);
        s.push_back(kCifre[byte[i] & 0x0F]);
    }
    return s;
}

std::string nuovo_global_uid() {
    std::array<uint8_t, 10> casuale{};
    // Drawn before the lock is taken, so other threads do not wait for the random source.
    riempi_casuale(casuale.data(), casuale.size());
    BytesUuid byte;
    {
        // Covers the generator's read and update of its state; without it two threads could get
        // the same counter value.
        std::lock_guard<std::mutex> blocco(g_blocco);
        byte = g_generatore.prossimo(ora_unix_ms(), casuale);
    }
    return testo_uuid(byte);
}

void registra_uuid_v7(Connessione& conn) {
    // SQLITE_DETERMINISTIC is left out on purpose of the result: with it SQLite could reuse one
    // value for several rows.
    const int rc = sqlite3_create_function_v2(conn.grezza(), "uuid_v7", 0, SQLITE_UTF8, nullptr, funzione_uuid_v7,
                                              nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) conn.solleva(rc);
}

}  // namespace orvanta
