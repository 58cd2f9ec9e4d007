// The reading cases live in casi_date.json, shared with the page's date
// parser so that the two can never disagree.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <regex>

#include "db/core/date.hpp"
#include "db/core/json.hpp"

namespace {

using namespace orvanta;

// The table is parsed once, at the first call, and then shared by the tests below; the static
// keeps it alive, so they may hold references into it while they loop.
const Json& casi() {
    static const Json letti = [] {
        std::ifstream file(ORVANTA_TESTS_DIR "/casi_date.json");
        return Json::parse(file);
    }();
    return letti;
}

// A JSON null stands for "no date" and becomes an empty optional, so an expected value compares
// directly with what the date functions return.
std::optional<std::string> testo_atteso(const Json& valore) {
    if (valore.is_null()) return std::nullopt;
    return valore.get<std::string>();
}

TEST(Date, NormalizzaDataLeggeOgniCasoDellaTabella) {
    for (const auto& [gruppo, elenco] : casi().at("date_digitate").items()) {
        for (const auto& caso : elenco) {
            // A case without "solo" counts as meant for this function, because the default is its
            // own name. A case naming another function is skipped here.
            if (caso.value("solo", "normalizza_data") != "normalizza_data") continue;
            const auto testo = caso.at("testo").get<std::string>();
            SCOPED_TRACE(gruppo + ": «" + testo + "»");
            EXPECT_EQ(normalizza_data(testo), testo_atteso(caso.at("data")));
        }
    }
}

// A text written as a date whose numbers name no day is told apart from a
// text that is no date at all: a plan reader warns of the first kind only.
TEST(Date, DataFuoriCalendarioDistintaDaUnTestoQualsiasi) {
    for (const auto& caso : casi().at("date_fuori_calendario")) {
        const auto testo = caso.at("testo").get<std::string>();
        SCOPED_TRACE("«" + testo + "»");
        const auto letta = analizza_data_digitata(testo);
        EXPECT_EQ(letta.fuori_calendario, caso.at("fuori").get<bool>());
        // The date is looked at only when the flag is set: a text outside the calendar must give
        // no day at all, not a corrected one.
        if (letta.fuori_calendario) {
            EXPECT_EQ(letta.data, std::nullopt);
        }
    }
}

// One row ties three values together: the number must give the text, the text must give the number
// back, and the number alone must give the weekday index.
TEST(Date, GiorniEDateSiCorrispondono) {
    for (const auto& caso : casi().at("giorni")) {
        const auto data = caso.at("data").get<std::string>();
        const auto giorno = caso.at("giorno").get<NumeroGiorno>();
        SCOPED_TRACE(data);
        EXPECT_EQ(converti_giorno_in_data(giorno), data);
        EXPECT_EQ(converti_data_in_giorno(data), giorno);
        EXPECT_EQ(indice_giorno_settimana(giorno), caso.at("settimana").get<int>());
    }
}

TEST(Date, ConvertiDataInGiornoLeggeLeFormeDigitate) {
    for (const auto& caso : casi().at("testi_in_giorni")) {
        const auto testo = caso.at("testo").get<std::string>();
        SCOPED_TRACE(testo);
        const auto& atteso = caso.at("giorno");
        // A null in the table means that the text must be refused with an empty optional. Any
        // other value is the expected day number.
        EXPECT_EQ(converti_data_in_giorno(testo),
                  atteso.is_null() ? std::nullopt : std::optional(atteso.get<NumeroGiorno>()));
    }
}

// Every day of the years 0000 to 9999 converts back to its own number and is
// followed by the next day of the calendar.
TEST(Date, OgniGiornoDegliAnniAQuattroCifreSegueIlPrecedente) {
    const auto primo = calcola_numero_giorno(0, 1, 1);
    const auto ultimo = calcola_numero_giorno(9999, 12, 31);
    // The walk starts with the day before 0000-01-01, so calcola_data_civile must also handle year
    // -1. It gives -1, 12, 31, and the first step then passes as a change of year: 0 is -1 + 1,
    // month 1 after month 12.
    auto precedente = calcola_data_civile(primo - 1);
    for (auto giorno = primo; giorno <= ultimo; ++giorno) {
        const auto d = calcola_data_civile(giorno);
        // The loop covers 3,652,425 days, so the checks are ASSERTs: the first wrong day ends the
        // test instead of filling the log.
        ASSERT_EQ(calcola_numero_giorno(d.anno, d.mese, d.giorno), giorno);
        const bool stesso_mese = d.anno == precedente.anno && d.mese == precedente.mese && d.giorno == precedente.giorno + 1;
        // The first of a month may follow in two ways: the next month of the same year, as
        // 2024-03-01 after 2024-02-29, or January after December of the year before.
        const bool mese_dopo = d.giorno == 1 && ((d.anno == precedente.anno && d.mese == precedente.mese + 1) ||
                                                 (d.anno == precedente.anno + 1 && d.mese == 1 && precedente.mese == 12));
        ASSERT_TRUE(stesso_mese || mese_dopo) << converti_giorno_in_data(giorno);
        precedente = d;
    }
}

// Date texts are compared as plain strings in the database.
TEST(Date, LeDateScritteSiRileggonoESiOrdinanoComeTesto) {
    // An empty string sorts before any date, so the first comparison passes without a special
    // case.
    std::string precedente;
    // The range takes in 1900 and 2100, which are not leap years, and 2000, which is. Plain string
    // order equals time order only while year, month and day keep a fixed width with leading
    // zeros.
    for (auto giorno = calcola_numero_giorno(1899, 1, 1); giorno <= calcola_numero_giorno(2101, 12, 31); ++giorno) {
        const auto data = converti_giorno_in_data(giorno);
        ASSERT_EQ(converti_data_in_giorno(data), giorno) << data;
        ASSERT_LT(precedente, data);
        precedente = data;
    }
}

// A day past the end of its month is not refused but counted on: 2023-02-29 has the number of
// 2023-03-01. Callers that need a real date must check it elsewhere. In 2024 the same day exists
// and comes back unchanged.
TEST(Date, CalcolaNumeroGiornoNonValida) {
    EXPECT_EQ(calcola_numero_giorno(2023, 2, 29), calcola_numero_giorno(2023, 3, 1));
    const auto civile = calcola_data_civile(calcola_numero_giorno(2024, 2, 29));
    EXPECT_EQ(civile.anno, 2024);
    EXPECT_EQ(civile.mese, 2);
    EXPECT_EQ(civile.giorno, 29);
}

TEST(Date, ScriviOraUtc) {
    for (const auto& caso : casi().at("istanti_utc")) {
        const auto millisecondi = caso.at("millisecondi").get<std::int64_t>();
        SCOPED_TRACE(millisecondi);
        const std::chrono::system_clock::time_point istante{std::chrono::milliseconds(millisecondi)};
        EXPECT_EQ(scrivi_ora_utc(istante), caso.at("testo").get<std::string>());
    }
}

TEST(Date, OraEDataDiOggiSonoUtcDelloStessoOrologio) {
    const std::regex forma(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}Z)");
    const auto prima = leggi_ora_utc();
    // The date is read between two readings of the time. If midnight falls in between, it may
    // belong to either side, so both first ten characters are accepted below.
    const auto oggi = leggi_data_oggi_utc();
    const auto dopo = leggi_ora_utc();
    EXPECT_TRUE(std::regex_match(prima, forma)) << prima;
    // The fixed form, checked just above, makes string order the same as time order. Equal values
    // are allowed, since both readings may fall in the same second.
    EXPECT_LE(prima, dopo);
    EXPECT_TRUE(oggi == prima.substr(0, 10) || oggi == dopo.substr(0, 10)) << oggi;
    EXPECT_EQ(normalizza_data(oggi), oggi);
    EXPECT_GE(oggi, "2024-01-01");
}

TEST(Date, UnOrarioFissatoValeFinoAlRitornoAllOrologioDiSistema) {
    // This is the last second of February 2001. One second more would change day and month, so a
    // rounding up would show in both texts.
    fissa_ora_utc(std::chrono::system_clock::time_point(std::chrono::seconds(983404799)));
    EXPECT_EQ(leggi_ora_utc(), "2001-02-28T23:59:59Z");
    EXPECT_EQ(leggi_data_oggi_utc(), "2001-02-28");
    // The fixed time outlasts the call that sets it. Without this reset, later tests in the same
    // process would still read 2001, and those that expect a date from 2024 on would fail.
    fissa_ora_utc(std::nullopt);
    EXPECT_GE(leggi_data_oggi_utc(), "2024-01-01");
}

TEST(Date, ConvertiDurataIsoInOre) {
    for (const auto& caso : casi().at("durate_iso")) {
        const auto testo = caso.at("testo").get<std::string>();
        SCOPED_TRACE("«" + testo + "»");
        const auto ore = converti_durata_iso_in_ore(testo);
        if (caso.at("ore").is_null()) {
            EXPECT_EQ(ore, std::nullopt);
        } else {
            // The value is read through the pointer form below, so an empty result has to end the
            // test here.
            ASSERT_TRUE(ore.has_value());
            EXPECT_NEAR(*ore, caso.at("ore").get<double>(), 1e-12);
        }
    }
}

// JSON has no number for NaN or the infinities, so the table writes them as words. A word other
// than "NaN" and "-Infinity" is taken as positive infinity.
double seriale(const Json& valore) {
    if (valore.is_number()) return valore.get<double>();
    const auto parola = valore.get<std::string>();
    if (parola == "NaN") return std::numeric_limits<double>::quiet_NaN();
    const auto infinito = std::numeric_limits<double>::infinity();
    return parola == "-Infinity" ? -infinito : infinito;
}

TEST(Date, ConvertiSerialeExcel) {
    for (const auto& caso : casi().at("seriali_excel")) {
        SCOPED_TRACE(caso.at("seriale").dump());
        EXPECT_EQ(converti_seriale_excel(seriale(caso.at("seriale"))), testo_atteso(caso.at("data")));
    }
}

}  // namespace
