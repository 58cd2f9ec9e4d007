#pragma once
// The hub folder: pointing a project at it (making the project the hub when
// the folder holds none yet) and reading the hub's revision record.
#include <cstdint>
#include <optional>
#include <string>

#include "db/core/connessione.hpp"
#include "sync/cartella_hub.hpp"

namespace orvanta {

/// `<cartella>/hub.orvanta`, never through a link out of the folder (`nel_hub`).
std::string percorso_hub(const std::string& cartella);

/// Records `cartella`, made absolute against the working directory, as the
/// project's hub folder. When the folder holds no hub, a consistent copy of
/// the project is published there as `hub.orvanta`, never replacing a file,
/// less its change marks, pending commits, unconfirmed packages and hub
/// record (its users with their password hashes, its signing secret and
/// this workstation's own rows stay in it), and the project's known hub
/// revision goes back to 0.
void configura_hub(const std::string& percorso, const std::string& cartella);

/// The lineage of the hub database in `cartella`, read without writing
/// anything; none when the folder holds no hub or it cannot be read.
std::optional<std::string> leggi_fingerprint_hub(const std::string& cartella);

/// True when the folder's hub is known to belong to another project than
/// the lineage `fingerprint`.
bool hub_di_altro_progetto(const std::string& cartella, const std::string& fingerprint);

/// Refuses a folder whose hub belongs to another project, before anything
/// is read from or written to it.
void verifica_hub_del_progetto(const std::string& cartella, const std::string& fingerprint);

/// What the hub database records of the last package it accepted: the
/// revision it has reached (0 before the first) and that package's identity.
struct RecordHub {
    int64_t revisione = 0;
    std::optional<std::string> uid;
};

RecordHub leggi_record_hub(Connessione& hub, const std::string& fingerprint);

/// The same, read from the folder's hub database without writing anything;
/// none when the folder holds no hub or it cannot be read.
std::optional<RecordHub> leggi_record_hub(const std::string& cartella);

/// The revision the hub database has reached, whatever the state file says;
/// 0 when it cannot be read. Files of applied/ beyond it are not counted:
/// only a push, checking them, takes them into the database.
int64_t revisione_del_database_hub(const std::string& cartella);

/// The file of applied/ that holds, under another name, the package the hub
/// database gave `revisione`.
std::optional<PackageFuoriNome> package_fuori_nome(const std::string& cartella, int64_t revisione);

/// What to say of `revisione` missing from applied/: the file that holds its
/// package under another name, or else to wait for the folder or put the
/// file back.
std::string messaggio_revisione_mancante(const std::string& cartella, int64_t revisione);

/// The content of `hub_state.json`.
struct StatoHub {
    int64_t revision = 0;
    std::string updated_at;
};

/// Revision 0 (now) when the file does not exist; any other failure to read
/// it is "lettura di {}: {}", and a bad content "{} non valido: {}".
StatoHub leggi_stato_hub(const std::string& cartella);

/// The hub's revision: its state file's, or its database's when the file is
/// missing or behind, as after a push that died before writing it. None
/// when the state file cannot be read.
std::optional<int64_t> leggi_revisione_hub(const std::string& cartella);

}  // namespace orvanta
