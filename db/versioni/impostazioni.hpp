#pragma once
// The sync settings of the project row and this file's record of its hub.
#include <cstdint>
#include <optional>
#include <string>

#include "db/core/connessione.hpp"

namespace orvanta {

/// The shared folder; none when the project is not synchronised.
std::optional<std::string> leggi_hub_folder(Connessione& conn);
/// The signing key of packages. Never part of an answer, a message or a log.
std::string leggi_sync_secret(Connessione& conn);
/// The project's lineage, shared by the hub and every copy of it.
std::string leggi_sync_fingerprint(Connessione& conn);

/// What this file last knew of its hub.
struct StatoSyncLocale {
    std::string fingerprint;
    int64_t revisione_nota = 0;
    std::optional<std::string> ultimo_push;
    std::optional<std::string> ultimo_pull;
};

std::optional<StatoSyncLocale> leggi_stato_sync(Connessione& conn);

/// Replaces the known revision (up or down) and stamps the push or pull time
/// when asked; a time not asked for keeps its value.
void aggiorna_stato_sync(Connessione& conn, const std::string& fingerprint, int64_t revisione, bool push, bool pull);

}  // namespace orvanta
