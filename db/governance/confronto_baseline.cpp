/*
 * Compares two baselines of a project with a single query that yields one row per WBS node, each
 * written straight out as a JSON object. Both ids are checked against the project first, because
 * the query binds them without tying them to it. The differences are B minus A, so a positive one
 * means that B costs more, lasts longer or falls later. Small helpers work out days and durations
 * and pass a missing value on as null.
 */
#include "db/governance/confronto_baseline.hpp"

#include <optional>
#include <string>
#include <string_view>

#include "db/core/date.hpp"
#include "db/core/numero_colonna.hpp"
#include "db/core/scrittore_json.hpp"
#include "db/governance/baseline.hpp"

namespace orvanta {
namespace {

// Per node, only the tasks that sit exactly on it; each task reaches its row
// in A and in B through the key of `baseline_task`. A text stored as a cost
// surfaces as a text sum, which the strict number reader refuses.
constexpr const char* kConfronto = R"sql(
SELECT w.code, w.name,
       CASE WHEN MAX(typeof(ba.cost) IN ('text', 'blob')) THEN 'non numerico' ELSE TOTAL(ba.cost) END AS cost,
       CASE WHEN MAX(typeof(bb.cost) IN ('text', 'blob')) THEN 'non numerico' ELSE TOTAL(bb.cost) END AS cost,
       MIN(ba.start), MAX(ba.finish), MIN(bb.start), MAX(bb.finish)
  FROM wbs w
  LEFT JOIN task t ON t.wbs_id = w.id
  LEFT JOIN baseline_task ba ON ba.baseline_id = ?2 AND ba.task_id = t.id
  LEFT JOIN baseline_task bb ON bb.baseline_id = ?3 AND bb.task_id = t.id
 WHERE w.project_id = ?1
 GROUP BY w.id
 ORDER BY w.code COLLATE BINARY, w.id
)sql";

// A NULL date and a date the converter yields no day for end up the same, as a null in the results
// that depend on it.
std::optional<NumeroGiorno> giorno_baseline(std::optional<std::string_view> data) {
    return data ? converti_data_in_giorno(*data) : std::nullopt;
}

std::optional<int64_t> differenza(std::optional<int64_t> da, std::optional<int64_t> a) {
    if (!da || !a) return std::nullopt;
    return *a - *da;
}

// Day 100 to day 104 gives 5, and a single day gives 1. The span runs from the node's earliest
// start to its latest finish, so idle days between tasks count.
std::optional<int64_t> durata(std::optional<NumeroGiorno> inizio, std::optional<NumeroGiorno> fine) {
    if (!inizio || !fine) return std::nullopt;
    return *fine - *inizio + 1;  // both ends counted
}

}  // namespace

std::string confronta_baseline(Connessione& conn, int64_t progetto_id, int64_t baseline_a, int64_t baseline_b) {
    richiedi_baseline_del_progetto(conn, progetto_id, baseline_a);
    richiedi_baseline_del_progetto(conn, progetto_id, baseline_b);
    // The left joins keep nodes without tasks or without baseline rows: TOTAL gives them cost 0,
    // and their dates are NULL.
    auto st = conn.prepara(kConfronto);
    st.lega_tutti(progetto_id, baseline_a, baseline_b);
    ScrittoreJson json;
    json.apri_lista();
    while (st.passo()) {
        const double costo_a = leggi_numero_o_zero(st, 2);
        const double costo_b = leggi_numero_o_zero(st, 3);
        // These are views rather than copies, so they are used up before the next passo moves the
        // statement on.
        const auto inizio_a = st.vista_testo_opz(4), fine_a = st.vista_testo_opz(5);
        const auto inizio_b = st.vista_testo_opz(6), fine_b = st.vista_testo_opz(7);
        const auto durata_a = durata(giorno_baseline(inizio_a), giorno_baseline(fine_a));
        const auto durata_b = durata(giorno_baseline(inizio_b), giorno_baseline(fine_b));
        // Costs of 200 and 250 give a difference of 50 and 25 percent; a zero cost in A makes the
        // percentage null instead of dividing by zero. Days 100-104 against 103-109 give durations
        // 5 and 7, with differences of 2 in duration, 3 in start and 5 in finish.
        json.apri_oggetto()
            .campo("codice", st.vista_testo(0))
            .campo("nome", st.vista_testo(1))
            .campo("costoA", costo_a)
            .campo("costoB", costo_b)
            .campo("deltaCosto", costo_b - costo_a)
            .campo("deltaCostoPct", costo_a == 0 ? std::nullopt : std::optional((costo_b - costo_a) / costo_a * 100))
            .campo("durataA", durata_a)
            .campo("durataB", durata_b)
            .campo("deltaDurata", differenza(durata_a, durata_b))
            .campo("inizioA", inizio_a)
            .campo("inizioB", inizio_b)
            .campo("fineA", fine_a)
            .campo("fineB", fine_b)
            .campo("deltaInizio", differenza(giorno_baseline(inizio_a), giorno_baseline(inizio_b)))
            .campo("deltaFine", differenza(giorno_baseline(fine_a), giorno_baseline(fine_b)))
            .chiudi_oggetto();
    }
    return json.chiudi_lista().prendi();
}

}  // namespace orvanta
