#pragma once
// The schema of a project file is built and changed only by these numbered
// migrations; the file's `PRAGMA user_version` is the last one applied.
#include <cstdint>
#include <span>

#include "db/core/connessione.hpp"

namespace orvanta {

inline constexpr uint64_t kVersioneSchema = 36;

struct Migrazione {
    const char* nome;
    const char* sql;
    uint64_t versione;
    /// Rebuilds tables that others refer to: runs with foreign-key enforcement
    /// off, so that dropping the old table deletes nothing, and is checked with
    /// `PRAGMA foreign_key_check` before it commits.
    bool ricostruisce_tabelle;
};

/// The 36 migrations in ascending version order.
std::span<const Migrazione> migrazioni();

/// Applies, each in its own transaction, the migrations above the file's
/// version up to `fino_a`. A file already at or past it is left as it is.
/// The SQL function uuid_v7 must be registered on the connection.
void migrate(Connessione& conn, uint64_t fino_a = kVersioneSchema);

}  // namespace orvanta
