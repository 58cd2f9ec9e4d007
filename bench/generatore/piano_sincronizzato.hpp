#pragma once
// The generated plan as one copy of a shared project holds it before its
// first push: every row of every synchronised table noted, and the hub of
// the same lineage still without any of them.
#include <string>

namespace orvanta::bench {

/// Notes every row of every synchronised table, as if each had just been
/// written; the marks noted before are dropped.
void annota_righe_sincronizzate(const std::string& progetto);

/// Saves the noted rows as a version, followed by every task's links as
/// its predecessor text: the commits that carry the whole plan.
void salva_versione_del_piano(const std::string& progetto);

/// Writes `hub` (which must not exist) as a copy of the project without its
/// synchronised rows, commits, progress packages and sync state: the hub a
/// copy made before the plan was imported. Users stay: every file seeds an
/// administrator into an empty user table. The local rows that hang on a
/// plan row go with it, as in the application: the hub's references all
/// hold.
void scrivi_hub_senza_piano(const std::string& progetto, const std::string& hub);

/// Notes and saves the whole plan with its links as a version, writes the
/// hub without it into `cartella` and points the project at that folder
/// (made absolute): one push then carries the whole plan.
void prepara_primo_push(const std::string& progetto, const std::string& cartella);

}  // namespace orvanta::bench
