#pragma once
// The schema of a project file is built and changed only by these numbered
// migrations; the file's `PRAGMA user_version` is the last one applied.
#include <cstdint>
#include <span>

#include "db/core/connessione.hpp"

namespace orvanta {

inline constexpr uint64_t kVersioneSchema = 39;

struct Migrazione {
    const char* nome;
    const char* sql;
    uint64_t versione;
    /// Rebuilds tables that others refer to: runs with foreign-key enforcement
    /// off, so that dropping the old table deletes nothing, and commits only
    /// if `PRAGMA foreign_key_check` finds no dangling reference it added.
    bool ricostruisce_tabelle;
};

/// The 37 migrations in ascending version order.
std::span<const Migrazione> migrazioni();

/// Applies, each in its own transaction, the migrations above the file's
/// version up to `fino_a`. A file already at or past it is left as it is.
/// An empty database starts from the first; a file with tables but no
/// project schema is "il file non contiene un progetto", one past the
/// latest version "il file è stato creato da una versione più recente di
/// Orvanta", both refused before anything is written. The SQL function
/// uuid_v7 must be registered on the connection.
void migrate(Connessione& conn, uint64_t fino_a = kVersioneSchema);

}  // namespace orvanta
