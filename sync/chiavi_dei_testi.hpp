#pragma once
// Received predecessor texts name tasks by key. On the hub each package's
// texts were read once that package was written, and a later package of
// the same pull may give a key to another task (a task deleted, a new one
// numbered after it): each text is read against the keys as they stood
// at the end of its own package.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "db/core/connessione.hpp"
#include "sync/package.hpp"

namespace orvanta {

/// For each predecessor edit of `righe` (by its index) whose text reads,
/// the identity each of its items names, in text order; none where no
/// task held the key. Read before anything of the list is written. The
/// tasks of `ignoti` (made here, not yet sent) hold no key the senders knew.
std::unordered_map<std::size_t, std::vector<std::optional<std::string>>>
identita_nei_testi(Connessione& conn, const std::vector<RigaPackage>& righe, const std::set<int64_t>& ignoti);

}  // namespace orvanta
