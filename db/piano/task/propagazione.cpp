/*
 * Moves the tasks that follow a changed one along the dependencies. The constructor loads a
 * project's links and tasks into memory; ordine_da then lists the tasks reachable from the changed
 * one, predecessors first, and propaga goes through that list once. For each task it asks
 * candidato for the start every incoming link allows, keeps the latest, and stores the new dates
 * both in the database and in task_. Tasks later in the list read their predecessors from task_,
 * so the order and the in-memory copy must both be kept right.
 */
#include "db/piano/task/propagazione.hpp"

#include <algorithm>
#include <unordered_set>

#include "db/core/date.hpp"
#include "db/piano/task/limiti.hpp"
#include "db/core/numero_colonna.hpp"

namespace orvanta {

// Integer division drops the fraction towards zero and the remainder keeps the sign of `minuti`,
// so each sign has its own test. A lag of exactly half a day gives 0 + 1 = 1, and the same lag
// negative gives 0 - 1 = -1.
int64_t ritardo_in_giorni(int64_t minuti) {
    const int64_t giorni = minuti / kMinutiPerGiorno;
    const int64_t resto = minuti % kMinutiPerGiorno;
    if (resto * 2 >= kMinutiPerGiorno) return giorni + 1;
    if (resto * 2 <= -kMinutiPerGiorno) return giorni - 1;
    return giorni;
}

Propagatore::Propagatore(Connessione& conn, int64_t progetto_id)
    : conn_(conn), cal_(carica_calendario_predefinito(conn, progetto_id)) {
    {
        // The project filter is on the successor alone, so a link whose predecessor lies in
        // another project is loaded too; candidato throws if it comes to such a link.
        auto st = conn.prepara(
            "SELECT d.pred_id, d.succ_id, d.type, d.lag_minutes FROM dependency d "
            "JOIN task s ON s.id = d.succ_id WHERE s.project_id = ?1");
        st.lega(1, progetto_id);
        while (st.passo()) {
            dipendenze_.push_back({st.intero(0), st.intero(1), st.testo(2), st.intero(3)});
            // Positions are stored rather than pointers because dipendenze_ may reallocate while
            // it grows.
            uscenti_[dipendenze_.back().pred].push_back(dipendenze_.size() - 1);
            entranti_[dipendenze_.back().succ].push_back(dipendenze_.size() - 1);
        }
    }
    auto st = conn.prepara(
        "SELECT id, start_planned, finish_planned, duration_planned_days, is_summary FROM task WHERE project_id = ?1");
    st.lega(1, progetto_id);
    while (st.passo()) {
        auto giorno = [&](int col) -> std::optional<NumeroGiorno> {
            if (st.nullo(col)) return std::nullopt;
            return converti_data_in_giorno(st.testo(col));
        };
        task_[st.intero(0)] = {giorno(1), giorno(2), leggi_numero_opz(st, 3), st.intero(4) != 0};
    }
}

// The tasks reachable from `task`, each after all its reachable
// predecessors. Tasks on a cycle, and those reached only through one, never
// become ready and are left out.
std::vector<int64_t> Propagatore::ordine_da(int64_t task) const {
    // A task goes on the stack only when first inserted in the set, so this ends even when the
    // links form a loop.
    std::unordered_set<int64_t> raggiungibili{task};
    std::vector<int64_t> pila{task};
    while (!pila.empty()) {
        const int64_t corrente = pila.back();
        pila.pop_back();
        if (auto it = uscenti_.find(corrente); it != uscenti_.end())
            for (std::size_t i : it->second)
                if (raggiungibili.insert(dipendenze_[i].succ).second) pila.push_back(dipendenze_[i].succ);
    }
    // Counts the incoming links whose predecessor is reachable too; the others can't change in
    // this pass, so nothing waits for them. Two links between the same pair count twice and are
    // taken off twice below.
    std::unordered_map<int64_t, int64_t> entrate;
    for (int64_t t : raggiungibili) {
        int64_t n = 0;
        if (auto it = entranti_.find(t); it != entranti_.end())
            for (std::size_t i : it->second) n += raggiungibili.count(dipendenze_[i].pred);
        entrate[t] = n;
        if (n == 0) pila.push_back(t);
    }
    std::vector<int64_t> ordine;
    // With links A-B, A-C and B-C starting from A, the counts are 0, 1 and 2: A leaves first and
    // lowers both, B becomes ready, and C reaches 0 only after B. If the starting task is itself
    // on a loop, its count never starts at 0 and the result is empty.
    while (!pila.empty()) {
        const int64_t corrente = pila.back();
        pila.pop_back();
        ordine.push_back(corrente);
        if (auto it = uscenti_.find(corrente); it != uscenti_.end())
            for (std::size_t i : it->second) {
                const int64_t succ = dipendenze_[i].succ;
                if (raggiungibili.count(succ) && --entrate[succ] == 0) pila.push_back(succ);
            }
    }
    return ordine;
}

// The earliest start one dependency allows its successor; `indietro` is the
// successor's duration less one day, for the links that bind its finish.
std::optional<NumeroGiorno> Propagatore::candidato(const Dipendenza& d, int64_t indietro) const {
    const auto p = task_.find(d.pred);
    if (p == task_.end()) throw ErroreComando("task non trovato");
    const int64_t ritardo = ritardo_in_giorni(d.ritardo_minuti);
    const auto& [inizio, fine, durata, riepilogo] = p->second;
    auto poi_indietro = [&](std::optional<NumeroGiorno> x) -> std::optional<NumeroGiorno> {
        if (!x) return std::nullopt;
        return sposta_giorni_lavorativi(cal_, *x, -indietro);
    };
    // An FS successor starts the day after the finish, hence the + 1 before the lag is applied. FF
    // and SF first find the day the successor may finish, then step back to its start: with a
    // duration of 3 days, `indietro` is 2. A missing date or an unknown type gives no value, which
    // propaga reads as no constraint.
    if (d.tipo == "FS") return fine ? sposta_giorni_lavorativi(cal_, *fine + 1, ritardo) : std::nullopt;
    if (d.tipo == "SS") return inizio ? sposta_giorni_lavorativi(cal_, *inizio, ritardo) : std::nullopt;
    if (d.tipo == "FF") return fine ? poi_indietro(sposta_giorni_lavorativi(cal_, *fine, ritardo)) : std::nullopt;
    if (d.tipo == "SF") return inizio ? poi_indietro(sposta_giorni_lavorativi(cal_, *inizio, ritardo)) : std::nullopt;
    return std::nullopt;
}

void Propagatore::propaga(int64_t task, bool includi) {
    for (int64_t t : ordine_da(task)) {
        // The starting task stays in the order even when it isn't rescheduled, since its
        // successors become ready only through it.
        if (t == task && !includi) continue;
        const auto it = task_.find(t);
        if (it == task_.end()) throw ErroreComando("task non trovato");
        auto& piano = it->second;
        // Summaries and tasks without a duration keep their dates, and their successors are still
        // computed from those dates.
        if (!piano.durata || piano.riepilogo) continue;
        const int64_t n = giorni_interi_per_eccesso(*piano.durata);
        // Held at 0 for a zero duration: -1 would push a start derived from a finish one day
        // forward instead of back.
        const int64_t indietro = std::max<int64_t>(n - 1, 0);
        std::optional<NumeroGiorno> primo_possibile;
        if (auto e = entranti_.find(t); e != entranti_.end())
            for (std::size_t i : e->second) {
                const auto c = candidato(dipendenze_[i], indietro);
                // The latest candidate wins, as it is the only one that satisfies every link.
                if (c && (!primo_possibile || *c > *primo_possibile)) primo_possibile = c;
            }
        if (!primo_possibile) continue;
        const auto inizio = primo_giorno_lavorativo(cal_, *primo_possibile);
        if (!inizio) continue;
        const auto fine = ennesimo_giorno_lavorativo(cal_, *inizio, n);
        if (!fine) continue;
        conn_.modifica("UPDATE task SET start_planned = ?2, finish_planned = ?3 WHERE id = ?1", t,
                       converti_giorno_in_data(*inizio), converti_giorno_in_data(*fine));
        // Successors further on in this pass, and later runs on the same object, read these values
        // instead of the row.
        piano.inizio = inizio;
        piano.fine = fine;
    }
}

void propaga_dipendenze(Connessione& conn, int64_t progetto_id, int64_t task, bool includi) {
    Propagatore(conn, progetto_id).propaga(task, includi);
}

}  // namespace orvanta
