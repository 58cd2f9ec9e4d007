#pragma once
// Status snapshots: the measured state of the project at one status date.
// A task's current progress is its row in the latest snapshot; rows of
// earlier snapshots never count. A project holds at most one manual and one
// re-sync snapshot per date, and the snapshots of one date hold the same
// rows: every copy of the project then orders and fills them alike,
// whatever order their progress reached it in.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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

/// The one order of a project's snapshots, as the key of an SQL ORDER BY on
/// the snapshot table under `alias`, oldest first or newest first: the
/// status date, then the source (the plan's import, the feeder, the re-sync,
/// the day's manual snapshot last), then the id.
std::string ordine_snapshot(std::string_view alias, bool dal_piu_recente = false);

/// The latest snapshot of the project; none when it has no snapshot.
std::optional<int64_t> trova_ultimo_snapshot(Connessione& conn, int64_t progetto_id);

/// The latest snapshot dated `data` (YYYY-MM-DD) or earlier; none when
/// there is none.
std::optional<int64_t> trova_snapshot_al(Connessione& conn, int64_t progetto_id, const std::string& data);

/// The latest snapshot dated before `data` (YYYY-MM-DD); none when there is
/// none.
std::optional<int64_t> trova_snapshot_prima_del(Connessione& conn, int64_t progetto_id, const std::string& data);

/// Task id → its row of the latest snapshot, NULL progress and cost read as
/// 0; tasks without a row there are absent.
std::unordered_map<int64_t, AvanzamentoCorrente> carica_avanzamento_corrente(Connessione& conn, int64_t progetto_id);

/// A new snapshot in state "provvisorio", with no rows yet; its id.
int64_t crea_snapshot(Connessione& conn, int64_t progetto_id, const std::string& data, const std::string& etichetta,
                      const std::string& origine);

/// The project's snapshot of source `origine` dated `data`, created with
/// label `etichetta` when the date has none yet. A new one starts as a copy
/// of the rows of the latest snapshot dated `data` or earlier: the progress
/// of that date, before what lands in the new snapshot.
int64_t snapshot_del_giorno(Connessione& conn, int64_t progetto_id, const std::string& data,
                            const std::string& etichetta, const std::string& origine);

/// Copies every row of snapshot `da` into snapshot `a`, which has none yet:
/// the actual dates, the progress and the actual cost. The columns nothing
/// writes (physical progress, remaining work, EV override) are not copied.
void copia_righe_snapshot(Connessione& conn, int64_t da, int64_t a);

/// `VoceSnapshot` {id, statusDate, label, source, state, finalOverrideBy,
/// finalOverrideReason} for every snapshot, newest first.
Json snapshot_elenco(Connessione& conn, int64_t progetto_id);

}  // namespace orvanta
