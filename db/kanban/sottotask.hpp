#pragma once
// Sub-task cards: units of work under one plan task, placed in one column of
// a board, with an effort in points (hours on the page) and an optional
// colour. Positions inside a column run from 0; deletions leave gaps.
#include <cstdint>
#include <optional>
#include <string>

#include "db/core/connessione.hpp"
#include "db/core/json.hpp"

namespace orvanta {

/// `SottotaskKanban` {id, taskUid, taskNome, colonnaId, nome, puntiEffort,
/// posizione, colore, numeroNote} of the cards in the board's columns, by
/// column id, then position. The task's current board plays no part.
Json kanban_sottotask_elenco(Connessione& conn, int64_t progetto_id, int64_t lavagna_id);

/// The new card's id, last in its column. The task must sit on the
/// column's board now; later moves of the task leave its cards alone.
int64_t kanban_crea_sottotask(Connessione& conn, int64_t progetto_id, const std::string& task_uid,
                              int64_t colonna_id, const std::string& nome, double punti);

void kanban_modifica_sottotask(Connessione& conn, int64_t progetto_id, int64_t id, const std::string& nome,
                               double punti);

/// Its notes go with it.
void kanban_elimina_sottotask(Connessione& conn, int64_t progetto_id, int64_t id);

void kanban_imposta_colore_sottotask(Connessione& conn, int64_t progetto_id, int64_t id,
                                     const std::optional<std::string>& colore);

/// The board of the project's column; "colonna non trovata" for any failure.
int64_t lavagna_della_colonna(Connessione& conn, int64_t progetto_id, int64_t colonna_id);

/// "sotto-task non trovata nel progetto" unless the card is the project's.
void verifica_sottotask(Connessione& conn, int64_t progetto_id, int64_t sottotask_id);

}  // namespace orvanta
