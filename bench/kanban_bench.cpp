// A busy kanban board as whole command calls through the frame (open,
// body, answer text): 12 columns with half the cards in the first one, 100
// tasks on the board, a note on every tenth card. Measured for 500 to 2,000
// cards: the board's card list, the effort summary, and a drop that moves
// the last card of the busy column to its top, which renumbers the column.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/comandi/dispatcher.hpp"
#include "db/core/apertura.hpp"
#include "db/core/identita.hpp"
#include "db/core/progetti.hpp"
#include "tests/supporto/cartella_temporanea.hpp"

namespace {

using namespace orvanta;
constexpr int kColonne = 12;
constexpr int kTask = 100;

struct Lavagna {
    test::CartellaTemporanea cartella;
    std::string percorso;
    int64_t bacheca = 0;
    int64_t affollata = 0;  // the column holding half the cards
};

std::unique_ptr<Lavagna> lavagna(int schede) {
    auto l = std::make_unique<Lavagna>();
    l->percorso = l->cartella.percorso("kanban.orvanta");
    const int64_t progetto = crea_progetto_nuovo(l->percorso, "Bench").id;
    auto c = apri_database(l->percorso, Creazione::Vietata);
    Transazione tx(*c);
    c->modifica("INSERT INTO kanban_board (project_id, name, global_uid) VALUES (?1, 'Cantiere', ?2)", progetto,
                nuovo_global_uid());
    l->bacheca = c->ultimo_id();
    std::vector<int64_t> colonne;
    for (int k = 0; k < kColonne; ++k) {
        c->modifica(
            "INSERT INTO kanban_column (project_id, board_id, name, position, is_done, global_uid) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
            progetto, l->bacheca, "Colonna " + std::to_string(k), int64_t{k}, k == kColonne - 1, nuovo_global_uid());
        colonne.push_back(c->ultimo_id());
    }
    l->affollata = colonne.front();
    std::vector<int64_t> task;
    for (int t = 0; t < kTask; ++t) {
        c->modifica("INSERT INTO task (project_id, uid_source, name, kanban_board_id) VALUES (?1, ?2, ?3, ?4)",
                    progetto, std::to_string(t + 1), "Attività " + std::to_string(t + 1), l->bacheca);
        task.push_back(c->ultimo_id());
    }
    std::vector<int64_t> posizioni(kColonne, 0);
    for (int s = 0; s < schede; ++s) {
        const std::size_t col = s % 2 == 0 ? 0 : 1 + static_cast<std::size_t>(s / 2) % (kColonne - 1);
        c->modifica(
            "INSERT INTO kanban_subtask (project_id, task_id, column_id, name, effort_points, position, "
            "created_at, global_uid) VALUES (?1, ?2, ?3, ?4, ?5, ?6, '2026-01-05T08:00:00Z', ?7)",
            progetto, task[static_cast<std::size_t>(s) % task.size()], colonne[col], "Sotto-task " + std::to_string(s),
            0.5 * (s % 7), posizioni[col]++, nuovo_global_uid());
        if (s % 10 == 0) {
            c->modifica(
                "INSERT INTO kanban_subtask_note (project_id, subtask_id, content, created_at, global_uid) "
                "VALUES (?1, ?2, 'Nota', '2026-01-05T08:00:00Z', ?3)",
                progetto, c->ultimo_id(), nuovo_global_uid());
        }
    }
    tx.conferma();
    return l;
}

std::string corpo(const Lavagna& l, Json altri) {
    altri["percorso"] = l.percorso;
    return altri.dump();
}

void chiama(benchmark::State& stato, const char* comando, const std::string& argomenti) {
    auto esito = chiama_comando(comando, argomenti);
    if (!esito.riuscito) stato.SkipWithError(esito.errore.c_str());
    benchmark::DoNotOptimize(esito.valore.dump());
}

void BM_kanban_sottotask_elenco(benchmark::State& stato) {
    const auto l = lavagna(static_cast<int>(stato.range(0)));
    const std::string argomenti = corpo(*l, Json::object({{"boardId", l->bacheca}}));
    for (auto _ : stato) chiama(stato, "kanban_sottotask_elenco", argomenti);
    stato.SetItemsProcessed(stato.iterations() * stato.range(0));
}
BENCHMARK(BM_kanban_sottotask_elenco)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_kanban_riepilogo_effort(benchmark::State& stato) {
    const auto l = lavagna(static_cast<int>(stato.range(0)));
    const std::string argomenti = corpo(*l, Json::object({{"boardId", l->bacheca}}));
    for (auto _ : stato) chiama(stato, "kanban_riepilogo_effort", argomenti);
    stato.SetItemsProcessed(stato.iterations() * stato.range(0));
}
BENCHMARK(BM_kanban_riepilogo_effort)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_kanban_sposta_sottotask(benchmark::State& stato) {
    const auto l = lavagna(static_cast<int>(stato.range(0)));
    auto c = apri_database(l->percorso, Creazione::Vietata);
    for (auto _ : stato) {
        stato.PauseTiming();
        const int64_t ultima = c->intero(
            "SELECT id FROM kanban_subtask WHERE column_id = ?1 "
            "ORDER BY position DESC, id DESC LIMIT 1",
            l->affollata);
        const std::string argomenti =
            corpo(*l, Json::object({{"id", ultima}, {"colonnaId", l->affollata}, {"indice", 0}}));
        stato.ResumeTiming();
        chiama(stato, "kanban_sposta_sottotask", argomenti);
    }
    stato.SetItemsProcessed(stato.iterations() * stato.range(0) / 2);
}
BENCHMARK(BM_kanban_sposta_sottotask)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
