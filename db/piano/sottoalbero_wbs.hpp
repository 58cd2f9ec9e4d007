#pragma once
// The WBS subtree rule shared by user scopes and every filter by WBS node.
#include <string_view>

namespace orvanta {

/// True when the WBS code `codice` is the node `radice` or lies below it: it
/// equals `radice` or begins with `radice` followed by ".". Exact and
/// case-sensitive, so "1" holds "1.2" but not "10", and "a" does not hold "A.1".
inline bool nel_sottoalbero_wbs(std::string_view codice, std::string_view radice) {
    if (codice.size() == radice.size()) return codice == radice;
    return codice.size() > radice.size() && codice[radice.size()] == '.' && codice.substr(0, radice.size()) == radice;
}

}  // namespace orvanta
