#pragma once
// The MS Project XML reader over a file's bytes: strict UTF-8, then one pass
// of an XML pull reader that never loads a DTD, never expands or fetches an
// entity and never touches the network.
#include <string_view>

#include "formati/piani/piano_importato.hpp"

namespace orvanta {

/// Tasks, resources, assignments and warnings of an MSPDI document. Refused:
/// "file XML non UTF-8", "XML non valido: {}", "testo XML non valido: {}",
/// "entità XML non valida: {}", and with no task "nessun task trovato nel
/// file XML: è un export di MS Project?".
PianoImportato leggi_piano_mspdi(std::string_view dati);

}  // namespace orvanta
