#pragma once
// xlsx and xlsm: the package's parts are streamed from libzip into libxml2's
// pull reader. Element and attribute names are matched without namespace, so
// Strict workbooks read like Transitional ones.
#include <functional>
#include <string>

#include "formati/fogli/celle.hpp"

namespace orvanta {

FoglioLetto leggi_primo_foglio_xlsx(const std::string& percorso);
LibroLetto leggi_libro_xlsx(const std::string& percorso, const std::function<bool(const std::string&)>& scegli);

/// Reads every XML part of the xlsx package at `percorso` to its end. A
/// writer that could not tell that a part came out short (the spreadsheet
/// library fills its parts in temporary files and does not check those
/// writes) learns it here: ErroreLibro names the part and what is wrong.
void verifica_parti_xlsx(const std::string& percorso);

}  // namespace orvanta
