#pragma once
// Projects that push to a hub folder, for the tests of the hub side and of
// the push: saved changes, the folder's names, aged files, child processes.
#include <functional>
#include <string>
#include <vector>

#include "db/core/connessione.hpp"
#include "sync/package.hpp"

namespace orvanta::test {

/// A WBS node "Nodo {codice}" written, noted and saved as a version in the
/// project at `percorso`; answers its global identity.
std::string salva_wbs(const std::string& percorso, const std::string& codice);

/// The names in a folder, sorted; none when the folder does not exist.
std::vector<std::string> nomi_in(const std::string& cartella);

/// Sets the modification time of the file `secondi` seconds in the past.
void invecchia(const std::string& percorso, int secondi);

/// Runs each body in a child process of its own, all at once, and answers
/// their exit statuses (-1 for a child that did not exit); a child never
/// returns into the test.
std::vector<int> in_processi_figli(const std::vector<std::function<int()>>& corpi);

/// The pending commits of the project at `percorso` as a package on
/// `base`, signed with its own secret.
PackageFirmato package_di(const std::string& percorso, std::optional<int64_t> base);

/// Writes the file into `<cartella>/incoming/` as a push does; answers its identity.
std::string deposita(const std::string& cartella, const std::string& uid, const std::string& testo);

/// One text column of each row of `sql`, joined by ",".
std::string colonna(Connessione& conn, const std::string& sql);

}  // namespace orvanta::test
