#pragma once
// The columns of a board, left to right by position. A column has a name, a
// done flag (the effort of its cards counts as completed), an optional
// colour and an optional WIP limit, which is advice only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/core/connessione.hpp"
#include "db/core/json.hpp"

namespace orvanta {

/// `ColonnaKanban` {id, nome, posizione, isDone, colore, wipLimit} of the
/// board's columns by position; an unknown board has none.
Json kanban_colonne(Connessione& conn, int64_t progetto_id, int64_t lavagna_id);

/// The new column's id; it goes to the right of every column of the board.
int64_t kanban_crea_colonna(Connessione& conn, int64_t progetto_id, int64_t lavagna_id, const std::string& nome,
                            bool fatta);

/// Sets name, done flag and WIP limit together; no limit clears it.
void kanban_rinomina_colonna(Connessione& conn, int64_t progetto_id, int64_t id, const std::string& nome, bool fatta,
                             std::optional<int64_t> limite_wip);

void kanban_imposta_colore_colonna(Connessione& conn, int64_t progetto_id, int64_t id,
                                   const std::optional<std::string>& colore);

/// Gives the listed columns of the board the positions 0, 1, 2, … in list
/// order, all or nothing.
void kanban_riordina_colonne(Connessione& conn, int64_t progetto_id, int64_t lavagna_id,
                             const std::vector<int64_t>& ordine);

/// Refused while the column holds cards; the others keep their positions.
void kanban_elimina_colonna(Connessione& conn, int64_t progetto_id, int64_t id);

}  // namespace orvanta
