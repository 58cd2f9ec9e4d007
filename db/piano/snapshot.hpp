#pragma once
// Status snapshots: the measured state of the project at one status date.
// A task's current progress is its row in the latest snapshot (greatest
// status date, then greatest id); rows of earlier snapshots never count.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "db/core/connessione.hpp"
#include "db/core/json.hpp"

namespace orvanta {

struct AvanzamentoCorrente {
    int64_t task_id = 0;
    double pct = 0;  // a fraction from 0 to 1
    std::optional<std::string> actual_start;
    std::optional<std::string> actual_finish;
    double ac = 0;
};

/// The latest snapshot of the project; none when it has no snapshot.
std::optional<int64_t> trova_ultimo_snapshot(Connessione& conn, int64_t progetto_id);

/// Task id → its row of the latest snapshot, NULL progress and cost read as
/// 0; tasks without a row there are absent.
std::unordered_map<int64_t, AvanzamentoCorrente> carica_avanzamento_corrente(Connessione& conn, int64_t progetto_id);

/// A new snapshot in state "provvisorio", with no rows yet; its id.
int64_t crea_snapshot(Connessione& conn, int64_t progetto_id, const std::string& data, const std::string& etichetta,
                      const std::string& origine);

/// Copies every row of snapshot `da` into snapshot `a`, which has none yet:
/// the actual dates, the progress and the actual cost. The columns nothing
/// writes (physical progress, remaining work, EV override) are not copied.
void copia_righe_snapshot(Connessione& conn, int64_t da, int64_t a);

/// `VoceSnapshot` {id, statusDate, label, source, state, finalOverrideBy,
/// finalOverrideReason} for every snapshot, newest first.
Json snapshot_elenco(Connessione& conn, int64_t progetto_id);

}  // namespace orvanta
