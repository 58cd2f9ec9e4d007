#pragma once
// The work breakdown structure: a tree of nodes named by dotted codes (1,
// 1.2, 1.2.3). The parent of a code is the text before its last '.'; the
// subtree of a code C is C itself and every code that begins with "C.",
// compared byte for byte.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "db/core/connessione.hpp"
#include "db/core/json.hpp"

namespace orvanta {

/// The text before the last '.', or nothing for a root code.
std::optional<std::string> codice_padre_wbs(std::string_view codice);

/// The id of the project's node with exactly this code.
std::optional<int64_t> trova_nodo_wbs(Connessione& conn, int64_t progetto_id, std::string_view codice);

/// `NodoWbs` {id, codice, nome, genitore, task, budget} for every node, in text order of the codes.
Json wbs_elenco(Connessione& conn, int64_t progetto_id);

void crea_wbs(Connessione& conn, int64_t progetto_id, const std::string& codice, const std::string& nome);

/// Renames the node `codice` and, when the code changes, moves it with its
/// whole subtree to `nuovo_codice`. All or nothing.
void modifica_wbs(Connessione& conn, int64_t progetto_id, const std::string& codice,
                  const std::string& nuovo_codice, const std::string& nome);

/// Deletes the node with its subtree unless a locked baseline's scope holds
/// one of them. All or nothing.
void elimina_wbs(Connessione& conn, int64_t progetto_id, const std::string& codice);

}  // namespace orvanta
