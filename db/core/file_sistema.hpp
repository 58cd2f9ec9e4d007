#pragma once
// Whole-file reads and writes with the operating system's error texts in the
// form "{description} (os error {n})".
#include <cstdint>
#include <string>
#include <string_view>

namespace orvanta {

/// Refuses a path holding a NUL: the system calls would cut it there and
/// reach another file.
void controlla_percorso(const std::string& percorso);

/// The ErroreComando text for errno `codice`.
std::string testo_errore_os(int codice);

/// True when anything is at `percorso` (symbolic links followed).
bool esiste_percorso(const std::string& percorso);

/// Creates `percorso` (never replacing anything) and writes `contenuto`.
void crea_file(const std::string& percorso, std::string_view contenuto);

/// Writes `contenuto` to a temporary file beside `percorso` and renames it
/// into place, so a failed write leaves any existing file as it was.
void sostituisci_file(const std::string& percorso, std::string_view contenuto);

/// Reads the whole file, refusing it when larger than `massimo` bytes
/// (checked before reading) with `testo_troppo_grande`.
std::string leggi_file(const std::string& percorso, std::uintmax_t massimo, const std::string& testo_troppo_grande);

/// Reads the whole file, whatever its size.
std::string leggi_file(const std::string& percorso);

/// The size in bytes of what is at `percorso` (symbolic links followed).
std::uintmax_t dimensione_file(const std::string& percorso);

}  // namespace orvanta
