/*
 * Exports a project's stored workbook inputs to a file. scrivi_workbook checks the destination,
 * then gathers the project header, the inputs and the sync fingerprint through the connection and
 * hands them to scrivi_file_workbook with the caller's options.
 */
#include "db/workbook/esporta_workbook.hpp"

#include "db/core/errore.hpp"
#include "db/core/file_sistema.hpp"
#include "db/core/progetti.hpp"
#include "db/workbook/input_workbook.hpp"
#include "formati/workbook/scrivi_workbook.hpp"

namespace orvanta {

void scrivi_workbook(Connessione& conn, int64_t progetto_id, const std::string& destinazione,
                     const CacheExport& cache, bool con_formule, std::optional<NumeroGiorno> giorno_di_stato,
                     bool sostituisci) {
    // Before anything is read: an existing file answers at once.
    if (!sostituisci && esiste_percorso(destinazione)) throw ErroreComando(file_esiste_gia(destinazione));
    // The fingerprint travels with the data because a later update from this workbook compares it
    // with the project's own.
    scrivi_file_workbook(destinazione, carica_testata_progetto(conn), carica_input_workbook(conn, progetto_id),
                         conn.testo_opz("SELECT sync_fingerprint FROM project WHERE id = ?1", progetto_id), cache,
                         con_formule, giorno_di_stato, sostituisci);
}

}  // namespace orvanta
