/*
 * Copies the workbook record into a JSON tree, section by section, without changing units or
 * checking values. Optional fields keep their key and become null when absent, so a reader finds
 * the same keys in each row. The header and the three lists are built first, then joined with the
 * parameters, the cached results and the findings in the final object.
 */
#include "formati/workbook/dati_workbook.hpp"

#include <cmath>

namespace orvanta {
namespace {

// Absent, infinite and NaN values all become null; a real 0 stays 0, so "not given" and "zero"
// remain distinct.
Json numero(const std::optional<double>& v) { return v && std::isfinite(*v) ? Json(*v) : Json(nullptr); }

}  // namespace

Json in_json(const DatiWorkbook& dati) {
    // Stays null when the record has no header, as for a project that was not read from a file. A
    // header whose fields are all absent gives an object of nulls instead.
    Json meta = nullptr;
    if (dati.meta) {
        meta = Json{{"schemaVersion", valore_o_null(dati.meta->schema_version)},
                    {"projectId", valore_o_null(dati.meta->project_id)},
                    {"exportedAt", valore_o_null(dati.meta->exported_at)},
                    {"appVersion", valore_o_null(dati.meta->app_version)},
                    {"projectFingerprint", valore_o_null(dati.meta->project_fingerprint)}};
    }
    const auto& p = dati.parametri;
    // Starts as an explicit array, so a record without activities gives [] and not null. The same
    // holds for the checkpoints and risks below.
    Json attivita = Json::array();
    for (const auto& a : dati.attivita) {
        attivita.push_back(Json{{"id", a.id},
                                {"attivita", valore_o_null(a.attivita)},
                                {"fase", valore_o_null(a.fase)},
                                {"risorsa", valore_o_null(a.risorsa)},
                                {"costoOrario", numero(a.costo_orario)},
                                {"o", numero(a.o)},
                                {"m", numero(a.m)},
                                {"p", numero(a.p)},
                                {"oreGiorno", numero(a.ore_giorno)},
                                {"materiali", numero(a.materiali)},
                                {"serviziEsterni", numero(a.servizi_esterni)},
                                {"dataInizio", valore_o_null(a.data_inizio)},
                                {"filone", valore_o_null(a.filone)}});
    }
    Json checkpoint = Json::array();
    // The two percentages stay fractions: 0.4 is written as 0.4. The date is a plain string, so it
    // is written even when empty.
    for (const auto& c : dati.checkpoint) {
        checkpoint.push_back(Json{{"date", c.date},
                                  {"note", valore_o_null(c.note)},
                                  {"pctPlanned", numero(c.pct_planned)},
                                  {"pctActual", numero(c.pct_actual)},
                                  {"ac", numero(c.ac)}});
    }
    Json rischi = Json::array();
    // The probability stays a whole percent, 15 and not 0.15, unlike the checkpoint fractions; a
    // consumer has to treat the two differently.
    for (const auto& r : dati.rischi) {
        rischi.push_back(Json{{"descrizione", r.descrizione},
                              {"probabilita", numero(r.probabilita)},
                              {"impatto", numero(r.impatto)},
                              {"contingenza", numero(r.contingenza)},
                              {"dataUtilizzo", valore_o_null(r.data_utilizzo)},
                              {"importoUtilizzato", numero(r.importo_utilizzato)}});
    }
    // The key "meta" is present even when its value is null. The cache and the findings are
    // already JSON and go in unchanged.
    return Json{{"meta", meta},
                {"parametri",
                 {{"overhead", numero(p.overhead)},
                  {"contingency", numero(p.contingency)},
                  {"riservaGestione", numero(p.riserva_gestione)},
                  {"sogliaVerde", numero(p.soglia_verde)},
                  {"sogliaGialla", numero(p.soglia_gialla)},
                  {"inizio", valore_o_null(p.inizio)},
                  {"fine", valore_o_null(p.fine)},
                  {"bufferGiorni", numero(p.buffer_giorni)},
                  {"baseEv", valore_o_null(p.base_ev)}}},
                {"attivita", attivita},
                {"checkpoint", checkpoint},
                {"rischi", rischi},
                {"cache", dati.cache},
                {"avvisi", dati.avvisi}};
}

}  // namespace orvanta
