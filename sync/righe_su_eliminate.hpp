#pragma once
// Rows one side adds onto a row the other side deletes, or moves onto it: a
// progress entry on a task deleted elsewhere, a card moved into a column
// deleted here. Neither side's work goes without a choice: the deleted row
// is offered as a delete-versus-change conflict. Kept, it comes back with
// what hangs on it; given up, the rows added on it go, and a row moved onto
// it goes back to where it was before the move.
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "db/core/connessione.hpp"
#include "sync/orchestrazione.hpp"

namespace orvanta {

/// A row whose last image names, in `colonna`, a row the other side deletes.
struct RigaSuEliminata {
    ChiaveRiga eliminata;
    bool elimina_mio = false;  // the local side deleted it; the incoming rows add
    ChiaveRiga riga;
    std::string colonna;
    bool nuova = false;                 // made by that side: no place to go back to
    std::optional<std::string> prima;  // moved: the identity the column named before, if any
};

/// Both ways: the local rows against the incoming deletions and the incoming
/// rows against the local ones, in list order. A row the deleting side
/// deleted as well is listed too: taken back, it still meets the row it names
/// deleted.
std::vector<RigaSuEliminata> righe_su_eliminate(const std::vector<RigaPackage>& locali,
                                                const std::vector<RigaPackage>& entranti);

/// The predecessor links one side adds to a task naming a task the other
/// side deletes (listed with the column "predecessori"): the keys of the
/// local texts read against this copy's tasks, those of the incoming texts
/// against the tasks this copy deleted.
std::vector<RigaSuEliminata> legami_su_eliminate(Connessione& conn, const std::vector<RigaPackage>& locali,
                                                 const std::vector<RigaPackage>& entranti);

/// One delete-versus-change conflict per deleted row of `righe` that no
/// conflict of `conflitti` names yet, appended in the order of `righe`.
void aggiungi_conflitti_su_eliminate(const std::vector<RigaSuEliminata>& righe, std::vector<Conflitto>& conflitti);

using InsiemeChiavi = std::unordered_set<ChiaveRiga, HashChiaveRiga>;

/// The rows this copy deleted that rows it takes back from its own
/// deletions hang on through a reference that must name a row and whose
/// deletion takes them along (a column on its board), and that no incoming
/// row deletes: a row cannot
/// come back without them, so they come back too. Each comes before the
/// rows that hang on it, so that taken back in this order every row finds
/// the ones it names.
std::vector<ChiaveRiga> sostegni_eliminati_qui(Connessione& conn, const std::vector<ChiaveRiga>& riprese,
                                               const std::vector<RigaPackage>& locali,
                                               const std::vector<RigaPackage>& entranti);

/// The rows held here that rows kept here over incoming deletions hang on
/// the same way, and that the incoming rows delete: their deletions are
/// left out too, or they would take the rows kept along.
std::vector<ChiaveRiga> sostegni_eliminati_altrove(Connessione& conn, const InsiemeChiavi& tenute,
                                                   const std::vector<RigaPackage>& entranti);

/// A row put back by `rimetti_immagini_riprese`. A task whose key another
/// task now holds, here or arriving, takes the next free one: `chiave_presa`
/// is the key it had.
struct RigaRimessa {
    ChiaveRiga riga;
    std::optional<std::string> chiave_presa;
};

/// A row this copy deleted and takes back on a pull, which no incoming row
/// writes again: it comes back from the image its own deletion recorded,
/// placed before the incoming rows so that those naming it find it.
/// Answers the rows so put back: the hub, which still holds them until this
/// copy's deletions reach it, loses with them what names them there (a task
/// moved into the node), so they are committed again with those rows once
/// the pull is written.
std::vector<RigaRimessa> rimetti_immagini_riprese(Connessione& conn, const std::vector<ChiaveRiga>& riprese,
                                                 const std::vector<RigaPackage>& locali,
                                                 std::vector<RigaPackage>& entranti);

/// After the pull is written, for the rows put back by
/// `rimetti_immagini_riprese`: the rows naming each through a reference the
/// schema clears are committed with that reference alone changed, since the
/// hub clears it with this copy's deletions still to come (a task in a WBS
/// node whose parent this copy deleted); a task that took a free key has the
/// move committed, so the others learn it. Answers one note per key moved.
std::vector<std::string> concludi_righe_rimesse(Connessione& conn, const std::vector<RigaRimessa>& rimesse);

/// Before the incoming rows are written: a row held here whose incoming
/// deletion carries nothing but its identity was removed by a copy that
/// never held it, which kept its own deletion of the row it hung on over
/// it. One note names each such row; an applied progress entry among them
/// first takes back what it wrote in the snapshots, which that copy never
/// held.
std::vector<std::string> note_righe_tolte_altrove(Connessione& conn, const std::vector<RigaPackage>& entranti);

/// What the pull did with the rows added onto the deleted rows whose
/// deletion was chosen (`vince_eliminazione`), for its notes and for what
/// this copy commits again.
class RigheSuEliminate {
public:
    RigheSuEliminate(Connessione& conn, const std::vector<RigaSuEliminata>& righe,
                     const InsiemeChiavi& vince_eliminazione, const std::vector<RigaPackage>& locali);

    /// Inside the pull's transaction, once the local rows are captured and
    /// before the incoming rows are written: a row this copy moved onto a row
    /// deleted elsewhere goes back where it was, and an incoming row moved
    /// onto a row deleted here is written where it was before the move.
    void riporta_prima_dell_applicazione(std::vector<RigaPackage>& entranti);

    /// Whether the pull gives up, on this row, the reference to the deleted
    /// row in `colonna`: it is not kept for the row's return.
    bool riferimento_ceduto(const ChiaveRiga& riga, const std::string& colonna) const;

    /// After the incoming rows and the local values are written: the rows
    /// put back here are committed with what hangs on them, and one note
    /// names each row moved back, cleared or removed.
    std::vector<std::string> concludi();

private:
    std::string etichetta_eliminata(const ChiaveRiga& riga);

    Connessione& conn_;
    std::vector<RigaSuEliminata> righe_;  // those whose deleted row stays deleted
    const std::vector<RigaPackage>& locali_;
    std::vector<std::string> etichette_;  // of each row, read before the pull wrote anything
    std::vector<bool> riportata_;         // put back where it was before the move
};

}  // namespace orvanta
