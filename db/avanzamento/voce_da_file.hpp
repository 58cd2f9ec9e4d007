#pragma once
// Progress a plan re-sync reads from its file, kept as entries of the
// snapshot it lands in: they travel to the other copies as recorded progress
// does and land there in the snapshot of their day, by the same rule as
// here. The file never replaces what the team approved, whatever arrives
// first: the percent complete of a task with approved progress, and each
// actual date an approval of the task gave. An actual date no approval gave
// follows the file.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "db/core/connessione.hpp"

namespace orvanta {

/// What the file gives for one task; an absent value is none given.
struct ValoriDaFile {
    std::optional<double> pct;  // a fraction from 0 to 1
    std::optional<std::string> inizio;
    std::optional<std::string> fine;
};

/// What the team approved for a task: any progress (so its percent), an
/// actual start, an actual finish.
struct CampiApprovati {
    bool pct = false;
    bool inizio = false;
    bool fine = false;
};

/// Task id → what was approved for it, for the tasks with approved progress.
std::unordered_map<int64_t, CampiApprovati> campi_approvati(Connessione& conn, int64_t progetto_id);

/// The values without those the team approved.
ValoriDaFile senza_campi_approvati(ValoriDaFile valori, const CampiApprovati& approvati);

/// Stores the values as an applied entry of snapshot `snapshot_id` for task
/// `task_id`, recorded at `registrata_il` (its day is the snapshot's date),
/// noted in the change journal, and writes them as `scrivi_voce_da_file`.
/// Its id.
int64_t registra_voce_da_file(Connessione& conn, int64_t snapshot_id, int64_t task_id,
                              const std::string& registrata_il, const ValoriDaFile& valori);

/// Writes each value of re-sync entry `voce_id`, unless approved for the
/// task (`senza_campi_approvati`), into its task's row of its snapshot and of
/// every later snapshot of the project (by status date, then id) up to the
/// first one that holds, or comes after, a newer re-sync entry giving that
/// value (recorded later; of two recorded in the same second, the greater
/// identity). A value the entry lacks keeps the row's; a missing row is
/// inserted. Runs inside the caller's transaction.
void scrivi_voce_da_file(Connessione& conn, int64_t voce_id);

}  // namespace orvanta
