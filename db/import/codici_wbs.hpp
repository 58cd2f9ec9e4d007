#pragma once
// The WBS a plan implies: every code its tasks carry, with every leading
// part of it, ordered so that each node comes after its parent.
#include <string>
#include <string_view>
#include <vector>

#include "formati/piani/piano_importato.hpp"

namespace orvanta {

/// Whether `a` sorts before `b`: fewer dot-separated segments first, then
/// byte order, a proper prefix before the longer code.
bool confronta_codici_wbs(std::string_view a, std::string_view b);

/// The codes of the plan's tasks and all their leading parts (1.2.3 gives
/// 1, 1.2 and 1.2.3), each once, in confronta_codici_wbs order.
std::vector<std::string> codici_wbs_del_piano(const PianoImportato& piano);

/// The code of a node's parent: the text before the last "."; empty for a
/// top node.
std::string_view codice_padre(std::string_view codice);

}  // namespace orvanta
