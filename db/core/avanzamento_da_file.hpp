#pragma once
// The progress entries a plan re-sync makes. They carry the progress the
// file gave to the other copies, travelling as entries do, and are no
// person's proposal: the progress list, the history and the daily reports
// leave them out, and they never count as approved progress.
namespace orvanta {

/// Their `measure_method`, which no proposal has.
inline constexpr const char* kMisuraRisincronizzazione = "resync";

/// SQL condition on a `progress_entry` row named `pe`: a person's proposal.
inline constexpr const char* kVoceDiPersona = "pe.measure_method IS NOT 'resync'";

}  // namespace orvanta
