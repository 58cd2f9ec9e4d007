#pragma once
// Two copies that each created a task get the same next key, two that each
// added a column to a board the same next place on it, and two that each
// added a daily-report field, a resource or a WBS node may give it the same
// name or code. The rows stay two: in a pull the key, the place, the name
// or the code goes to the row that reached the hub first, this copy's own
// row moves to a free one, and the move is committed so the hub and the
// other copies learn it with the row.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "db/core/connessione.hpp"
#include "sync/package.hpp"

namespace orvanta {

/// The task keys as the incoming rows leave them, by identity (deleted
/// tasks hold none), with the highest number any key here or arriving
/// holds: the next free key is the one after it.
class ChiaviDeiTask {
public:
    ChiaviDeiTask(Connessione& conn, const std::vector<RigaPackage>& entranti);
    /// The key task `uid` ends with when it comes with `chiave`: that one,
    /// unless another incoming task ends with it or a task held here that
    /// no incoming row re-keys holds it; then the next free number. Either
    /// way it counts as arriving from then on.
    std::string per(Connessione& conn, const std::string& uid, const std::string& chiave);

private:
    std::map<std::string, std::optional<std::string>> finali_;
    int64_t massimo_ = 0;
};

/// Inside the pull's transaction, before the incoming rows are written.
/// Answers one note per task moved.
std::vector<std::string> libera_chiavi_contese(Connessione& conn, const std::vector<RigaPackage>& entranti);

/// As above, for the places of the columns on their boards. Answers one
/// note per column moved.
std::vector<std::string> libera_posizioni_contese(Connessione& conn, const std::vector<RigaPackage>& entranti);

/// As above, for the names of the daily-report fields: this copy's field
/// takes the name with " (2)", " (3)" … that is free. Answers one note per
/// field renamed.
std::vector<std::string> libera_nomi_campi_contesi(Connessione& conn, const std::vector<RigaPackage>& entranti);

/// As above, for the names of the resources: "Gru" here becomes "Gru (2)".
std::vector<std::string> libera_nomi_risorse_contesi(Connessione& conn, const std::vector<RigaPackage>& entranti);

/// As above, for the codes of the WBS nodes: this copy's node takes the
/// next free code at its level (9 → 10, 1.4.5 → 1.4.6) and the nodes below
/// it move with it, each committed. Answers one note per node moved.
std::vector<std::string> libera_codici_wbs_contesi(Connessione& conn, const std::vector<RigaPackage>& entranti);

}  // namespace orvanta
