#include "db/piano/task/voci_per_task.hpp"

namespace orvanta {

void VociPerTask::aggiungi(int64_t task_id, std::string_view voce) {
    voci_.push_back({task_id, static_cast<uint32_t>(testo_.size()), static_cast<uint32_t>(voce.size())});
    testo_ += voce;
}

void VociPerTask::ordina() {
    std::stable_sort(voci_.begin(), voci_.end(), [](const Voce& a, const Voce& b) { return a.task_id < b.task_id; });
    // What the growth left spare goes back before the answer is written.
    voci_.shrink_to_fit();
    testo_.shrink_to_fit();
}

}  // namespace orvanta
