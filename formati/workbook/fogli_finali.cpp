// The reserve sheet, the dashboard's charts, the glossary and the hidden
// sheet that marks the file as an export of one project.
#include <algorithm>
#include <string>

#include "db/core/date.hpp"
#include "db/core/errore.hpp"
#include "formati/workbook/fogli_workbook.hpp"

namespace orvanta {
namespace {

// The chart's range over the kept checkpoints of one monitoring column.
std::string intervallo(char colonna, std::size_t checkpoint) {
    // The data starts in row 4, so n checkpoints end in row n + 3: column D with 5 checkpoints
    // gives ='Monitoraggio EVM'!$D$4:$D$8. The quotes are needed because the sheet name holds a
    // space. With no checkpoints the range would run backwards, so callers must have at least one.
    const std::string c(1, colonna);
    return "='" + std::string(kFoglioMonitoraggio) + "'!$" + c + "$4:$" + c + "$" + std::to_string(checkpoint + 3);
}

// Adds one line chart whose series refer to cells of the monitoring sheet, so the curves follow
// later edits there. Each pair in `serie` gives the legend name and the column letter.
void aggiungi_grafico(ContestoFogli& c, lxw_worksheet* foglio, int riga, const char* titolo,
                      std::initializer_list<std::pair<const char*, char>> serie) {
    lxw_chart* grafico = workbook_add_chart(c.workbook, LXW_CHART_LINE);
    if (grafico == nullptr) throw ErroreComando(testo_errore_xlsx(LXW_ERROR_MEMORY_MALLOC_FAILED));
    chart_title_set_name(grafico, titolo);
    // The dates in column A are the shared horizontal axis of all the series.
    const std::string categorie = intervallo('A', c.checkpoint.size());
    for (const auto& [nome, colonna] : serie) {
        const std::string valori = intervallo(colonna, c.checkpoint.size());
        lxw_chart_series* s = chart_add_series(grafico, categorie.c_str(), valori.c_str());
        if (s == nullptr) throw ErroreComando(testo_errore_xlsx(LXW_ERROR_MEMORY_MALLOC_FAILED));
        chart_series_set_name(s, nome);
    }
    // Takes an Excel row like the cell writers, and shifts it here because this call goes to the
    // library directly.
    verifica_xlsx(worksheet_insert_chart(foglio, static_cast<lxw_row_t>(riga - 1), 0, grafico));
}

}  // namespace

// Writes one row per risk from row 5, then three totals whose position depends on the number of
// risks. The formulas name columns by letter, so moving a column means changing the letters in
// them too.
void scrivi_buffer(ContestoFogli& c) {
    lxw_worksheet* f = aggiungi_foglio(c.workbook, "Buffer e Contingency");
    const auto& fm = c.formati;
    imposta_larghezza(f, 0, 34);
    scrivi_testo(f, 1, 0, "Buffer e Contingency — riserve", fm.titolo);
    scrivi_testo(f, 3, 0, "Contingency — riserva rischi noti", fm.titolo);
    const char* intestazioni[] = {"Rischio",      "Probabilita",       "ImpattoStimato", "ContingenzaStanziata",
                                  "DataUtilizzo", "ImportoUtilizzato", "Residuo",        "Stato"};
    for (lxw_col_t col = 0; col < 8; ++col) scrivi_testo(f, 4, col, intestazioni[col], fm.intestazione);
    int r = 5;
    for (const auto& rischio : c.dati.rischi) {
        const std::string riga = std::to_string(r);
        scrivi_testo(f, r, 0, rischio.descrizione, fm.input);
        scrivi_numero_opzionale(f, r, 1, frazione_di_percento(rischio.probabilita), fm.input_percento);
        scrivi_numero_opzionale(f, r, 2, rischio.impatto, fm.input_importo);
        scrivi_numero_opzionale(f, r, 3, rischio.contingenza, fm.input_importo);
        scrivi_data_opzionale(f, r, 4, rischio.data_utilizzo, fm.input_data);
        scrivi_numero_opzionale(f, r, 5, rischio.importo_utilizzato, fm.input_importo);
        // Residual = allocated - used, for example 1000 - 300 = 700; a row without a description
        // shows nothing. No stored result is passed, so an export without formulas leaves this
        // cell and the status blank.
        scrivi_cella_formula(f, r, 6, componi(R"(=IF(A{r}="","",D{r}-F{r}))", {{"{r}", riga}}), std::nullopt,
                             fm.calcolato_importo, c.con_formule);
        // The order of the tests matters. With 1000 allocated, 1000 used leaves 0 and gives
        // "Esaurito", 300 used gives "Parziale" and 0 used gives "Non attivato". An allocation of
        // 0 with nothing used is also "Esaurito", because the residual is tested first.
        scrivi_cella_formula(
            f, r, 7,
            componi(R"(=IF(A{r}="","",IF(G{r}<=0,"Esaurito",IF(F{r}>0,"Parziale","Non attivato"))))",
                    {{"{r}", riga}}),
            std::nullopt, fm.calcolato, c.con_formule);
        ++r;
    }
    // At least one row is counted, so that without risks the sums cover D5:D5 and do not reach
    // back into the heading row.
    const int k = std::max<int>(1, static_cast<int>(c.dati.rischi.size()));
    // The last risk row: 3 risks fill rows 5 to 7, so this is 7 and the totals stand in rows 10,
    // 11 and 12.
    const std::string ultima = std::to_string(k + 4);
    scrivi_testo(f, k + 7, 0, "Totale contingency stanziata (somma rischi)", nullptr);
    scrivi_cella_formula(f, k + 7, 1, "=SUM(D5:D" + ultima + ")", cache_su_righe(valore_cache(c.cache.buffer, "stanziata"), c.dati.rischi.empty()),
                         fm.calcolato_importo, c.con_formule);
    scrivi_testo(f, k + 8, 0, "Totale utilizzato", nullptr);
    scrivi_cella_formula(f, k + 8, 1, "=SUM(F5:F" + ultima + ")", cache_su_righe(valore_cache(c.cache.buffer, "usata"), c.dati.rischi.empty()),
                         fm.calcolato_importo, c.con_formule);
    scrivi_testo(f, k + 9, 0, "Contingency a budget (da WBS)", nullptr);
    // Points into the estimate sheet at a row that moves with the number of activities: with m = 4
    // it is $B$16. The 12 has to agree with the layout scrivi_stima produces, or the cell silently
    // shows another figure.
    scrivi_cella_formula(f, k + 9, 1, "='" + std::string(kFoglioStima) + "'!$B$" + std::to_string(c.m + 12),
                         cache_su_righe(leggi_cache_contingency(c.cache), c.dati.attivita.empty()), fm.calcolato_importo, c.con_formule);
}

void scrivi_dashboard(ContestoFogli& c) {
    lxw_worksheet* f = aggiungi_foglio(c.workbook, "Dashboard");
    scrivi_testo(f, 1, 0, "Dashboard — curve e trend (grafici collegati a Monitoraggio EVM)", c.formati.titolo);
    // Returns before any chart is made, since a chart range needs at least one row of data.
    if (c.checkpoint.empty()) {
        scrivi_testo(f, 3, 0,
                     "Nessun checkpoint: i grafici compaiono quando il monitoraggio ha almeno una data.", nullptr);
        return;
    }
    // The letters are the monitoring sheet's columns for these headings; reordering kIntestazioni
    // or kCalcolate there requires changing them here.
    aggiungi_grafico(c, f, 3, "Curva S: PV, EV, AC", {{"PV", 'D'}, {"EV", 'F'}, {"AC", 'G'}});
    // Ratios near 1 get their own chart, as they would lie flat on the scale of the amounts. It is
    // anchored twenty rows below the first, because charts float over the cells and could
    // otherwise cover each other.
    aggiungi_grafico(c, f, 23, "Trend CPI / SPI", {{"CPI", 'J'}, {"SPI", 'K'}});
}

void scrivi_glossario(ContestoFogli& c) {
    lxw_worksheet* f = aggiungi_foglio(c.workbook, "Glossario");
    imposta_larghezza(f, 0, 14);
    imposta_larghezza(f, 1, 100);
    scrivi_testo(f, 1, 0, "Termine", c.formati.intestazione);
    scrivi_testo(f, 1, 1, "Significato", c.formati.intestazione);
    const std::pair<const char*, const char*> voci[] = {
        {"PV", "Valore pianificato: lavoro che doveva essere fatto alla data di stato (§3.5)."},
        {"EV", "Valore guadagnato: lavoro effettivamente fatto, valorizzato al budget (§3.5)."},
        {"AC", "Costo consuntivo: quanto è stato speso (§3.5)."},
        {"CPI", "EV / AC: efficienza di costo. Sotto 1 si spende più del valore prodotto (§3.6)."},
        {"SPI", "EV / PV: efficienza di tempo. Sotto 1 si è in ritardo (§3.6)."},
        {"BAC", "Budget At Completion: budget totale del progetto (§3.2)."},
        {"EAC", "Estimate At Completion: costo finale previsto (§3.7)."},
        {"ETC", "Estimate To Complete: costo ancora da sostenere (§3.7)."},
        {"VAC", "Variance At Completion: BAC − EAC (§3.8)."},
        {"TCPI", "Efficienza richiesta sul residuo per restare nel budget (§3.8)."},
    };
    // Row 1 holds the headings, so the ten terms fill rows 2 to 11.
    int r = 2;
    for (const auto& [termine, significato] : voci) {
        scrivi_testo(f, r, 0, termine, nullptr);
        scrivi_testo(f, r, 1, significato, nullptr);
        ++r;
    }
}

// Labels go in column A and values in column B, one fixed row each, with the names of the
// MetaWorkbook fields. A changed label or row affects whoever reads the file back.
void scrivi_meta(ContestoFogli& c) {
    lxw_worksheet* f = aggiungi_foglio(c.workbook, "_meta");
    scrivi_testo(f, 1, 0, "schema_version", nullptr);
    scrivi_numero_opzionale(f, 1, 1, 2, nullptr);
    scrivi_testo(f, 2, 0, "project_id", nullptr);
    // Excel stores numbers as doubles, so the id is exact up to 2^53.
    scrivi_numero_opzionale(f, 2, 1, static_cast<double>(c.testata.id), nullptr);
    scrivi_testo(f, 3, 0, "exported_at", nullptr);
    scrivi_testo(f, 3, 1, leggi_ora_utc(), nullptr);
    scrivi_testo(f, 4, 0, "app_version", nullptr);
    scrivi_testo(f, 4, 1, "0.1.0", nullptr);
    scrivi_testo(f, 5, 0, "project_fingerprint", nullptr);
    // Without a fingerprint the label remains and its value cell is left unwritten.
    if (c.impronta) scrivi_testo(f, 5, 1, *c.impronta, nullptr);
    // Hiding only keeps the sheet out of view: a user can show it again in Excel. The call returns
    // nothing, so there is no result to check.
    worksheet_hide(f);
}

}  // namespace orvanta
