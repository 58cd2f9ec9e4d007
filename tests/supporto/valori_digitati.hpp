#pragma once
// What each copy of a walk typed into a field, by row identity, to check at
// the end that a field typed on one copy alone holds that value everywhere:
// no pull, choice or merge may lose what nobody chose to give up.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "db/core/connessione.hpp"

namespace orvanta::test {

class ValoriDigitati {
public:
    /// How a field is compared at the end.
    enum class Confronto {
        Uguale,
        Contenuto,  // a note a merge may add lines to: the typed text stays in it
        Foglia,     // a task's duration, the plan's own while it is, or once was, a summary
    };

    /// The field of row `id` as the command left it on `copia`, counted as
    /// typed once `conferma` finds the version saved after the command
    /// changing it. Rows of one `senso` (a report's value of one field,
    /// whichever copy made the row) count as one field typed: two copies
    /// typing it is no value of one copy alone.
    void digita(Connessione& conn, int copia, const std::string& entita, int64_t id, const std::string& campo,
                Confronto confronto = Confronto::Uguale, const std::optional<std::string>& senso = std::nullopt);
    /// After a version is saved on the copy: the fields `digita` noted whose
    /// commits after `ultimo_commit` change them. A command that leaves a
    /// value as it was typed nothing.
    void conferma(Connessione& conn, int64_t ultimo_commit);
    /// A field whose value typed on `copia` its user gave up on a pull,
    /// choosing the other side of a conflict: not checked.
    void cede(int copia, const std::string& entita, const std::string& uid, const std::string& campo);
    /// A row this copy deleted, which a pull brought back as the other side
    /// held it, on the user's choice: every field typed on it here was given up.
    void cede_riga(int copia, const std::string& entita, const std::string& uid);
    /// A row a copy deleted by a command: what was typed on it is not checked.
    void elimina(Connessione& conn, const std::string& entita, int64_t id);
    /// A row whose deletion a pull chose over work another copy hung on it,
    /// or moved onto it: what was typed on it, or naming it, was given up.
    void eliminazione_scelta(const std::string& entita, const std::string& global_uid);

    /// Each field typed on one copy alone, on a row nobody deleted that the
    /// hub holds (a reference to a row nobody deleted), against
    /// every database of `percorsi`: one text per value that differs.
    std::vector<std::string> differenze(const std::vector<std::string>& percorsi) const;

private:
    using Chiave = std::tuple<std::string, std::string, std::string>;  // table, global identity or sense, field
    struct Digitato {
        std::map<int, std::pair<std::string, std::string>> per_copia;  // the row and the last value each copy typed
        Confronto confronto = Confronto::Uguale;
    };
    struct InAttesa {
        int copia;
        std::string entita, uid, campo, valore;
        int64_t id;
        Confronto confronto;
        std::string senso;
    };
    std::vector<InAttesa> in_attesa_;
    std::map<Chiave, Digitato> campi_;
    std::set<std::pair<std::string, std::string>> eliminate_;
    std::set<std::pair<std::string, std::string>> nominate_;  // rows a typed reference named, at any time
};

}  // namespace orvanta::test
