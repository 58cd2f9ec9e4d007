#pragma once
// The dependency links of a plan that would close a cycle. A plan file may
// carry them (a task naming itself, two tasks naming each other); the plan
// model refuses cycles, so such links are not written.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "formati/piani/piano_importato.hpp"

namespace orvanta {

/// For each task of the plan and each of its predecessors, in the plan's
/// order, whether the link closes a cycle with the links before it in that
/// order. Predecessors missing from `indice_per_uid` are no links and never
/// marked. Linear in the plan's size when it has no cycle.
std::vector<std::vector<bool>> collegamenti_ciclici(const PianoImportato& piano,
                                                    const std::unordered_map<std::string, std::size_t>& indice_per_uid);

}  // namespace orvanta
