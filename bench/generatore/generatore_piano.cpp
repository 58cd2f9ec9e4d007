/*
 * Fills a new project database with a synthetic plan whose size, link shape and random seed come
 * from the options. The project is created first, then one transaction adds holidays, the WBS tree
 * with its summary and leaf tasks, links, resources, assignments and finally dates. Leaves are
 * collected in creation order, and that order drives the linking: links run from an earlier leaf
 * or summary to a later leaf. Scheduling has to follow linking, because it looks for leaves
 * without predecessors and walks the links. Durations and random links draw from one shared
 * engine, so an extra draw shifts the values drawn after it.
 */
#include "bench/generatore/generatore_piano.hpp"

#include <random>

#include "db/core/apertura.hpp"
#include "db/piano/calendario.hpp"
#include "db/core/date.hpp"
#include "db/core/identita.hpp"
#include "db/core/progetti.hpp"
#include "db/piano/task/programmazione.hpp"

namespace orvanta::bench {
namespace {

constexpr int kLarghezzaStrato = 100;
// Month and day only: calendario puts the year in front, so 2024 and "01-06" give 2024-01-06.
constexpr const char* kFestivi[] = {"01-01", "01-06", "04-25", "05-01", "06-02",
                                    "08-15", "11-01", "12-08", "12-25", "12-26"};
// FS stays first: the chain shape indexes from 1 to get the other three types.
constexpr const char* kTipi[] = {"FS", "SS", "FF", "SF"};
// Lags in minutes: mostly none, some leads, half days and hours.
constexpr int64_t kRitardi[] = {0, 0, 0, 480, -480, 240, 960, 120, 0, 1440};

// The leaves under one lowest summary, with that summary and the one above it.
struct Blocco {
    int64_t sistema;
    int64_t area;
    std::vector<int64_t> foglie;
};

// Writes the rows of one project through a borrowed connection, which must outlive it. It opens no
// transaction of its own; the caller holds one around all calls.
class Generatore {
public:
    Generatore(Connessione& conn, int64_t progetto, uint64_t seme) : conn_(conn), progetto_(progetto), caso_(seme) {}

    void calendario() {
        const int64_t id = conn_.intero("SELECT id FROM calendar WHERE project_id = ?1 AND is_default = 1", progetto_);
        // Nine years by ten dates make 90 exceptions. A plan that runs past 2032 gets no holidays
        // from here.
        for (int anno = 2024; anno <= 2032; ++anno)
            for (const char* giorno : kFestivi)
                conn_.modifica(
                    "INSERT INTO calendar_exception (calendar_id, date, is_working, note) "
                    "VALUES (?1, ?2, 0, 'festivo')",
                    id, std::to_string(anno) + "-" + giorno);
    }

    int64_t nodo(std::optional<int64_t> padre, const std::string& codice) {
        conn_.modifica("INSERT INTO wbs (project_id, parent_id, code, name, global_uid) VALUES (?1, ?2, ?3, ?4, ?5)",
                       progetto_, padre, codice, "Pacchetto " + codice, nuovo_global_uid());
        // Must be read straight after the insert, before another one replaces the last id.
        return conn_.ultimo_id();
    }

    // The duration decides the kind of task: none for a summary, 0 for a milestone, anything else
    // for ordinary work. Start and finish share one placeholder date, which holds until programma
    // schedules the plan. Summaries and leaves take their uid from the same counter, starting at
    // 1.
    int64_t task(int64_t wbs, std::optional<int64_t> padre, const std::string& nome, std::optional<double> durata) {
        const bool milestone = durata && *durata == 0;
        conn_.modifica(
            "INSERT INTO task (project_id, wbs_id, parent_task_id, uid_source, name, is_milestone, ev_method, "
            "start_planned, finish_planned, duration_planned_days, global_uid) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?8, ?9, ?10)",
            progetto_, wbs, padre, std::to_string(++uid_), nome, milestone, milestone ? "0_100" : "pct_soggettiva",
            "2024-01-08", durata, nuovo_global_uid());
        return conn_.ultimo_id();
    }

    // One draw in 50 gives 0, a milestone. The others give 1 to 10 days, with half a day added one
    // time in four, so 10.5 is the longest.
    double durata() {
        if (caso_() % 50 == 0) return 0;
        return static_cast<double>(1 + caso_() % 10) + (caso_() % 4 == 0 ? 0.5 : 0.0);
    }

    // OR IGNORE drops a row that would break a uniqueness constraint, as when a leaf draws the
    // same predecessor twice. The total therefore adds up what modifica returns instead of
    // counting calls.
    void collega(int64_t pred, int64_t succ, std::string_view tipo, int64_t ritardo) {
        collegamenti_ += conn_.modifica(
            "INSERT OR IGNORE INTO dependency (pred_id, succ_id, type, lag_minutes) VALUES (?1, ?2, ?3, ?4)", pred,
            succ, tipo, ritardo);
    }

    // Of 20 equally likely values, 0 to 13 give FS, 14 to 16 SS, 17 and 18 FF, and 19 SF: 70, 15,
    // 10 and 5 percent.
    void collega_a_caso(int64_t pred, int64_t succ) {
        const auto dado = caso_() % 20;
        const char* tipo = dado < 14 ? "FS" : dado < 17 ? "SS" : dado < 19 ? "FF" : "SF";
        collega(pred, succ, tipo, kRitardi[caso_() % std::size(kRitardi)]);
    }

    // Links the leaves by their position in the list. Each branch goes from a lower position to a
    // higher one, which keeps the network free of cycles. Only the summary shape reads the blocks.
    void rete(const std::vector<int64_t>& foglie, const std::vector<Blocco>& blocchi, FormaRete forma) {
        const auto n = foglie.size();
        switch (forma) {
            case FormaRete::Catena:
                // Written as i + 1 < n because n is unsigned: n - 1 would wrap round on an empty
                // list.
                for (std::size_t i = 0; i + 1 < n; ++i) {
                    collega(foglie[i], foglie[i + 1], "FS", kRitardi[i % std::size(kRitardi)]);
                    // Even positions also skip one leaf ahead, cycling through the types: 0 to 2
                    // is SS, 2 to 4 is FF, 4 to 6 is SF, 6 to 8 is SS again.
                    if (i % 2 == 0 && i + 2 < n) collega(foglie[i], foglie[i + 2], kTipi[1 + i / 2 % 3], 480);
                }
                break;
            case FormaRete::Ventaglio:
                for (std::size_t i = 1; i < n; ++i) {
                    collega(foglie[0], foglie[i], kTipi[i % 4], kRitardi[i % std::size(kRitardi)]);
                    // Odd positions lead to their neighbour, 1 to 2 and 3 to 4, so no run of
                    // neighbours is longer than two.
                    if (i % 2 == 1 && i + 1 < n) collega(foglie[i], foglie[i + 1], "FS", 0);
                }
                break;
            case FormaRete::Strati:
                // Starts at the second layer, as the first has nothing above it. A plan of up to
                // 100 leaves gets no links in this shape.
                for (std::size_t i = kLarghezzaStrato; i < n; ++i) {
                    const std::size_t strato = i / kLarghezzaStrato;
                    // A random position in layer s. Only layers above the current one are asked
                    // for, and those are full even when the last is not: for leaf 250, in layer 2,
                    // layer 1 gives 100 to 199.
                    auto a_caso = [&](std::size_t s) { return s * kLarghezzaStrato + caso_() % kLarghezzaStrato; };
                    collega_a_caso(foglie[a_caso(strato - 1)], foglie[i]);
                    // About half the leaves draw a second predecessor, one or two layers up. Layer
                    // 1 has only layer 0 above it, and stepping back twice would wrap the unsigned
                    // index.
                    if (caso_() % 2 == 0)
                        collega_a_caso(foglie[a_caso(strato - 1 - (strato >= 2 ? caso_() % 2 : 0))], foglie[i]);
                }
                break;
            case FormaRete::Riepiloghi:
                for (std::size_t i = 0; i + 1 < n; ++i)
                    collega(foglie[i], foglie[i + 1], "FS", kRitardi[i % std::size(kRitardi)]);
                for (std::size_t b = 1; b < blocchi.size(); ++b) {
                    const auto& blocco = blocchi[b];
                    if (blocco.foglie.empty()) continue;
                    // The predecessor is the summary task itself, not one of its leaves, so
                    // scheduling has to follow a summary's dates. The area link below appears
                    // where the area changes: with five blocks to an area, first at block 5.
                    collega(blocchi[b - 1].sistema, blocco.foglie.front(), "FS", 0);
                    if (blocchi[b - 1].area != blocco.area)
                        collega(blocchi[b - 1].area, blocco.foglie.front(), "SS", 480);
                }
                break;
        }
    }

    void risorse_e_assegnazioni(const std::vector<int64_t>& foglie) {
        constexpr const char* kTipiRisorsa[] = {"lavoro", "lavoro", "lavoro", "materiale", "costo"};
        std::vector<int64_t> risorse;
        // Types repeat every five resources, giving 24 of work, 8 of material and 8 of cost. Rates
        // repeat every seven, from 35 to 65, with overtime 15 higher.
        for (int r = 0; r < 40; ++r) {
            conn_.modifica(
                "INSERT INTO resource (project_id, name, type, std_rate, overtime_rate, cost_per_use, global_uid) "
                "VALUES (?1, ?2, ?3, ?4, ?5, 0, ?6)",
                progetto_, "Risorsa " + std::to_string(r + 1), kTipiRisorsa[r % 5], 35.0 + r % 7 * 5, 50.0 + r % 7 * 5,
                nuovo_global_uid());
            risorse.push_back(conn_.ultimo_id());
        }
        // Every third leaf gets a second resource at half units. Leaf 3 takes resources at
        // positions 21 and 34; the step of 13 is below 40, so the two always differ.
        for (std::size_t i = 0; i < foglie.size(); ++i)
            for (std::size_t k = 0; k < 1 + (i % 3 == 0 ? 1u : 0u); ++k)
                conn_.modifica(
                    "INSERT INTO assignment (task_id, resource_id, units, global_uid) VALUES (?1, ?2, ?3, ?4)",
                    foglie[i], risorse[(i * 7 + k * 13) % risorse.size()], k == 0 ? 1.0 : 0.5, nuovo_global_uid());
    }

    // Schedules every leaf from the project start over the links: a
    // temporary start task before every leaf without predecessors, one
    // scheduling walk from it, then one without it.
    void programma(const std::vector<int64_t>& foglie) {
        conn_.modifica(
            "INSERT INTO task (project_id, uid_source, name, start_planned, finish_planned, "
            "duration_planned_days) VALUES (?1, '~avvio~', 'avvio', '2024-01-05', '2024-01-05', 0)",
            progetto_);
        // Kept now, because the link inserts below change the last id. Those links bypass collega
        // and so stay out of the link count.
        const int64_t avvio = conn_.ultimo_id();
        for (int64_t foglia : foglie)
            if (!conn_.intero_opz("SELECT 1 FROM dependency WHERE succ_id = ?1", foglia))
                conn_.modifica("INSERT INTO dependency (pred_id, succ_id, type) VALUES (?1, ?2, 'FS')", avvio, foglia);
        Programmazione(conn_, progetto_).ripianifica(avvio, false);
        conn_.modifica("DELETE FROM task WHERE id = ?1", avvio);
        // The start task was never part of the plan: its deletion is no
        // change a copy of this file should have to save before a pull.
        conn_.modifica("DELETE FROM dirty_entity WHERE entity = 'task' AND entity_id = ?1", avvio);
        Programmazione(conn_, progetto_).ripianifica();
    }

    int64_t collegamenti() const { return collegamenti_; }

private:
    Connessione& conn_;
    int64_t progetto_;
    std::mt19937_64 caso_;
    int64_t uid_ = 0;
    int64_t collegamenti_ = 0;
};

}  // namespace

// Matches the lower-case names exactly; anything else gives no value and leaves the error to the
// caller.
std::optional<FormaRete> leggi_forma(std::string_view nome) {
    if (nome == "catena") return FormaRete::Catena;
    if (nome == "ventaglio") return FormaRete::Ventaglio;
    if (nome == "strati") return FormaRete::Strati;
    if (nome == "riepiloghi") return FormaRete::Riepiloghi;
    return std::nullopt;
}

PianoGenerato genera_piano(const std::string& percorso, const OpzioniPiano& opzioni) {
    // Checked before any file is created. At 50 there are 25 summaries and 25 leaves for 20
    // groups, so each group still gets a leaf.
    if (opzioni.task < 50) throw ErroreComando("servono almeno 50 task");
    PianoGenerato piano;
    piano.progetto_id = crea_progetto_nuovo(percorso, "Piano di " + std::to_string(opzioni.task) + " task").id;
    auto conn = apri_database(percorso, Creazione::Vietata);
    Transazione tx(*conn);
    Generatore g(*conn, piano.progetto_id, opzioni.seme);
    g.calendario();

    // Four WBS levels of 1 : 4 : 5 : 4; the first three also have a summary task.
    const int primi = std::max(1, (opzioni.task + 1000) / 2000);
    // Each phase brings itself, 4 areas and 20 systems. For 10,000 tasks that is 5 phases, 125
    // summaries and 9,875 leaves in 100 groups.
    const int riepiloghi = primi * (1 + 4 + 20);
    const int foglie = opzioni.task - riepiloghi;
    const int gruppi = primi * 20;
    int fatte = 0;
    int gruppo = 0;
    std::vector<Blocco> blocchi;
    for (int a = 1; a <= primi; ++a) {
        const std::string ca = std::to_string(a);
        const int64_t na = g.nodo(std::nullopt, ca);
        const int64_t ta = g.task(na, std::nullopt, "Fase " + ca, std::nullopt);
        for (int b = 1; b <= 4; ++b) {
            const std::string cb = ca + "." + std::to_string(b);
            const int64_t nb = g.nodo(na, cb);
            const int64_t tb = g.task(nb, ta, "Area " + cb, std::nullopt);
            for (int c = 1; c <= 5; ++c) {
                const std::string cc = cb + "." + std::to_string(c);
                const int64_t nc = g.nodo(nb, cc);
                const int64_t tc = g.task(nc, tb, "Sistema " + cc, std::nullopt);
                int64_t nd[4];
                for (int d = 0; d < 4; ++d) nd[d] = g.nodo(nc, cc + "." + std::to_string(d + 1));
                // The first groups take the remainder: 9,875 leaves over 100 groups give 99 to the
                // first 75 and 98 to the rest.
                const int quante = foglie / gruppi + (gruppo++ < foglie % gruppi ? 1 : 0);
                auto& blocco = blocchi.emplace_back(Blocco{tc, tb, {}});
                for (int k = 0; k < quante; ++k, ++fatte) {
                    // Spreads the leaves over the four nodes in consecutive runs: 99 leaves split
                    // into 25, 25, 25 and 24. The index stays below 4 because k is below quante.
                    blocco.foglie.push_back(
                        g.task(nd[k * 4 / quante], tc, "Attività " + std::to_string(fatte + 1), g.durata()));
                    piano.foglie.push_back(blocco.foglie.back());
                }
            }
        }
    }
    g.rete(piano.foglie, blocchi, opzioni.forma);
    piano.collegamenti = g.collegamenti();
    g.risorse_e_assegnazioni(piano.foglie);
    g.programma(piano.foglie);
    if (opzioni.stato_ev) scrivi_stato_ev(*conn, piano.progetto_id, piano.foglie, *opzioni.stato_ev);
    tx.conferma();
    return piano;
}

}  // namespace orvanta::bench
