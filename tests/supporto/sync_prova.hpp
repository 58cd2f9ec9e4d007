#pragma once
// Projects that push to a hub folder, for the tests of the hub side and of
// the push: saved changes, the folder's names, aged files, child processes.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "db/core/connessione.hpp"
#include "db/core/json.hpp"
#include "sync/package.hpp"
#include "tests/supporto/cartella_temporanea.hpp"

namespace orvanta::test {

/// A WBS node "Nodo {codice}" written, noted and saved as a version in the
/// project at `percorso`; answers its global identity.
std::string salva_wbs(const std::string& percorso, const std::string& codice);

/// The names in a folder, sorted; none when the folder does not exist.
std::vector<std::string> nomi_in(const std::string& cartella);

/// Sets the modification time of the file `secondi` seconds in the past.
void invecchia(const std::string& percorso, int secondi);

/// Runs each body in a child process of its own, all at once, and answers
/// their exit statuses (-1 for a child that did not exit); a child never
/// returns into the test.
std::vector<int> in_processi_figli(const std::vector<std::function<int()>>& corpi);

/// The pending commits of the project at `percorso` as a package on
/// `base`, signed with its own secret.
PackageFirmato package_di(const std::string& percorso, std::optional<int64_t> base);

/// Writes the file into `<cartella>/incoming/` as a push does; answers its identity.
std::string deposita(const std::string& cartella, const std::string& uid, const std::string& testo);

/// One text column of each row of `sql`, joined by ",".
std::string colonna(Connessione& conn, const std::string& sql);

/// The answer the pull screen sends for a conflict of the preview: its
/// row, its field when it is on one, and the side kept.
Json risoluzione(const Json& conflitto, const std::string& lato);

/// Global identities of the rows every copy of a ReteSync starts with.
inline constexpr const char* W1 = "01900000-0000-7000-8000-000000000001";
inline constexpr const char* W2 = "01900000-0000-7000-8000-000000000002";
inline constexpr const char* T1 = "01900000-0000-7000-8000-000000000011";
inline constexpr const char* T2 = "01900000-0000-7000-8000-000000000012";

/// Copies of one project around one hub, in a folder whose name has spaces
/// and accents. Every copy starts with WBS nodes W1 and W2 and tasks T1
/// (key 1) and T2 (key 2) on W1, nothing pending and nothing unsaved.
struct ReteSync {
    CartellaTemporanea dir;
    std::string cartella;
    std::vector<std::string> copie;

    explicit ReteSync(int quante);
    /// The file copied under `nome` in the folder, pointed at the hub and
    /// added last to the copies; answers its path.
    std::string aggiungi_copia(const std::string& file, const std::string& nome);
    /// `UPDATE {entita} SET {assegnazioni}` on the row, noted and saved as a version.
    void modifica(int copia, const std::string& entita, const std::string& uid, const std::string& assegnazioni) const;
    /// The row deleted, noted and saved as a version.
    void elimina(int copia, const std::string& entita, const std::string& uid) const;
    /// An edit made on the copy through the commands, saved as a version.
    void sul_progetto(int copia, const std::function<void(Connessione&, int64_t)>& modifica) const;
    /// The row noted as changed, not saved.
    void annota(int copia, const std::string& entita, const std::string& uid) const;
    std::string hub() const;
};

/// The synchronised rows of the tables (WBS and tasks unless told) by
/// global identity, each as its image with references as identities and
/// local-only keys left out.
std::map<std::string, std::string> righe_sincronizzate(const std::string& percorso,
                                                       const std::vector<std::string>& tabelle = {"wbs", "task"});

/// What the dashboards of the project at `percorso` show, by task key: the
/// dashboard's figures, the current progress and AC, the plan and baseline
/// the planned value is read from, and the rows of the latest snapshot;
/// local ids left out. Read through the commands, as the page reads it.
Json cruscotto(const std::string& percorso);

/// The status snapshots of the project at `percorso`, newest first as the
/// list of snapshots answers them, without their local ids, each with its
/// rows ("righe") by task key: [key, percent, actual start, actual finish, AC].
Json storia_snapshot(const std::string& percorso);

/// Settling the plan of the project at `percorso` once more moves nothing,
/// nor does setting a leaf task's duration again: its finish follows its
/// start and duration. Fails the running test, naming the task, otherwise.
void verifica_piano_assestato(const std::string& percorso);

}  // namespace orvanta::test
