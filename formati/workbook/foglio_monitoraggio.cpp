// Project-level checkpoints with their earned-value formulas, measured
// against the BAC the parameters choose.
#include <string>

#include "formati/workbook/fogli_workbook.hpp"

namespace orvanta {
namespace {

// A formula over the row {r} and the BAC reference {BAC}, with the key of
// the checkpoint's cached map.
struct ColonnaCalcolata {
    // Index from 0, while the formulas use letters: 3 is column D.
    lxw_col_t colonna;
    const char* formula;
    const char* chiave;
};

// Columns 0, 1, 2, 4 and 6 are inputs and the rest are computed here. With BAC 10000, 50% planned,
// 40% done and AC 5000: PV 5000, EV 4000, CPI 0.8, ETC 6000 / 0.8 = 7500, EAC 12500, VAC -2500,
// TCPI 6000 / 5000 = 1.2. When CPI is empty the ETC division fails and IFERROR falls back to BAC -
// EV, so EAC still has a value.
constexpr ColonnaCalcolata kCalcolate[] = {
    {3, R"(=IF(A{r}="","",C{r}*{BAC}))", "pv"},
    {5, R"(=IF(A{r}="","",E{r}*{BAC}))", "ev"},
    {7, R"(=IF(A{r}="","",F{r}-G{r}))", "cv"},
    {8, R"(=IF(A{r}="","",F{r}-D{r}))", "sv"},
    {9, R"(=IF(A{r}="","",IF(OR(F{r}<=0,G{r}<=0),"",F{r}/G{r})))", "cpi"},
    {10, R"(=IF(A{r}="","",IF(OR(F{r}<=0,D{r}<=0),"",F{r}/D{r})))", "spi"},
    {11, R"(=IF(A{r}="","",IFERROR(({BAC}-F{r})/J{r},{BAC}-F{r})))", "etc"},
    {12, R"(=IF(A{r}="","",G{r}+L{r}))", "eac"},
    {13, R"(=IF(A{r}="","",G{r}+({BAC}-F{r})))", "eacOtt"},
    {14, R"(=IF(A{r}="","",IFERROR({BAC}/J{r},"")))", "eacLin"},
    {15, R"(=IF(A{r}="","",{BAC}-M{r}))", "vac"},
    {16, R"(=IF(A{r}="","",IFERROR(({BAC}-F{r})/({BAC}-G{r}),"")))", "tcpi"},
};

// The position in this list is the column index, so the order must agree with `colonna` in
// kCalcolate and with the input columns written below.
constexpr const char* kIntestazioni[] = {"Data", "Nota", "PctPianificato", "PV",  "PctReale", "EV",
                                         "AC",   "CV",   "SV",             "CPI", "SPI",      "ETC",
                                         "EAC",  "EACott", "EAClin",       "VAC", "TCPI"};

}  // namespace

void scrivi_monitoraggio(ContestoFogli& c) {
    lxw_worksheet* f = aggiungi_foglio(c.workbook, kFoglioMonitoraggio);
    const auto& fm = c.formati;
    scrivi_testo(f, 1, 0, "Monitoraggio EVM — esecuzione (valori di progetto)", fm.titolo);
    lxw_col_t col = 0;
    for (const char* intestazione : kIntestazioni) scrivi_testo(f, 3, col++, intestazione, fm.intestazione);
    imposta_larghezza(f, 0, 14);
    imposta_larghezza(f, 1, 26);
    int r = 4;
    // Rows run from 4 without gaps, which the dashboard's chart ranges rely on.
    for (const auto& tenuto : c.checkpoint) {
        const CheckpointWorkbook& k = *tenuto.checkpoint;
        scrivi_data_opzionale(f, r, 0, k.date, fm.input_data);
        scrivi_testo_opzionale(f, r, 1, k.note, fm.input);
        scrivi_numero_opzionale(f, r, 2, k.pct_planned, fm.input_percento);
        scrivi_numero_opzionale(f, r, 4, k.pct_actual, fm.input_percento);
        scrivi_numero_opzionale(f, r, 6, k.ac, fm.input_importo);
        const std::string riga = std::to_string(r);
        for (const auto& calcolata : kCalcolate) {
            // Both placeholders are filled at once: in row 4, C{r}*{BAC} becomes C4 times the
            // absolute BAC reference. The stored result comes from this checkpoint's own map, so
            // its pointer must not be null.
            scrivi_cella_formula(f, r, calcolata.colonna,
                                 componi(calcolata.formula, {{"{r}", riga}, {"{BAC}", c.riferimento_bac}}),
                                 valore_cache(*tenuto.cache, calcolata.chiave), fm.calcolato_importo,
                                 c.con_formule);
        }
        ++r;
    }
}

}  // namespace orvanta
