/*
 * Counts working days and steps through them on a calendar made of a weekly mask and dated
 * exceptions. The constructor sorts the exceptions and sums up how far they depart from the mask,
 * which lets counting use arithmetic and two binary searches, and lets the walk jump over whole
 * weeks. The free functions turn starting days, shifts and durations into calls on that walk,
 * where an empty result means that no day was found within the limits. Dates come in as text, are
 * handled as day numbers, and are checked against the storable range before a computed end is
 * returned as text.
 */
#include "db/piano/calendario.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "db/core/testo.hpp"

namespace orvanta {
namespace {

// No date of the years 0000 to 9999 lies this many working days from
// another, so a longer step has no answer a date text could hold; refusing it
// up front also keeps the arithmetic far from overflow.
constexpr int64_t kPassiMassimi = 4'000'000;
// With at least one mask day a week, 4,000,000 steps span at most about 28,000,000 days, so a
// start within this bound stays far inside 64 bits.
constexpr NumeroGiorno kGiornoEstremo = 1'000'000'000'000'000;

// Only the upper side of `n` is tested. The functions below that call avanti and indietro pass at
// least 1, which the walk relies on.
bool fuori_portata(NumeroGiorno giorno, int64_t n) {
    return n > kPassiMassimi || giorno > kGiornoEstremo || giorno < -kGiornoEstremo;
}

}  // namespace

CalendarioLavorativo::CalendarioLavorativo(int64_t maschera, std::unordered_map<NumeroGiorno, bool> eccezioni)
    : maschera_(maschera), eccezioni_(std::move(eccezioni)) {
    // Only bits 0 to 6 count as weekdays; higher bits of the mask add nothing.
    giorni_settimana_ = 0;
    for (int bit = 0; bit < 7; ++bit)
        if (maschera_ & (int64_t{1} << bit)) ++giorni_settimana_;
    ordinate_.assign(eccezioni_.begin(), eccezioni_.end());
    std::sort(ordinate_.begin(), ordinate_.end());
    // Entry k is the sum of the departures of the first k exceptions, so this list is one longer
    // than `ordinate_`. With a Monday to Friday mask, a closed Monday, a working Saturday and a
    // closed Sunday depart by -1, +1 and 0, giving 0, -1, 0, 0.
    scarti_cumulati_.assign(1, 0);
    for (const auto& [giorno, lavora] : ordinate_) {
        const int scarto = (lavora ? 1 : 0) - (lavorativo_per_maschera(giorno) ? 1 : 0);
        scarti_cumulati_.push_back(scarti_cumulati_.back() + scarto);
    }
}

bool CalendarioLavorativo::lavorativo_per_maschera(NumeroGiorno giorno) const {
    return (maschera_ >> indice_giorno_settimana(giorno)) & 1;
}

// An exception wins over the mask in both directions: it can open a Saturday or close a Monday.
bool CalendarioLavorativo::lavorativo(NumeroGiorno giorno) const {
    if (!eccezioni_.empty()) {
        auto it = eccezioni_.find(giorno);
        if (it != eccezioni_.end()) return it->second;
    }
    return lavorativo_per_maschera(giorno);
}

int64_t CalendarioLavorativo::conta_per_maschera(NumeroGiorno primo, NumeroGiorno ultimo) const {
    if (ultimo < primo) return 0;
    const int64_t giorni = ultimo - primo + 1;
    // Any seven days in a row hold the same number of mask days, so only the remainder, at most
    // six days, is visited. Monday to the Wednesday of the next week is 10 days: with a Monday to
    // Friday mask, 5 for the full week plus 3.
    int64_t conteggio = giorni / 7 * giorni_settimana_;
    for (NumeroGiorno g = primo + giorni / 7 * 7; g <= ultimo; ++g)
        if (lavorativo_per_maschera(g)) ++conteggio;
    return conteggio;
}

int64_t CalendarioLavorativo::conta(NumeroGiorno primo, NumeroGiorno ultimo) const {
    if (ultimo < primo) return 0;
    // Pairs compare by day and then by flag, with false before true, so these two bounds take in
    // exceptions falling on `primo` and on `ultimo` themselves. The difference of the two running
    // sums is the correction for just that stretch.
    const auto da = std::lower_bound(ordinate_.begin(), ordinate_.end(), std::pair{primo, false});
    const auto a = std::upper_bound(ordinate_.begin(), ordinate_.end(), std::pair{ultimo, true});
    const int64_t scarto = scarti_cumulati_[a - ordinate_.begin()] - scarti_cumulati_[da - ordinate_.begin()];
    return conta_per_maschera(primo, ultimo) + scarto;
}

// The walk both directions share: the n-th working day met stepping by
// `verso` (+1 forward, -1 backward) from `p`, p itself included. The days
// between two exceptions follow the mask alone, so whole weeks of them are
// counted instead of visited; exception days are taken one by one.
// `ancora` is the first day the current search tries: a working day found
// the search bound or more beyond it ends the walk with no answer, as
// stepping day by day would.
std::optional<NumeroGiorno> CalendarioLavorativo::cammina(NumeroGiorno p, int64_t n, int verso) const {
    const int64_t w = giorni_settimana_;
    // How far `a` lies beyond `b` in the walk's direction.
    const auto oltre = [verso](NumeroGiorno a, NumeroGiorno b) { return verso * (a - b); };
    NumeroGiorno ancora = p;
    // The next exception in the walk's direction.
    auto i = verso > 0 ? std::lower_bound(ordinate_.begin(), ordinate_.end(), std::pair{p, false}) - ordinate_.begin()
                       : std::upper_bound(ordinate_.begin(), ordinate_.end(), std::pair{p, true}) - ordinate_.begin() - 1;
    const auto quante = static_cast<std::ptrdiff_t>(ordinate_.size());
    while (true) {
        // Past either end of the list (-1 going backward, the size going forward) no exception
        // remains and the mask alone rules the rest of the walk.
        const bool limitato = i >= 0 && i < quante;
        // The last day before that exception.
        const NumeroGiorno bordo = limitato ? ordinate_[i].first - verso : 0;
        // With an empty mask the search for a mask day below would never end, so such a calendar
        // can only find its days among the exceptions. When the exception is `p` itself, `bordo`
        // lies behind `p` and there is no stretch to count.
        if (w > 0 && (!limitato || oltre(bordo, p) >= 0)) {
            NumeroGiorno primo = p;
            while (!lavorativo_per_maschera(primo)) primo += verso;
            // The first mask day may already lie past the stretch, for example when only a weekend
            // comes before the exception.
            if (!limitato || oltre(bordo, primo) >= 0) {
                if (oltre(primo, ancora) >= kGiorniRicercaMassimi) return std::nullopt;
                const int64_t disponibili = limitato
                                                ? conta_per_maschera(std::min(primo, bordo), std::max(primo, bordo))
                                                : std::numeric_limits<int64_t>::max();
                if (disponibili >= n) {
                    // Dividing n - 1 keeps the last week out of the jump. For n = 10, w = 5 from a
                    // Monday, it jumps one week and leaves 5, so four more steps reach the second
                    // Friday; dividing n would jump two weeks and overshoot. For n = 12 it jumps
                    // two weeks and steps once, to a Tuesday.
                    const int64_t settimane = (n - 1) / w;
                    int64_t resto = n - settimane * w;
                    NumeroGiorno c = primo + verso * settimane * 7;
                    while (--resto > 0) {
                        c += verso;
                        while (!lavorativo_per_maschera(c)) c += verso;
                    }
                    return c;
                }
                // The stretch is used up. Looking back from `bordo` for its last working day must
                // succeed because `primo` lies inside, and the search bound is then measured from
                // the day after it.
                n -= disponibili;
                NumeroGiorno ultimo = bordo;
                while (!lavorativo_per_maschera(ultimo)) ultimo -= verso;
                ancora = ultimo + verso;
            }
        }
        // Reached only with an empty mask, since an unlimited stretch with a mask day has already
        // returned.
        if (!limitato) return std::nullopt;
        const auto [g, lavora] = ordinate_[i];
        i += verso;
        // A closed exception leaves `ancora` alone, so a long run of closed days counts toward the
        // search bound.
        if (lavora) {
            if (oltre(g, ancora) >= kGiorniRicercaMassimi) return std::nullopt;
            if (--n == 0) return g;
            ancora = g + verso;
        }
        p = g + verso;
    }
}

std::optional<NumeroGiorno> CalendarioLavorativo::avanti(NumeroGiorno giorno, int64_t n) const {
    if (fuori_portata(giorno, n)) return std::nullopt;
    return cammina(giorno, n, 1);
}

// Starts from the day before, so `giorno` itself is never counted, whereas avanti counts it when
// it is a working day.
std::optional<NumeroGiorno> CalendarioLavorativo::indietro(NumeroGiorno giorno, int64_t n) const {
    if (fuori_portata(giorno, n)) return std::nullopt;
    return cammina(giorno - 1, n, -1);
}

CalendarioLavorativo carica_calendario_predefinito(Connessione& conn, int64_t progetto_id) {
    // If several calendars are marked as default, the lowest id is taken; with none, a
    // default-constructed calendar is returned.
    const auto id = conn.intero_opz(
        "SELECT id FROM calendar WHERE project_id = ?1 AND is_default = 1 ORDER BY id LIMIT 1", progetto_id);
    if (!id) return CalendarioLavorativo();
    const int64_t maschera = conn.intero("SELECT working_days_mask FROM calendar WHERE id = ?1", *id);
    std::unordered_map<NumeroGiorno, bool> eccezioni;
    auto st = conn.prepara("SELECT date, is_working FROM calendar_exception WHERE calendar_id = ?1");
    st.lega(1, *id);
    while (st.passo()) {
        // A date that cannot be read names no day and is left out.
        const auto giorno = converti_data_in_giorno(st.testo(0));
        if (giorno) eccezioni[*giorno] = st.intero(1) != 0;
    }
    return CalendarioLavorativo(maschera, std::move(eccezioni));
}

bool giorno_lavorativo(const CalendarioLavorativo& cal, NumeroGiorno giorno) { return cal.lavorativo(giorno); }

int64_t conta_giorni_lavorativi(const CalendarioLavorativo& cal, NumeroGiorno primo, NumeroGiorno ultimo) {
    return cal.conta(primo, ultimo);
}

std::optional<NumeroGiorno> primo_giorno_lavorativo(const CalendarioLavorativo& cal, NumeroGiorno giorno) {
    return cal.avanti(giorno, 1);
}

std::optional<NumeroGiorno> ennesimo_giorno_lavorativo(const CalendarioLavorativo& cal, NumeroGiorno giorno,
                                                       int64_t n) {
    // The day comes back unchanged here, even if it is not a working day.
    if (n <= 0) return giorno;
    return cal.avanti(giorno, n);
}

// The forward step adds 1 because avanti counts the starting day: Friday + 1 asks for the second
// working day and gives Monday on a plain Monday to Friday week. A shift of 0 from a Saturday also
// gives Monday. Both limits are tested before n + 1 and -n are computed, so neither can overflow.
std::optional<NumeroGiorno> sposta_giorni_lavorativi(const CalendarioLavorativo& cal, NumeroGiorno giorno, int64_t n) {
    if (n >= 0) {
        if (n >= kPassiMassimi) return std::nullopt;
        return cal.avanti(giorno, n + 1);
    }
    if (n < -kPassiMassimi) return std::nullopt;
    return cal.indietro(giorno, -n);
}

// Casting NaN or a double outside the range to an integer is undefined, so these cases are settled
// first. The lower test is strict because -2^63 itself fits.
int64_t giorni_interi_per_eccesso(double durata) {
    if (std::isnan(durata)) return 0;
    const double intero = std::ceil(durata);
    // 2^63 as a double: the first value beyond the range.
    constexpr double kLimite = 9223372036854775808.0;
    if (intero >= kLimite) return std::numeric_limits<int64_t>::max();
    if (intero < -kLimite) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(intero);
}

// The start counts as the first day when it is a working day: 2.5 days from a Thursday round up to
// 3 and end on Monday in a plain Monday to Friday week. A duration of zero or less ends on the
// start itself.
NumeroGiorno fine_da_durata(const CalendarioLavorativo& cal, NumeroGiorno inizio, double durata) {
    const int64_t n = giorni_interi_per_eccesso(durata);
    if (n <= 0) return inizio;
    const auto fine = ennesimo_giorno_lavorativo(cal, inizio, n);
    if (!fine) throw ErroreComando("lo schema di calendario non ha giorni lavorativi");
    return *fine;
}

std::string calcola_fine_da_durata(const CalendarioLavorativo& cal, std::string_view inizio, double durata) {
    const auto giorno = converti_data_in_giorno(inizio);
    if (!giorno) throw ErroreComando("data non valida: " + cita(inizio));
    return data_memorizzabile(fine_da_durata(cal, *giorno, durata), "la fine calcolata");
}

bool giorno_memorizzabile(NumeroGiorno giorno) {
    static const NumeroGiorno primo = calcola_numero_giorno(1, 1, 1);
    static const NumeroGiorno ultimo = calcola_numero_giorno(9999, 12, 31);
    return giorno >= primo && giorno <= ultimo;
}

std::string data_memorizzabile(NumeroGiorno giorno, std::string_view cosa) {
    // Converted before the range test because the error message quotes the date.
    std::string data = converti_giorno_in_data(giorno);
    if (!giorno_memorizzabile(giorno))
        throw ErroreComando(std::string(cosa) + " cadrebbe il " + data +
                            ", fuori dall'intervallo 0001-01-01 … 9999-12-31");
    return data;
}

}  // namespace orvanta
