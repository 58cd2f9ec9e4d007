#pragma once
// How far a duration or a lag may reach. Ten years of working days is more
// than any plan needs, and keeps every date a calculation reaches writable.
#include <cstdint>

namespace orvanta {

inline constexpr int64_t kGiorniLavorativiMassimi = 3660;
inline constexpr int64_t kMinutiPerGiorno = 480;

/// Refuses a duration beyond the bound with a message that names it.
void verifica_durata_entro_limite(double durata);

}  // namespace orvanta
