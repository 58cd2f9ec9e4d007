#include "db/piano/baseline_recenti.hpp"

namespace orvanta {

std::string ordine_baseline_recenti(std::string_view alias) {
    const std::string t = alias.empty() ? std::string() : std::string(alias) + ".";
    // A row no copy ever sent has no global identity: its local id still
    // tells it from another of the same moment.
    return t + "created_at DESC, " + t + "global_uid DESC, " + t + "id DESC";
}

}  // namespace orvanta
