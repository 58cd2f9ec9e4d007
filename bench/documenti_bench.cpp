// The documents register with 500 documents, each holding a 1.3 MB logo and
// a 200 KB body inline: the list reads its columns from an index and costs
// the same as it would for empty documents; one document's detail carries
// its logo and body whole.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/supporto/comando_contato.hpp"
#include "db/core/apertura.hpp"
#include "db/core/connessione.hpp"
#include "db/core/identita.hpp"
#include "db/core/progetti.hpp"
#include "db/documenti/documenti.hpp"
#include "tests/supporto/cartella_temporanea.hpp"

namespace {

using namespace orvanta;
constexpr int kDocumenti = 500;

struct Registro {
    test::CartellaTemporanea cartella;
    std::string percorso;
    int64_t progetto = 0;
};

// `logo` and `corpo` bytes per document: the figure at two sizes shows the list's cost does not follow them.
std::unique_ptr<Registro> costruisci(std::size_t logo, std::size_t corpo) {
    auto r = std::make_unique<Registro>();
    r->percorso = r->cartella.percorso("documenti.orvanta");
    r->progetto = crea_progetto_nuovo(r->percorso, "Documenti").id;
    auto c = apri_database(r->percorso, Creazione::Vietata);
    Transazione tx(*c);
    const std::string testo_logo = "data:image/png;base64,iVBORw0KGgo" + std::string(logo, 'A');
    const std::string testo_corpo(corpo, 'x');
    for (int i = 0; i < kDocumenti; ++i)
        c->modifica(
            "INSERT INTO documento (project_id, title, doc_code, body_md, logo_data_url, created_at, updated_at, "
            "global_uid) VALUES (?1, ?2, ?3, ?4, ?5, '2026-03-02T08:00:00Z', '2026-03-02T08:00:00Z', ?6)",
            r->progetto, "Documento " + std::to_string(i), "DOC-" + std::to_string(i), testo_corpo, testo_logo,
            nuovo_global_uid());
    tx.conferma();
    return r;
}

Registro& pieni() {
    static const std::unique_ptr<Registro> r = costruisci(1'300'000, 200'000);
    return *r;
}

Registro& vuoti() {
    static const std::unique_ptr<Registro> r = costruisci(0, 0);
    return *r;
}

void BM_documento_elenco(benchmark::State& stato, Registro& (*registro)()) {
    bench::misura_comando(stato, "documento_elenco", Json{{"percorso", registro().percorso}}.dump());
    stato.SetItemsProcessed(stato.iterations() * kDocumenti);
}
BENCHMARK_CAPTURE(BM_documento_elenco, logo_1_3MB_corpo_200KB, pieni)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_documento_elenco, documenti_vuoti, vuoti)->Unit(benchmark::kMillisecond);

// The body alone on an open connection, its answer written as text.
void BM_documento_elenco_corpo(benchmark::State& stato, Registro& (*registro)()) {
    const Registro& r = registro();
    auto c = apri_database(r.percorso, Creazione::Vietata);
    for (auto _ : stato) benchmark::DoNotOptimize(elenco_documenti(*c, r.progetto).dump());
    stato.SetItemsProcessed(stato.iterations() * kDocumenti);
}
BENCHMARK_CAPTURE(BM_documento_elenco_corpo, logo_1_3MB_corpo_200KB, pieni)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_documento_elenco_corpo, documenti_vuoti, vuoti)->Unit(benchmark::kMillisecond);

void BM_documento_dettaglio(benchmark::State& stato) {
    bench::misura_comando(stato, "documento_dettaglio", Json{{"percorso", pieni().percorso}, {"id", 250}}.dump());
}
BENCHMARK(BM_documento_dettaglio)->Unit(benchmark::kMillisecond);

}  // namespace
