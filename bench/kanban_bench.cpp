// Kanban boards on a generated 10,000-task plan: 4 boards of 8 columns,
// 20,000 cards (5,000 a board) and 50,000 notes. The card list and the
// effort summary of one board, each beside the bare SELECT of the same rows
// turned into JSON by SQLite; and a card moved to the top of the next
// column, which renumbers both columns, for columns of 250 to 2,000 cards.
// The counter "query" is the number of statements a call runs: the whole
// command's with the opener's, the body's alone on an open connection.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/comandi/dispatcher.hpp"
#include "bench/generatore/generatore_piano.hpp"
#include "bench/supporto/comando_contato.hpp"
#include "bench/supporto/select_grezza.hpp"
#include "db/core/apertura.hpp"
#include "db/core/identita.hpp"
#include "db/kanban/effort.hpp"
#include "db/kanban/sottotask.hpp"
#include "db/piano/task/riga_task.hpp"
#include "tests/supporto/cartella_temporanea.hpp"
#include "tests/supporto/contatore_query.hpp"

namespace {

using namespace orvanta;
constexpr int kLavagne = 4;
constexpr int kColonne = 8;
constexpr int kSchedePerLavagna = 5'000;

struct Kanban {
    test::CartellaTemporanea cartella;
    std::string percorso;
    int64_t progetto = 0;
    std::vector<int64_t> lavagne;
    // The two busy columns of each board by how many cards each holds.
    std::map<int64_t, std::pair<int64_t, int64_t>> colonne_affollate;
};

/// Board k's first two columns hold 2,000 >> k cards each; the rest of its
/// 5,000 go round its other six columns, the last of which is done. Every
/// other card has two notes, the others three.
std::unique_ptr<Kanban> costruisci() {
    auto k = std::make_unique<Kanban>();
    k->percorso = k->cartella.percorso("kanban.orvanta");
    const bench::PianoGenerato piano = bench::genera_piano(k->percorso, {});
    k->progetto = piano.progetto_id;
    auto c = apri_database(k->percorso, Creazione::Vietata);
    Transazione tx(*c);
    std::vector<std::vector<int64_t>> task(kLavagne);
    for (int l = 0; l < kLavagne; ++l) {
        c->modifica("INSERT INTO kanban_board (project_id, name, global_uid) VALUES (?1, ?2, ?3)", k->progetto,
                    "Lavagna " + std::to_string(l), nuovo_global_uid());
        k->lavagne.push_back(c->ultimo_id());
    }
    for (std::size_t i = 0; i < piano.foglie.size(); ++i) {
        const std::size_t l = i % kLavagne;
        c->modifica("UPDATE task SET kanban_board_id = ?2 WHERE id = ?1", piano.foglie[i], k->lavagne[l]);
        task[l].push_back(piano.foglie[i]);
    }
    int64_t scheda = 0;
    for (int l = 0; l < kLavagne; ++l) {
        std::vector<int64_t> colonne;
        for (int col = 0; col < kColonne; ++col) {
            c->modifica(
                "INSERT INTO kanban_column (project_id, board_id, name, position, is_done, global_uid) "
                "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                k->progetto, k->lavagne[static_cast<std::size_t>(l)], "Colonna " + std::to_string(col),
                int64_t{col}, col == kColonne - 1, nuovo_global_uid());
            colonne.push_back(c->ultimo_id());
        }
        const int affollata = 2'000 >> l;
        k->colonne_affollate[affollata] = {colonne[0], colonne[1]};
        std::vector<int64_t> posizioni(kColonne, 0);
        for (int s = 0; s < kSchedePerLavagna; ++s, ++scheda) {
            const std::size_t col = s < 2 * affollata ? static_cast<std::size_t>(s % 2)
                                                      : 2 + static_cast<std::size_t>(s % (kColonne - 2));
            const auto& propri = task[static_cast<std::size_t>(l)];
            c->modifica(
                "INSERT INTO kanban_subtask (project_id, task_id, column_id, name, effort_points, position, "
                "created_at, global_uid) VALUES (?1, ?2, ?3, ?4, ?5, ?6, '2026-01-05T08:00:00Z', ?7)",
                k->progetto, propri[static_cast<std::size_t>(s) % propri.size()], colonne[col],
                "Sotto-task " + std::to_string(s), 0.5 * (s % 7), posizioni[col]++, nuovo_global_uid());
            const int64_t id = c->ultimo_id();
            for (int n = 0; n < 2 + scheda % 2; ++n) {
                c->modifica(
                    "INSERT INTO kanban_subtask_note (project_id, subtask_id, content, created_at, global_uid) "
                    "VALUES (?1, ?2, 'Nota', '2026-01-05T08:00:00Z', ?3)",
                    k->progetto, id, nuovo_global_uid());
            }
        }
    }
    tx.conferma();
    return k;
}

Kanban& kanban() {
    static const std::unique_ptr<Kanban> k = costruisci();
    return *k;
}

std::string corpo(const Kanban& k, Json altri) {
    altri["percorso"] = k.percorso;
    return altri.dump();
}

void chiama(benchmark::State& stato, const char* comando, const std::string& argomenti) {
    auto esito = chiama_comando(comando, argomenti);
    if (!esito.riuscito) stato.SkipWithError(esito.errore.c_str());
    benchmark::DoNotOptimize(testo_risposta(esito));
}

// The whole command: open, body and answer text.
void BM_kanban_sottotask_elenco(benchmark::State& stato) {
    const Kanban& k = kanban();
    bench::misura_comando(stato, "kanban_sottotask_elenco", corpo(k, Json::object({{"boardId", k.lavagne[0]}})));
    stato.SetItemsProcessed(stato.iterations() * kSchedePerLavagna);
}
BENCHMARK(BM_kanban_sottotask_elenco)->Unit(benchmark::kMillisecond);

// The body alone on an open connection, its answer written as text.
template <typename F>
void misura_corpo(benchmark::State& stato, F&& corpo_lettura) {
    const Kanban& k = kanban();
    test::ContatoreQuery contatore;
    auto c = apri_database(k.percorso, Creazione::Vietata);
    contatore.azzera();
    for (auto _ : stato) benchmark::DoNotOptimize(corpo_lettura(*c, k).dump());
    stato.counters["query"] = static_cast<double>(contatore.conteggio()) / static_cast<double>(stato.iterations());
    stato.SetItemsProcessed(stato.iterations() * kSchedePerLavagna);
}

void BM_kanban_sottotask_elenco_corpo(benchmark::State& stato) {
    misura_corpo(stato, [](Connessione& c, const Kanban& k) {
        return kanban_sottotask_elenco(c, k.progetto, k.lavagne[0]);
    });
}
BENCHMARK(BM_kanban_sottotask_elenco_corpo)->Unit(benchmark::kMillisecond);

// The same rows in the same order as JSON built by SQLite: the floor.
void BM_kanban_sottotask_elenco_select_grezza(benchmark::State& stato) {
    const Kanban& k = kanban();
    auto c = apri_database(k.percorso, Creazione::Vietata);
    const std::string sql =
        "SELECT json_group_array(json_object('id', id, 'taskUid', uid, 'taskNome', tnome, 'colonnaId', column_id, "
        "'nome', name, 'puntiEffort', effort_points, 'posizione', position, 'colore', color, 'numeroNote', note)) "
        "FROM (SELECT k.id, t.uid_source AS uid, t.name AS tnome, k.column_id, k.name, k.effort_points, k.position, "
        "k.color, (SELECT count(*) FROM kanban_subtask_note n WHERE n.subtask_id = k.id) AS note "
        "FROM kanban_subtask k JOIN task t ON t.id = k.task_id JOIN kanban_column c ON c.id = k.column_id "
        "WHERE k.project_id = ?1 AND c.board_id = ?2 ORDER BY k.column_id, k.position, k.id)";
    bench::misura_select_grezza(stato, *c, sql, k.progetto, k.lavagne[0]);
    stato.SetItemsProcessed(stato.iterations() * kSchedePerLavagna);
}
BENCHMARK(BM_kanban_sottotask_elenco_select_grezza)->Unit(benchmark::kMillisecond);

void BM_kanban_riepilogo_effort(benchmark::State& stato) {
    const Kanban& k = kanban();
    bench::misura_comando(stato, "kanban_riepilogo_effort", corpo(k, Json::object({{"boardId", k.lavagne[0]}})));
    stato.SetItemsProcessed(stato.iterations() * kSchedePerLavagna);
}
BENCHMARK(BM_kanban_riepilogo_effort)->Unit(benchmark::kMillisecond);

void BM_kanban_riepilogo_effort_corpo(benchmark::State& stato) {
    misura_corpo(stato, [](Connessione& c, const Kanban& k) {
        return kanban_riepilogo_effort(c, k.progetto, k.lavagne[0]);
    });
}
BENCHMARK(BM_kanban_riepilogo_effort_corpo)->Unit(benchmark::kMillisecond);

void BM_kanban_riepilogo_effort_select_grezza(benchmark::State& stato) {
    const Kanban& k = kanban();
    auto c = apri_database(k.percorso, Creazione::Vietata);
    const std::string sql =
        "SELECT json_group_array(json_object('taskUid', uid, 'taskNome', nome, 'puntiTotali', totali, "
        "'puntiCompletati', completati)) FROM (SELECT t.uid_source AS uid, t.name AS nome, "
        "total(k.effort_points) AS totali, total(CASE WHEN c.is_done THEN k.effort_points END) AS completati "
        "FROM kanban_subtask k JOIN task t ON t.id = k.task_id JOIN kanban_column c ON c.id = k.column_id "
        "WHERE k.project_id = ?1 AND c.board_id = ?2 GROUP BY t.id ORDER BY " +
        ordine_task("t") + ", t.id)";
    bench::misura_select_grezza(stato, *c, sql, k.progetto, k.lavagne[0]);
    stato.SetItemsProcessed(stato.iterations() * kSchedePerLavagna);
}
BENCHMARK(BM_kanban_riepilogo_effort_select_grezza)->Unit(benchmark::kMillisecond);

// The top card of one busy column to the top of the other, back and forth:
// every card of both columns takes a new position.
void BM_kanban_sposta_sottotask(benchmark::State& stato) {
    const Kanban& k = kanban();
    const auto [prima, seconda] = k.colonne_affollate.at(stato.range(0));
    auto c = apri_database(k.percorso, Creazione::Vietata);
    bool avanti = true;
    for (auto _ : stato) {
        stato.PauseTiming();
        const int64_t da = avanti ? prima : seconda;
        const int64_t verso = avanti ? seconda : prima;
        const int64_t cima =
            c->intero("SELECT id FROM kanban_subtask WHERE column_id = ?1 ORDER BY position, id LIMIT 1", da);
        const std::string argomenti = corpo(k, Json::object({{"id", cima}, {"colonnaId", verso}, {"indice", 0}}));
        avanti = !avanti;
        stato.ResumeTiming();
        chiama(stato, "kanban_sposta_sottotask", argomenti);
    }
    stato.SetItemsProcessed(stato.iterations() * 2 * stato.range(0));
    stato.SetComplexityN(stato.range(0));
}
BENCHMARK(BM_kanban_sposta_sottotask)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
