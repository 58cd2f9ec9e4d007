#pragma once
// Tasks as the plan model answers them: the record of the task commands,
// the wider row the other subsystems build on, and the one row order of
// every task list (numeric UID, then UID text).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "db/core/connessione.hpp"
#include "db/core/json.hpp"
#include "db/core/scrittore_json.hpp"

namespace orvanta {

struct RigaTask {
    int64_t id = 0;
    std::string uid;
    std::string nome;
    std::optional<std::string> wbs;
    std::optional<std::string> inizio;
    std::optional<std::string> fine;
    std::optional<double> durata_giorni;
    bool milestone = false;
    bool riepilogo = false;
};

/// The one row order of every task list, as the key of an SQL ORDER BY on
/// the task table under `alias`: the UID's leading integer (0 when it has
/// none), then the UID as text.
std::string ordine_task(std::string_view alias);

/// {id, uid, nome, wbs, inizio, fine, durataGiorni, milestone, riepilogo}.
void scrivi_riga_task(ScrittoreJson& json, const RigaTask& riga);
Json in_json(const RigaTask& riga);

/// What the Gantt data, the progress list and the dashboard read.
struct TaskVista : RigaTask {
    bool critico = false;
    std::optional<double> float_giorni;
};

/// How many tasks the project has, summaries included.
std::size_t numero_task(Connessione& conn, int64_t progetto_id);

std::vector<RigaTask> elenca_task(Connessione& conn, int64_t progetto_id);
/// The JSON text of the list of every task's record, written row by row.
/// With `consegna`, the text is handed to it as it is written and only its
/// last part, from the last hand-over on, is returned.
std::string elenca_task_json(Connessione& conn, int64_t progetto_id, const ConsegnaJson& consegna = {});
std::vector<TaskVista> elenca_task_vista(Connessione& conn, int64_t progetto_id);
/// Each task's view row in list order, read one at a time.
void per_ogni_task_vista(Connessione& conn, int64_t progetto_id, const std::function<void(const TaskVista&)>& fai);

/// The id of the non-summary task whose UID is exactly `uid`.
int64_t trova_task_per_uid(Connessione& conn, int64_t progetto_id, const std::string& uid);

/// Every (integer, text) row of a prepared query whose arguments are bound.
std::vector<std::pair<int64_t, std::string>> leggi_coppie_id_testo(Istruzione& st);

}  // namespace orvanta
