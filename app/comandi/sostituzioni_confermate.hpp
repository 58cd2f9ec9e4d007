#pragma once
// Which existing files a write may replace. The shell's save dialog asks the
// user before it answers a path that is taken, so the path it answers is one
// the user agreed to replace; every other path is only ever created. The
// dialog's answer passes through the service table in the desktop shell and
// in the test bridge alike, and the file-writing commands consult it here.
#include <string>

namespace orvanta {

/// Notes that the save dialog answered `percorso`: the next write there may
/// replace what is there.
void ricorda_sostituzione_confermata(const std::string& percorso);

/// Whether the save dialog answered `percorso`; the confirmation serves one
/// write and is forgotten.
bool consuma_sostituzione_confermata(const std::string& percorso);

}  // namespace orvanta
