#pragma once
// Bytes from the operating system's random source, for salts and identities.
#include <cstddef>

namespace orvanta {

/// Fills `dimensione` bytes at `destinazione`; throws ErroreComando when the
/// system has no random source to give.
void riempi_casuale(void* destinazione, std::size_t dimensione);

}  // namespace orvanta
