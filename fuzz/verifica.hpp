#pragma once
// What a fuzz target asserts beyond the sanitizers: a broken promise of the
// reader under test stops the run like a crash, with the promise named.
#include <cstdio>
#include <cstdlib>

namespace orvanta::fuzz {

inline void verifica(bool vero, const char* promessa) {
    if (vero) return;
    std::fprintf(stderr, "promessa mancata: %s\n", promessa);
    std::abort();
}

}  // namespace orvanta::fuzz
