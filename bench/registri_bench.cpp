// The punch list and the open points on a generated 10,000-task plan: 10,000
// punch items and 2,000 open points, each linked to a leaf task, an owner
// among 20 users and a creator, every third one closed and verified. Each
// list beside the bare SELECT of the same rows, joins included, turned into
// JSON by SQLite: the floor of what the list can cost.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/generatore/generatore_piano.hpp"
#include "bench/supporto/comando_contato.hpp"
#include "bench/supporto/select_grezza.hpp"
#include "db/core/apertura.hpp"
#include "db/core/identita.hpp"
#include "db/registri/registro.hpp"
#include "tests/supporto/cartella_temporanea.hpp"

namespace {

using namespace orvanta;
constexpr int kVociPunch = 10'000;
constexpr int kVociOpenPoint = 2'000;
constexpr int kUtenti = 20;

// The temporary folder is a member so that the database at `percorso` stays on disk as long as
// this object lives.
struct Registri {
    test::CartellaTemporanea cartella;
    std::string percorso;
    int64_t progetto = 0;
};

// Spreads the rows by taking the index modulo the size of each list, so `foglie`, `utenti` and the
// register's classes must not be empty. Table and class column are joined into the SQL because
// SQLite cannot bind identifiers. It opens no transaction of its own: the caller holds one around
// it.
void riempi(Connessione& c, const Registro& r, int64_t progetto, const std::vector<int64_t>& foglie,
            const std::vector<int64_t>& utenti, int quante) {
    const std::string tabella(r.tabella);
    const std::string classe(r.colonna_classe);
    for (int i = 0; i < quante; ++i) {
        const auto u = static_cast<std::size_t>(i);
        // Index 0 counts as closed, so 10,000 punch items give 3,334 closed ones and 2,000 open
        // points give 667.
        const bool chiusa = i % 3 == 0;
        // Ten values fill thirteen columns: two dates are literals, and ?8 serves both closed_at
        // and verified_at, which are therefore equal, or both null on an open row. The creator is
        // the user after the owner, wrapping around: with 20 users, row 19 is owned by user 19 and
        // created by user 0.
        c.modifica("INSERT INTO " + tabella + " (project_id, task_id, description, " + classe +
                       ", owner_user_id, due_date, state, created_by, created_at, closed_at, verified_by, "
                       "verified_at, global_uid) VALUES (?1, ?2, ?3, ?4, ?5, '2026-12-31', ?6, ?7, "
                       "'2026-01-05T08:00:00Z', ?8, ?9, ?8, ?10)",
                   progetto, foglie[u % foglie.size()], "Voce " + std::to_string(i) + " da sistemare in cantiere",
                   std::string(r.classi[u % r.classi.size()]), utenti[u % utenti.size()],
                   std::string(chiusa ? "verified" : "open"), utenti[(u + 1) % utenti.size()],
                   chiusa ? std::optional<std::string>("2026-02-01T08:00:00Z") : std::nullopt,
                   chiusa ? std::optional<int64_t>(utenti[0]) : std::nullopt, nuovo_global_uid());
    }
}

// The plan is generated first because the rows need its project id and leaf tasks, and the file is
// then reopened to add them.
std::unique_ptr<Registri> costruisci() {
    auto r = std::make_unique<Registri>();
    r->percorso = r->cartella.percorso("registri.orvanta");
    const bench::PianoGenerato piano = bench::genera_piano(r->percorso, {});
    r->progetto = piano.progetto_id;
    auto c = apri_database(r->percorso, Creazione::Vietata);
    // One transaction covers all 12,020 inserts; without it SQLite would commit each one
    // separately and the setup would be far slower.
    Transazione tx(*c);
    std::vector<int64_t> utenti;
    for (int u = 0; u < kUtenti; ++u) {
        c->modifica("INSERT INTO user_profile (user_uid, display_name) VALUES (?1, ?2)", "utente" + std::to_string(u),
                    "Utente " + std::to_string(u));
        // The id must be read right after its insert, before another one replaces it.
        utenti.push_back(c->ultimo_id());
    }
    riempi(*c, kPunchList, r->progetto, piano.foglie, utenti, kVociPunch);
    riempi(*c, kOpenPoint, r->progetto, piano.foglie, utenti, kVociOpenPoint);
    tx.conferma();
    return r;
}

// Built at the first call and then shared by the benchmarks here, so a benchmark that changed rows
// would alter what the later ones measure.
Registri& registri() {
    static const std::unique_ptr<Registri> r = costruisci();
    return *r;
}

// The whole command: open, body and answer text, with its statements per call.
void BM_registro_elenco(benchmark::State& stato, const char* comando, int voci) {
    // `registri()` runs while the arguments are evaluated, so building the plan falls outside the
    // timed loop and the statement count.
    bench::misura_comando(stato, comando, Json{{"percorso", registri().percorso}}.dump());
    // Items are rows, not calls: `voci` must match the number inserted for that register, or the
    // rate is wrong.
    stato.SetItemsProcessed(stato.iterations() * voci);
}
BENCHMARK_CAPTURE(BM_registro_elenco, punch_list, "punch_list_elenco", kVociPunch)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_registro_elenco, open_point, "open_point_elenco", kVociOpenPoint)->Unit(benchmark::kMillisecond);

// The body alone on an open connection, its answer written as text.
void BM_registro_elenco_corpo(benchmark::State& stato, const Registro* registro, int voci) {
    const Registri& r = registri();
    auto c = apri_database(r.percorso, Creazione::Vietata);
    // The connection is opened before the loop, so each pass pays for the list and its `dump()`
    // but not for the opening.
    for (auto _ : stato) benchmark::DoNotOptimize(registro_elenco(*c, *registro, r.progetto).dump());
    stato.SetItemsProcessed(stato.iterations() * voci);
}
BENCHMARK_CAPTURE(BM_registro_elenco_corpo, punch_list, &kPunchList, kVociPunch)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_registro_elenco_corpo, open_point, &kOpenPoint, kVociOpenPoint)->Unit(benchmark::kMillisecond);

// The same rows, keys and order as JSON built by SQLite.
void BM_punch_list_elenco_select_grezza(benchmark::State& stato) {
    const Registri& r = registri();
    auto c = apri_database(r.percorso, Creazione::Vietata);
    // The left joins keep rows with no verifier: an inner join on `vb` would leave 3,334 of the
    // 10,000 items. Since created_at is the same on every generated row, the descending id decides
    // the order.
    const std::string sql =
        "SELECT json_group_array(json_object('id', id, 'taskUid', tuid, 'taskNome', tnome, 'description', "
        "description, 'category', category, 'severity', severity, 'ownerUid', ouid, 'ownerNome', onome, "
        "'dueDate', due_date, 'state', state, 'createdByNome', cnome, 'createdAt', created_at, 'closedAt', "
        "closed_at, 'verifiedByNome', vbnome, 'verifiedAt', verified_at)) "
        "FROM (SELECT v.id, t.uid_source AS tuid, t.name AS tnome, v.description, v.category, v.severity, "
        "o.user_uid AS ouid, o.display_name AS onome, v.due_date, v.state, c.display_name AS cnome, v.created_at, "
        "v.closed_at, vb.display_name AS vbnome, v.verified_at FROM punch_item v "
        "LEFT JOIN task t ON t.id = v.task_id LEFT JOIN user_profile o ON o.id = v.owner_user_id "
        "LEFT JOIN user_profile c ON c.id = v.created_by LEFT JOIN user_profile vb ON vb.id = v.verified_by "
        "WHERE v.project_id = ?1 ORDER BY v.created_at DESC, v.id DESC)";
    bench::misura_select_grezza(stato, *c, sql, r.progetto);
    stato.SetItemsProcessed(stato.iterations() * kVociPunch);
}
BENCHMARK(BM_punch_list_elenco_select_grezza)->Unit(benchmark::kMillisecond);

}  // namespace
