/*
 * Checks the working-day arithmetic with no database involved. A table of cases worked out by hand
 * fixes the rules for counting, searching and shifting days, and a second one those for a finish
 * computed from a duration. Random calendars then compare counts and shifts with a slow reference
 * that walks one day at a time, and the last test tries extreme step counts. A calendar is a
 * weekly mask, Monday in the lowest bit, and an exception for a single day overrides it. Days are
 * plain numbers, so adding 1 gives the next day; dates as text appear only at the edges.
 */
#include "db/piano/calendario.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace orvanta {
namespace {

// Dereferences the result without a check, so it is meant for readable date literals only.
NumeroGiorno g(const char* data) { return *converti_data_in_giorno(data); }

// Passes "no day found" through as no value, so the table can expect it with std::nullopt.
std::optional<std::string> data(std::optional<NumeroGiorno> giorno) {
    if (!giorno) return std::nullopt;
    return converti_giorno_in_data(*giorno);
}

// March 2024: Friday 1, weekend 2-3, Monday 4 ... Sunday 10.
CalendarioLavorativo con_festivi(int64_t maschera, std::vector<std::pair<const char*, bool>> eccezioni) {
    std::unordered_map<NumeroGiorno, bool> mappa;
    // True makes the day a working one and false a holiday, whatever the mask says. If a date is
    // given twice, the later entry wins.
    for (const auto& [d, lavora] : eccezioni) mappa[g(d)] = lavora;
    return CalendarioLavorativo(maschera, std::move(mappa));
}

enum class Op { Conta, Primo, Ennesimo, Sposta };

// One row for all four operations. Only the Conta branch converts a, so the other rows can leave
// it blank, and only Ennesimo and Sposta read n.
struct Caso {
    const char* nome;
    CalendarioLavorativo cal;
    Op op;
    const char* da;
    const char* a;  // last day for Conta
    int64_t n;
    std::optional<std::string> atteso;  // a date, a count as text, or no value
};

TEST(Calendario, TabellaDeiCasi) {
    const CalendarioLavorativo lun_ven;
    const auto mercoledi_festivo = con_festivi(31, {{"2024-03-06", false}});
    const auto domenica_lavorata = con_festivi(31, {{"2024-03-10", true}});
    // Mask 4 is the third bit, Wednesday alone. The two calendars below have no weekday at all,
    // and the last one works on a single Sunday through its exception.
    const auto solo_mercoledi = CalendarioLavorativo(4, {});
    const auto nessun_giorno = CalendarioLavorativo(0, {});
    const auto solo_eccezione = con_festivi(0, {{"2024-03-10", true}});
    // Ennesimo counts the start day as number one if it is worked: five from Friday 1 March are 1,
    // 4, 5, 6 and 7. Sposta with n of zero or more first goes to a working day and then moves n
    // further, so zero from Sunday 10 gives Monday 11. The two rows from 2014 mark the search
    // bound: 10 March 2024 lies 3659 days after 4 March 2014 and is found, but from one day
    // earlier it is out of reach.
    const std::vector<Caso> casi = {
        {"settimana intera", lun_ven, Op::Conta, "2024-03-04", "2024-03-08", 0, "5"},
        {"due settimane con il fine settimana", lun_ven, Op::Conta, "2024-03-01", "2024-03-18", 0, "12"},
        {"festivo di mercoledì", mercoledi_festivo, Op::Conta, "2024-03-04", "2024-03-08", 0, "4"},
        {"domenica lavorata", domenica_lavorata, Op::Conta, "2024-03-04", "2024-03-10", 0, "6"},
        {"ultimo prima del primo", lun_ven, Op::Conta, "2024-03-08", "2024-03-04", 0, "0"},
        {"una domenica sola", lun_ven, Op::Conta, "2024-03-10", "2024-03-10", 0, "0"},
        {"un lunedì solo", lun_ven, Op::Conta, "2024-03-04", "2024-03-04", 0, "1"},
        {"un giorno a settimana", solo_mercoledi, Op::Conta, "2024-03-01", "2024-03-31", 0, "4"},
        {"primo da sabato", lun_ven, Op::Primo, "2024-03-02", "", 0, "2024-03-04"},
        {"primo da un lavorativo", lun_ven, Op::Primo, "2024-03-05", "", 0, "2024-03-05"},
        {"primo oltre il festivo", mercoledi_festivo, Op::Primo, "2024-03-06", "", 0, "2024-03-07"},
        {"primo sulla domenica lavorata", domenica_lavorata, Op::Primo, "2024-03-09", "", 0, "2024-03-10"},
        {"primo con un solo giorno", solo_mercoledi, Op::Primo, "2024-03-07", "", 0, "2024-03-13"},
        {"maschera vuota", nessun_giorno, Op::Primo, "2024-03-04", "", 0, std::nullopt},
        {"solo un'eccezione entro il limite", solo_eccezione, Op::Primo, "2014-03-04", "", 0, "2024-03-10"},
        {"solo un'eccezione oltre il limite", solo_eccezione, Op::Primo, "2014-03-03", "", 0, std::nullopt},
        {"ennesimo zero resta sul sabato", lun_ven, Op::Ennesimo, "2024-03-02", "", 0, "2024-03-02"},
        {"ennesimo uno da sabato", lun_ven, Op::Ennesimo, "2024-03-02", "", 1, "2024-03-04"},
        {"ennesimo cinque da venerdì", lun_ven, Op::Ennesimo, "2024-03-01", "", 5, "2024-03-07"},
        {"ennesimo oltre il festivo", mercoledi_festivo, Op::Ennesimo, "2024-03-04", "", 5, "2024-03-11"},
        {"ennesimo con la domenica lavorata", domenica_lavorata, Op::Ennesimo, "2024-03-08", "", 2, "2024-03-10"},
        {"ennesimo su un giorno a settimana", solo_mercoledi, Op::Ennesimo, "2024-03-06", "", 3, "2024-03-20"},
        {"sposta zero da domenica", lun_ven, Op::Sposta, "2024-03-10", "", 0, "2024-03-11"},
        {"sposta due da lunedì", lun_ven, Op::Sposta, "2024-03-04", "", 2, "2024-03-06"},
        {"sposta uno da venerdì", lun_ven, Op::Sposta, "2024-03-08", "", 1, "2024-03-11"},
        {"sposta meno uno da lunedì", lun_ven, Op::Sposta, "2024-03-11", "", -1, "2024-03-08"},
        {"sposta meno uno da sabato", lun_ven, Op::Sposta, "2024-03-09", "", -1, "2024-03-08"},
        {"sposta meno uno sopra il festivo", mercoledi_festivo, Op::Sposta, "2024-03-07", "", -1, "2024-03-05"},
        {"sposta meno due con la domenica lavorata", domenica_lavorata, Op::Sposta, "2024-03-12", "", -2, "2024-03-10"},
        {"sposta indietro con un solo giorno", solo_mercoledi, Op::Sposta, "2024-03-13", "", -2, "2024-02-28"},
        {"sposta indietro senza giorni", nessun_giorno, Op::Sposta, "2024-03-13", "", -1, std::nullopt},
        {"sposta molto lontano", lun_ven, Op::Sposta, "2024-03-04", "", 260, "2025-03-03"},
    };
    for (const auto& c : casi) {
        std::optional<std::string> esito;
        switch (c.op) {
            case Op::Conta:
                esito = std::to_string(conta_giorni_lavorativi(c.cal, g(c.da), g(c.a)));
                break;
            case Op::Primo:
                esito = data(primo_giorno_lavorativo(c.cal, g(c.da)));
                break;
            case Op::Ennesimo:
                esito = data(ennesimo_giorno_lavorativo(c.cal, g(c.da), c.n));
                break;
            case Op::Sposta:
                esito = data(sposta_giorni_lavorativi(c.cal, g(c.da), c.n));
                break;
        }
        // Comparing optionals lets one check cover dates, counts and missing results alike.
        EXPECT_EQ(esito, c.atteso) << c.nome;
    }
}

TEST(Calendario, FineDaDurata) {
    const CalendarioLavorativo lun_ven;
    struct Caso {
        const char* inizio;
        double durata;
        const char* fine;
    };
    // Durations are rounded up to whole days: 2.1 from Friday 1 March becomes 3 and ends on
    // Tuesday 5, and 0.5 from a Saturday becomes 1 and ends on Monday. Zero or a negative duration
    // keeps the start even on a weekend, and the result is in ISO form also when the start was
    // not.
    const std::vector<Caso> casi = {
        {"2024-03-04", 1, "2024-03-04"},   {"2024-03-01", 5, "2024-03-07"}, {"2024-03-01", 2.1, "2024-03-05"},
        {"2024-03-02", 1, "2024-03-04"},   {"2024-03-02", 0, "2024-03-02"}, {"2024-03-02", -3, "2024-03-02"},
        {"2024-03-02", 0.5, "2024-03-04"}, {"02.03.2024", 0, "2024-03-02"}, {"2024-03-04", std::nan(""), "2024-03-04"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(calcola_fine_da_durata(lun_ven, c.inizio, c.durata), c.fine) << c.inizio << " " << c.durata;

    try {
        calcola_fine_da_durata(lun_ven, "domani", 1);
        ADD_FAILURE();
    } catch (const ErroreComando& e) {
        EXPECT_STREQ(e.what(), "data non valida: domani");
    }
    try {
        // With no working day to find, the call must throw and not return a date.
        calcola_fine_da_durata(CalendarioLavorativo(0, {}), "2024-03-04", 1);
        ADD_FAILURE();
    } catch (const ErroreComando& e) {
        EXPECT_STREQ(e.what(), "lo schema di calendario non ha giorni lavorativi");
    }
}

// The arithmetic must answer exactly what stepping one day at a time does,
// search bound included. This reference steps as the rules are worded.
struct Passo {
    // Held by reference, so the calendar must outlive this object.
    const CalendarioLavorativo& cal;
    std::optional<NumeroGiorno> primo(NumeroGiorno d) const {
        // The day itself is the first candidate, so the search reaches the bound less one day
        // ahead.
        for (int64_t i = 0; i < kGiorniRicercaMassimi; ++i)
            if (cal.lavorativo(d + i)) return d + i;
        return std::nullopt;
    }
    std::optional<NumeroGiorno> sposta(NumeroGiorno d, int64_t n) const {
        if (n >= 0) {
            // Landing on a working day costs no step. Each later search starts on the day after
            // the last one found, and its bound is measured from there, not from the original day.
            auto c = primo(d);
            for (int64_t i = 0; c && i < n; ++i) c = primo(*c + 1);
            return c;
        }
        // Going back does not first move to a working day: minus one from a Saturday is the Friday
        // before. Starting k at 1 leaves out the current day and gives each step the same reach as
        // a forward one.
        std::optional<NumeroGiorno> c = d;
        for (int64_t i = 0; c && i < -n; ++i) {
            std::optional<NumeroGiorno> trovato;
            for (int64_t k = 1; k <= kGiorniRicercaMassimi && !trovato; ++k)
                if (cal.lavorativo(*c - k)) trovato = *c - k;
            c = trovato;
        }
        return c;
    }
    int64_t conta(NumeroGiorno a, NumeroGiorno b) const {
        int64_t n = 0;
        // Both ends count, and a last day before the first gives 0 because the loop never runs.
        for (NumeroGiorno d = a; d <= b; ++d) n += cal.lavorativo(d);
        return n;
    }
};

TEST(Calendario, AritmeticaUgualeAiPassi) {
    // A fixed seed, so a failure returns with the same calendars and days.
    std::mt19937_64 caso(20240304);
    const NumeroGiorno base = g("2024-01-01");
    for (int prova = 0; prova < 300; ++prova) {
        // One calendar in ten has an empty mask, where exceptions alone can supply working days.
        const int64_t maschera = prova % 10 == 3 ? 0 : static_cast<int64_t>(caso() % 128);
        std::unordered_map<NumeroGiorno, bool> eccezioni;
        const int quante = static_cast<int>(caso() % 40);
        // About one exception in three is a worked day and the rest are holidays. A day drawn
        // twice keeps the last value.
        for (int i = 0; i < quante; ++i) eccezioni[base + static_cast<int64_t>(caso() % 200)] = caso() % 3 == 0;
        // Sometimes a long holiday run, to reach the search bound.
        if (prova % 25 == 0)
            for (int64_t d = 0; d < 3700; ++d) eccezioni[base + 300 + d] = false;
        const CalendarioLavorativo cal(maschera, eccezioni);
        const Passo riferimento{cal};
        for (int k = 0; k < 20; ++k) {
            // Days run from 20 before the base to 239 after it, while the random exceptions cover
            // 0 to 199, so the walks start before, within and beyond them.
            const NumeroGiorno d = base - 20 + static_cast<int64_t>(caso() % 260);
            const int64_t n = static_cast<int64_t>(caso() % 61) - 30;
            ASSERT_EQ(sposta_giorni_lavorativi(cal, d, n), riferimento.sposta(d, n))
                << "maschera " << maschera << " giorno " << d << " n " << n;
            // The end lies between 30 days before d and 369 after it, so reversed ranges are tried
            // as well.
            const NumeroGiorno fine = d + static_cast<int64_t>(caso() % 400) - 30;
            ASSERT_EQ(conta_giorni_lavorativi(cal, d, fine), fine < d ? 0 : riferimento.conta(d, fine));
        }
        // The holidays run from base + 300 to base + 3999, longer than the 3660-day search. Going
        // back, one step may still land on base + 4000, just after the run; the next would have to
        // cross it. That is why two steps are asked for, and both directions must end with no
        // value.
        if (prova % 25 == 0) {
            // Across the long holiday run: the bound decides.
            ASSERT_EQ(sposta_giorni_lavorativi(cal, base + 299, 2), riferimento.sposta(base + 299, 2));
            ASSERT_EQ(sposta_giorni_lavorativi(cal, base + 4001, -2), riferimento.sposta(base + 4001, -2));
        }
    }
}

TEST(Calendario, PassiEnormiNonBloccano) {
    const CalendarioLavorativo lun_ven;
    // A result this far away cannot be given, and walking there day by day would never end, so no
    // value must come back at once. The smallest int64_t is a case of its own, because its
    // negation does not fit the type.
    EXPECT_EQ(sposta_giorni_lavorativi(lun_ven, 0, std::numeric_limits<int64_t>::max()), std::nullopt);
    EXPECT_EQ(sposta_giorni_lavorativi(lun_ven, 0, std::numeric_limits<int64_t>::min()), std::nullopt);
    EXPECT_EQ(ennesimo_giorno_lavorativo(lun_ven, 0, std::numeric_limits<int64_t>::max()), std::nullopt);
    // 1e300 is far beyond int64_t, and converting it directly would be undefined; the result must
    // stop at the largest value.
    EXPECT_EQ(giorni_interi_per_eccesso(1e300), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(giorni_interi_per_eccesso(2.2), 3);
}

}  // namespace
}  // namespace orvanta
