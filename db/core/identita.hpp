#pragma once
// Global identities: version-7 UUIDs (RFC 9562) with a 42-bit counter, so
// that identities made by one process are strictly increasing.
#include <array>
#include <cstdint>
#include <string>

#include "db/core/connessione.hpp"

namespace orvanta {

using BytesUuid = std::array<uint8_t, 16>;

/// The generator's state and rule, without clock or random source of its own.
class GeneratoreUuidV7 {
public:
    static constexpr uint64_t kContatoreMassimo = (uint64_t{1} << 42) - 1;
    /// A generator that last gave `contatore` at `ultimo_ms` (0, 0: none yet).
    explicit GeneratoreUuidV7(uint64_t ultimo_ms = 0, uint64_t contatore = 0)
        : ultimo_ms_(ultimo_ms), contatore_(contatore) {}
    /// The next identity at Unix time `ora_ms`. `casuale` supplies the fresh
    /// counter start (its first 6 bytes, cut to 41 bits) and the last 4 bytes.
    BytesUuid prossimo(uint64_t ora_ms, const std::array<uint8_t, 10>& casuale);

private:
    uint64_t ultimo_ms_;
    uint64_t contatore_;
};

/// 36 lower-case characters, hyphenated 8-4-4-4-12.
std::string testo_uuid(const BytesUuid& byte);

/// A new `global_uid` from the process-wide generator.
std::string nuovo_global_uid();

/// Registers the SQL function `uuid_v7()` (no arguments, not deterministic).
void registra_uuid_v7(Connessione& conn);

}  // namespace orvanta
