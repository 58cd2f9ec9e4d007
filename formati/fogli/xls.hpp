#pragma once
// xls (BIFF) through freexl. freexl gives no number formats and leaves
// formula cells empty; which numbers are percentages and which cells hold a
// formula is read from the sheet's records beside it. Dates come from freexl
// as texts. freexl reads past its buffers on some malformed files, so it
// runs in a child process of its own: whatever a file does to it stays
// there, and the sheet comes back through a pipe.
#include <functional>
#include <string>

#include "formati/fogli/celle.hpp"

namespace orvanta {

FoglioLetto leggi_primo_foglio_xls(const std::string& percorso);
LibroLetto leggi_libro_xls(const std::string& percorso, const std::function<bool(const std::string&)>& scegli);

}  // namespace orvanta
