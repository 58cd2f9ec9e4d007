/*
 * Loads a project's tasks, parents and dependencies into memory and works out the dates that
 * follow from them. Tasks and links are held by position in vectors, and the `imposta_` methods
 * change that memory alone, so callers write the matching rows themselves. The checks search the
 * same graph for loops before an edit is made. A walk in dependency order then places the tasks
 * reached from the edited ones, rolls children up into their summaries and writes the rows that
 * change. An object does not see table changes made after it was built, unless they are mirrored
 * into it.
 */
#include "db/piano/task/programmazione.hpp"

#include <algorithm>

#include "db/core/date.hpp"
#include "db/core/numero_colonna.hpp"
#include "db/piano/task/limiti.hpp"

namespace orvanta {
namespace {

// Stored text that is no date counts as no date here, with no error.
std::optional<NumeroGiorno> giorno_memorizzato(const Istruzione& st, int col) {
    if (st.nullo(col)) return std::nullopt;
    return converti_data_in_giorno(st.testo(col));
}

[[noreturn]] void rifiuta_legame_nel_riepilogo(const std::string& riepilogo, const std::string& sottotask) {
    throw ErroreComando("il task " + riepilogo + " è un riepilogo che contiene il task " + sottotask +
                        ": tra i due non può esserci una dipendenza");
}

}  // namespace

// Rounds to the nearest day with halves away from zero: 240 minutes give 1, 239 give 0, 720 give 2
// and -240 give -1. Division truncates toward zero, so the remainder has the sign of `minuti` and
// each sign needs its own test.
int64_t ritardo_in_giorni(int64_t minuti) {
    const int64_t giorni = minuti / kMinutiPerGiorno;
    const int64_t resto = minuti % kMinutiPerGiorno;
    if (resto * 2 >= kMinutiPerGiorno) return giorni + 1;
    if (resto * 2 <= -kMinutiPerGiorno) return giorni - 1;
    return giorni;
}

Programmazione::Programmazione(Connessione& conn, int64_t progetto_id)
    : conn_(conn), cal_(carica_calendario_predefinito(conn, progetto_id)) {
    // Parents are resolved in a second pass, since a row may name a parent that has not been read
    // yet.
    std::vector<std::optional<int64_t>> padri;
    {
        auto st = conn.prepara(
            "SELECT id, uid_source, parent_task_id, start_planned, finish_planned, duration_planned_days, is_summary "
            "FROM task WHERE project_id = ?1");
        st.lega(1, progetto_id);
        while (st.passo()) {
            // The size before the push is the position the row is about to take.
            indice_.emplace(st.intero(0), static_cast<int>(task_.size()));
            task_.push_back({st.intero(0), st.testo_opz(1).value_or(""), -1, {}, giorno_memorizzato(st, 3),
                             giorno_memorizzato(st, 4), leggi_numero_opz(st, 5), st.intero(6) != 0});
            padri.push_back(st.intero_opz(2));
        }
    }
    // A parent outside the project is no parent here.
    for (std::size_t i = 0; i < task_.size(); ++i)
        if (padri[i])
            if (auto it = indice_.find(*padri[i]); it != indice_.end()) {
                task_[i].padre = it->second;
                task_[it->second].figli.push_back(static_cast<int>(i));
            }
    uscenti_.resize(task_.size());
    entranti_.resize(task_.size());
    auto st = conn.prepara(
        "SELECT d.pred_id, d.succ_id, d.type, d.lag_minutes FROM dependency d "
        "JOIN task s ON s.id = d.succ_id WHERE s.project_id = ?1");
    st.lega(1, progetto_id);
    while (st.passo()) {
        const auto pred = indice_.find(st.intero(0));
        // A predecessor outside the project is kept as -1, so that scheduling can refuse it. The
        // successor is always found, because the query joins on this project's tasks.
        aggiungi_legame(pred != indice_.end() ? pred->second : -1, indice_.at(st.intero(1)), st.testo(2),
                        st.intero(3));
    }
}

int Programmazione::indice(int64_t id) const {
    const auto it = indice_.find(id);
    if (it == indice_.end()) throw ErroreComando("task non trovato");
    return it->second;
}

bool Programmazione::ha_figli(int64_t id) const {
    const auto it = indice_.find(id);
    return it != indice_.end() && !task_[it->second].figli.empty();
}

// An unknown type still counts in the order of the walk and in the loop checks, but proposes no
// start. A link with no predecessor here is listed only among the successor's incoming ones.
void Programmazione::aggiungi_legame(int pred, int succ, const std::string& tipo, int64_t ritardo_minuti) {
    const Tipo t = tipo == "FS"   ? Tipo::FS
                   : tipo == "SS" ? Tipo::SS
                   : tipo == "FF" ? Tipo::FF
                   : tipo == "SF" ? Tipo::SF
                                  : Tipo::Altro;
    legami_.push_back({pred, succ, t, ritardo_in_giorni(ritardo_minuti)});
    const int k = static_cast<int>(legami_.size()) - 1;
    if (pred >= 0) uscenti_[pred].push_back(k);
    entranti_[succ].push_back(k);
}

// Parent links are kept a forest, but a copy of the project may bring a loop
// in; it is reported with a task on it rather than walked forever.
void Programmazione::ciclo_di_padri(int i) const {
    throw ErroreComando("la gerarchia dei task contiene un ciclo (task " + task_[i].uid +
                        "): togli il padre a uno dei task del ciclo");
}

// Whether `a` lies above `b` in the hierarchy.
bool Programmazione::antenato(int a, int b, const Spostamento& s) const {
    std::size_t passi = 0;
    for (int c = padre_di(b, s); c >= 0; c = padre_di(c, s)) {
        if (c == a) return true;
        // A chain with more steps than there are tasks must have met one twice.
        if (++passi > task_.size()) ciclo_di_padri(b);
    }
    return false;
}

// Needs a predecessor inside the project; callers rule out -1 before asking.
bool Programmazione::legame_gerarchico(const Legame& l, const Spostamento& s) const {
    return antenato(l.pred, l.succ, s) || antenato(l.succ, l.pred, s);
}

// A link still held, from a task of the project, between two tasks that do
// not contain each other: the only kind that orders anything.
bool Programmazione::ordina(const Legame& l) const { return !l.rimosso && l.pred >= 0 && !legame_gerarchico(l); }

std::set<int64_t> Programmazione::task_legati() const {
    std::set<int64_t> legati;
    for (const Legame& l : legami_)
        if (ordina(l)) legati.insert(task_[l.succ].id);
    return legati;
}

// Whether `a` follows from `da` along the links and from children up to
// their summaries: the edges along which dates flow.
bool Programmazione::raggiunge(int da, int a, const Spostamento& s) const {
    std::vector<char> visti(task_.size(), 0);
    std::vector<int> pila{da};
    visti[da] = 1;
    auto visita = [&](int t) {
        if (!visti[t]) {
            visti[t] = 1;
            pila.push_back(t);
        }
    };
    while (!pila.empty()) {
        const int c = pila.back();
        pila.pop_back();
        // The start counts as reached, so a task asked about itself answers true.
        if (c == a) return true;
        // Links between a summary and its own content carry no dates and are skipped. Removed
        // links need no test, since they are taken out of `uscenti_` when replaced.
        for (int k : uscenti_[c])
            if (!legame_gerarchico(legami_[k], s)) visita(legami_[k].succ);
        // A child that moves can move its summary and whatever follows it. If S is in summary R
        // and R precedes P, making P a predecessor of S closes S, R, P, S.
        if (padre_di(c, s) >= 0) visita(padre_di(c, s));
    }
    return false;
}

// Parent links followed up from each task until one without a parent; each
// task is walked once.
std::vector<int> Programmazione::profondita() const {
    std::vector<int> prof(task_.size(), -1);
    std::vector<char> sul_percorso(task_.size(), 0);
    std::vector<int> percorso;
    for (std::size_t i = 0; i < task_.size(); ++i) {
        int c = static_cast<int>(i);
        while (prof[c] < 0 && task_[c].padre >= 0) {
            // The mark is never cleared: tasks of a finished path have their depth by then, so the
            // loop stops before testing them again.
            if (sul_percorso[c]) ciclo_di_padri(c);
            sul_percorso[c] = 1;
            percorso.push_back(c);
            c = task_[c].padre;
        }
        if (prof[c] < 0) prof[c] = 0;
        int base = prof[c];
        // Unwinds from the top down. With A above B above C, starting at C, A gets 0, B gets 1 and
        // C gets 2.
        for (auto p = percorso.rbegin(); p != percorso.rend(); ++p) prof[*p] = ++base;
        percorso.clear();
    }
    return prof;
}

void Programmazione::verifica_predecessore(int64_t succ, int64_t pred) const {
    const int s = indice(succ), p = indice(pred);
    // Containment is tested before the loop search: a task reaches its own summary through the
    // roll-up, so that case would otherwise be reported as a cycle.
    if (antenato(p, s)) rifiuta_legame_nel_riepilogo(task_[p].uid, task_[s].uid);
    if (antenato(s, p)) rifiuta_legame_nel_riepilogo(task_[s].uid, task_[p].uid);
    if (raggiunge(s, p)) throw ErroreComando("il predecessore " + task_[p].uid + " crea un ciclo di dipendenze");
}

bool Programmazione::legame_in_ciclo(int64_t succ, int64_t pred) const {
    const int s = indice(succ), p = indice(pred);
    // When one task contains the other the link orders nothing, so it cannot close a loop. A task
    // given as its own predecessor does count as one.
    return !antenato(p, s) && !antenato(s, p) && raggiunge(s, p);
}

// Three things are refused in turn: a task above itself, a link that would join a summary to its
// own content, and a loop of dates through the new roll-up edge. Nothing is changed here;
// `imposta_padre` makes the move and does none of these checks.
void Programmazione::verifica_padre(int64_t id, int64_t padre) const {
    const int t = indice(id), p = indice(padre);
    // The new parent and its ancestors; meeting the task means it would be its own ancestor.
    std::vector<char> sopra(task_.size(), 0);
    std::size_t passi = 0;
    for (int c = p; c >= 0; c = task_[c].padre) {
        if (c == t) throw ErroreComando("un task non può essere padre di se stesso o di un suo antenato");
        if (++passi > task_.size()) ciclo_di_padri(c);
        sopra[c] = 1;
    }
    // The task and everything below it, which would all move under the new parent.
    std::vector<char> sotto(task_.size(), 0);
    std::vector<int> pila{t};
    sotto[t] = 1;
    while (!pila.empty()) {
        const int c = pila.back();
        pila.pop_back();
        for (int f : task_[c].figli)
            if (!sotto[f]) {
                sotto[f] = 1;
                pila.push_back(f);
            }
    }
    for (const auto& l : legami_) {
        if (l.rimosso || l.pred < 0) continue;
        // After the move each task in `sopra` would contain each one in `sotto`, so a link between
        // the two groups, in either direction, is refused.
        if ((sopra[l.pred] && sotto[l.succ]) || (sotto[l.pred] && sopra[l.succ]))
            throw ErroreComando("il task " + task_[l.succ].uid + " dipende dal task " + task_[l.pred].uid +
                                ": il task " + task_[t].uid + " non può stare sotto il task " + task_[p].uid +
                                ", perché uno dei due conterrebbe l'altro");
    }
    // Asked as if the move were already made. The task would then feed its new parent, so a path
    // from the parent back to it closes a loop: with P before X and X before T, putting T under P
    // gives P, X, T, P.
    if (raggiunge(p, t, {t, p}))
        throw ErroreComando("il task " + task_[t].uid + " sotto il task " + task_[p].uid +
                            " chiuderebbe un ciclo di dipendenze");
}

void Programmazione::imposta_date(int64_t id, std::optional<NumeroGiorno> inizio, std::optional<NumeroGiorno> fine) {
    auto& t = task_[indice(id)];
    t.inizio = inizio;
    t.fine = fine;
}

void Programmazione::imposta_durata(int64_t id, std::optional<double> durata) { task_[indice(id)].durata = durata; }

// Takes the full new list, and an empty one leaves the task without links. The old links are only
// marked as removed, because erasing them from `legami_` would shift the positions that the other
// lists hold.
void Programmazione::imposta_predecessori(int64_t id, const std::vector<NuovoLegame>& legami) {
    const int s = indice(id);
    for (int k : entranti_[s]) {
        auto& l = legami_[k];
        l.rimosso = true;
        // The predecessor's outgoing list must lose the link too, or loop searches would still
        // follow it.
        if (l.pred >= 0) std::erase(uscenti_[l.pred], k);
    }
    entranti_[s].clear();
    for (const auto& l : legami) aggiungi_legame(indice(l.pred), s, l.tipo, l.ritardo_minuti);
}

void Programmazione::imposta_padre(int64_t id, std::optional<int64_t> padre) {
    const int t = indice(id);
    // The child lists of the old and the new parent change together with `padre`, since roll-ups
    // read `figli` and searches upward read `padre`. The summary flags are left as they are.
    if (task_[t].padre >= 0) std::erase(task_[task_[t].padre].figli, t);
    task_[t].padre = padre ? indice(*padre) : -1;
    if (task_[t].padre >= 0) task_[task_[t].padre].figli.push_back(t);
}

void Programmazione::imposta_riepilogo(int64_t id, bool riepilogo) { task_[indice(id)].riepilogo = riepilogo; }

std::optional<std::string> Programmazione::testo_data(int i, std::optional<NumeroGiorno> giorno,
                                                      const char* quale) const {
    if (!giorno) return std::nullopt;
    if (giorno_memorizzabile(*giorno)) return converti_giorno_in_data(*giorno);
    // The label is passed so that a day outside the storable range can be reported with the task
    // it belongs to.
    return data_memorizzabile(*giorno, std::string(quale) + " del task " + task_[i].uid);
}

void Programmazione::scrivi_date(int i, std::optional<NumeroGiorno> inizio, std::optional<NumeroGiorno> fine) {
    auto& t = task_[i];
    // Both texts are made before the UPDATE, so a date that cannot be written leaves the row and
    // the memory as they were. No journal note is made here.
    const auto testo_inizio = testo_data(i, inizio, "l'inizio");
    const auto testo_fine = testo_data(i, fine, "la fine");
    conn_.modifica("UPDATE task SET start_planned = ?2, finish_planned = ?3 WHERE id = ?1", t.id, testo_inizio,
                   testo_fine);
    t.inizio = inizio;
    t.fine = fine;
}

// The earliest start one link allows its successor; `indietro` is the
// successor's duration less one day, for the links that bind its finish.
std::optional<NumeroGiorno> Programmazione::candidato(const Legame& l, int64_t indietro) const {
    const auto& p = task_[l.pred];
    // Turns a bound on the successor's finish into one on its start. On a Monday-to-Friday
    // calendar a five-day task has `indietro` 4, so a finish on Friday means a start on Monday.
    auto poi_indietro = [&](std::optional<NumeroGiorno> x) -> std::optional<NumeroGiorno> {
        if (!x) return std::nullopt;
        return sposta_giorni_lavorativi(cal_, *x, -indietro);
    };
    switch (l.tipo) {
        case Tipo::FS:
            // The day after the finish may be a day off; the caller moves the final choice to a
            // working day.
            return p.fine ? sposta_giorni_lavorativi(cal_, *p.fine + 1, l.ritardo_giorni) : std::nullopt;
        case Tipo::SS:
            return p.inizio ? sposta_giorni_lavorativi(cal_, *p.inizio, l.ritardo_giorni) : std::nullopt;
        case Tipo::FF:
            return p.fine ? poi_indietro(sposta_giorni_lavorativi(cal_, *p.fine, l.ritardo_giorni)) : std::nullopt;
        case Tipo::SF:
            return p.inizio ? poi_indietro(sposta_giorni_lavorativi(cal_, *p.inizio, l.ritardo_giorni))
                            : std::nullopt;
        case Tipo::Altro:
            break;
    }
    return std::nullopt;
}

// A task without a duration, or without a usable predecessor, keeps its dates.
void Programmazione::ripianifica_task(int i) {
    const auto& t = task_[i];
    // A summary takes its dates from its children, so links into it move its successors and not
    // its own dates.
    if (!t.durata || t.riepilogo) return;
    const int64_t n = giorni_interi_per_eccesso(*t.durata);
    // The first day counts as part of the duration: 3 days reach back 2. A zero duration would
    // give -1 and is held at 0.
    const int64_t indietro = std::max<int64_t>(n - 1, 0);
    std::optional<NumeroGiorno> primo_possibile;
    for (int k : entranti_[i]) {
        const auto& l = legami_[k];
        // Refused rather than skipped, since the dates would otherwise ignore a link the task
        // still has.
        if (l.pred < 0) throw ErroreComando("task non trovato");
        // `attivo_` is filled at the start of the walk, so this method can only run inside one.
        if (!attivo_[k]) continue;
        const auto c = candidato(l, indietro);
        // The latest candidate wins, because it is the one that satisfies all the links.
        if (c && (!primo_possibile || *c > *primo_possibile)) primo_possibile = c;
    }
    if (!primo_possibile) return;
    const auto inizio = primo_giorno_lavorativo(cal_, *primo_possibile);
    if (!inizio) return;
    const auto fine = ennesimo_giorno_lavorativo(cal_, *inizio, n);
    if (!fine) return;
    // Unchanged dates cause no write.
    if (inizio != t.inizio || fine != t.fine) scrivi_date(i, inizio, fine);
}

// Answers whether the summary's dates changed.
bool Programmazione::ricalcola_riepilogo(int i) {
    std::optional<NumeroGiorno> inizio, fine;
    // Children without a date are passed over; when none has one, the summary's dates and duration
    // are cleared. The children must be settled before this runs, which the walk's order sees to.
    for (int f : task_[i].figli) {
        const auto& figlio = task_[f];
        if (figlio.inizio && (!inizio || *figlio.inizio < *inizio)) inizio = figlio.inizio;
        if (figlio.fine && (!fine || *figlio.fine > *fine)) fine = figlio.fine;
    }
    std::optional<double> durata;
    if (inizio && fine) durata = static_cast<double>(conta_giorni_lavorativi(cal_, *inizio, *fine));
    auto& t = task_[i];
    // Compared before the memory is updated below. A change of duration or of the flag alone is
    // written but not reported, since successors are placed from dates.
    const bool date_cambiate = inizio != t.inizio || fine != t.fine;
    // The flag is tested too, so that a task that has just received its first child is written as
    // a summary even with equal dates.
    if (date_cambiate || durata != t.durata || !t.riepilogo) {
        const auto testo_inizio = testo_data(i, inizio, "l'inizio");
        const auto testo_fine = testo_data(i, fine, "la fine");
        conn_.modifica(
            "UPDATE task SET is_summary = 1, start_planned = ?2, finish_planned = ?3, duration_planned_days = ?4 "
            "WHERE id = ?1",
            t.id, testo_inizio, testo_fine, durata);
        t.inizio = inizio;
        t.fine = fine;
        t.durata = durata;
        t.riepilogo = true;
    }
    return date_cambiate;
}

// Without a seed no task is placed by its links, but the summaries are still recomputed. `includi`
// tells whether the seed itself is placed again or just moves its successors.
void Programmazione::ripianifica(std::optional<int64_t> seme, bool includi) {
    cammina(seme ? std::vector<int>{indice(*seme)} : std::vector<int>{}, includi, false);
}

// The seeds are placed again too; one listed twice makes no difference, since it only sets the
// same mark.
void Programmazione::ripianifica_insieme(const std::vector<int64_t>& semi) {
    std::vector<int> indici;
    for (int64_t s : semi) indici.push_back(indice(s));
    cammina(indici, true, false);
}

std::vector<int64_t> Programmazione::sottoalbero(int64_t id) const {
    std::vector<int> sotto{indice(id)};
    // The list grows while it is read, giving the task itself first and then its descendants level
    // by level. It goes by position because a push may move the elements.
    for (std::size_t k = 0; k < sotto.size(); ++k)
        for (int f : task_[sotto[k]].figli) sotto.push_back(f);
    std::vector<int64_t> ids;
    for (int i : sotto) ids.push_back(task_[i].id);
    return ids;
}

// Returns the ids of the summaries that had no children left and became plain tasks.
std::vector<int64_t> Programmazione::assesta() {
    std::vector<int64_t> semplici;
    for (auto& t : task_) {
        if (!t.riepilogo || !t.figli.empty()) continue;
        conn_.modifica("UPDATE task SET is_summary = 0 WHERE id = ?1", t.id);
        // Cleared before the walk, which would otherwise refuse to place these tasks by their
        // links.
        t.riepilogo = false;
        semplici.push_back(t.id);
    }
    cammina({}, false, true);
    return semplici;
}

// Visits each task once all that feeds it is done, so each date is computed from settled ones.
// With A before B before C and A as a seed that is not included, A keeps its dates, B is placed
// from A and C from B. `tutti` marks every task as reached from the start.
void Programmazione::cammina(const std::vector<int>& semi, bool includi, bool tutti) {
    // Comes first because it throws on a loop of parents, before any date is written.
    const std::vector<int> prof = profondita();
    const std::size_t n = task_.size();

    // In-degrees over the links that order something and the roll-up edges.
    attivo_.assign(legami_.size(), 0);
    std::vector<int> entrate(n, 0);
    for (std::size_t k = 0; k < legami_.size(); ++k) {
        const auto& l = legami_[k];
        // Links counted here must be the ones released below, so the choice is saved in `attivo_`
        // and not made twice. Two links between the same tasks count as two and are released one
        // by one.
        if (!ordina(l)) continue;
        attivo_[k] = 1;
        ++entrate[l.succ];
    }
    // One count per child makes a summary wait for all its children.
    for (const auto& t : task_)
        if (t.padre >= 0) ++entrate[t.padre];
    std::vector<int> pronti;
    for (std::size_t i = 0; i < n; ++i)
        if (entrate[i] == 0) pronti.push_back(static_cast<int>(i));

    std::vector<char> raggiunto(n, tutti ? 1 : 0), fatto(n, 0), seme(n, 0);
    for (int s : semi) raggiunto[s] = seme[s] = 1;
    while (!pronti.empty()) {
        // Which ready task comes first does not matter, since none of them waits for another.
        const int i = pronti.back();
        pronti.pop_back();
        fatto[i] = 1;
        // A reached task moves its successors along; a summary does when its dates change.
        bool muove = raggiunto[i];
        if (!task_[i].figli.empty()) {
            // Summaries are recomputed whether reached or not, so one that was out of step with
            // its children is put right here and then moves its successors.
            if (ricalcola_riepilogo(i)) muove = true;
        } else if (raggiunto[i] && (!seme[i] || includi)) {
            ripianifica_task(i);
        }
        for (int k : uscenti_[i]) {
            if (!attivo_[k]) continue;
            const int succ = legami_[k].succ;
            // The count goes down even when nothing moved; otherwise the successor would never
            // become ready and would be taken for part of a loop.
            if (muove) raggiunto[succ] = 1;
            if (--entrate[succ] == 0) pronti.push_back(succ);
        }
        if (task_[i].padre >= 0 && --entrate[task_[i].padre] == 0) pronti.push_back(task_[i].padre);
    }

    // On or after a loop of links: the summaries still span their children.
    std::vector<int> restanti;
    // Tasks in a loop of links never get down to zero and keep their dates, as do the plain tasks
    // after them.
    for (std::size_t i = 0; i < n; ++i)
        if (!fatto[i] && !task_[i].figli.empty()) restanti.push_back(static_cast<int>(i));
    // Deepest first, so that a summary inside another is recomputed before the one that contains
    // it.
    std::stable_sort(restanti.begin(), restanti.end(), [&](int a, int b) { return prof[a] > prof[b]; });
    for (int i : restanti) ricalcola_riepilogo(i);
}

// Tells which columns the plan derives. `is_summary` always is; a summary's dates and duration are
// too; a plain task has just its finish derived, and only when it has a start and a duration.
bool colonna_calcolata(std::string_view colonna, bool riepilogo, bool con_inizio_e_durata) {
    if (colonna == "is_summary") return true;
    if (riepilogo) return colonna == "start_planned" || colonna == "finish_planned" || colonna == "duration_planned_days";
    return con_inizio_e_durata && colonna == "finish_planned";
}

// Reads the whole plan afresh for one walk and opens no transaction; a caller making several edits
// can keep one Programmazione instead.
void propaga_dipendenze(Connessione& conn, int64_t progetto_id, int64_t task, bool includi) {
    Programmazione(conn, progetto_id).ripianifica(task, includi);
}

std::vector<int64_t> assesta_piano(Connessione& conn, int64_t progetto_id) {
    return Programmazione(conn, progetto_id).assesta();
}

}  // namespace orvanta
