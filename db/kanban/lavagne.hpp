#pragma once
// Kanban boards, and the board each plan task sits on. A board holds ordered
// columns whose cards are sub-tasks of the tasks put on it.
#include <cstdint>
#include <optional>
#include <string>

#include "db/core/connessione.hpp"
#include "db/core/json.hpp"

namespace orvanta {

/// `LavagnaKanban` {id, nome} of every board, in the order of creation.
Json kanban_lavagne(Connessione& conn, int64_t progetto_id);

/// The new board's id; the name is stored trimmed and must not be blank.
int64_t kanban_crea_lavagna(Connessione& conn, int64_t progetto_id, const std::string& nome);

void kanban_rinomina_lavagna(Connessione& conn, int64_t progetto_id, int64_t id, const std::string& nome);

/// Refused while the board still has columns, so a board never takes cards
/// with it; its tasks are left without a board.
void kanban_elimina_lavagna(Connessione& conn, int64_t progetto_id, int64_t id);

/// Puts the non-summary task with UID exactly `uid` on a board, moves it to
/// another or (no board) takes it off. Its cards stay where they are.
void kanban_assegna_lavagna(Connessione& conn, int64_t progetto_id, const std::string& uid,
                            std::optional<int64_t> lavagna_id);

/// "lavagna non trovata" unless the board is the project's.
void verifica_lavagna(Connessione& conn, int64_t lavagna_id, int64_t progetto_id);

}  // namespace orvanta
