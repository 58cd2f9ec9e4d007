/*
 * Fills a generated plan with synthetic earned-value data, written straight to the database
 * through one StatoEv object. leggi_foglie loads the leaves and the plan's first and last day, and
 * the later steps derive their rows from that shared state. snapshot() also records the snapshot
 * list and the latest date, which the workbook inputs, the risks and usages, and the proposals
 * read, so it has to run before them. The random figures come from one seeded engine, so changing
 * the order of steps or adding a draw shifts the values drawn afterwards.
 */
#include "bench/generatore/stato_ev.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>

#include "db/core/date.hpp"
#include "db/core/identita.hpp"

namespace orvanta::bench {
namespace {

constexpr double kOreGiornoStato = 8;
// These two shares match the overhead_pct = 8 and contingency_pct = 5 stored by parametri();
// change them together.
constexpr double kIndiretti = 0.08;
constexpr double kContingency = 0.05;

// Rounds to the nearest multiple of passo, which must not be zero: 1234.567 with step 0.5 gives
// 1234.5.
double arrotonda(double valore, double passo) { return std::round(valore / passo) * passo; }

// A leaf's planned figures plus two factors drawn once at loading, so that its pace and overrun
// stay the same from one snapshot to the next.
struct Foglia {
    int64_t id;
    int64_t wbs;
    NumeroGiorno inizio;
    NumeroGiorno fine;
    double durata;
    double ore;
    double costo;
    double ritmo;     // progress against plan: below 1 behind, above 1 ahead
    double aggravio;  // actual cost against earned value
};

// Keeps the first ten characters, so "2024-03-01T08:00:00" is read as 2024-03-01; text that does
// not convert to a date throws.
NumeroGiorno numero_giorno(const std::string& testo) {
    const auto g = converti_data_in_giorno(std::string_view(testo).substr(0, 10));
    if (!g) throw ErroreComando("data non valida nel piano generato: " + testo);
    return *g;
}

class StatoEv {
public:
    StatoEv(Connessione& conn, int64_t progetto, uint64_t seme) : conn_(conn), progetto_(progetto), caso_(seme) {}

    // Each leaf's planned hours and cost, from its assignments at the
    // resources' standard rates; milestones cost nothing.
    void leggi_foglie(const std::vector<int64_t>& ids) {
        for (int64_t id : ids) {
            // The COALESCE calls turn a missing duration, or a leaf without assignments, into zero
            // hours and cost instead of NULL.
            auto st = conn_.prepara(
                "SELECT t.wbs_id, t.start_planned, t.finish_planned, COALESCE(t.duration_planned_days, 0), "
                "  COALESCE((SELECT SUM(a.units) FROM assignment a WHERE a.task_id = t.id), 0), "
                "  COALESCE((SELECT SUM(a.units * r.std_rate) FROM assignment a JOIN resource r ON r.id = a.resource_id "
                "            WHERE a.task_id = t.id), 0) "
                "FROM task t WHERE t.id = ?1");
            st.lega(1, id);
            if (!st.passo()) throw ErroreComando("task generato mancante");
            const double durata = st.reale(3);
            // Units summing to 2 over 5 days give 2 * 8 * 5 = 80 hours, and at a rate of 30 a cost
            // of 2400. Braced initialisers are evaluated left to right, so ritmo is drawn before
            // aggravio and the sequence is fixed for a seed.
            foglie_.push_back(Foglia{id, st.intero(0), numero_giorno(st.testo(1)), numero_giorno(st.testo(2)), durata,
                                     arrotonda(st.reale(4) * kOreGiornoStato * durata, 0.5),
                                     arrotonda(st.reale(5) * kOreGiornoStato * durata, 0.01), uniforme(0.8, 1.1),
                                     uniforme(0.95, 1.25)});
        }
        // Needs at least one leaf; scrivi_stato_ev rejects an empty list before getting here.
        inizio_ = foglie_.front().inizio;
        fine_ = foglie_.front().fine;
        for (const auto& f : foglie_) {
            inizio_ = std::min(inizio_, f.inizio);
            fine_ = std::max(fine_, f.fine);
        }
    }

    // Relies on the date range found by leggi_foglie and sets the planned end 20 days after the
    // last leaf finishes.
    void parametri() {
        conn_.modifica(
            "UPDATE project_params SET start_date = ?2, planned_end_date = ?3, overhead_pct = 8, "
            "contingency_pct = 5, mgmt_reserve_pct = 3, time_buffer_days = 15 WHERE project_id = ?1",
            progetto_, converti_giorno_in_data(inizio_), converti_giorno_in_data(fine_ + 20));
    }

    // An estimate baseline whose costs and finishes stray from the plan,
    // then the budgets and the locked startup baseline on the plan's own
    // costs, so that two baselines can be compared.
    void baseline() {
        std::vector<double> stime;
        std::vector<NumeroGiorno> fini;
        for (const auto& f : foglie_) {
            stime.push_back(arrotonda(f.costo * uniforme(0.9, 1.1), 0.01));
            // About one leaf in ten finishes two days after its planned date; the others keep it.
            fini.push_back(f.fine + (caso_() % 10 == 0 ? 2 : 0));
        }
        baseline("Stima iniziale", "stima", false, "2023-12-01T09:00:00Z", stime, fini);

        // Each budget a little off the cost of its leaves, so that the
        // allocation has something to spread.
        std::map<int64_t, double> budget;
        for (const auto& f : foglie_) budget[f.wbs] += f.costo;
        double diretto = 0;
        // The map runs in ascending WBS id, so a node meets the same random draw on every run with
        // the same seed.
        for (auto [wbs, costo] : budget) {
            const double bac = arrotonda(costo * uniforme(0.97, 1.03), 1);
            conn_.modifica("UPDATE wbs SET bac = ?2 WHERE id = ?1", wbs, bac);
            // Adds up the rounded budgets, so the startup baseline's direct total equals the sum
            // of the bac values just stored.
            diretto += bac;
        }
        std::vector<double> costi;
        // The baseline overload reads dates by leaf position, so leftover estimate dates at the
        // front would be taken in place of the planned ones.
        fini.clear();
        for (const auto& f : foglie_) {
            costi.push_back(f.costo);
            fini.push_back(f.fine);
        }
        baseline("Avvio", "startup", true, "2024-01-05T09:00:00Z", costi, fini, diretto);
    }

    // The analysis workbook's inputs: an estimate row per leaf around its
    // planned duration, hours and cost, and weekly checkpoints up to the
    // latest snapshot, a little behind plan and over cost.
    void input_workbook() {
        // Prepared once and run per leaf; name, source id and start are copied from the task row.
        // The phase and team labels cycle on the order number: row 1 gets "Fase 2" and "Squadra
        // 2", row 4 "Fase 1" and "Squadra 5".
        auto riga = conn_.prepara(
            "INSERT INTO wbs_attivita (project_id, ordine, id_attivita, attivita, fase, risorsa, costo_orario, o, m, "
            "p, ore_giorno, materiali, servizi_esterni, data_inizio) "
            "SELECT ?1, ?2, uid_source, name, 'Fase ' || (?2 % 4 + 1), 'Squadra ' || (?2 % 7 + 1), ?3, ?4, ?5, ?6, ?7, "
            "  ?8, 0, start_planned FROM task WHERE id = ?9");
        double totale = 0;
        int ordine = 0;
        for (const auto& f : foglie_) {
            // A leaf of zero duration falls back to 8 hours a day, which avoids dividing by zero.
            const double ore_giorno = f.durata > 0 ? f.ore / f.durata : 8;
            ++ordine;
            // The hourly cost is recovered as cost over hours, or 0 when there are no hours. A
            // 10-day leaf gets durations of 8, 10 and 14, and one row in ten carries 500 of
            // materials.
            riga.lega_tutti(progetto_, ordine, f.ore > 0 ? arrotonda(f.costo / f.ore, 0.01) : 0.0, 0.8 * f.durata,
                            f.durata, 1.4 * f.durata, ore_giorno, ordine % 10 == 0 ? 500.0 : 0.0, f.id);
            riga.esegui();
            totale += f.costo;
        }
        // At least one day, so a plan that starts and ends on the same day does not divide by
        // zero.
        const double durata = std::max<double>(1, static_cast<double>(fine_ - inizio_));
        // Stops at the latest snapshot's date, so snapshot() must have run. Halfway through the
        // plan a checkpoint has 0.5 planned, 0.46 actual, and a cost of 0.46 * 1.05 = 0.483 of the
        // total.
        for (NumeroGiorno data = inizio_, k = 0; data <= ultima_data_; data += 7, ++k) {
            const double pianificato = std::min(1.0, static_cast<double>(data - inizio_) / durata);
            conn_.modifica(
                "INSERT INTO project_checkpoint (project_id, ordine, date, note, pct_planned, pct_actual, ac) "
                "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                progetto_, k, converti_giorno_in_data(data), "Settimana " + std::to_string(k + 1), pianificato,
                0.92 * pianificato, arrotonda(0.92 * pianificato * totale * 1.05, 0.01));
        }
    }

    // Snapshots spread over the first 60% of the plan, each with a row per
    // leaf: progress at the leaf's own pace against its planned dates and
    // the cost that progress took. Older snapshots are final.
    void snapshot(int quanti) {
        // In a 100-day plan the snapshots run from day 5 to day 60.
        const NumeroGiorno primo = inizio_ + (fine_ - inizio_) / 20;
        const NumeroGiorno ultimo = inizio_ + (fine_ - inizio_) * 3 / 5;
        auto riga = conn_.prepara(
            "INSERT INTO snapshot_task (snapshot_id, task_id, actual_start, actual_finish, pct_complete, ac_cost) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
        for (int k = 0; k < quanti; ++k) {
            // Spaces the dates evenly with both ends included; a single snapshot takes the last
            // date, since quanti - 1 would be a zero divisor.
            const NumeroGiorno data = quanti == 1 ? ultimo : primo + (ultimo - primo) * k / (quanti - 1);
            // The last two snapshots stay provisional: out of 20, those with k from 0 to 17 are
            // final.
            conn_.modifica(
                "INSERT INTO status_snapshot (project_id, status_date, label, source, state) "
                "VALUES (?1, ?2, ?3, ?4, ?5)",
                progetto_, converti_giorno_in_data(data), "Stato " + std::to_string(k + 1),
                k == 0 ? "import_piano" : "manuale", k + 2 < quanti ? "finale" : "provvisorio");
            // Read before the leaf rows are inserted, because those inserts replace the
            // connection's last id.
            ultimo_snapshot_ = conn_.ultimo_id();
            ultima_data_ = data;
            for (const auto& f : foglie_) {
                const double pct = avanzamento(f, data);
                // Progress is a fraction from 0 to 1 here. A start is recorded once there is some
                // progress and a finish at 1, three days late for leaves slower than plan.
                riga.lega_tutti(ultimo_snapshot_, f.id, pct > 0 ? std::optional(data_di(f.inizio)) : std::nullopt,
                                pct >= 1 ? std::optional(data_di(f.fine + (f.ritmo < 1 ? 3 : 0))) : std::nullopt,
                                pct, costo_reale(f, pct));
                riga.esegui();
            }
            snapshot_.push_back({ultimo_snapshot_, data});
        }
    }

    void rischi_e_consumi() {
        constexpr const char* kStati[] = {"aperto", "aperto", "mitigato", "chiuso"};
        for (int r = 0; r < 24; ++r) {
            // The remainder is multiplied by 5 before the addition, giving 10 to 60 in steps of 5.
            // A probability of 30 on an impact of 20,000 allocates 6,000.
            const double probabilita = 10 + caso_() % 11 * 5;
            const double impatto = arrotonda(uniforme(5'000, 50'000), 100);
            // Must pick the same positions as "chiuso" in kStati; those risks alone get a usage
            // date, taken from a snapshot, and a usage of a third of their impact.
            const bool chiuso = r % 4 == 3;
            conn_.modifica(
                "INSERT INTO risk (project_id, description, probability_pct, impact_estimated, "
                "contingency_allocated, usage_date, usage_amount, status) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
                progetto_, "Rischio " + std::to_string(r + 1) + ": ritardo di fornitura o di autorizzazione",
                probabilita, impatto, arrotonda(probabilita * impatto / 100, 1),
                chiuso ? std::optional(converti_giorno_in_data(snapshot_[r % snapshot_.size()].second))
                       : std::nullopt,
                chiuso ? std::optional(arrotonda(impatto / 3, 1)) : std::nullopt, kStati[r % 4]);
        }
        constexpr const char* kTipi[] = {"contingency", "management_reserve", "buffer_tempo"};
        for (int u = 0; u < 12; ++u) {
            // Spreads the twelve usages over the snapshots in date order: with 20 of them, u = 11
            // takes index 220 / 12 = 18. With fewer than twelve, some snapshots repeat.
            const auto& [id, data] = snapshot_[u * snapshot_.size() / 12];
            // Matches "buffer_tempo" at index 2 of kTipi, whose amount is a whole number from 1 to
            // 4 instead of a sum between 2,000 and 20,000.
            const bool tempo = u % 3 == 2;
            conn_.modifica(
                "INSERT INTO reserve_usage (project_id, kind, status_snapshot_id, amount, date, note, approved) "
                "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                progetto_, kTipi[u % 3], id, tempo ? static_cast<double>(1 + caso_() % 4) : uniforme(2'000, 20'000),
                converti_giorno_in_data(data), "Consumo " + std::to_string(u + 1), u % 2 == 0);
        }
    }

    // The first half of the leaves in one workstream, the rest in the
    // other, and a gate between the two.
    void filoni(const std::vector<int64_t>& ids) {
        conn_.modifica(
            "INSERT INTO workstream (project_id, name, kind, measure_method, planned_unit_value) "
            "VALUES (?1, 'Opere civili', 'costruzione', 'unita_fisiche', 1200)",
            progetto_);
        const int64_t civili = conn_.ultimo_id();
        conn_.modifica(
            "INSERT INTO workstream (project_id, name, kind, measure_method) "
            "VALUES (?1, 'Automazione', 'automazione', 'milestone_pesate')",
            progetto_);
        const int64_t automazione = conn_.ultimo_id();
        // The half rounds down, so of five leaves two go to the first workstream and three to the
        // second.
        for (std::size_t i = 0; i < ids.size(); ++i)
            conn_.modifica("UPDATE task SET workstream_id = ?2 WHERE id = ?1", ids[i],
                           i < ids.size() / 2 ? civili : automazione);
        conn_.modifica(
            "INSERT INTO workstream_gate (project_id, from_workstream_id, to_workstream_id, description, "
            "buffer_days, due_date) VALUES (?1, ?2, ?3, 'Opere civili consegnate', 5, ?4)",
            progetto_, civili, automazione, converti_giorno_in_data(inizio_ + (fine_ - inizio_) / 2));
    }

    // Proposals spread evenly over the leaves, each a step ahead of the
    // leaf's progress in the latest snapshot, with an author note.
    void proposte(int quante) {
        // Capping at the number of leaves keeps the picked positions distinct. With zero proposals
        // the loop is skipped and n never divides.
        const auto n = std::min<std::size_t>(static_cast<std::size_t>(quante), foglie_.size());
        auto voce = conn_.prepara(
            "INSERT INTO progress_entry (snapshot_id, task_id, entered_at, pct_complete, actual_start, "
            "actual_finish, actual_work_h, actual_cost, author_note, state, global_uid) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, 'inviato', ?10)");
        for (std::size_t k = 0; k < n; ++k) {
            // Ten leaves and four proposals pick positions 0, 2, 5 and 7.
            const auto& f = foglie_[k * foglie_.size() / n];
            // Ten points ahead of the snapshot and capped at 1, so 0.95 becomes complete and gets
            // a finish date.
            const double pct = std::min(1.0, arrotonda(avanzamento(f, ultima_data_) + 0.1, 0.01));
            // Minutes run from 10 to 59, so they take two digits without padding.
            voce.lega_tutti(ultimo_snapshot_, f.id,
                            data_di(ultima_data_) + "T" + (k % 8 < 4 ? "09" : "15") + ":" +
                                std::to_string(10 + k % 50) + ":00Z",
                            pct, data_di(f.inizio), pct >= 1 ? std::optional(data_di(f.fine)) : std::nullopt,
                            arrotonda(f.ore * pct, 0.5), costo_reale(f, pct),
                            "Rilievo in cantiere n. " + std::to_string(k + 1) + ": lavorazione proseguita come da "
                            "programma, verificare le quantità",
                            nuovo_global_uid());
            voce.esegui();
        }
    }

private:
    double uniforme(double da, double a) { return std::uniform_real_distribution<double>(da, a)(caso_); }

    static std::string data_di(NumeroGiorno g) { return converti_giorno_in_data(g); }

    // Linear between the planned dates, scaled by the leaf's pace and rounded to whole hundredths.
    // The planned share keeps growing past the finish, so a pace of 0.8 reaches 1 after 125% of
    // the planned span. A leaf that starts and ends on one day counts as fully due from that day.
    static double avanzamento(const Foglia& f, NumeroGiorno data) {
        if (data < f.inizio) return 0;
        const double previsto =
            f.fine > f.inizio ? static_cast<double>(data - f.inizio) / static_cast<double>(f.fine - f.inizio) : 1;
        return std::min(1.0, arrotonda(previsto * f.ritmo, 0.01));
    }

    // A leaf of cost 1,000 at half progress with an overrun factor of 1.2 has cost 600.
    static double costo_reale(const Foglia& f, double pct) { return arrotonda(f.costo * pct * f.aggravio, 0.01); }

    // Writes the header row, then one row per leaf. costi and fini must follow the order and
    // length of foglie_, since they are read by position. Without diretto the direct total is the
    // rounded sum of the costs.
    void baseline(const std::string& nome, const char* tipo, bool bloccata, const char* creata,
                  const std::vector<double>& costi, const std::vector<NumeroGiorno>& fini,
                  std::optional<double> diretto = std::nullopt) {
        double somma = 0;
        for (double c : costi) somma += c;
        const double bac_diretto = diretto.value_or(arrotonda(somma, 1));
        // A direct total of 100,000 gives 8,000 indirect and 5,000 contingency, 113,000 in all.
        const double indiretto = arrotonda(bac_diretto * kIndiretti, 1);
        const double contingency = arrotonda(bac_diretto * kContingency, 1);
        conn_.modifica(
            "INSERT INTO baseline (project_id, name, kind, created_at, locked, bac_direct, bac_indirect, "
            "bac_contingency, bac_total, created_by, global_uid) VALUES (?1, ?2, ?3, ?4, 0, ?5, ?6, ?7, ?8, ?9, ?10)",
            progetto_, nome, tipo, creata, bac_diretto, indiretto, contingency, bac_diretto + indiretto + contingency,
            "Generatore", nuovo_global_uid());
        const int64_t id = conn_.ultimo_id();
        auto riga = conn_.prepara(
            "INSERT INTO baseline_task (baseline_id, task_id, start, finish, duration, work, cost, global_uid) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
        for (std::size_t i = 0; i < foglie_.size(); ++i) {
            const auto& f = foglie_[i];
            riga.lega_tutti(id, f.id, data_di(f.inizio), data_di(fini[i]), f.durata, f.ore, costi[i],
                            nuovo_global_uid());
            riga.esegui();
        }
        // Rows first: a locked baseline accepts none.
        if (bloccata) conn_.modifica("UPDATE baseline SET locked = 1 WHERE id = ?1", id);
    }

    Connessione& conn_;
    int64_t progetto_;
    // The standard fixes this engine's sequence but not how uniform_real_distribution maps it, so
    // equal seeds give equal figures within one standard library.
    std::mt19937_64 caso_;
    std::vector<Foglia> foglie_;
    NumeroGiorno inizio_ = 0;
    NumeroGiorno fine_ = 0;
    // Snapshot ids with their dates, oldest first.
    std::vector<std::pair<int64_t, NumeroGiorno>> snapshot_;
    int64_t ultimo_snapshot_ = 0;
    NumeroGiorno ultima_data_ = 0;
};

}  // namespace

void scrivi_stato_ev(Connessione& conn, int64_t progetto, const std::vector<int64_t>& foglie,
                     const OpzioniStatoEv& opzioni) {
    // Both checks protect later steps: rischi_e_consumi takes a remainder by the number of
    // snapshots, and leggi_foglie reads the first leaf.
    if (opzioni.snapshot < 1) throw ErroreComando("serve almeno uno snapshot");
    if (foglie.empty()) throw ErroreComando("il piano non ha foglie");
    StatoEv stato(conn, progetto, opzioni.seme);
    stato.leggi_foglie(foglie);
    stato.parametri();
    stato.baseline();
    stato.snapshot(opzioni.snapshot);
    stato.input_workbook();
    stato.rischi_e_consumi();
    stato.filoni(foglie);
    stato.proposte(opzioni.proposte);
}

}  // namespace orvanta::bench
