// The progress history on the generator's plans of 2,500 and 10,000 tasks
// with three proposals per task (30,000 at 10,000 tasks), every tenth of them
// carrying a small attachment (3,000), some recorded on days a daily report
// took up. Measured through the dispatcher: the project's history and the
// days no daily report took up, whose statements must not grow with the plan
// nor read attachment content, and one task's history. The counter "query"
// is the number of statements per call, the opener's included. Attaching
// and saving a 50 MB file run in a child process each, whose peak resident
// memory is given beside what it held before the command ("rss_MB").
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <string>

#include "app/comandi/dispatcher.hpp"
#include "bench/generatore/generatore_piano.hpp"
#include "db/core/apertura.hpp"
#include "tests/supporto/cartella_temporanea.hpp"
#include "tests/supporto/contatore_query.hpp"

namespace {

using namespace orvanta;

struct Progetto {
    std::string percorso;
    std::string uid_foglia;
    int64_t voce = 0;
};

void riempi(Connessione& conn, int64_t progetto) {
    Transazione tx(conn);
    conn.modifica(
        "INSERT INTO status_snapshot (project_id, status_date, label, source) "
        "VALUES (?1, '2024-06-15', 'Avanzamento manuale', 'manuale')",
        progetto);
    const int64_t manuale = conn.ultimo_id();
    conn.modifica(
        "INSERT INTO daily_report (project_id, report_date, created_at, global_uid) "
        "VALUES (?1, '2024-06-10', '2024-06-10T18:00:00Z', uuid_v7())",
        progetto);
    const int64_t rapporto = conn.ultimo_id();
    // Three proposals per task over thirty days; the first ten days' ones
    // taken up by the daily report.
    conn.modifica(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?3), "
        "f AS (SELECT id, row_number() OVER (ORDER BY id) - 1 AS k, count(*) OVER () AS quante FROM task "
        "      WHERE project_id = ?1 AND is_summary = 0) "
        "INSERT INTO progress_entry (snapshot_id, task_id, entered_at, pct_complete, actual_cost, actual_work_h, "
        "  state, note, author_note, daily_report_id, global_uid) "
        "SELECT ?2, f.id, printf('2024-06-%02dT10:00:00Z', 1 + n.i % 30), (n.i % 100) / 100.0, n.i, n.i % 8, "
        "  CASE n.i % 3 WHEN 0 THEN 'inviato' WHEN 1 THEN 'applicato' ELSE 'respinto' END, "
        "  CASE n.i % 3 WHEN 2 THEN 'motivo' END, 'nota', CASE WHEN n.i % 30 < 10 THEN ?4 END, uuid_v7() "
        "FROM n JOIN f ON f.k = n.i % f.quante",
        progetto, manuale, 3 * conn.intero("SELECT COUNT(*) FROM task WHERE project_id = ?1", progetto), rapporto);
    conn.modifica(
        "INSERT INTO progress_entry_attachment (progress_entry_id, file_name, mime_type, size_bytes, content, "
        "  uploaded_at) "
        "SELECT id, 'foto-' || id || '.jpg', 'image/jpeg', 2048, zeroblob(2048), entered_at FROM progress_entry "
        "WHERE id % 10 = 0");
    tx.conferma();
}

// Built once per size for every benchmark of this file; removed at exit.
const Progetto& progetto(int task) {
    static test::CartellaTemporanea cartella;
    static std::map<int, Progetto> fatti;
    auto [it, nuovo] = fatti.try_emplace(task);
    if (nuovo) {
        it->second.percorso = cartella.percorso("storico-" + std::to_string(task) + ".orvanta");
        const auto piano = bench::genera_piano(it->second.percorso, {.task = task});
        auto conn = apri_database(it->second.percorso, Creazione::Vietata);
        riempi(*conn, piano.progetto_id);
        const int64_t foglia = piano.foglie.at(piano.foglie.size() / 2);
        it->second.uid_foglia = *conn->testo_opz("SELECT uid_source FROM task WHERE id = ?1", foglia);
        it->second.voce = conn->intero("SELECT MIN(id) FROM progress_entry WHERE task_id = ?1", foglia);
    }
    return it->second;
}

void misura(benchmark::State& stato, const char* comando, Json argomenti) {
    argomenti["percorso"] = progetto(static_cast<int>(stato.range(0))).percorso;
    const std::string corpo = argomenti.dump();
    test::ContatoreQuery contatore;
    for (auto _ : stato) {
        auto esito = chiama_comando(comando, corpo);
        if (!esito.riuscito) {
            stato.SkipWithError(esito.errore.c_str());
            return;
        }
        benchmark::DoNotOptimize(esito.scritto.size());
    }
    for (const auto& testo : contatore.testi()) {
        if (testo.find("content") != std::string::npos) {
            stato.SkipWithError(("a statement reads the content: " + testo).c_str());
            return;
        }
    }
    stato.counters["query"] = static_cast<double>(contatore.conteggio()) / static_cast<double>(stato.iterations());
}

void BM_storico_avanzamento_progetto(benchmark::State& stato) {
    misura(stato, "storico_avanzamento_progetto", Json::object());
}
BENCHMARK(BM_storico_avanzamento_progetto)->Arg(2'500)->Arg(10'000)->Unit(benchmark::kMillisecond);

void BM_storico_avanzamento_senza_giorno(benchmark::State& stato) {
    misura(stato, "storico_avanzamento_senza_giorno", {{"da", "2024-06-01"}, {"a", "2024-06-30"}});
}
BENCHMARK(BM_storico_avanzamento_senza_giorno)->Arg(2'500)->Arg(10'000)->Unit(benchmark::kMillisecond);

void BM_storico_avanzamento(benchmark::State& stato) {
    misura(stato, "storico_avanzamento", {{"uid", progetto(static_cast<int>(stato.range(0))).uid_foglia}});
}
BENCHMARK(BM_storico_avanzamento)->Arg(2'500)->Arg(10'000)->Unit(benchmark::kMicrosecond);

long rss_kb() {
    std::ifstream stato("/proc/self/status");
    std::string riga;
    while (std::getline(stato, riga))
        if (riga.rfind("VmRSS:", 0) == 0) return std::stol(riga.substr(6));
    return 0;
}

// Runs the command in a child process; its peak resident memory in MB, and
// what it held before the command in `prima_mb`; negative on failure.
double picco_in_figlio(const char* comando, const std::string& corpo, double& prima_mb) {
    int tubo[2];
    if (::pipe(tubo) != 0) return -1;
    const pid_t figlio = ::fork();
    if (figlio == 0) {
        ::close(tubo[0]);
        const long prima = rss_kb();
        const bool ok = chiama_comando(comando, corpo).riuscito;
        if (::write(tubo[1], &prima, sizeof prima) != sizeof prima) ::_exit(2);
        ::_exit(ok ? 0 : 1);
    }
    ::close(tubo[1]);
    long prima = 0;
    const bool letto = ::read(tubo[0], &prima, sizeof prima) == sizeof prima;
    ::close(tubo[0]);
    int esito = 0;
    rusage uso{};
    if (figlio < 0 || ::wait4(figlio, &esito, 0, &uso) != figlio || !letto || !WIFEXITED(esito) ||
        WEXITSTATUS(esito) != 0)
        return -1;
    prima_mb = static_cast<double>(prima) / 1024.0;
    return static_cast<double>(uso.ru_maxrss) / 1024.0;
}

void BM_allegato_50_mb(benchmark::State& stato) {
    const Progetto& p = progetto(2'500);
    test::CartellaTemporanea cartella;
    const auto sorgente = cartella.percorso("grande.bin");
    {
        std::ofstream file(sorgente, std::ios::binary);
        const std::string blocco(1 << 20, 'g');
        for (int i = 0; i < 50; ++i) file << blocco;
    }
    double prima_aggiunta = 0, prima_salvataggio = 0, picco_aggiunta = 0, picco_salvataggio = 0;
    for (auto _ : stato) {
        picco_aggiunta = picco_in_figlio(
            "allegato_aggiungi", Json{{"percorso", p.percorso}, {"voceId", p.voce}, {"percorsoFile", sorgente}}.dump(),
            prima_aggiunta);
        auto conn = apri_database(p.percorso, Creazione::Vietata);
        const int64_t id = conn->intero("SELECT MAX(id) FROM progress_entry_attachment");
        picco_salvataggio = picco_in_figlio(
            "allegato_salva",
            Json{{"percorso", p.percorso}, {"allegatoId", id}, {"percorsoDestinazione", cartella.percorso("out.bin")}}
                .dump(),
            prima_salvataggio);
        conn->modifica("DELETE FROM progress_entry_attachment WHERE id = ?1", id);
        if (picco_aggiunta < 0 || picco_salvataggio < 0) {
            stato.SkipWithError("the command failed");
            return;
        }
    }
    stato.counters["rss_MB_prima_aggiunta"] = prima_aggiunta;
    stato.counters["rss_MB_picco_aggiunta"] = picco_aggiunta;
    stato.counters["rss_MB_prima_salvataggio"] = prima_salvataggio;
    stato.counters["rss_MB_picco_salvataggio"] = picco_salvataggio;
}
BENCHMARK(BM_allegato_50_mb)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
