/*
 * Turns a plan file into a new project file. The plan is read and checked first, then written to a
 * temporary file that takes the destination name only once it is complete, without replacing a
 * file already there. The finished project is opened from its final path to fill the result.
 */
#include "db/import/commit_piano.hpp"

#include <filesystem>
#include <unordered_map>

#include "db/core/apertura.hpp"
#include "db/core/file_sistema.hpp"
#include "db/core/progetto.hpp"
#include "db/import/data_di_stato.hpp"
#include "formati/piani/date_piano.hpp"
#include "formati/piani/leggi_piano.hpp"

namespace orvanta {
namespace {

void controlla_tipo_baseline(const std::string& tipo) {
    if (tipo != "startup" && tipo != "stima" && tipo != "altra")
        throw ErroreComando("tipo di baseline non valido: " + tipo);
}

std::string destinazione_occupata(const std::string& destinazione) {
    return file_esiste_gia(destinazione) + ": scegli un altro nome";
}

// A UID is reported when its count reaches exactly 2, so further repeats do not list it again: 7,
// 7, 7, 9, 9 gives "7, 9".
void controlla_uid_unici(const PianoImportato& piano) {
    std::unordered_map<std::string, int> volte;
    std::string duplicati;
    for (const auto& t : piano.task) {
        if (++volte[t.uid] != 2) continue;
        if (!duplicati.empty()) duplicati += ", ";
        duplicati += t.uid;
    }
    if (!duplicati.empty()) throw ErroreComando("chiavi UID duplicate nel file: " + duplicati);
}

}  // namespace

EsitoImportPiano importa_piano_in_progetto(const std::string& origine, const std::string& destinazione,
                                           const std::string& nome, OpzioniCommit opzioni) {
    // An early refusal that spares reading the plan; the publishing step below still has to handle
    // a name taken later.
    if (esiste_percorso(destinazione)) throw ErroreComando(destinazione_occupata(destinazione));
    opzioni.data_di_stato = data_di_stato(opzioni.data_di_stato);
    const PianoImportato piano = leggi_piano(origine);
    controlla_arco_del_piano(piano);
    const std::string nome_file = std::filesystem::path(origine).filename().string();

    EsitoImportPiano esito;
    {
        FileTemporaneo::rimuovi_abbandonati(destinazione);
        FileTemporaneo nuovo(destinazione);
        {
            // The inner block ends the connection's life before the file is published. Opening
            // lies outside the try, so its errors do not get the prefix added below.
            auto conn = apri_database(nuovo.percorso(), Creazione::Consentita);
            try {
                controlla_tipo_baseline(opzioni.tipo_baseline);
                controlla_uid_unici(piano);
                esito.avvisi = scrivi_piano_importato(*conn, piano, nome, nome_file, opzioni).avvisi;
                assicura_sync_secret(*conn);
            } catch (const ErroreComando& e) {
                throw ErroreComando("scrittura del progetto: " + std::string(e.what()));
            }
        }
        try {
            nuovo.pubblica_senza_sostituire(destinazione, destinazione);
        } catch (const ErroreComando& e) {
            // Taken while the project was being written, or by a link to
            // nothing: the same answer as a name taken from the start.
            if (e.what() == file_esiste_gia(destinazione)) throw ErroreComando(destinazione_occupata(destinazione));
            // Any other failure goes on unchanged, with its own message.
            throw;
        }
    }
    // Opened only after the temporary file's object is gone, and by its published name.
    esito.progetto = apri_progetto_esistente(destinazione);
    return esito;
}

}  // namespace orvanta
