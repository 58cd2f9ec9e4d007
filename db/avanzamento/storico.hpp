#pragma once
// The progress history: every proposal ever recorded stays in the project
// with its state, so the proposals are read back as the history of one task,
// of the whole project, or of a range of days no daily report has taken up.
#include <cstdint>
#include <string>

#include "db/core/connessione.hpp"

namespace orvanta {

/// The JSON list of `RigaStorico` of the task whose UID is `uid`, newest
/// first, `allegati` the number of its attachments, `allegatiAltrove` when
/// it has none here in a project kept in step with other copies (whose
/// attachments stay where they were added); [] when no task has it.
std::string storico_avanzamento(Connessione& conn, int64_t progetto_id, const std::string& uid);

/// Every proposal of the project with `taskUid` and `taskNome`, by task UID
/// (its integer value, then its text) and then recording order; `allegati`
/// the names of its attachments in attaching order.
std::string storico_avanzamento_progetto(Connessione& conn, int64_t progetto_id);

/// As storico_avanzamento_progetto, only the proposals no daily report has
/// taken up that were recorded on a day from `da` to `a`, both included; the
/// days compare as the text they are sent as.
std::string storico_avanzamento_senza_giorno(Connessione& conn, int64_t progetto_id, const std::string& da,
                                             const std::string& a);

}  // namespace orvanta
