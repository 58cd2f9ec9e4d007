// Pushing every commit of the generator's plans of 10,000 and 50,000 tasks
// into a new hub that holds none of their rows yet: the package prepared,
// signed and written, verified, applied to the hub database and recorded.
// "righe" is the number of package rows and "query_per_riga" the
// statements per row on both databases, which must stay constant as the
// plan grows; "package_MB" is the package file and "picco_MB" the most
// memory the push added at once. The floor, which the pull and the saving
// of a version are also held against, inserts the same rows into the same
// empty hub in one transaction, one prepared statement per table, straight
// from the project file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <string>

#include "bench/supporto/piano_versionato.hpp"
#include "bench/supporto/picco_memoria.hpp"
#include "db/core/apertura.hpp"
#include "db/core/entita.hpp"
#include "sync/hub.hpp"
#include "sync/orchestrazione.hpp"
#include "tests/supporto/contatore_query.hpp"

namespace {

using namespace orvanta;
namespace fs = std::filesystem;

// A fresh project and hub folder for one push.
struct Scena {
    std::string progetto = bench::percorso_temporaneo("push.orvanta");
    std::string cartella = bench::percorso_temporaneo("hub");

    explicit Scena(int task) {
        fs::remove_all(cartella);
        fs::remove(progetto);
        fs::create_directories(cartella);
        fs::copy_file(bench::hub_vuoto(task), percorso_hub(cartella));
        fs::copy_file(bench::piano_versionato(task), progetto);
        auto conn = apri_database(progetto, Creazione::Vietata);
        conn->modifica("UPDATE project SET hub_folder = ?1", cartella);
    }
};

void BM_push_in_un_hub_nuovo(benchmark::State& stato) {
    const int task = static_cast<int>(stato.range(0));
    int64_t righe = 0, query = 0;
    {
        test::ContatoreQuery contatore;
        for (auto _ : stato) {
            stato.PauseTiming();
            const Scena scena(task);
            {
                auto conn = apri_database(scena.progetto, Creazione::Vietata);
                righe = conn->intero("SELECT COUNT(*) FROM audit_log WHERE pushed_in_package IS NULL");
            }
            contatore.azzera();
            stato.ResumeTiming();
            if (!sync_push(scena.progetto).inviato) stato.SkipWithError("nulla inviato");
            query = contatore.conteggio();
        }
    }
    // The memory once more, without the counter, which keeps every statement's text.
    const Scena scena(task);
    bench::PiccoMemoria picco;
    picco.azzera();
    sync_push(scena.progetto);
    stato.counters["picco_MB"] = picco.mb();
    for (const auto& file : fs::directory_iterator(scena.cartella + "/applied"))
        stato.counters["package_MB"] = static_cast<double>(file.file_size()) / (1024.0 * 1024.0);
    stato.counters["righe"] = static_cast<double>(righe);
    stato.counters["query_per_riga"] = static_cast<double>(query) / static_cast<double>(righe);
}
BENCHMARK(BM_push_in_un_hub_nuovo)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor: each committed row copied once into the empty hub, in commit
// order, by a prepared INSERT per table, and each task's links with the
// commit of its predecessor text; nothing read, signed or resolved.
void BM_inserimento_grezzo_delle_righe(benchmark::State& stato) {
    const int task = static_cast<int>(stato.range(0));
    int64_t righe = 0;
    for (auto _ : stato) {
        stato.PauseTiming();
        const Scena scena(task);
        auto hub = apri_database(percorso_hub(scena.cartella), Creazione::Vietata);
        hub->modifica("ATTACH DATABASE ?1 AS sorgente", scena.progetto);
        std::map<std::string, Istruzione> inserimenti;
        for (auto tabella : ENTITA_SYNCABILI) {
            const std::string t(tabella);
            inserimenti.try_emplace(t, hub->prepara_propria("INSERT OR REPLACE INTO main." + t +
                                                            " SELECT * FROM sorgente." + t + " WHERE rowid = ?1"));
        }
        // A task's links come with the commit of its predecessor text.
        inserimenti.try_emplace("imposta_predecessori",
                                hub->prepara_propria("INSERT OR REPLACE INTO main.dependency"
                                                     " SELECT * FROM sorgente.dependency WHERE succ_id = ?1"));
        stato.ResumeTiming();
        Transazione tx(*hub);
        righe = 0;
        auto st = hub->prepara(
            "SELECT CASE action WHEN 'imposta_predecessori' THEN action ELSE entity END, entity_id"
            "  FROM sorgente.audit_log ORDER BY local_seq");
        while (st.passo()) {
            Istruzione& ins = inserimenti.at(st.testo(0));
            ins.lega(1, st.intero(1));
            ins.esegui();
            ++righe;
        }
        tx.conferma();
    }
    stato.counters["righe"] = static_cast<double>(righe);
}
BENCHMARK(BM_inserimento_grezzo_delle_righe)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
