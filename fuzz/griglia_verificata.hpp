#pragma once
// What every tabular loader promises of a grid it gives, and what the rows
// reader then makes of it: cells of valid UTF-8, and either one of the rows
// reader's refusals or a plan of tasks with keys, dates written YYYY-MM-DD,
// finite numbers, no negative duration, and the values read as absent
// belonging to its tasks.
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "db/core/date.hpp"
#include "db/core/errore.hpp"
#include "db/core/testo_utf8.hpp"
#include "formati/piani/tabular/griglia_in_piano.hpp"
#include "formati/piani/valori_scartati.hpp"
#include "fuzz/verifica.hpp"

namespace orvanta::fuzz {

inline void verifica_griglia(const Griglia& griglia) {
    for (std::size_t r = 0; r < griglia.righe.size(); ++r)
        for (const auto cella : griglia.righe[r]) verifica(utf8_valido(cella), "celle in UTF-8 valido");

    PianoImportato piano;
    try {
        piano = griglia_in_piano(griglia);
    } catch (const ErroreComando& e) {
        const std::string_view m = e.what();
        verifica(m == "intestazione non riconosciuta: servono almeno le colonne Nome e UID/ID" ||
                     m == "colonna UID/ID non trovata: serve per collegare predecessori e assegnazioni" ||
                     m == "nessuna riga di attività trovata sotto l'intestazione",
                 "rifiuto con un messaggio del lettore di righe");
        return;
    }
    const auto data_valida = [](const std::optional<std::string>& d) {
        return !d || (d->size() == 10 && normalizza_data(*d) == d);
    };
    const auto finito = [](const std::optional<double>& v) { return !v || std::isfinite(*v); };
    verifica(!piano.task.empty(), "almeno un task");
    for (const auto& t : piano.task) {
        verifica(!t.uid.empty() && !t.nome.empty(), "UID e nome non vuoti");
        verifica(data_valida(t.inizio) && data_valida(t.fine) && data_valida(t.inizio_effettivo) &&
                     data_valida(t.fine_effettiva),
                 "date scritte AAAA-MM-GG");
        verifica(finito(t.durata_giorni) && finito(t.pct_completamento) && finito(t.lavoro_ore) && finito(t.costo) &&
                     finito(t.margine_totale_giorni),
                 "numeri finiti");
        verifica(!t.durata_giorni || *t.durata_giorni >= 0, "nessuna durata negativa");
        for (const auto& p : t.predecessori)
            verifica(p.tipo == "FS" || p.tipo == "SS" || p.tipo == "FF" || p.tipo == "SF", "tipo di legame noto");
    }
    for (const auto& a : piano.assegnazioni) verifica(std::isfinite(a.unita), "unità finite");
    for (const auto* scartati : {&piano.durate_negative, &piano.date_inesistenti})
        for (const auto& v : *scartati) verifica(v.task < piano.task.size(), "valore scartato di un task del piano");
    avvisa_valori_scartati(piano);
}

}  // namespace orvanta::fuzz
