#pragma once
// Dates and moments. Every stored date is a text YYYY-MM-DD, every date
// calculation runs on day numbers, every recorded moment is a UTC timestamp
// text YYYY-MM-DDTHH:MM:SSZ. The readers give no value for what they cannot
// read; the caller words the refusal.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvanta {

/// Whole days since 1970-01-01 (day 0) in the proleptic Gregorian calendar.
using NumeroGiorno = std::int64_t;

struct DataCivile {
    std::int64_t anno;
    int mese;    // 1-12
    int giorno;  // 1-31
};

/// A typed date as read: the date, or, when there is none, whether the text
/// is written in one of the date forms but its numbers name no calendar day
/// (2024-02-30, 2024-13-01, 10000-01-01, 00/00/00), as against a text that
/// is no date at all.
struct DataDigitata {
    std::optional<std::string> data;
    bool fuori_calendario = false;
};

/// Reads a typed date: year first (2024-05-01, 2024/5/1, 2024.5.1, 2024 05 01),
/// eight digits (20240501), or day first with a four- or two-digit year
/// (01.05.2024, 1/5/24 meaning 2024). There is no month-first reading. A time
/// after a capital T or in a word holding a colon is ignored. Years run from
/// 0000 to 9999.
DataDigitata analizza_data_digitata(std::string_view testo);

/// The date of `analizza_data_digitata`, when there is one.
std::optional<std::string> normalizza_data(std::string_view testo);

/// The day number of the date that `normalizza_data` reads in the text.
std::optional<NumeroGiorno> converti_data_in_giorno(std::string_view testo);

std::string converti_giorno_in_data(NumeroGiorno giorno);

/// No validation: 2023-02-29 counts as 2023-03-01. Callers validate first.
NumeroGiorno calcola_numero_giorno(std::int64_t anno, std::int64_t mese, std::int64_t giorno);

DataCivile calcola_data_civile(NumeroGiorno giorno);

/// 0 = Monday … 6 = Sunday, the index of the working calendars' weekday mask.
int indice_giorno_settimana(NumeroGiorno giorno);

/// The timestamp text of a moment, in whole seconds; a moment before 1970
/// counts as 1970-01-01T00:00:00Z.
std::string scrivi_ora_utc(std::chrono::system_clock::time_point istante);

/// The timestamp text of now.
std::string leggi_ora_utc();

/// Today's UTC date, which differs from the local date near midnight.
std::string leggi_data_oggi_utc();

/// Fixes the moment that leggi_ora_utc and leggi_data_oggi_utc read, so a
/// test can say which day it is; with no value they read the system clock
/// again. Nothing in the program itself calls it.
void fissa_ora_utc(std::optional<std::chrono::system_clock::time_point> istante);

/// The date that a typed text names, as YYYY-MM-DD; refuses a text that
/// names none with "data non valida: {}", the text quoted as sent.
std::string richiedi_data(std::string_view testo);

/// Hours of an ISO 8601 time-only duration such as PT7H30M0S (7.5), negative
/// with a leading minus (-PT8H), as XML Schema writes a negative duration.
/// Durations with a date part (P1DT2H) give no value.
std::optional<double> converti_durata_iso_in_ore(std::string_view testo);

/// The date of a spreadsheet serial in the 1900 date system (1 = 1900-01-01,
/// 2958465 = 9999-12-31). Serial 60 is that system's non-existent 1900-02-29
/// and gives no value, as do serials below 1 and past 9999-12-31, which
/// spreadsheet programs show as no date.
std::optional<std::string> converti_seriale_excel(double seriale);

}  // namespace orvanta
