#pragma once
// A pull puts this copy's values back where the user kept them, row by row,
// once the incoming rows are written. A task's key, a column's place on its
// board or a daily-report field's name kept here may meet one the pull
// wrote: two tasks both copies renumbered, each its own way, trade keys, and
// a task kept here may want the key a task from the hub now holds. The kept
// keys go back together first; one that a row keeping the hub's value holds
// goes to a free one instead, as a plain pull moves this copy's row.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "db/core/connessione.hpp"
#include "db/core/json.hpp"

namespace orvanta {

/// A row whose kept values go back, its key among them: its table, its
/// identity, and its values before the pull (the key there is changed when
/// the row moves to a free one).
struct ChiaveRimessa {
    std::string entita;
    std::string global_uid;
    Json* prima;
};

/// The column unique within the project or the board in the table's rows
/// that a pull may put back; none for the other tables.
const char* colonna_chiave(std::string_view entita);

struct ChiaviRimesse {
    std::vector<std::pair<std::string, int64_t>> spostate;  // table, local id
    std::vector<std::string> note;
};

/// Inside the pull's transaction, after the incoming rows are written and
/// before the kept values go back: writes the kept keys at once. Answers
/// the rows moved to a free key, with one note each.
ChiaviRimesse rimetti_chiavi(Connessione& conn, const std::vector<ChiaveRimessa>& rimesse);

/// Once the kept values are back: each row moved is committed as it
/// stands, so that its free key travels instead of the one it kept.
void ricommetti_chiavi_spostate(Connessione& conn, const ChiaviRimesse& rimesse);

}  // namespace orvanta
