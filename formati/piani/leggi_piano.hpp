#pragma once
// Every plan file is read through one routine: the file is read once, its
// digest taken from those bytes, the reader chosen by the extension, and the
// cost-scale rule applied. Reading writes nothing anywhere.
#include <cstdint>
#include <string>

#include "formati/piani/piano_importato.hpp"

namespace orvanta {

/// The whole file; any failure reads "lettura del file: {}".
std::string leggi_file_piano(const std::string& percorso);

/// The file's size from the file system; failure reads "lettura del file: {}".
std::uintmax_t dimensione_file_piano(const std::string& percorso);

/// "xlsx", "xlsm" or "xls".
bool estensione_foglio(const std::string& estensione);

/// The plan in the file: "xml" as MS Project XML, "xlsx", "xlsm" and "xls"
/// as workbooks, "csv" as CSV; anything else answers "formato non
/// supportato: .{}", once the file has been read.
PianoImportato leggi_piano(const std::string& percorso);

}  // namespace orvanta
