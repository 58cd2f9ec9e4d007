#pragma once
// The hub side of a push, played by the pushing workstation itself: under
// the hub's lock file the package is verified against the hub database,
// applied to it, moved into applied/ under the next revision and the
// revision recorded. Also the atomic file write of the hub folder.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "db/core/errore.hpp"
#include "db/core/file_sistema.hpp"
#include "sync/cartella_hub.hpp"
#include "sync/hub.hpp"

namespace orvanta {

/// Writes `byte` to the target's sibling with the extension `tmp`, flushes
/// it and renames it over the target; on a failure the sibling is removed.
void scrivi_file_atomico(const std::string& destinazione, std::string_view byte);
/// The same for a content written a piece at a time by `produttore`.
void scrivi_file_atomico(const std::string& destinazione, const std::function<void(const ScaricoTesto&)>& produttore);

/// `hub_state.json` as pretty JSON, written atomically.
void scrivi_stato_hub(const std::string& cartella, const StatoHub& stato);

/// The hub had already committed the package's rows when this failed: the
/// package may still be recorded under its revision by a later push.
struct ErroreDopoApplicazione : ErroreComando {
    using ErroreComando::ErroreComando;
};

/// Accepts the package `incoming/<uid>.json` of the hub at `cartella` and
/// answers the revision it was given. The package is checked with the hub
/// database's own lineage and secret; nothing is created when the folder
/// holds no hub database.
int64_t applica_push(const std::string& cartella, const std::string& uid);

/// Brings the hub's revision record in step with what the hub holds, when a
/// push died before writing it or the file went missing, and takes away
/// what a dead push left: its lock (by the lock's own rules) and
/// `hub_state.tmp`. Done under the hub's lock without waiting for it: a
/// live push writes the record itself. Nothing is done for a hub of
/// another lineage than `fingerprint`; a state file or incoming/ reached
/// through a link out of the folder is refused, named. Any other failure is
/// left to the push that needs the record.
void riallinea_stato_hub(const std::string& cartella, const std::string& fingerprint);

/// For tests only: called with the name of each step the hub side has just
/// completed ("lock", "verificato", "applicato", "spostato", "stato").
using OsservatorePush = void (*)(std::string_view passo);
void imposta_osservatore_push(OsservatorePush osservatore);

}  // namespace orvanta
