#pragma once
// The change journal: writes to synchronised tables note the row as changed
// (cheap, idempotent); saving a version later captures the noted rows whole
// and turns them into commits.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "db/core/connessione.hpp"
#include "db/core/json.hpp"

namespace orvanta {

/// Notes row `id` of table `entita` as changed since the last saved version.
/// Called after the write, also after a delete.
void segna_modifica(Connessione& conn, std::string_view entita, int64_t id);
/// Notes the row as changed, to be committed whole with the next version
/// even if it ends as it began: values that links or children derived, on
/// the hub and the other copies too, which from now on are this copy's own.
void segna_da_inviare(Connessione& conn, std::string_view entita, int64_t id);

/// The row as an object with its columns in ascending byte order of their
/// names; no value when the table has no such row. Refuses tables outside
/// the synchronised set. A user's row carries its roles as "ruoli" (an
/// array in name order) and never its password hash.
std::optional<Json> riga_completa(Connessione& conn, std::string_view tabella, int64_t id);

/// The compact text of a captured row, as stored in the commit log.
std::string testo_riga(const Json& riga);

/// Appends a commit with the next local sequence number; answers its id.
int64_t registra_commit(Connessione& conn, std::string_view utente, std::string_view entita, int64_t id,
                        std::string_view azione, const std::optional<Json>& prima,
                        const std::optional<Json>& dopo);

int64_t conta_modifiche_non_salvate(Connessione& conn);

}  // namespace orvanta
