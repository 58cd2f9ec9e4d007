#pragma once
// Scheduling in one walk. A command reads the plan once (tasks, hierarchy,
// links and the working calendar, every date parsed once), checks and makes
// its own change, mirrors it here, and then one walk settles the plan: every
// task comes after its predecessors along the links and every summary after
// its children, so each task is computed once from values already final.
//
// What the walk recomputes:
// - every summary, from its children: a summary's dates come from them;
// - every other task reached from the edited one along the links, or from a
//   summary whose dates changed: it gets the earliest start its predecessors
//   allow on the calendar and a finish that keeps its duration. A task not
//   reached keeps its dates, so a date typed against the links stays until
//   something before it moves.
// Only rows whose values change are written, and none of them is noted in
// the change journal: the command notes the task the user edited.
//
// A link between a task and one of its ancestors cannot hold (the summary
// spans the task) and is refused when typed; one that came from elsewhere
// orders nothing here. Tasks on a loop of links, and those after one, keep
// their dates; the summaries among them are still rolled up.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "db/core/connessione.hpp"
#include "db/piano/calendario.hpp"

namespace orvanta {

/// A lag in minutes as whole working days, rounded half away from zero.
int64_t ritardo_in_giorni(int64_t minuti);

struct NuovoLegame {
    int64_t pred;
    std::string tipo;  // FS, SS, FF or SF
    int64_t ritardo_minuti = 0;
};

class Programmazione {
public:
    Programmazione(Connessione& conn, int64_t progetto_id);

    const CalendarioLavorativo& calendario() const { return cal_; }
    bool contiene(int64_t id) const { return indice_.count(id) != 0; }
    bool ha_figli(int64_t id) const;

    /// Refuses `pred` as a predecessor of `succ` when one contains the other
    /// in the hierarchy, or when the link would close a loop (a summary's
    /// dates come from its children, so a loop may pass through one).
    void verifica_predecessore(int64_t succ, int64_t pred) const;
    /// Whether a link from `pred` to `succ` would close a loop of links (a
    /// link between a task and its ancestor orders nothing, so closes none).
    bool legame_in_ciclo(int64_t succ, int64_t pred) const;
    /// Refuses `padre` as the new parent of `id` when `id` would become its
    /// own ancestor, when a link would then join a task and its ancestor, or
    /// when the roll-up into `padre` would close a loop of links.
    void verifica_padre(int64_t id, int64_t padre) const;
    /// Whether the roll-up of `id` into `padre` would close a loop of links.
    bool padre_in_ciclo(int64_t id, int64_t padre) const {
        return raggiunge(indice(padre), indice(id), {indice(id), indice(padre)});
    }
    /// The tasks a link moves: its predecessor is in the project and is
    /// neither above nor below it in the hierarchy.
    std::set<int64_t> task_legati() const;

    // The command's own writes, mirrored in memory.
    void imposta_date(int64_t id, std::optional<NumeroGiorno> inizio, std::optional<NumeroGiorno> fine);
    void imposta_durata(int64_t id, std::optional<double> durata);
    void imposta_predecessori(int64_t id, const std::vector<NuovoLegame>& legami);
    void imposta_padre(int64_t id, std::optional<int64_t> padre);
    void imposta_riepilogo(int64_t id, bool riepilogo);

    /// The walk. `seme` is the edited task, whose successors are reached;
    /// with `includi` it is rescheduled from its predecessors itself.
    void ripianifica(std::optional<int64_t> seme = std::nullopt, bool includi = false);
    /// One walk from several edited tasks, each rescheduled from its
    /// predecessors itself.
    void ripianifica_insieme(const std::vector<int64_t>& semi);
    /// `id` and every task under it: after a move in the hierarchy a link
    /// with a summary they left or joined binds them now, or no longer.
    std::vector<int64_t> sottoalbero(int64_t id) const;
    /// The walk with every task reached: each one with a usable predecessor
    /// rescheduled from it, every summary rolled up. For rows written
    /// elsewhere, whose settled dates never travel with them. A summary left
    /// without children becomes a plain task again, keeping its dates, as
    /// when its last child leaves here; answers those tasks.
    std::vector<int64_t> assesta();

private:
    enum class Tipo { FS, SS, FF, SF, Altro };
    struct Legame {
        int pred;  // -1: a task outside the project
        int succ;
        Tipo tipo;
        int64_t ritardo_giorni;
        bool rimosso = false;
    };
    struct Task {
        int64_t id;
        std::string uid;
        int padre = -1;
        std::vector<int> figli;
        std::optional<NumeroGiorno> inizio;
        std::optional<NumeroGiorno> fine;
        std::optional<double> durata;
        bool riepilogo = false;
    };

    int indice(int64_t id) const;
    void cammina(const std::vector<int>& semi, bool includi, bool tutti);
    void aggiungi_legame(int pred, int succ, const std::string& tipo, int64_t ritardo_minuti);
    [[noreturn]] void ciclo_di_padri(int i) const;
    // A task read under another parent than it has: a check of how the
    // plan would stand after a move reads the hierarchy through one, since
    // a link with the summary the task leaves binds it from then on.
    struct Spostamento {
        int task;  // -1: none, the hierarchy as it is
        int padre;
    };
    int padre_di(int c, const Spostamento& s) const { return c == s.task ? s.padre : task_[c].padre; }
    bool antenato(int a, int b, const Spostamento& s = {-1, -1}) const;
    bool legame_gerarchico(const Legame& l, const Spostamento& s = {-1, -1}) const;
    bool ordina(const Legame& l) const;
    bool raggiunge(int da, int a, const Spostamento& s = {-1, -1}) const;
    std::vector<int> profondita() const;

    std::optional<std::string> testo_data(int i, std::optional<NumeroGiorno> giorno, const char* quale) const;
    std::optional<NumeroGiorno> candidato(const Legame& l, int64_t indietro) const;
    void ripianifica_task(int i);
    bool ricalcola_riepilogo(int i);
    void scrivi_date(int i, std::optional<NumeroGiorno> inizio, std::optional<NumeroGiorno> fine);

    Connessione& conn_;
    CalendarioLavorativo cal_;
    std::vector<Task> task_;
    std::unordered_map<int64_t, int> indice_;
    std::vector<Legame> legami_;
    // Indexes into legami_, by predecessor and by successor.
    std::vector<std::vector<int>> uscenti_;
    std::vector<std::vector<int>> entranti_;
    // Per link, during a walk: whether it orders and moves anything.
    std::vector<char> attivo_;
};

/// Whether the plan computes a column of a task row rather than keeping
/// what was typed: the summary flag (a task with children is a summary), a
/// summary's dates and duration (from its children), and the finish of a
/// plain task that has a start and a duration (from them, as a duration
/// edit and every walk that moves the task set it).
bool colonna_calcolata(std::string_view colonna, bool riepilogo, bool con_inizio_e_durata);

/// One walk from `task` on a fresh reading of the plan.
void propaga_dipendenze(Connessione& conn, int64_t progetto_id, int64_t task, bool includi);

/// The whole plan settled on a fresh reading; nothing written is noted.
/// Answers the summaries that became plain tasks.
std::vector<int64_t> assesta_piano(Connessione& conn, int64_t progetto_id);

}  // namespace orvanta
