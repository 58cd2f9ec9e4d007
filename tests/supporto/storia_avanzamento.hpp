#pragma once
// Stories of progress on copies of one imported plan of tasks 1 and 2:
// proposals for task 1 recorded and approved, and the plan re-synchronised,
// day by day through the real commands.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/supporto/cartella_temporanea.hpp"
#include "tests/supporto/orologio_fisso.hpp"

namespace orvanta::test {

struct MossaAvanzamento {
    int giorno;  // day of March 2025
    char cosa;   // 'R' records proposal n, 'A' approves it, 'S' re-synchronises
    int n = 0;
};

/// The percent complete the plan file gives tasks 1 and 2.
struct PercentualiPiano {
    const char* uno;
    const char* due;
};

class StoriaAvanzamento {
public:
    /// Imports into `dir`, dated 2025-03-03, the plan at `iniziali`; each
    /// re-sync reads the plan at `aggiornati`.
    StoriaAvanzamento(const CartellaTemporanea& dir, PercentualiPiano iniziali, PercentualiPiano aggiornati);

    /// Plays `mosse` on a new copy of the import at `percorso`, each at 10:00
    /// of its day, approving proposal `senza_approvare` never. The ids of the
    /// two proposals (0 for one not recorded). Proposal 0 gives 50 %, the
    /// actual start 2025-03-03 and an AC of 3900; proposal 1 gives 80 % and
    /// an AC of 6000, and no actual start.
    std::vector<int64_t> gioca(const std::string& percorso, const std::vector<MossaAvanzamento>& mosse,
                               std::optional<int> senza_approvare = std::nullopt);

private:
    OrologioFisso orologio_;
    std::string importato_;
    std::string aggiornato_;
};

}  // namespace orvanta::test
