#pragma once
// Loose values of workbook and CSV plan cells: numbers with decimal commas,
// thousands separators and currency signs, durations with their units,
// yes/no words in both languages, dates as people type them.
#include <optional>
#include <string>
#include <string_view>

#include "db/core/date.hpp"

namespace orvanta {

/// Only digits, ",", "-" and "." count. With both "," and "." the last one is
/// the decimal separator and the other a thousands separator; a lone "," is
/// decimal. With `punto_migliaia`, points each followed by three digits and
/// nothing else ("1.234", "12.345.678") separate thousands.
std::optional<double> analizza_numero(std::string_view testo, bool punto_migliaia = false);

/// Working days from a duration: the number before the first word, the word
/// its unit (minutes, hours, weeks, months in Italian or English, an elapsed
/// "e" before them changing nothing); any other word, or none, is days. A "%"
/// gives no value.
std::optional<double> durata_in_giorni(std::string_view testo, bool punto_migliaia = false);

/// True for 1, x, si, sì, yes, true and vero, in any case, blanks around.
bool analizza_si_no(std::string_view testo);

/// The date in a typed text, a leading weekday word and an AM/PM word
/// dropped ("lun 03/03/25", "Mon 3/3/25 8:00 AM"); with `mese_prima` a
/// date written with the day or month first is read month first. A text
/// written as a date that names no calendar day says so.
DataDigitata analizza_data(std::string_view testo, bool mese_prima = false);

/// Whether a date text of a column says its day and month order: it reads
/// with the month first only (12/31/2025), with the day first only
/// (31/12/2025), either way (03/04/2025), or it is no such date.
enum class OrdineData { nessuno, soloMesePrima, soloGiornoPrima, ambiguo };
OrdineData ordine_data(std::string_view testo);

}  // namespace orvanta
