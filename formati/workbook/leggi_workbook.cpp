/*
 * Turns a workbook file into a DatiWorkbook by loading only the sheets it needs and passing each
 * one that opened to its own reader. The readers share one method: find the header row by a key
 * label, look columns up by normalised name, then walk the data rows until the key cell is blank.
 * Problems in the content are collected in dati.avvisi while reading goes on; exceptions are kept
 * for a file that cannot be opened or in which nothing was recognised. The grids stay owned by
 * FogliLetti, which must outlive the readers' use of them.
 */
#include "formati/workbook/leggi_workbook.hpp"

#include <array>
#include <cmath>

#include "db/core/errore.hpp"
#include "db/core/testo.hpp"
#include "formati/fogli/foglio_calcolo.hpp"
#include "formati/workbook/celle_lette.hpp"

namespace orvanta {
namespace {

constexpr std::string_view kMeta = "_meta";
constexpr std::string_view kParametri = "Parametri";
constexpr std::string_view kStima = "WBS e Stima Costi";
constexpr std::string_view kMonitoraggio = "Monitoraggio EVM";
constexpr std::string_view kBuffer = "Buffer e Contingency";
// The index in this array ties together presi, fogli_ and errori_, and its order is the order in
// which unreadable sheets are reported.
constexpr std::array<std::string_view, 5> kFogliLetti = {kMeta, kParametri, kStima, kMonitoraggio, kBuffer};

// The five sheets the reader needs, each the first of its key in workbook order.
class FogliLetti {
public:
    // Loads the file with a filter that accepts the first sheet for each wanted key, then ties the
    // loaded sheets to their slots. Names are compared after normalisation, so a sheet need not be
    // spelled exactly as in kFogliLetti.
    explicit FogliLetti(const std::string& percorso) {
        std::array<bool, kFogliLetti.size()> presi{};
        try {
            libro_ = leggi_libro(percorso, [&](const std::string& nome) {
                const std::string chiave = normalizza_intestazione(nome);
                for (std::size_t i = 0; i < kFogliLetti.size(); ++i) {
                    if (presi[i] || chiave != normalizza_intestazione(kFogliLetti[i])) continue;
                    presi[i] = true;
                    return true;
                }
                return false;
            });
        } catch (const ErroreLibro& e) {
            // A library error becomes a command error here, so callers of leggi_workbook see one
            // kind of failure with the cause appended.
            throw ErroreComando(std::string("file non leggibile come Excel (protetto da password, corrotto o non .xlsx): ") +
                                e.what());
        }
        // The choice is made again here: for an xls it was made in a child process.
        presi = {};
        // This pass must use the same rule as the filter above, first sheet of each key in
        // workbook order, or the slots could disagree with what was loaded.
        for (std::size_t f = 0; f < libro_.nomi.size(); ++f) {
            const std::string chiave = normalizza_intestazione(libro_.nomi[f]);
            for (std::size_t i = 0; i < kFogliLetti.size(); ++i) {
                if (presi[i] || chiave != normalizza_intestazione(kFogliLetti[i])) continue;
                // Marked before knowing whether the sheet loaded: if the first match is
                // unreadable, a later sheet with the same key does not silently take its place.
                presi[i] = true;
                if (libro_.fogli[f]) fogli_[i] = &*libro_.fogli[f];
                else if (f < libro_.errori.size()) errori_[i] = libro_.errori[f];
                break;
            }
        }
    }
    /// `apri_foglio`: the sheet, or null when absent or unreadable.
    const GrigliaSparsa* apri_foglio(std::string_view nome) const {
        for (std::size_t i = 0; i < kFogliLetti.size(); ++i)
            if (kFogliLetti[i] == nome) return fogli_[i];
        return nullptr;
    }
    bool data_1904() const { return libro_.data_1904; }
    // Separates a sheet that is in the file but failed to load from one that is absent;
    // apri_foglio returns null for both.
    bool illeggibile(std::string_view nome) const {
        for (std::size_t i = 0; i < kFogliLetti.size(); ++i)
            if (kFogliLetti[i] == nome) return !errori_[i].empty();
        return false;
    }
    /// Why each of the five sheets that is in the file could not be
    /// loaded, in reading order; a sheet read in part would import in part.
    void avvisi_illeggibili(Json& avvisi) const {
        for (std::size_t i = 0; i < kFogliLetti.size(); ++i) {
            if (errori_[i].empty()) continue;
            avvisi.push_back(crea_avviso("critico", kFogliLetti[i], "", "XL_SHEET_UNREADABLE",
                                         "Foglio «" + std::string(kFogliLetti[i]) + "» non leggibile: " + errori_[i],
                                         "Riapri il file nel programma che lo ha creato, salvalo di nuovo come .xlsx "
                                         "e riprova"));
        }
    }

private:
    LibroLetto libro_;
    // Pointers into libro_, so they are valid only as long as this object; null means absent or
    // unreadable, and errori_ tells which.
    std::array<const GrigliaSparsa*, kFogliLetti.size()> fogli_{};
    std::array<std::string, kFogliLetti.size()> errori_{};
};

// Both arguments count from 0, and the result is the reference a user sees: column 0, row 2 gives
// A3.
std::string cella(std::size_t colonna, std::size_t riga) { return lettere_colonna(colonna) + std::to_string(riga + 1); }

// Drops the fraction towards zero, so 3.9 gives 3 and -2.7 gives -2. Magnitudes from 9.2e18 up
// give no value, because a cast beyond the int64 range, about 9.22e18, is undefined.
std::optional<int64_t> intero_troncato(const Cella* c) {
    const auto x = leggi_numero_cella(c);
    if (!x || std::fabs(*x) >= 9.2e18) return std::nullopt;
    return static_cast<int64_t>(std::trunc(*x));
}

// The rows of a sheet holding anything, each visited once, top to bottom.
template <typename F>
void per_ogni_riga(const GrigliaSparsa& g, F&& fai) {
    // After the call the index skips the remaining cells of the same row. This relies on the cells
    // of a row being adjacent in g.voci; otherwise a row would be visited twice.
    for (std::size_t i = 0; i < g.voci.size();) {
        const std::size_t riga = g.voci[i].riga;
        fai(riga);
        while (i < g.voci.size() && g.voci[i].riga == riga) ++i;
    }
}

// Keys in the first column must match exactly, with no normalisation, unlike sheet names and
// parameter labels. Unknown keys are ignored, and a repeated key takes the value of its last row.
MetaWorkbook leggi_meta(const GrigliaSparsa& g) {
    MetaWorkbook meta;
    if (g.colonne < 2) return meta;
    per_ogni_riga(g, [&](std::size_t r) {
        const auto chiave = leggi_testo_cella(g.cella(r, 0));
        if (!chiave) return;
        const Cella* valore = g.cella(r, 1);
        if (*chiave == "project_id") meta.project_id = intero_troncato(valore);
        else if (*chiave == "schema_version") meta.schema_version = intero_troncato(valore);
        else if (*chiave == "exported_at") meta.exported_at = leggi_testo_cella(valore);
        else if (*chiave == "app_version") meta.app_version = leggi_testo_cella(valore);
        else if (*chiave == "project_fingerprint") meta.project_fingerprint = leggi_testo_cella(valore);
    });
    return meta;
}

// Labels are matched by how their normalised text begins, so a unit or note after the opening
// words does no harm. Rows may come in any order; if two carry the same label, the later one
// replaces the earlier, even with an absent value.
void leggi_parametri(const GrigliaSparsa& g, bool data_1904, DatiWorkbook& dati) {
    if (g.colonne < 2) return;
    auto& p = dati.parametri;
    per_ogni_riga(g, [&](std::size_t r) {
        const auto etichetta = leggi_testo_cella(g.cella(r, 0));
        if (!etichetta) return;
        const std::string chiave = normalizza_intestazione(*etichetta);
        const Cella* valore = g.cella(r, 1);
        const PosizioneCella dove{kParametri, cella(1, r)};
        auto& avvisi = dati.avvisi;
        if (chiave.starts_with("tassodioverhead")) p.overhead = leggi_percentuale(valore, dove, avvisi);
        else if (chiave.starts_with("contingencyriservarischi")) p.contingency = leggi_percentuale(valore, dove, avvisi);
        else if (chiave.starts_with("managementreserve")) p.riserva_gestione = leggi_percentuale(valore, dove, avvisi);
        else if (chiave.starts_with("sogliaverde")) p.soglia_verde = leggi_percentuale(valore, dove, avvisi);
        else if (chiave.starts_with("sogliagialla")) p.soglia_gialla = leggi_percentuale(valore, dove, avvisi);
        else if (chiave.starts_with("datainizioprogetto")) {
            // The cell is kept along with the date so that verifica_workbook can cite the place
            // where this file really holds the start.
            p.inizio = leggi_data_cella(valore, data_1904, dove, avvisi);
            dati.cella_inizio = dove.cella;
        } else if (chiave.starts_with("datafinepianificata")) p.fine = leggi_data_cella(valore, data_1904, dove, avvisi);
        else if (chiave.starts_with("bufferdiprogetto")) p.buffer_giorni = leggi_numero_input(valore, dove, avvisi);
        else if (chiave.starts_with("basedimisuraev")) p.base_ev = leggi_testo_cella(valore);
    });
}

// A column's cell in row `r`, or null when the header lacks the column.
struct Colonne {
    // Only references are held, so the grid and the header must outlive this object; the readers
    // keep both for their whole run.
    const GrigliaSparsa& g;
    const Intestazione& h;
    std::string_view foglio;
    const Cella* in(std::size_t r, std::string_view nome) const {
        const auto c = trova_indice_colonna(h, nome);
        return c ? g.cella(r, *c) : nullptr;
    }
    // A missing column gives an empty cell reference, so a finding still names the sheet without
    // pointing at a wrong cell.
    PosizioneCella dove(std::size_t r, std::string_view nome) const {
        const auto c = trova_indice_colonna(h, nome);
        return {foglio, c ? cella(*c, r) : std::string()};
    }
    /// The data rows: below the header, up to the first empty or blank
    /// key cell (a number, a boolean or any other value keeps the row).
    template <typename F>
    void per_ogni_riga_dati(F&& fai) const {
        // Walks row numbers rather than stored cells, so that a fully empty row is seen and ends
        // the data. In an exported estimate with two activities, rows 4 and 5 are read, row 6
        // stops the walk, and the summary from row 8 on is left out.
        for (std::size_t r = h.riga + 1; r < g.righe; ++r) {
            const Cella* chiave = g.cella(r, h.colonna_chiave);
            if (!chiave || (chiave->tipo == Cella::Tipo::testo && rifila_vista(chiave->testo).empty())) break;
            fai(r);
        }
    }
};

// Opening words of the summary labels, paired with the key under which each total is kept. The
// comparison is case-sensitive and not normalised, so these must stay equal to the start of the
// labels written by scrivi_sintesi. Staff cost, sub-total and EV base have no entry and are passed
// over.
const std::array<std::pair<std::string_view, std::string_view>, 8> kTotali = {{
    {"Effort totale", "effort"},
    {"Deviazione standard", "sigma"},
    {"Costo diretto totale", "diretto"},
    {"Costo indiretto totale", "indiretto"},
    {"Contingency", "contingency"},
    {"BAC", "bac"},
    {"Management Reserve", "riserva"},
    {"Budget totale approvato", "budget"},
}};

// Reads the inputs of each activity, then the stored totals. The computed columns, such as PERT or
// the costs, are not read back. Without an ID header it reports a critical finding and returns
// before the totals too.
void leggi_stima(const GrigliaSparsa& g, bool data_1904, DatiWorkbook& dati) {
    const auto h = trova_riga_intestazione(g, "ID");
    if (!h) {
        dati.avvisi.push_back(crea_avviso("critico", kStima, "", "XL_NO_STIMA",
                                          "Intestazione «ID» non trovata: nessuna riga di stima",
                                          "Verifica il foglio WBS e Stima Costi"));
        return;
    }
    // Only these columns are reported when missing; others, such as Fase or Materiali, may be left
    // out without a finding.
    mappa_intestazioni(*h, kStima, {"ID", "Attivita", "CostoOrario", "O", "M", "P", "OreGiorno"}, dati.avvisi);
    const Colonne col{g, *h, kStima};
    auto& avvisi = dati.avvisi;
    col.per_ogni_riga_dati([&](std::size_t r) {
        const auto numero = [&](std::string_view nome) { return leggi_numero_input(col.in(r, nome), col.dove(r, nome), avvisi); };
        AttivitaWorkbook a;
        a.id = leggi_testo_cella(col.in(r, "ID")).value_or("");
        a.attivita = leggi_testo_cella(col.in(r, "Attivita"));
        a.fase = leggi_testo_cella(col.in(r, "Fase"));
        a.risorsa = leggi_testo_cella(col.in(r, "Risorsa"));
        a.filone = leggi_testo_cella(col.in(r, "Filone"));
        a.costo_orario = numero("CostoOrario");
        a.o = numero("O");
        a.m = numero("M");
        a.p = numero("P");
        a.ore_giorno = numero("OreGiorno");
        a.materiali = numero("Materiali");
        a.servizi_esterni = numero("ServiziEsterni");
        a.data_inizio = leggi_data_cella(col.in(r, "DataInizio"), data_1904, col.dove(r, "DataInizio"), avvisi);
        // Checked only when all three estimates are present, and equal values pass: 4, 4, 4 is
        // accepted, while 5, 4, 9 is reported at the O cell. The activity is kept either way.
        if (a.o && a.m && a.p && (*a.o > *a.m || *a.m > *a.p))
            avvisi.push_back(crea_avviso("avviso", kStima, col.dove(r, "O").cella, "XL_WBS_ORDER",
                                         "Attività " + a.id + ": O > M o M > P", "Verifica le stime a tre punti"));
        dati.attivita.push_back(std::move(a));
    });
    auto& totali = dati.cache["totali"];
    // The summary moves down as activities are added, so the whole sheet is searched: a label in
    // the first column counts only with a number beside it in the second. If a label occurs twice,
    // the later number stays.
    per_ogni_riga(g, [&](std::size_t r) {
        const auto etichetta = leggi_testo_cella(g.cella(r, 0));
        const auto valore = leggi_numero_cella(g.cella(r, 1));
        if (!etichetta || !valore) return;
        for (const auto& [inizio, chiave] : kTotali) {
            if (!etichetta->starts_with(inizio)) continue;
            totali[std::string(chiave)] = *valore;
            break;
        }
    });
}

// A sheet without a Data header yields no checkpoints and no finding of its own.
void leggi_monitoraggio(const GrigliaSparsa& g, bool data_1904, DatiWorkbook& dati) {
    const auto h = trova_riga_intestazione(g, "Data");
    if (!h) return;
    mappa_intestazioni(*h, kMonitoraggio, {"Data", "PctPianificato", "PctReale", "AC"}, dati.avvisi);
    const Colonne col{g, *h, kMonitoraggio};
    auto& avvisi = dati.avvisi;
    col.per_ogni_riga_dati([&](std::size_t r) {
        const auto data = leggi_data_cella(col.in(r, "Data"), data_1904, col.dove(r, "Data"), avvisi);
        // Leaves this row only, and the walk goes on with the next. It has to come before both
        // push_back calls, so that a skipped row adds neither a cache entry nor a checkpoint.
        if (!data) return;
        Json cache = Json::object();
        for (const auto& [intestazione, chiave] : {std::pair{"CPI", "cpi"}, {"SPI", "spi"}, {"EAC", "eac"}, {"PV", "pv"}, {"EV", "ev"}})
            if (const auto x = leggi_numero_cella(col.in(r, intestazione))) cache[chiave] = *x;
        // Added even when no figure was found, so that entry i of the cache keeps belonging to
        // checkpoint i from this reader.
        dati.cache["checkpoint"].push_back(std::move(cache));
        const auto numero = [&](std::string_view nome) { return leggi_numero_input(col.in(r, nome), col.dove(r, nome), avvisi); };
        CheckpointWorkbook k;
        k.date = *data;
        k.note = leggi_testo_cella(col.in(r, "Nota"));
        k.pct_planned = numero("PctPianificato");
        k.pct_actual = numero("PctReale");
        k.ac = numero("AC");
        dati.checkpoint.push_back(std::move(k));
    });
}

// Rischio is the key column, so the first blank description ends the list even if amounts follow.
// Like the monitoring sheet, a missing header is passed over without a finding. Probabilita goes
// through the percentage reader, the amounts through the plain number reader.
void leggi_buffer(const GrigliaSparsa& g, bool data_1904, DatiWorkbook& dati) {
    const auto h = trova_riga_intestazione(g, "Rischio");
    if (!h) return;
    mappa_intestazioni(*h, kBuffer, {"Rischio", "ContingenzaStanziata"}, dati.avvisi);
    const Colonne col{g, *h, kBuffer};
    auto& avvisi = dati.avvisi;
    col.per_ogni_riga_dati([&](std::size_t r) {
        const auto numero = [&](std::string_view nome) { return leggi_numero_input(col.in(r, nome), col.dove(r, nome), avvisi); };
        RischioWorkbook rischio;
        rischio.probabilita = leggi_percentuale(col.in(r, "Probabilita"), col.dove(r, "Probabilita"), avvisi);
        rischio.descrizione = leggi_testo_cella(col.in(r, "Rischio")).value_or("");
        rischio.impatto = numero("ImpattoStimato");
        rischio.contingenza = numero("ContingenzaStanziata");
        rischio.importo_utilizzato = numero("ImportoUtilizzato");
        rischio.data_utilizzo = leggi_data_cella(col.in(r, "DataUtilizzo"), data_1904, col.dove(r, "DataUtilizzo"), avvisi);
        dati.rischi.push_back(std::move(rischio));
    });
}

}  // namespace

// The label may stand in any column, and the first cell that matches decides the row; a second
// header further down is not considered.
std::optional<Intestazione> trova_riga_intestazione(const GrigliaSparsa& g, std::string_view etichetta) {
    const std::string cercata = normalizza_intestazione(etichetta);
    for (const auto& v : g.voci) {
        const auto testo = leggi_testo_cella(&v.cella);
        if (!testo || normalizza_intestazione(*testo) != cercata) continue;
        Intestazione h;
        h.riga = v.riga;
        h.colonna_chiave = v.colonna;
        // A second pass gathers the whole row, including cells to the left of the label.
        // try_emplace keeps the first column met for a repeated name and ignores the rest.
        for (const auto& w : g.voci) {
            if (w.riga != v.riga) continue;
            if (const auto t = leggi_testo_cella(&w.cella)) h.colonne.try_emplace(normalizza_intestazione(*t), w.colonna);
        }
        return h;
    }
    return std::nullopt;
}

// The name is normalised here as the header's keys were, so callers pass the heading as written,
// such as CostoOrario.
std::optional<std::size_t> trova_indice_colonna(const Intestazione& h, std::string_view nome) {
    const auto it = h.colonne.find(normalizza_intestazione(nome));
    if (it == h.colonne.end()) return std::nullopt;
    return it->second;
}

void mappa_intestazioni(const Intestazione& h, std::string_view foglio, std::initializer_list<std::string_view> attese,
                        Json& avvisi) {
    for (const auto nome : attese) {
        if (trova_indice_colonna(h, nome)) continue;
        // A missing column has no cell to cite, so the finding points at column A of the header
        // row, A3 for a header on row 3.
        avvisi.push_back(crea_avviso("avviso", foglio, cella(0, h.riga), "XL_MISSING_COLUMN",
                                     "Colonna «" + std::string(nome) + "» non trovata: valore di default",
                                     "Verifica l'intestazione del foglio o usa il template Brevalto"));
    }
}

DatiWorkbook leggi_workbook(const std::string& percorso) {
    const FogliLetti fogli(percorso);
    const bool data_1904 = fogli.data_1904();
    DatiWorkbook dati;
    fogli.avvisi_illeggibili(dati.avvisi);
    // Taken before the sheet readers run: they add findings of their own, and after them a
    // non-empty list would no longer mean an unreadable sheet.
    const bool illeggibili = !dati.avvisi.empty();
    if (const auto* g = fogli.apri_foglio(kMeta)) {
        dati.meta = leggi_meta(*g);
    } else if (!fogli.illeggibile(kMeta)) {
        // Given only when the sheet is absent; an unreadable one already has its critical finding
        // and must not be described as a hand-filled template.
        dati.avvisi.push_back(crea_avviso("info", kMeta, "", "XL_NO_META",
                                          "Foglio _meta assente: file trattato come template manuale",
                                          "Esporta il progetto dall'app per avere il foglio _meta"));
    }
    if (const auto* g = fogli.apri_foglio(kParametri)) leggi_parametri(*g, data_1904, dati);
    if (const auto* g = fogli.apri_foglio(kStima)) leggi_stima(*g, data_1904, dati);
    if (const auto* g = fogli.apri_foglio(kMonitoraggio)) leggi_monitoraggio(*g, data_1904, dati);
    if (const auto* g = fogli.apri_foglio(kBuffer)) leggi_buffer(*g, data_1904, dati);
    // With a sheet unreadable its findings say more than "not recognised".
    if (!illeggibili && !dati.parametri.overhead && dati.attivita.empty())
        throw ErroreComando("nessun foglio riconosciuto: non sembra un workbook Brevalto");
    return dati;
}

}  // namespace orvanta
