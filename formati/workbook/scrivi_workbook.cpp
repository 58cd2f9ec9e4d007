#include "formati/workbook/scrivi_workbook.hpp"

#include <memory>

#include "db/core/errore.hpp"
#include "db/core/file_sistema.hpp"
#include "db/core/locale_numerico.hpp"
#include "formati/fogli/xlsx.hpp"
#include "formati/workbook/fogli_workbook.hpp"

namespace orvanta {
namespace {

// A workbook the library holds in memory; closing it saves it, so one that
// failed midway is freed without being saved.
struct WorkbookInCorso {
    lxw_workbook* w = nullptr;
    ~WorkbookInCorso() {
        if (w != nullptr) lxw_workbook_free(w);
    }
    /// Saves the workbook and reads back what was saved: the library
    /// writes each part to a temporary file first and does not check those
    /// writes, so a full temporary folder would otherwise pass for success.
    void salva(const std::string& percorso) {
        lxw_workbook* da_salvare = w;
        w = nullptr;
        verifica_xlsx(workbook_close(da_salvare));
        try {
            verifica_parti_xlsx(percorso);
        } catch (const ErroreLibro& e) {
            throw ErroreComando("scrittura del workbook non riuscita, " + std::string(e.what()) +
                                ": controlla lo spazio libero nella cartella temporanea e nella destinazione");
        }
    }
};

std::vector<CheckpointTenuto> checkpoint_tenuti(const DatiWorkbook& dati, const CacheExport& cache,
                                                std::optional<NumeroGiorno> giorno_di_stato) {
    std::vector<CheckpointTenuto> tenuti;
    for (std::size_t i = 0; i < dati.checkpoint.size(); ++i) {
        const auto& k = dati.checkpoint[i];
        if (giorno_di_stato) {
            const auto giorno = converti_data_in_giorno(k.date);
            if (!giorno || *giorno > *giorno_di_stato) continue;
        }
        tenuti.push_back({&k, &mappa_cache(cache.checkpoint, i)});
    }
    return tenuti;
}

}  // namespace

void scrivi_file_workbook(const std::string& destinazione, const TestataProgetto& testata, const DatiWorkbook& dati,
                          const std::optional<std::string>& impronta, const CacheExport& cache, bool con_formule,
                          std::optional<NumeroGiorno> giorno_di_stato, bool sostituisci) {
    // The library writes numbers with the C library's formatting, which
    // follows the thread's locale; the file format wants "." decimals.
    const LocaleNumericoC locale_c;
    FileTemporaneo temporaneo(destinazione);
    WorkbookInCorso workbook;
    workbook.w = workbook_new(temporaneo.percorso().c_str());
    if (workbook.w == nullptr) throw ErroreComando(testo_errore_xlsx(LXW_ERROR_CREATING_XLSX_FILE));

    const int m = std::max<int>(1, static_cast<int>(dati.attivita.size()));
    const int riga_bac = base_ev_senza_contingency(dati.parametri) ? m + 14 : m + 13;
    ContestoFogli c{workbook.w,
                    crea_formati(workbook.w),
                    testata,
                    dati,
                    cache,
                    con_formule,
                    checkpoint_tenuti(dati, cache, giorno_di_stato),
                    m,
                    "'" + std::string(kFoglioStima) + "'!$B$" + std::to_string(riga_bac),
                    impronta};
    scrivi_guida(c);
    scrivi_parametri(c);
    scrivi_stima(c);
    scrivi_monitoraggio(c);
    scrivi_buffer(c);
    scrivi_dashboard(c);
    scrivi_glossario(c);
    scrivi_meta(c);
    workbook.salva(temporaneo.percorso());
    temporaneo.consolida();
    if (sostituisci) {
        temporaneo.pubblica_sostituendo(destinazione);
    } else {
        temporaneo.pubblica_senza_sostituire(destinazione, destinazione);
    }
}

}  // namespace orvanta
