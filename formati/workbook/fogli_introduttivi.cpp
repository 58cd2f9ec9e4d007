// The guide and the project parameters, the first two sheets.
#include <algorithm>
#include <cctype>

#include "db/core/date.hpp"
#include "formati/workbook/fogli_workbook.hpp"

namespace orvanta {

// Looks for the word "senza" anywhere in the text, in any letter case, so "BAC Senza contingency"
// is true. A text without that word counts as with contingency, just like an absent one. The two
// labels scrivi_parametri writes give back the same answer when read with this rule.
bool base_ev_senza_contingency(const ParametriWorkbook& parametri) {
    if (!parametri.base_ev) return false;
    std::string base = *parametri.base_ev;
    // Taking unsigned char matters: tolower is undefined for the negative values a plain char can
    // have in accented UTF-8 text.
    std::transform(base.begin(), base.end(), base.begin(), [](unsigned char ch) { return std::tolower(ch); });
    return base.find("senza") != std::string::npos;
}

void scrivi_guida(ContestoFogli& c) {
    lxw_worksheet* f = aggiungi_foglio(c.workbook, "Guida");
    const auto& fm = c.formati;
    imposta_larghezza(f, 0, 110);
    // Kept in a named string because the table below stores only its c_str() pointer, which must
    // stay valid until the rows are written.
    const std::string esportato =
        "Esportato dall'app il " + leggi_ora_utc() + " (progetto «" + c.testata.nome + "»).";
    // Each entry becomes one row, in this order, so a line is added or moved here alone. The empty
    // texts become blank cells that keep a spacer row.
    const struct {
        const char* testo;
        lxw_format* formato;
    } righe[] = {
        {"Brevalto — workbook di analisi EVM", fm.titolo},
        {esportato.c_str(), fm.nota},
        {"", fm.nota},
        {"Fogli: Guida, Parametri, WBS e Stima Costi, Monitoraggio EVM, Buffer e Contingency, Dashboard, "
         "Glossario; _meta (nascosto).",
         fm.nota},
        {"Celle blu = input (importati); celle grigie = calcolate (formule vive con valore in cache dal motore).",
         fm.nota},
        {"", fm.nota},
        {"Differenze volute rispetto al template:", fm.titolo},
        {"• Parametro nuovo: Base di misura EV.", fm.nota},
        {"• Colonna Filone nella WBS e Stima Costi.", fm.nota},
        {"• BAC di misura (senza contingency) mostrato accanto al BAC totale.", fm.nota},
        {"• Foglio _meta nascosto con schema_version, project_id, exported_at e app_version.", fm.nota},
        {"• Gestione dei null: CPI o EAC non definiti mostrano una cella vuota, mai #VALUE! o #DIV/0!.", fm.nota},
    };
    int riga = 1;
    for (const auto& r : righe) scrivi_testo(f, riga++, 0, r.testo, r.formato);
}

// Each parameter has a fixed row, with gaps between the groups. Cell addresses such as B6
// therefore stay the same for every project, even when a value is absent, and inserting a row
// would shift what refers to those below it.
void scrivi_parametri(ContestoFogli& c) {
    lxw_worksheet* f = aggiungi_foglio(c.workbook, "Parametri");
    const auto& fm = c.formati;
    const auto& p = c.dati.parametri;
    imposta_larghezza(f, 0, 46);
    imposta_larghezza(f, 1, 16);
    imposta_larghezza(f, 3, 60);
    scrivi_testo(f, 1, 0, "Parametri di progetto", fm.titolo);
    const char* intestazioni[] = {"Parametro", "Valore", "Unità", "Descrizione"};
    for (lxw_col_t col = 0; col < 4; ++col) scrivi_testo(f, 5, col, intestazioni[col], fm.intestazione);

    // Fills columns A, C and D and leaves B to the call that follows, since the value's type and
    // format differ from row to row. An empty unit or description writes nothing, as no format is
    // given.
    const auto riga = [&](int r, const char* nome, const char* unita, const char* descrizione) {
        scrivi_testo(f, r, 0, nome, nullptr);
        scrivi_testo(f, r, 2, unita, nullptr);
        scrivi_testo(f, r, 3, descrizione, nullptr);
    };
    riga(6, "Tasso di overhead (costi indiretti)", "%", "Percentuale dei costi diretti allocata a struttura");
    // The stored whole percent is divided by 100 because the cell format multiplies it again for
    // display: 15 is written as 0.15 and shown as 15.0%.
    scrivi_numero_opzionale(f, 6, 1, frazione_di_percento(p.overhead), fm.input_percento);
    riga(7, "Contingency (riserva rischi noti)", "%", "Riserva per rischi noti");
    scrivi_numero_opzionale(f, 7, 1, frazione_di_percento(p.contingency), fm.input_percento);
    riga(8, "Management Reserve (riserva di gestione)", "%", "Riserva esterna al BAC");
    scrivi_numero_opzionale(f, 8, 1, frazione_di_percento(p.riserva_gestione), fm.input_percento);
    riga(11, "Soglia verde (in linea)", "", "CPI/SPI ≥ questo valore: sano");
    scrivi_numero_opzionale(f, 11, 1, frazione_di_percento(p.soglia_verde), fm.input_percento);
    riga(12, "Soglia gialla (attenzione)", "", "Tra questo valore e la soglia verde");
    scrivi_numero_opzionale(f, 12, 1, frazione_di_percento(p.soglia_gialla), fm.input_percento);
    riga(15, "Data inizio progetto", "", "");
    scrivi_data_opzionale(f, 15, 1, p.inizio, fm.input_data);
    riga(16, "Data fine pianificata progetto", "", "");
    scrivi_data_opzionale(f, 16, 1, p.fine, fm.input_data);
    riga(18, "Buffer di progetto iniziale (Critical Chain)", "", "Buffer aggregato in giorni");
    // This is a number of days, not a percent, so it is written undivided; the amount format only
    // supplies two decimals.
    scrivi_numero_opzionale(f, 18, 1, p.buffer_giorni, fm.input_importo);
    riga(24, "Base di misura EV (6-bis.1)", "", "BAC con contingency: come nel template. Scelta di progetto.");
    // Writes one of two fixed labels instead of the stored text, so other spellings are normalised
    // and an absent base appears as the default "BAC con contingency".
    scrivi_testo(f, 24, 1, base_ev_senza_contingency(p) ? "BAC senza contingency" : "BAC con contingency", nullptr);
}

}  // namespace orvanta
