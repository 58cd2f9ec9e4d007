#pragma once
// Notes on a card: texts with their author and times, any number per card.
#include <cstdint>
#include <optional>
#include <string>

#include "db/core/connessione.hpp"
#include "db/core/json.hpp"

namespace orvanta {

/// `NotaSottotask` {id, contenuto, creatoDaNome, creatoIl, modificatoIl} of
/// the card's notes, oldest first.
Json kanban_note_sottotask(Connessione& conn, int64_t progetto_id, int64_t sottotask_id);

/// The new note's id; the text is stored trimmed, inner line breaks kept.
/// The author is the acting user when one is given.
int64_t kanban_crea_nota_sottotask(Connessione& conn, int64_t progetto_id, std::optional<int64_t> attore_id,
                                   int64_t sottotask_id, const std::string& contenuto);

/// Any user may edit any note; the author stays, the edit time is set.
void kanban_modifica_nota_sottotask(Connessione& conn, int64_t progetto_id, int64_t id, const std::string& contenuto);

void kanban_elimina_nota_sottotask(Connessione& conn, int64_t progetto_id, int64_t id);

}  // namespace orvanta
