/*
 * Tells which task fields the plan derives, and settles the finish of a task row merged from two
 * sides. Both field queries read the summary flag and the presence of start and duration from the
 * row itself, then leave the verdict to colonna_calcolata, so the same field can be computed in
 * one row and entered in another. The merge step compares start, duration and finish as one triple
 * and reaches for the calendar only when neither side supplied both start and duration.
 */
#include "sync/campi_calcolati.hpp"

#include <array>

#include "db/core/errore.hpp"
#include "db/piano/task/programmazione.hpp"

namespace orvanta {
namespace {

constexpr const char* kInizio = "start_planned";
constexpr const char* kDurata = "duration_planned_days";
constexpr const char* kFine = "finish_planned";

// The flag may arrive as a boolean or as a number, where non-zero means true; a missing, null or
// text value counts as no summary.
template <typename J>
bool riepilogo(const J& riga) {
    const auto it = riga.find("is_summary");
    if (it == riga.end()) return false;
    if (it->is_boolean()) return it->template get<bool>();
    return it->is_number() && it->template get<double>() != 0;
}

template <typename J>
bool con_inizio_e_durata(const J& riga) {
    const auto inizio = riga.find(kInizio);
    const auto durata = riga.find(kDurata);
    return inizio != riga.end() && inizio->is_string() && durata != riga.end() && durata->is_number();
}

// Start, duration and finish of a task row; an absent field reads as null.
std::array<Json, 3> programma(const Json& riga) {
    const auto valore = [&](const char* campo) {
        const auto it = riga.find(campo);
        return it == riga.end() ? Json(nullptr) : *it;
    };
    return {valore(kInizio), valore(kDurata), valore(kFine)};
}

}  // namespace

bool campo_calcolato(std::string_view entita, std::string_view campo, const Json& riga) {
    if (entita != "task" || !riga.is_object()) return false;
    return colonna_calcolata(campo, riepilogo(riga), con_inizio_e_durata(riga));
}

std::set<std::string> campi_calcolati(std::string_view entita, const JsonLibero& riga) {
    std::set<std::string> campi;
    if (entita != "task" || !riga.is_object()) return campi;
    const bool r = riepilogo(riga), d = con_inizio_e_durata(riga);
    for (const char* campo : {"is_summary", kInizio, kDurata, kFine})
        if (riga.contains(campo) && colonna_calcolata(campo, r, d)) campi.insert(campo);
    return campi;
}

std::optional<Json> fine_dopo_la_fusione(const Json& ora, const Json& entrata, const Json& locale,
                                         const CalendarioLavorativo& cal) {
    // A summary's finish is set again from its children, whatever it holds
    // now; one left without children here keeps it, so it follows as well.
    if (!ora.is_object()) return std::nullopt;
    const auto adesso = programma(ora);
    const auto loro = programma(entrata), mio = programma(locale);
    // A triple equal to one side's was not mixed, so its finish already belongs to its start and
    // duration.
    if (adesso == loro || adesso == mio) return std::nullopt;
    // With incoming (3 March, 5, 7 March), local (3 March, 8, 12 March) and merged (3 March, 8, 7
    // March), the local side matches and gives 12 March. The incoming side is tried first, so it
    // wins when both share start and duration.
    for (const auto* lato : {&loro, &mio})
        if (adesso[0] == (*lato)[0] && adesso[1] == (*lato)[1]) return (*lato)[2];
    if (!con_inizio_e_durata(ora)) return std::nullopt;
    const auto inizio = converti_data_in_giorno(adesso[0].get<std::string>());
    if (!inizio) return std::nullopt;
    try {
        const NumeroGiorno fine = fine_da_durata(cal, *inizio, adesso[1].get<double>());
        if (!giorno_memorizzabile(fine)) return std::nullopt;
        return Json(converti_giorno_in_data(fine));
    } catch (const ErroreComando&) {
        return std::nullopt;  // a calendar without working days moves nothing, as in the walk
    }
}

}  // namespace orvanta
