#pragma once
// Short texts gathered per task, such as the items of its predecessor list,
// held in one buffer with an index sorted by task instead of a string per
// task: the big reads keep them beside their answer while they write it.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta {

class VociPerTask {
public:
    /// Adds an item of `task_id` after the ones already added for it.
    void aggiungi(int64_t task_id, std::string_view voce);

    /// Sorts the index by task, each task's items staying in the order
    /// added; called once every item is in, before the first lookup.
    void ordina();

    /// Calls `fai` with each item of `task_id`, in the order added.
    template <typename F>
    void per_ogni(int64_t task_id, F&& fai) const {
        auto it = std::lower_bound(voci_.begin(), voci_.end(), task_id,
                                   [](const Voce& v, int64_t id) { return v.task_id < id; });
        for (; it != voci_.end() && it->task_id == task_id; ++it)
            fai(std::string_view(testo_).substr(it->inizio, it->lunghezza));
    }

private:
    // Offsets of 32 bits keep an item's entry at 16 bytes; the items of
    // one read are far below 4 GB.
    struct Voce {
        int64_t task_id;
        uint32_t inizio;
        uint32_t lunghezza;
    };
    std::string testo_;
    std::vector<Voce> voci_;
};

}  // namespace orvanta
