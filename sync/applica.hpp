#pragma once
// Writing a list of package rows into a project database, the hub's or a
// workstation's own: rows matched by global identity alone, each image
// applied whole, foreign keys turned back from global identities into this
// database's row ids. Rows that cannot be placed are left out with a note;
// anything that makes the database's state doubtful fails the whole list.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "db/core/connessione.hpp"
#include "db/piano/task/testo_predecessori.hpp"
#include "sync/package.hpp"

namespace orvanta {

/// A row left out because the row it hangs on, which the schema deletes it
/// with, is not in this database.
struct RigaOrfana {
    std::string entita, global_uid;
    std::string riferita, riferito;  // the row it hangs on: table and global identity
    std::string immagine;            // the row as it arrived, references by global identity
};

/// A reference written as null because the row it names is not in this
/// database, where the schema clears such references.
struct RiferimentoSospeso {
    std::string entita, global_uid, colonna;
    std::string riferita, riferito;  // the row it names: table and global identity
};

/// A received link left out because its predecessor is not in this database.
struct LegameLasciato {
    std::string successore;  // global identity
    VocePredecessore voce;   // the predecessor by the key the text named it
};

struct EsitoApplicazione {
    std::vector<std::string> avvisi;  // one note per row left out, in row order
    uint64_t applicate = 0;           // rows deleted, written, or with nothing to set
    std::vector<RigaOrfana> orfane;   // in row order
    std::vector<int64_t> legami_persi;  // tasks whose received links named a task not here
    std::vector<RiferimentoSospeso> sospesi;  // in row order
    std::vector<LegameLasciato> legami_lasciati;  // in row order
};

/// Makes, when missing, the status snapshot of each progress entry of
/// `righe` new to this database, as on the copy that made the entry; the
/// apply does the same for the rows it is given. For the entries a pull
/// leaves out, so that every copy still holds the same snapshots.
void snapshot_delle_voci(Connessione& conn, const std::vector<RigaPackage>& righe);

/// Applies `righe` in list order inside whatever transaction the caller holds.
EsitoApplicazione applica_righe_package(Connessione& conn, const std::vector<RigaPackage>& righe);

/// The same in a transaction of its own (`modo`), followed by the settling
/// of the plan (links and summaries), committed only when every
/// row went through and `prima_del_commit`, when given, ran without failing
/// under the same transaction; otherwise nothing stays.
EsitoApplicazione applica_in_transazione(Connessione& conn, const std::vector<RigaPackage>& righe,
                                         Transazione::Modo modo = Transazione::Modo::Differita,
                                         const std::function<void()>& prima_del_commit = nullptr);

}  // namespace orvanta
