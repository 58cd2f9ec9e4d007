#pragma once
// User scopes: a named WBS node with its whole subtree, optionally owned by a
// user. At creation the subtree's leaf tasks are frozen into a list that
// answers the scope's task count; views filter by the code, not the list.
#include <cstdint>
#include <optional>
#include <string>

#include "db/core/connessione.hpp"
#include "db/core/json.hpp"

namespace orvanta {

/// Every scope of the project as `Perimetro` records, by name in byte order.
Json perimetri_elenco(Connessione& conn, int64_t progetto_id);

/// Creates a scope on the WBS node `codice_wbs` and freezes its leaf tasks,
/// all in one transaction. An absent or empty owner identifier means no owner.
void crea_perimetro(Connessione& conn, int64_t progetto_id, const std::string& nome, const std::string& codice_wbs,
                    const std::optional<std::string>& proprietario_uid);

}  // namespace orvanta
