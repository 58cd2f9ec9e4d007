#pragma once
// The predecessor text of a task, such as "3, 5SS, 7FS+2g": each item a
// predecessor's UID, a link type (FS when absent) and a signed lag in
// working days (g or d) or hours (h). The reader turns a typed text into
// items; the writer turns stored dependencies back into texts.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/core/connessione.hpp"
#include "db/piano/task/voci_per_task.hpp"

namespace orvanta {

struct VocePredecessore {
    std::string uid;   // ASCII digits, exactly as typed
    std::string tipo;  // FS, SS, FF or SF
    int64_t ritardo_minuti = 0;
};

/// The items in text order; refuses the first piece it cannot read.
std::vector<VocePredecessore> analizza_testo_predecessori(std::string_view testo);

/// A non-zero lag as the writer shows it: working days with their sign and
/// the letter g, in the shortest plain decimal form (+2g, -1g, +0.0625g).
std::string scrivi_ritardo_predecessore(int64_t ritardo_minuti);

/// The items of the predecessor text of every task of the project that has
/// predecessors ("5SS", "7FS+2g"), each task's in the order of its text.
VociPerTask voci_predecessori(Connessione& conn, int64_t progetto_id);

/// The predecessor text of `task_id` from its items, written into `testo`
/// (emptied first; empty for a task without predecessors).
void scrivi_testo_predecessori(std::string& testo, const VociPerTask& voci, int64_t task_id);

/// The predecessor text of one task; empty when it has none.
std::string testo_predecessori_task(Connessione& conn, int64_t task_id);

/// A link named by its predecessor's global identity, which stays the same
/// when keys change hands.
struct LegameIdentificato {
    std::string predecessore;  // global identity
    std::string tipo;
    int64_t ritardo_minuti = 0;
};

/// The links of `task_id`, in the order of its text.
std::vector<LegameIdentificato> legami_identificati(Connessione& conn, int64_t task_id);

/// The predecessor text of such links with the keys their predecessors
/// hold now; a predecessor no longer here is left out.
std::string testo_dei_legami(Connessione& conn, const std::vector<LegameIdentificato>& legami);

}  // namespace orvanta
