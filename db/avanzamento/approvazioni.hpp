#pragma once
// Deciding on progress proposals. Approving copies a proposal into the
// snapshot it was recorded against and on into the later ones, so that it
// shows as current; rejecting keeps it with the reason and touches no
// snapshot. Nobody is recorded as the one who decided.
#include <cstdint>
#include <string>

#include "db/core/connessione.hpp"
#include "db/core/json.hpp"

namespace orvanta {

/// `VoceInAttesa` {id, uid, nome, pct (0 to 100), inizioEffettivo,
/// fineEffettiva, inviatoIl, ac} for every proposal still "inviato", of
/// every snapshot, the oldest first.
Json approvazioni_elenco(Connessione& conn, int64_t progetto_id);

/// In one transaction: the proposal must be "inviato"; its values go into
/// its task's row of its snapshot and of the later snapshots that hold no
/// later approval of their own (the percent always, dates and AC only when
/// given), it becomes "applicato" and is noted in the change journal.
void approva_voce(Connessione& conn, int64_t progetto_id, int64_t voce_id);

/// In one transaction: a waiting proposal becomes "respinto" with the
/// trimmed reason as its note (the author's note stays), noted in the
/// change journal.
void respingi_voce(Connessione& conn, int64_t progetto_id, int64_t voce_id, const std::string& nota);

}  // namespace orvanta
