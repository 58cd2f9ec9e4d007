#pragma once
// Moving a card between and within the columns of its board.
#include <cstdint>
#include <optional>

#include "db/core/connessione.hpp"

namespace orvanta {

/// Puts card `id` into column `colonna_id` of the same board at `indice`
/// among the column's other cards (the end when absent or past it), and
/// renumbers the target column and the column it left from 0. Only the
/// moved card is noted as changed. All or nothing.
void kanban_sposta_sottotask(Connessione& conn, int64_t progetto_id, int64_t id, int64_t colonna_id,
                             std::optional<int64_t> indice);

}  // namespace orvanta
