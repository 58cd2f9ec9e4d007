#pragma once
// Task dates far from any real plan: a year typed as 0024 or 9999 passes
// every date check, but a project spanning centuries writes one planned
// value per day of it. The preview warns of such dates; the commit refuses
// a plan that spans more than two centuries, and the preview says so.
#include <optional>
#include <string>
#include <string_view>

#include "db/core/date.hpp"
#include "formati/piani/piano_importato.hpp"

namespace orvanta {

/// Years outside which a task date draws a warning.
inline constexpr int kPrimoAnnoConsueto = 1900;
inline constexpr int kUltimoAnnoConsueto = 2100;
/// The longest span of task dates a plan may have.
inline constexpr int kAnniMassimiPiano = 200;

/// Appends one warning naming the tasks (by UID and name) with a start,
/// finish or actual date before 1900 or after 2100.
void avvisa_date_insolite(PianoImportato& piano);

/// A date as a plan file writes it: year 0 is no year of any plan (the
/// calendar goes from 1 BC to AD 1), so 0000-01-01 names no day, as
/// 2025-02-31 does.
DataDigitata leggi_data_del_piano(std::string_view testo);

/// The refusal of a plan whose earliest and latest task dates lie more than
/// 200 years apart, naming both; none for any other plan.
std::optional<std::string> rifiuto_arco_del_piano(const PianoImportato& piano);

/// Refuses such a plan with that refusal.
void controlla_arco_del_piano(const PianoImportato& piano);

}  // namespace orvanta
