#pragma once
// What a user reads when the database refuses an operation. SQLite's own
// texts ("UNIQUE constraint failed: user_profile.user_uid", "attempt to
// write a readonly database") name tables and columns nobody outside the
// code knows; each failure a user can meet has an Italian message instead.
#include <string>
#include <string_view>

#include "db/core/errore.hpp"

namespace orvanta {

/// The message for a failure with extended result code `codice`, SQLite's
/// text `testo`, while running `sql` (empty when unknown). A trigger's own
/// refusal is already written for users and stays as it is; a failure no
/// user can cause (a fault of the program's SQL) keeps SQLite's text after
/// "errore interno del database: ".
std::string messaggio_sqlite(int codice, std::string_view testo, std::string_view sql = {});

/// A write the database refused for a reference between rows: a row named
/// that does not exist, or (`eliminazione`) a row deleted while others still
/// name it. Its text is messaggio_sqlite's; a caller that writes into
/// another database than the user's project can word it for that one.
struct ErroreRiferimento : ErroreComando {
    ErroreRiferimento(const std::string& testo, bool eliminazione) : ErroreComando(testo), eliminazione(eliminazione) {}
    bool eliminazione;
};

/// Throws the failure as messaggio_sqlite words it: an ErroreRiferimento for
/// a foreign-key failure, an ErroreComando for any other.
[[noreturn]] void solleva_sqlite(int codice, std::string_view testo, std::string_view sql = {});

}  // namespace orvanta
