// The MS Project XML branch of plan reading on any bytes, the cost-scale
// rule included: it refuses with one of its own messages, or gives a plan
// with at least one task, no empty key, dates written YYYY-MM-DD, known link
// and resource types, only finite numbers, no negative duration, and the
// values read as absent belonging to its tasks.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "db/core/date.hpp"
#include "db/core/errore.hpp"
#include "formati/piani/costi_piano.hpp"
#include "formati/piani/mspdi/lettore.hpp"
#include "formati/piani/valori_scartati.hpp"
#include "fuzz/verifica.hpp"

using orvanta::fuzz::verifica;

namespace {

// An absent date passes. A present one must have ten characters and come back unchanged from
// normalizza_data: "2024-1-5" has eight, so it fails before the normaliser is called.
bool data_valida(const std::optional<std::string>& data) {
    return !data || (data->size() == 10 && orvanta::normalizza_data(*data) == data);
}

bool finito(const std::optional<double>& v) { return !v || std::isfinite(*v); }

// Matches by prefix, since a message ending in a colon goes on with details of its own. The texts
// must stay in step with the reader's: a refusal that starts differently, or with an empty
// message, stops the run.
bool messaggio_del_lettore(std::string_view m) {
    for (const std::string_view inizio : {"file XML non UTF-8", "XML non valido: ", "testo XML non valido: ",
                                          "entità XML non valida: ",
                                          "nessun task trovato nel file XML: è un export di MS Project?"})
        if (m.starts_with(inizio)) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    orvanta::PianoImportato piano;
    try {
        // The view borrows the input and takes its length from n, so zero bytes reach the reader
        // too. ErroreComando alone counts as a refusal; another exception leaves the function and
        // ends the run.
        piano = orvanta::leggi_piano_mspdi(std::string_view(reinterpret_cast<const char*>(dati), n));
    } catch (const orvanta::ErroreComando& e) {
        verifica(messaggio_del_lettore(e.what()), "rifiuto con un messaggio del lettore");
        return 0;
    }
    // Runs before the checks, so the finite-number test below covers the costs as this rule leaves
    // them.
    orvanta::normalizza_costi_piano(piano);

    verifica(!piano.task.empty(), "almeno un task");
    for (const auto& t : piano.task) {
        verifica(!t.uid.empty() && t.uid != "0", "UID del task non vuoto e non 0");
        verifica(data_valida(t.inizio) && data_valida(t.fine) && data_valida(t.inizio_effettivo) &&
                     data_valida(t.fine_effettiva),
                 "date scritte AAAA-MM-GG");
        verifica(finito(t.durata_giorni) && finito(t.pct_completamento) && finito(t.lavoro_ore) && finito(t.costo) &&
                     finito(t.margine_totale_giorni),
                 "numeri finiti");
        // NaN would fail this comparison too, but the check above has already stopped it under its
        // own promise.
        verifica(!t.durata_giorni || *t.durata_giorni >= 0, "nessuna durata negativa");
        for (const auto& p : t.predecessori)
            verifica(p.tipo == "FS" || p.tipo == "SS" || p.tipo == "FF" || p.tipo == "SF", "tipo di legame noto");
    }
    // Each entry holds an index into piano.task: with three tasks, 0 to 2 pass and 3 fails.
    // Checked before avvisa_valori_scartati receives the plan, so that a bad index is reported by
    // name.
    for (const auto* scartati : {&piano.durate_negative, &piano.date_inesistenti})
        for (const auto& v : *scartati) verifica(v.task < piano.task.size(), "valore scartato di un task del piano");
    orvanta::avvisa_valori_scartati(piano);
    for (const auto& r : piano.risorse) {
        verifica(!r.uid.empty() && r.uid != "0", "UID della risorsa non vuoto e non 0");
        verifica(r.tipo == "lavoro" || r.tipo == "materiale" || r.tipo == "costo", "tipo di risorsa noto");
        verifica(finito(r.tariffa) && finito(r.tariffa_straordinario) && finito(r.costo_per_uso), "tariffe finite");
    }
    for (const auto& a : piano.assegnazioni) {
        verifica(a.risorsa_uid != "65535" && a.risorsa_uid != "-65535" && a.task_uid != "0", "segnaposto scartati");
        // The units are a plain number, not an optional, so there is no absent case to let
        // through.
        verifica(std::isfinite(a.unita), "unità finite");
    }
    return 0;
}
