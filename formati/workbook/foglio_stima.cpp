// The three-point estimate: one row per activity, inputs in blue, derived
// durations and costs as live formulas in grey, then the budget summary
// from direct cost to approved budget.
#include <string>

#include "formati/workbook/fogli_workbook.hpp"

namespace orvanta {
namespace {

// Rows count from 1, as in the formulas: the headings sit on row 3 and activity i on row 4 + i.
// The same 4 is written out in the ranges below, so moving the first row means changing those as
// well.
constexpr int kPrimaRiga = 4;

// A computed column: its formula over the row {r} and the last estimate
// row {L}, and the key of the activity's cached map.
struct ColonnaStimaCalcolata {
    // Counted from 0, unlike the rows: 8 is column I, so each number must agree with the letter
    // the formulas use for that column.
    lxw_col_t colonna;
    const char* formula;
    const char* chiave;
    bool percento;
};

// Worked row: O 2, M 4 and P 12 give a PERT of (2 + 16 + 12) / 6 = 5 and a sigma of (12 - 2) / 6 =
// 1.67; at 8 hours a day and 50 an hour that is 40 hours and 2000 of staff cost. A blank ID turns
// the results into empty text, which SUM and SUMSQ skip in a range. The weight becomes empty text
// when the total cost is zero and the division fails.
constexpr ColonnaStimaCalcolata kCalcolateStima[] = {
    {8, R"(=IF(A{r}="","",(F{r}+4*G{r}+H{r})/6))", "pert", false},
    {9, R"(=IF(A{r}="","",(H{r}-F{r})/6))", "sigma", false},
    {11, R"(=IF(A{r}="","",I{r}*K{r}))", "effortOre", false},
    {12, R"(=IF(A{r}="","",L{r}*E{r}))", "costoPersone", false},
    {15, R"(=IF(A{r}="","",M{r}+N{r}+O{r}))", "diretto", false},
    {16, R"(=IF(A{r}="","",P{r}*Parametri!$B$6))", "indiretto", false},
    {17, R"(=IF(A{r}="","",P{r}+Q{r}))", "attivita", false},
    {19, R"(=IF(A{r}="","",I{r}))", "durata", false},
    {20, R"(=IF(A{r}="","",S{r}+T{r}))", "fine", false},
    {21, R"(=IF(A{r}="","",IFERROR(R{r}/SUM($R$4:$R${L}),"")))", "pesoPct", true},
};

// The position in this list is the column: an insertion would move the columns after it away from
// the letters in the formulas and the numbers in kCalcolateStima. The reader looks its columns up
// by these names.
constexpr const char* kIntestazioniStima[] = {
    "ID",        "Attivita",     "Fase",      "Risorsa",        "CostoOrario",    "O",
    "M",         "P",            "PERT",      "Sigma",          "OreGiorno",      "EffortOre",
    "CostoPersone", "Materiali", "ServiziEsterni", "CostoDiretto", "CostoIndiretto", "CostoAttivita",
    "DataInizio", "DurataGg",    "DataFine",  "PesoPct",        "Filone",
};

void scrivi_attivita(ContestoFogli& c, lxw_worksheet* f, int r, const AttivitaWorkbook& a, const Json& cache,
                     const std::string& ultima) {
    const auto& fm = c.formati;
    scrivi_testo(f, r, 0, a.id, fm.input);
    scrivi_testo_opzionale(f, r, 1, a.attivita, fm.input);
    scrivi_testo_opzionale(f, r, 2, a.fase, fm.input);
    scrivi_testo_opzionale(f, r, 3, a.risorsa, fm.input);
    scrivi_numero_opzionale(f, r, 4, a.costo_orario, fm.input_importo);
    scrivi_numero_opzionale(f, r, 5, a.o, fm.input_importo);
    scrivi_numero_opzionale(f, r, 6, a.m, fm.input_importo);
    scrivi_numero_opzionale(f, r, 7, a.p, fm.input_importo);
    scrivi_numero_opzionale(f, r, 10, a.ore_giorno, fm.input_importo);
    scrivi_numero_opzionale(f, r, 13, a.materiali, fm.input_importo);
    scrivi_numero_opzionale(f, r, 14, a.servizi_esterni, fm.input_importo);
    scrivi_data_opzionale(f, r, 18, a.data_inizio, fm.input_data);
    scrivi_testo_opzionale(f, r, 22, a.filone, fm.input);
    const std::string riga = std::to_string(r);
    for (const auto& col : kCalcolateStima) {
        scrivi_cella_formula(f, r, col.colonna, componi(col.formula, {{"{r}", riga}, {"{L}", ultima}}),
                             valore_cache(cache, col.chiave),
                             col.percento ? fm.calcolato_percento : fm.calcolato_importo, c.con_formule);
    }
}

// Later formulas point at earlier rows by their offset from m, so the order of the list is part of
// the arithmetic; scrivi_file_workbook also relies on BAC being at m + 13 and the EV base at m +
// 14. With direct 1000, indirect 200, contingency 10% and reserve 5%, the sub-total is 1200,
// contingency 120, BAC 1320, reserve 66 and approved budget 1386. The reader's kTotali matches the
// opening words of these labels.
void scrivi_sintesi(ContestoFogli& c, lxw_worksheet* f, const std::string& ultima) {
    const int m = c.m;
    const auto riga = [](int n) { return std::to_string(n); };
    const struct {
        const char* etichetta;
        std::string formula;
        const char* chiave;  // none: never cached
    } righe[] = {
        {"Effort totale (giorni-persona, somma PERT)", "=SUM(I4:I" + ultima + ")", "effort"},
        {"Deviazione standard di progetto (σ, attività indipendenti)", "=SQRT(SUMSQ(J4:J" + ultima + "))",
         "sigmaProject"},
        {"Costo persone totale", "=SUM(M4:M" + ultima + ")", nullptr},
        {"Costo diretto totale", "=SUM(P4:P" + ultima + ")", "diretto"},
        {"Costo indiretto totale (overhead)", "=SUM(Q4:Q" + ultima + ")", "indiretto"},
        {"Sub-totale (diretto + indiretto)", "=B" + riga(m + 9) + "+B" + riga(m + 10), "subtotale"},
        {"Contingency (riserva rischi noti)", "=B" + riga(m + 11) + "*Parametri!$B$7", "contingency"},
        {"BAC — Budget At Completion", "=B" + riga(m + 11) + "+B" + riga(m + 12), "bac"},
        {"Misura EV (senza contingency, base di misura)", "=B" + riga(m + 11), "bacMisura"},
        {"Management Reserve (extra, a disposizione dello sponsor)", "=B" + riga(m + 13) + "*Parametri!$B$8",
         "riserva"},
        {"Budget totale approvato (BAC + Management Reserve)", "=B" + riga(m + 13) + "+B" + riga(m + 15), "budget"},
    };
    // The last activity row is m + 3, which leaves two blank rows; the reader stops at the first
    // and so does not take the summary for activities.
    int r = m + 6;
    for (const auto& s : righe) {
        scrivi_testo(f, r, 0, s.etichetta, nullptr);
        const std::optional<double> cache = cache_su_righe(
            s.chiave != nullptr ? valore_cache(c.cache.sintesi, s.chiave) : std::nullopt, c.dati.attivita.empty());
        scrivi_cella_formula(f, r, 1, s.formula, cache, c.formati.calcolato_importo, c.con_formule);
        ++r;
    }
}

}  // namespace

void scrivi_stima(ContestoFogli& c) {
    lxw_worksheet* f = aggiungi_foglio(c.workbook, kFoglioStima);
    scrivi_testo(f, 1, 0, "WBS e Stima Costi — pianificazione (§3.1–§3.4)", c.formati.titolo);
    lxw_col_t col = 0;
    for (const char* intestazione : kIntestazioniStima) scrivi_testo(f, 3, col++, intestazione, c.formati.intestazione);
    imposta_larghezza(f, 1, 28);
    // c.m is at least 1 even without activities, so the ranges end at row 4 at the earliest and
    // never run backwards as I4:I3.
    const std::string ultima = std::to_string(c.m + 3);
    for (std::size_t i = 0; i < c.dati.attivita.size(); ++i) {
        scrivi_attivita(c, f, kPrimaRiga + static_cast<int>(i), c.dati.attivita[i], mappa_cache(c.cache.righe, i),
                        ultima);
    }
    scrivi_sintesi(c, f, ultima);
    imposta_larghezza(f, 0, 40);
}

}  // namespace orvanta
