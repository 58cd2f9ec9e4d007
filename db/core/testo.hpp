#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvanta {

/// `testo` without leading and trailing white space, Unicode's White_Space
/// included (no-break and ideographic spaces and the like): what users type
/// as names and codes is stored and compared this way.
std::string rifila(std::string_view testo);
/// The same, as a view into `testo`.
std::string_view rifila_vista(std::string_view testo);

/// An optional free text (a note, a description) as stored: rifilato, and
/// none when nothing is left.
std::optional<std::string> testo_facoltativo(const std::optional<std::string>& testo);

/// Refuses `testo` with "{etichetta} non può contenere caratteri di
/// controllo" when it holds one (NUL and the other C0 controls, DEL, the C1
/// controls). Every command that sets a name or a code checks it here.
void rifiuta_caratteri_di_controllo(std::string_view testo, std::string_view etichetta);

/// The same for a multi-line text: line breaks and tabs are allowed.
void rifiuta_caratteri_di_controllo_tranne_a_capo(std::string_view testo, std::string_view etichetta);

/// `testo` with each control character (as above, line breaks included)
/// written as "_": a name that came from outside, such as a file's, shown
/// and offered again without breaking a line or a terminal.
std::string senza_caratteri_di_controllo(std::string_view testo);

/// A name or code as users type it, ready to store: rifilato and checked by
/// rifiuta_caratteri_di_controllo.
std::string nome_o_codice(std::string_view testo, std::string_view etichetta);

/// A free text as users type it (a description, a note, a field's value),
/// ready to store: rifilato, keeping its line breaks and tabs but refusing
/// every other control character.
std::string testo_libero(std::string_view testo, std::string_view etichetta);

/// An ASCII decimal digit, whatever the locale says.
constexpr bool cifra_decimale(char c) { return c >= '0' && c <= '9'; }

/// Whether `valore` is one of the `ammessi`.
bool tra_ammessi(std::string_view valore, std::span<const std::string_view> ammessi);

/// What a message quotes of an input: at most `massimo` characters (then
/// "…"), control characters written as escapes (\n, \t, \u0000 …), bytes
/// that are not UTF-8 replaced by U+FFFD.
inline constexpr std::size_t kCitazioneMassima = 200;
std::string cita(std::string_view testo, std::size_t massimo = kCitazioneMassima);

}  // namespace orvanta
