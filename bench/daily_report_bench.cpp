// Daily reports on a generated 2,000-task plan. The day's data with 50
// active fields over 1,000 days that all hold a value for each field: the
// join reads one day's values whatever the number of days. Attaching a
// day's unlinked progress entries at 500, 1,000 and 2,000 entries, with its
// journal notes, in the one transaction the dispatcher gives it: the cost
// grows in step with the entries.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/generatore/generatore_piano.hpp"
#include "bench/supporto/comando_contato.hpp"
#include "db/core/apertura.hpp"
#include "db/core/date.hpp"
#include "db/core/identita.hpp"
#include "db/rapporti/daily_report.hpp"
#include "tests/supporto/cartella_temporanea.hpp"

namespace {

using namespace orvanta;
constexpr int kGiorni = 1'000;
constexpr int kCampi = 50;
constexpr int kVociPerGiorno[] = {500, 1'000, 2'000};

struct Giornale {
    test::CartellaTemporanea cartella;
    std::string percorso;
    int64_t progetto = 0;
    int64_t giorno_centrale = 0;
    std::vector<int64_t> giorni_da_agganciare;  // one per entry of kVociPerGiorno
};

// The day number of 2024-01-01 plus `n`, as a date.
std::string data(int n) { return converti_giorno_in_data(*converti_data_in_giorno("2024-01-01") + n); }

std::unique_ptr<Giornale> costruisci() {
    auto g = std::make_unique<Giornale>();
    g->percorso = g->cartella.percorso("giornale.orvanta");
    const bench::PianoGenerato piano = bench::genera_piano(g->percorso, {.task = 2'000});
    g->progetto = piano.progetto_id;
    auto c = apri_database(g->percorso, Creazione::Vietata);
    Transazione tx(*c);
    std::vector<int64_t> campi;
    for (int k = 0; k < kCampi; ++k) {
        c->modifica("INSERT INTO daily_report_field_def (project_id, name, field_type, global_uid) VALUES (?1, ?2, ?3, ?4)",
                    g->progetto, "Campo " + std::to_string(k), std::string(k % 2 == 0 ? "number" : "text"),
                    nuovo_global_uid());
        campi.push_back(c->ultimo_id());
    }
    for (int n = 0; n < kGiorni; ++n) {
        c->modifica("INSERT INTO daily_report (project_id, report_date, note, created_at, global_uid) "
                    "VALUES (?1, ?2, 'Getto del solaio', '2024-01-01T18:00:00Z', ?3)",
                    g->progetto, data(n), nuovo_global_uid());
        const int64_t giorno = c->ultimo_id();
        if (n == kGiorni / 2) g->giorno_centrale = giorno;
        for (const int64_t campo : campi)
            c->modifica("INSERT INTO daily_report_field_value (project_id, daily_report_id, field_id, value, global_uid) "
                        "VALUES (?1, ?2, ?3, '12.5', ?4)",
                        g->progetto, giorno, campo, nuovo_global_uid());
    }
    c->modifica("INSERT INTO status_snapshot (project_id, status_date, source) VALUES (?1, '2027-01-01', 'manuale')",
                g->progetto);
    const int64_t snapshot = c->ultimo_id();
    // Days after the 1,000 above, each with its own count of unlinked entries.
    int n = kGiorni;
    for (const int voci : kVociPerGiorno) {
        const std::string quando = data(n++);
        for (int i = 0; i < voci; ++i)
            c->modifica("INSERT INTO progress_entry (snapshot_id, task_id, entered_at, pct_complete, state, global_uid) "
                        "VALUES (?1, ?2, ?3, 10, 'inviato', ?4)",
                        snapshot, piano.foglie[static_cast<std::size_t>(i) % piano.foglie.size()],
                        quando + "T12:00:00Z", nuovo_global_uid());
        c->modifica("INSERT INTO daily_report (project_id, report_date, created_at, global_uid) "
                    "VALUES (?1, ?2, '2024-01-01T18:00:00Z', ?3)",
                    g->progetto, quando, nuovo_global_uid());
        g->giorni_da_agganciare.push_back(c->ultimo_id());
    }
    tx.conferma();
    return g;
}

Giornale& giornale() {
    static const std::unique_ptr<Giornale> g = costruisci();
    return *g;
}

// The whole command: open, body and answer text.
void BM_daily_report_dati_giorno(benchmark::State& stato) {
    const Giornale& g = giornale();
    bench::misura_comando(stato, "daily_report_dati_giorno",
                          Json{{"percorso", g.percorso}, {"id", g.giorno_centrale}}.dump());
    stato.SetItemsProcessed(stato.iterations() * kCampi);
}
BENCHMARK(BM_daily_report_dati_giorno)->Unit(benchmark::kMicrosecond);

// The body alone on an open connection, inside a committed transaction; the
// entries are unlinked again, untimed, before each run.
void BM_daily_report_aggancia_avanzamenti(benchmark::State& stato) {
    const Giornale& g = giornale();
    const auto indice = static_cast<std::size_t>(stato.range(0));
    const int64_t giorno = g.giorni_da_agganciare[indice];
    auto c = apri_database(g.percorso, Creazione::Vietata);
    for (auto _ : stato) {
        stato.PauseTiming();
        c->modifica("UPDATE progress_entry SET daily_report_id = NULL WHERE daily_report_id = ?1", giorno);
        c->esegui("DELETE FROM dirty_entity");
        stato.ResumeTiming();
        Transazione tx(*c, Transazione::Modo::Immediata);
        benchmark::DoNotOptimize(daily_report_aggancia_avanzamenti(*c, g.progetto, giorno));
        tx.conferma();
    }
    stato.SetItemsProcessed(stato.iterations() * kVociPerGiorno[indice]);
    stato.SetLabel(std::to_string(kVociPerGiorno[indice]) + " entries");
}
BENCHMARK(BM_daily_report_aggancia_avanzamenti)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
