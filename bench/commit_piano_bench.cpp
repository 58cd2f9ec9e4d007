// A new project from the generator's plan of 10,000 tasks (about 15,000
// links and over 100,000 per-day rows), and its re-synchronisation:
// - the whole command as the page calls it (plan read, file made and
//   migrated, rows written, file published and opened again);
// - the writer alone on a migrated empty file, against the same rows
//   inserted with bare prepared statements in one transaction, the floor
//   any writer on SQLite can reach;
// - the re-synchronisation of the committed project with the same file.
// The counter "query" is the number of statements per call, beside the
// rows the commit writes and the tasks the re-synchronisation matches.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>

#include "app/comandi/dispatcher.hpp"
#include "bench/generatore/generatore_piano.hpp"
#include "bench/generatore/piano_xml.hpp"
#include "bench/supporto/comando_contato.hpp"
#include "db/core/apertura.hpp"
#include "db/import/scrivi_piano.hpp"
#include "formati/piani/leggi_piano.hpp"
#include "tests/supporto/cartella_temporanea.hpp"
#include "tests/supporto/contatore_query.hpp"

namespace {

using namespace orvanta;

// The tables the import fills, parents first.
const char* const kTabelle[] = {"project", "project_params", "calendar", "wbs", "task", "dependency", "resource",
                                "assignment", "status_snapshot", "snapshot_task", "baseline", "baseline_task",
                                "baseline_timephased", "source_sync", "import_log"};

struct Tabella {
    std::string insert;
    int colonne = 0;
    std::vector<std::vector<std::string>> righe;  // NULL as a missing optional would be; texts suffice here
    std::vector<std::vector<bool>> nulli;
};

struct Banco {
    test::CartellaTemporanea cartella;
    std::string xml;
    std::string vuoto;      // a migrated file with no project
    std::string importato;  // the committed project
    PianoImportato piano;
    std::vector<Tabella> righe;
    int64_t totale_righe = 0;
};

const Banco& banco() {
    static std::unique_ptr<Banco> b;
    if (b) return *b;
    b = std::make_unique<Banco>();
    const auto generato = b->cartella.percorso("generato.orvanta");
    bench::genera_piano(generato, {10'000, bench::FormaRete::Strati, 42});
    b->xml = b->cartella.percorso("piano.xml");
    bench::scrivi_piano_xml(generato, b->xml);
    b->piano = leggi_piano(b->xml);
    b->vuoto = b->cartella.percorso("vuoto.orvanta");
    apri_database(b->vuoto, Creazione::Consentita);
    b->importato = b->cartella.percorso("importato.orvanta");
    const auto esito = chiama_comando(
        "commit_plan_import",
        Json{{"origine", b->xml}, {"destinazione", b->importato}, {"nome", "B"}, {"opzioni", Json::object()}}.dump());
    if (!esito.riuscito) throw std::runtime_error(esito.errore);
    Connessione c(b->importato, Creazione::Vietata);
    for (const char* nome : kTabelle) {
        Tabella t;
        auto st = c.prepara("SELECT * FROM " + std::string(nome));
        t.colonne = st.colonne();
        std::string colonne, segnaposti;
        for (int i = 0; i < t.colonne; ++i) {
            colonne += (i ? ", " : "") + st.nome_colonna(i);
            segnaposti += (i ? ", ?" : "?") + std::to_string(i + 1);
        }
        t.insert = "INSERT INTO " + std::string(nome) + " (" + colonne + ") VALUES (" + segnaposti + ")";
        while (st.passo()) {
            std::vector<std::string> riga;
            std::vector<bool> nulli;
            for (int i = 0; i < t.colonne; ++i) {
                nulli.push_back(st.nullo(i));
                riga.push_back(st.nullo(i) ? std::string() : st.testo(i));
            }
            t.righe.push_back(std::move(riga));
            t.nulli.push_back(std::move(nulli));
        }
        b->totale_righe += static_cast<int64_t>(t.righe.size());
        b->righe.push_back(std::move(t));
    }
    return *b;
}

std::string copia_del_vuoto(const Banco& b, const std::string& nome) {
    const auto copia = b.cartella.percorso(nome);
    std::filesystem::remove(copia);
    std::filesystem::copy_file(b.vuoto, copia);
    return copia;
}

void BM_commit_plan_import(benchmark::State& stato) {
    const auto& b = banco();
    bench::misura_comando_su_file_nuovo(stato, "commit_plan_import", ".orvanta", [&](const std::string& destinazione) {
        return Json{{"origine", b.xml}, {"destinazione", destinazione}, {"nome", "B"}, {"opzioni", Json::object()}}.dump();
    });
    stato.counters["righe"] = static_cast<double>(b.totale_righe);
}
BENCHMARK(BM_commit_plan_import)->Unit(benchmark::kMillisecond);

void BM_scrivi_piano_importato(benchmark::State& stato) {
    const auto& b = banco();
    for (auto _ : stato) {
        stato.PauseTiming();
        auto conn = apri_database(copia_del_vuoto(b, "scritto.orvanta"), Creazione::Vietata);
        stato.ResumeTiming();
        benchmark::DoNotOptimize(scrivi_piano_importato(*conn, b.piano, "B", "piano.xml", OpzioniCommit{}).progetto_id);
    }
    stato.counters["righe"] = static_cast<double>(b.totale_righe);
}
BENCHMARK(BM_scrivi_piano_importato)->Unit(benchmark::kMillisecond);

// The same rows, values bound as SQLite's own texts read them back, each
// table's INSERT prepared once: the floor the writer is held against.
void BM_inserimenti_nudi(benchmark::State& stato) {
    const auto& b = banco();
    for (auto _ : stato) {
        stato.PauseTiming();
        Connessione conn(copia_del_vuoto(b, "nudo.orvanta"), Creazione::Vietata);
        stato.ResumeTiming();
        sqlite3* db = conn.grezza();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const auto& t : b.righe) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, t.insert.c_str(), -1, &st, nullptr);
            for (std::size_t r = 0; r < t.righe.size(); ++r) {
                for (int i = 0; i < t.colonne; ++i) {
                    if (t.nulli[r][static_cast<std::size_t>(i)]) {
                        sqlite3_bind_null(st, i + 1);
                    } else {
                        const auto& v = t.righe[r][static_cast<std::size_t>(i)];
                        sqlite3_bind_text(st, i + 1, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
                    }
                }
                if (sqlite3_step(st) != SQLITE_DONE) stato.SkipWithError(sqlite3_errmsg(db));
                sqlite3_reset(st);
            }
            sqlite3_finalize(st);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    stato.counters["righe"] = static_cast<double>(b.totale_righe);
}
BENCHMARK(BM_inserimenti_nudi)->Unit(benchmark::kMillisecond);

void BM_resync_plan(benchmark::State& stato) {
    const auto& b = banco();
    const auto progetto = b.cartella.percorso("risincronizzato.orvanta");
    const std::string corpo = Json{{"percorso", progetto}, {"origine", b.xml}}.dump();
    test::ContatoreQuery contatore;
    int64_t query = 0;
    for (auto _ : stato) {
        stato.PauseTiming();
        std::filesystem::remove(progetto);
        std::filesystem::copy_file(b.importato, progetto);
        contatore.azzera();
        stato.ResumeTiming();
        const auto esito = chiama_comando("resync_plan", corpo);
        if (!esito.riuscito) stato.SkipWithError(esito.errore.c_str());
        stato.PauseTiming();
        query += contatore.conteggio();
        stato.ResumeTiming();
    }
    stato.counters["task"] = static_cast<double>(b.piano.task.size());
    stato.counters["query"] = static_cast<double>(query) / static_cast<double>(stato.iterations());
}
BENCHMARK(BM_resync_plan)->Unit(benchmark::kMillisecond);

}  // namespace
