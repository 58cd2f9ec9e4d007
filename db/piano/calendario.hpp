#pragma once
// The project's working calendar and the working-day arithmetic that every
// scheduling calculation runs on. A calendar is a weekday mask (bit 0 =
// Monday … bit 6 = Sunday) plus exception dates that make a day working or
// non-working whatever its weekday. It is loaded at the start of one
// calculation and dropped at its end.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "db/core/connessione.hpp"
#include "db/core/date.hpp"

namespace orvanta {

/// Every search for a working day tries at most this many days.
inline constexpr int64_t kGiorniRicercaMassimi = 3660;

class CalendarioLavorativo {
public:
    /// Monday to Friday without exceptions.
    CalendarioLavorativo() : CalendarioLavorativo(31, {}) {}
    CalendarioLavorativo(int64_t maschera, std::unordered_map<NumeroGiorno, bool> eccezioni);

    int64_t maschera() const { return maschera_; }
    const std::unordered_map<NumeroGiorno, bool>& eccezioni() const { return eccezioni_; }

    bool lavorativo(NumeroGiorno giorno) const;
    int64_t conta(NumeroGiorno primo, NumeroGiorno ultimo) const;
    /// The n-th working day counted from `giorno` (itself included), n >= 1,
    /// each search for the next one bounded as above.
    std::optional<NumeroGiorno> avanti(NumeroGiorno giorno, int64_t n) const;
    /// n times the last working day strictly before the current one, n >= 1.
    std::optional<NumeroGiorno> indietro(NumeroGiorno giorno, int64_t n) const;

private:
    bool lavorativo_per_maschera(NumeroGiorno giorno) const;
    int64_t conta_per_maschera(NumeroGiorno primo, NumeroGiorno ultimo) const;
    std::optional<NumeroGiorno> cammina(NumeroGiorno p, int64_t n, int verso) const;

    int64_t maschera_;
    int giorni_settimana_;  // working weekdays of the mask
    std::unordered_map<NumeroGiorno, bool> eccezioni_;
    // The same exceptions by day, and the running sum of how much each one
    // changes the mask's count (+1, 0 or -1), so a range is counted without
    // visiting its days.
    std::vector<std::pair<NumeroGiorno, bool>> ordinate_;
    std::vector<int64_t> scarti_cumulati_;
};

/// The project's default calendar (lowest id among the defaults); Monday to
/// Friday without exceptions when the project has none.
CalendarioLavorativo carica_calendario_predefinito(Connessione& conn, int64_t progetto_id);

bool giorno_lavorativo(const CalendarioLavorativo& cal, NumeroGiorno giorno);

/// Working days from `primo` to `ultimo`, both included; 0 when ultimo < primo.
int64_t conta_giorni_lavorativi(const CalendarioLavorativo& cal, NumeroGiorno primo, NumeroGiorno ultimo);

/// The first working day on or after the day.
std::optional<NumeroGiorno> primo_giorno_lavorativo(const CalendarioLavorativo& cal, NumeroGiorno giorno);

/// n <= 0: the day itself; otherwise the n-th working day counted from the
/// day, the day itself being the first when it is a working day.
std::optional<NumeroGiorno> ennesimo_giorno_lavorativo(const CalendarioLavorativo& cal, NumeroGiorno giorno, int64_t n);

/// n >= 0: the first working day on or after the day, then n working days
/// further; n < 0: |n| times the last working day strictly before.
std::optional<NumeroGiorno> sposta_giorni_lavorativi(const CalendarioLavorativo& cal, NumeroGiorno giorno, int64_t n);

/// The finish of a task that starts on `inizio` and lasts `durata` working
/// days (rounded up; the start counts as the first when it is a working day).
NumeroGiorno fine_da_durata(const CalendarioLavorativo& cal, NumeroGiorno inizio, double durata);
/// The same on date texts; a finish beyond the dates a text can hold is refused.
std::string calcola_fine_da_durata(const CalendarioLavorativo& cal, std::string_view inizio, double durata);

/// Whether a day lies within 0001-01-01 … 9999-12-31, the dates a stored
/// text with a four-digit year can hold.
bool giorno_memorizzabile(NumeroGiorno giorno);

/// The date text of a day that a calculation is about to store; outside that
/// range refused with "{cosa} cadrebbe il {data}, fuori dall'intervallo
/// 0001-01-01 … 9999-12-31".
std::string data_memorizzabile(NumeroGiorno giorno, std::string_view cosa);

/// A duration in days as whole working days: the ceiling, 0 for NaN,
/// saturated at the 64-bit range.
int64_t giorni_interi_per_eccesso(double durata);

}  // namespace orvanta
