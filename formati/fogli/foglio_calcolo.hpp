#pragma once
// Reading the cells of a workbook's first sheet: xlsx and xlsm through
// libzip and libxml2's pull reader (each sheet streamed, never inflated
// whole), xls through freexl. The type comes from the extension, else from
// the file's signature.
#include <functional>
#include <string>

#include "formati/fogli/celle.hpp"

namespace orvanta {

/// The first sheet of the workbook at `percorso`. Failures read "Excel non
/// leggibile: {}", "il workbook non contiene fogli" or "foglio «{}» non
/// leggibile: {}".
FoglioLetto leggi_primo_foglio(const std::string& percorso);

/// The sheet names of the workbook at `percorso` and the sheets that
/// `scegli` accepts, asked once per name in workbook order; only those are
/// parsed. A sheet that cannot be loaded is left absent with its reason in
/// `errori`; a workbook that cannot be opened throws ErroreLibro.
LibroLetto leggi_libro(const std::string& percorso, const std::function<bool(const std::string&)>& scegli);

}  // namespace orvanta
