#pragma once
// Saving a version: the rows noted in the change journal become commits of
// the local log, one per row and only for a net change; and the log read
// back, newest first.
#include <cstdint>
#include <optional>
#include <string>

#include "db/core/connessione.hpp"
#include "db/core/json.hpp"

namespace orvanta {

struct EsitoVersione {
    int64_t entita_versionate = 0;
    int64_t entita_senza_modifiche_nette = 0;
};

Json in_json(const EsitoVersione& esito);

/// Captures every noted row and commits its net change since its last
/// commit (a row noted to travel commits even without one), all in one
/// write transaction: a failure leaves every mark and no
/// commit. A row commits after the noted rows it refers to, deletions last,
/// otherwise in the order the rows were first noted.
EsitoVersione crea_versione(Connessione& conn);

/// Keeps the row's image as it is now as what a pull wrote: a change saved
/// later is measured against it rather than against an older commit of
/// this copy.
void registra_immagine_ricevuta(Connessione& conn, const std::string& entita, int64_t id);

/// The commits of the log, highest local sequence first; at most `limite`
/// when given (a negative value sets no bound).
Json cronologia_locale(Connessione& conn, std::optional<int64_t> limite);

}  // namespace orvanta
