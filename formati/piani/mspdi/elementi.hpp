#pragma once
// MS Project XML (MSPDI) into the plan record, one pull-reader event at a
// time. No schema: the text of the direct children of every Task (inside
// Tasks), Resource (inside Resources) and Assignment (inside Assignments) is
// collected by element name, and the item is built when its element ends.
// Any root, any namespace; everything else in the document is skipped.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formati/piani/piano_importato.hpp"

namespace orvanta {

/// The local names of the open elements, outermost first. The strings of
/// closed levels are kept for reuse, so deep documents cost no allocation
/// per element once the path has been that deep.
class PercorsoElementi {
public:
    void entra(std::string_view nome);
    void esci();
    std::size_t lunghezza() const { return lunghezza_; }
    /// The name at `livello`, 0 being the outermost; `livello` < lunghezza().
    std::string_view nome(std::size_t livello) const { return nomi_[livello]; }
    std::string_view cima() const { return nomi_[lunghezza_ - 1]; }

private:
    std::vector<std::string> nomi_;
    std::size_t lunghezza_ = 0;
};

/// Child element name → its text, concatenated over every piece and every
/// occurrence. A child without text has no entry.
using ValoriMspdi = std::vector<std::pair<std::string, std::string>>;

enum class TipoElementoMspdi { Task, Risorsa, Assegnazione };

/// The record being collected; records never nest.
struct ElementoMspdi {
    TipoElementoMspdi tipo;
    std::size_t profondita;  // path length while the record's own element is on top
    ValoriMspdi valori;
    std::vector<ValoriMspdi> collegamenti;  // one per PredecessorLink child
};

/// Everything one read carries from event to event.
struct LetturaMspdi {
    PercorsoElementi percorso;
    std::optional<ElementoMspdi> aperto;
    // The file's working day in minutes, from the root's MinutesPerDay; the
    // format writes it ahead of the tasks.
    std::string testo_minuti_giorno;
    double minuti_giorno = 480;
    PianoImportato piano;
};

/// The name without its namespace prefix: the text after the first ":".
std::string_view nome_locale(std::string_view nome);

void apri_elemento_mspdi(LetturaMspdi& lettura, std::string_view nome_locale);
void accoda_testo_mspdi(LetturaMspdi& lettura, std::string_view testo);
void chiudi_elemento_mspdi(LetturaMspdi& lettura);

/// The predecessors of task `uid_task` from its PredecessorLink maps. Lags
/// count the file's working day of `minuti_giorno` minutes (24 hours for an
/// elapsed lag) and come out in minutes of a 480-minute day; a percentage
/// lag is not carried and leaves a warning in `avvisi`.
std::vector<PredecessorePiano> leggi_predecessor_link(const std::vector<ValoriMspdi>& collegamenti,
                                                      const std::string& uid_task, double minuti_giorno,
                                                      std::vector<std::string>& avvisi);

}  // namespace orvanta
