#pragma once
// Progress a plan re-sync reads from its file, kept as entries of the
// re-sync snapshot of its status date: they travel to the other copies as
// recorded progress does and land there in the re-sync snapshot of that
// date, by the same rule as here. From the day a proposal was recorded on,
// its approval stands over the file, whatever arrives first: the percent
// complete, once the task has approved progress recorded by then, and each
// actual date such an approval gave. An actual date no approval gave, and
// every value of a date before the approvals, follows the file.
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

/// Task id → what was approved for it in proposals recorded on `fino_al`
/// (YYYY-MM-DD) or earlier, for the tasks with such approved progress.
std::unordered_map<int64_t, CampiApprovati> campi_approvati(Connessione& conn, int64_t progetto_id,
                                                            const std::string& fino_al);

/// The values without those the team approved.
ValoriDaFile senza_campi_approvati(ValoriDaFile valori, const CampiApprovati& approvati);

/// The re-sync snapshot dated `data` (YYYY-MM-DD), labelled
/// "Ri-sincronizzazione", created as `snapshot_del_giorno` does when the date
/// has none: where the entries of every re-sync of that date land, on the
/// copy that made it and on every other.
int64_t snapshot_risincronizzazione(Connessione& conn, int64_t progetto_id, const std::string& data);

/// Stores the values as an applied entry of snapshot `snapshot_id` for task
/// `task_id`, recorded at `registrata_il` (its day is the snapshot's date),
/// noted in the change journal, and writes them as `scrivi_voce_da_file`.
/// Its id.
int64_t registra_voce_da_file(Connessione& conn, int64_t snapshot_id, int64_t task_id,
                              const std::string& registrata_il, const ValoriDaFile& valori);

/// Writes each value of re-sync entry `voce_id` into its task's row of
/// every snapshot of the project dated on or after the entry's, up to the
/// first date from which an approval stands over that value or a newer
/// re-sync entry of the task gives it (recorded later; of two recorded in
/// the same second, the greater identity). A value the entry lacks keeps the
/// row's; a missing row is inserted. Runs inside the caller's transaction.
void scrivi_voce_da_file(Connessione& conn, int64_t voce_id);

}  // namespace orvanta
