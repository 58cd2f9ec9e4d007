#pragma once
// Date propagation: the tasks that follow a changed task along the
// dependencies get the earliest start their predecessors allow, on the
// project's working calendar, and a finish that keeps their duration.
// The dates written here are not noted in the change journal: only the
// task the user edited is, by the command.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "db/piano/calendario.hpp"
#include "db/core/connessione.hpp"

namespace orvanta {

/// The plan as one propagation needs it, read with two queries and kept in
/// step with what the runs write, so several runs share one reading.
class Propagatore {
public:
    Propagatore(Connessione& conn, int64_t progetto_id);

    /// One forward pass from `task`: with `includi` the task itself is
    /// rescheduled from its predecessors first, otherwise it keeps its dates.
    void propaga(int64_t task, bool includi);

private:
    struct Dipendenza {
        int64_t pred;
        int64_t succ;
        std::string tipo;
        int64_t ritardo_minuti;
    };
    struct Pianificazione {
        std::optional<NumeroGiorno> inizio;
        std::optional<NumeroGiorno> fine;
        std::optional<double> durata;
        bool riepilogo = false;
    };

    std::vector<int64_t> ordine_da(int64_t task) const;
    std::optional<NumeroGiorno> candidato(const Dipendenza& d, int64_t indietro) const;

    Connessione& conn_;
    CalendarioLavorativo cal_;
    std::vector<Dipendenza> dipendenze_;
    // Indexes into dipendenze_, by predecessor and by successor, in list order.
    std::unordered_map<int64_t, std::vector<std::size_t>> uscenti_;
    std::unordered_map<int64_t, std::vector<std::size_t>> entranti_;
    std::unordered_map<int64_t, Pianificazione> task_;
};

/// One run from `task` on a fresh reading of the plan.
void propaga_dipendenze(Connessione& conn, int64_t progetto_id, int64_t task, bool includi);

/// A lag in minutes as whole working days, rounded half away from zero.
int64_t ritardo_in_giorni(int64_t minuti);

}  // namespace orvanta
