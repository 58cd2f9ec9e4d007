#pragma once
// A realistic project file of any size, for benchmarks and for measuring
// the page on large plans: four WBS levels with summary tasks mirroring the
// first three, leaf tasks on the fourth, a calendar with holidays, links of
// every type with lags in one of four shapes, resources and assignments,
// and dates scheduled over the links by the application's own propagation.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/generatore/stato_ev.hpp"

namespace orvanta::bench {

enum class FormaRete {
    Catena,     // each leaf after the one before, every other one also after the one before that
    Ventaglio,  // every leaf after the first, half of them also after their neighbour
    Strati,     // layers of 100 leaves, each after one or two leaves of the layers above
    Riepiloghi,  // every leaf after the one before, and the leaves of each lowest summary also after the
                 // summary before it and, in a new area, after the area before
};

std::optional<FormaRete> leggi_forma(std::string_view nome);

struct OpzioniPiano {
    int task = 10'000;  // summaries included; at least 50
    FormaRete forma = FormaRete::Strati;
    uint64_t seme = 1;
    std::optional<OpzioniStatoEv> stato_ev;  // none: the plan alone
};

struct PianoGenerato {
    int64_t progetto_id = 0;
    std::vector<int64_t> foglie;  // leaf task ids, every link going from an earlier to a later one
    int64_t collegamenti = 0;
};

/// Creates the project file at `percorso`, which must not exist yet.
PianoGenerato genera_piano(const std::string& percorso, const OpzioniPiano& opzioni);

}  // namespace orvanta::bench
