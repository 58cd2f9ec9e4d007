// The analysis workbook export at 10,000 and 20,000 activities with weekly
// checkpoints and three dozen risks, through the frame as the page calls
// it (cache parsing included), beside a bare libxlsxwriter program writing
// the same cells of the estimate sheet, the bulk of the file. The export
// should grow linearly and stay within twice the bare program.
//
// The same workbooks read back: the preview should grow linearly and stay
// within three times inflating the five sheets it reads and passing
// libxml2's bare pull reader over them; the import runs one INSERT per row.
#include <benchmark/benchmark.h>
#include <libxml/xmlreader.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "app/comandi/dispatcher.hpp"
#include "bench/supporto/comando_contato.hpp"
#include "db/core/apertura.hpp"
#include "db/workbook/importa_workbook.hpp"
#include "tests/supporto/cartella_temporanea.hpp"
#include "tests/supporto/contatore_query.hpp"

namespace {

using namespace orvanta;

// Sets both the checkpoint rows in the database and the entries in the cache, which must stay
// equal in number.
constexpr int kCheckpoint = 52;
constexpr int kRischi = 36;

struct Progetto {
    std::string percorso;
    std::string argomenti_senza_destinazione;  // the body, closed by the destination
};

// Fills a project just created by the command. The rows name project 1 directly, so the file must
// hold its project under that id.
void riempi(const std::string& percorso, int attivita) {
    auto conn = apri_database(percorso, Creazione::Vietata);
    Transazione tx(*conn);
    conn->esegui("UPDATE project_params SET overhead_pct = 12, contingency_pct = 5, mgmt_reserve_pct = 8, "
                 "start_date = '2024-01-08', planned_end_date = '2024-12-20'");
    // Prepared once and bound again for each activity, so the SQL is not parsed thousands of
    // times.
    auto riga = conn->prepara(
        "INSERT INTO wbs_attivita (project_id, ordine, id_attivita, attivita, fase, risorsa, costo_orario, o, m, p, "
        "ore_giorno, materiali, servizi_esterni, data_inizio, filone) VALUES (1, ?1, ?2, ?3, 'Fase 1', 'Squadra', "
        "45.5, ?4, ?5, ?6, 8, 120.25, 0, '2024-03-04', 'Civile')");
    for (int i = 0; i < attivita; ++i) {
        // The three estimates repeat with periods 5, 7 and 9, so the same triple returns only
        // after 315 rows.
        riga.lega_tutti(i, "1." + std::to_string(i + 1), "Attività " + std::to_string(i + 1), 1.0 + i % 5,
                        2.0 + i % 7, 4.0 + i % 9);
        riga.esegui();
        // SQLite refuses new bindings on a statement that was stepped and not reset.
        sqlite3_reset(riga.grezza());
    }
    for (int k = 0; k < kCheckpoint; ++k) {
        // SQLite computes the dates, a week apart: k = 51 is 357 days after 8 January 2024, which
        // is 30 December. Planned progress is then 51 / 52, about 0.98, and actual progress 51 /
        // 60 = 0.85.
        conn->modifica(
            "INSERT INTO project_checkpoint (project_id, ordine, date, note, pct_planned, pct_actual, ac) VALUES "
            "(1, ?1, date('2024-01-08', '+' || ?2 || ' days'), 'Settimana', ?3, ?4, ?5)",
            k, 7 * k, k / 52.0, k / 60.0, 1000.0 * k);
    }
    for (int r = 0; r < kRischi; ++r) {
        conn->modifica(
            "INSERT INTO risk (project_id, description, probability_pct, impact_estimated, contingency_allocated, "
            "usage_date, usage_amount) VALUES (1, ?1, 30, 5000, 1500, '2024-06-01', 200)",
            "Rischio " + std::to_string(r + 1));
    }
    tx.conferma();
}

// A cache of the shape the page sends: every key of every map.
Json cache(int attivita) {
    Json righe = Json::array();
    for (int i = 0; i < attivita; ++i) {
        // The costs agree with the rows of riempi: 20 hours at 45.5 make 910, materials of 120.25
        // bring it to 1030.25, 12% overhead is 123.63, and the sum is 1153.88. The weights add up
        // to 1 over the activities.
        righe.push_back(Json{{"pert", 2.5 + i % 3},  {"sigma", 0.5},         {"effortOre", 20.0},
                             {"costoPersone", 910.0}, {"diretto", 1030.25},   {"indiretto", 123.63},
                             {"attivita", 1153.88},   {"durata", 2.5 + i % 3}, {"pesoPct", 1.0 / attivita}});
    }
    Json checkpoint = Json::array();
    for (int k = 0; k < kCheckpoint; ++k) {
        checkpoint.push_back(Json{{"pv", 1e5 * k}, {"ev", 9e4 * k}, {"cv", -1e3}, {"sv", -1e4}, {"cpi", 0.97},
                                  {"spi", 0.9}, {"etc", 1e6}, {"eac", 1.1e6}, {"eacOtt", 1.05e6}, {"eacLin", 1.1e6},
                                  {"vac", -1e5}, {"tcpi", 1.02}});
    }
    // The buffer matches the risks in the database: 36 * 1500 = 54000 allocated and 36 * 200 =
    // 7200 used.
    return Json{{"righe", righe},
                {"sintesi", {{"effort", 1e4}, {"bac", 1.2e7}, {"contingency", 5e5}}},
                {"checkpoint", checkpoint},
                {"buffer", {{"stanziata", 54000}, {"usata", 7200}}}};
}

// Builds the project on the first request for a size and returns the same one afterwards. A failed
// command throws before anything is stored, so a later call starts again.
const Progetto& progetto(int attivita) {
    static test::CartellaTemporanea cartella;
    static std::map<int, Progetto> fatti;
    auto it = fatti.find(attivita);
    if (it != fatti.end()) return it->second;
    Progetto p;
    p.percorso = cartella.percorso(std::to_string(attivita) + ".orvanta");
    auto esito = chiama_comando("nuovo_progetto", Json{{"percorso", p.percorso}, {"nome", "Stima"}}.dump());
    if (!esito.riuscito) throw std::runtime_error(esito.errore);
    riempi(p.percorso, attivita);
    p.argomenti_senza_destinazione = Json{{"percorso", p.percorso}, {"cache", cache(attivita)}, {"opzioni", Json::object()}}.dump();
    // Drops the closing brace, so a caller can append ,"destinazione":"..."} to finish the object.
    // The large cache is thus serialised once per size and not at each call.
    p.argomenti_senza_destinazione.pop_back();
    return fatti.emplace(attivita, std::move(p)).first->second;
}

// The counter runs for the whole process, so a name is not reused even after its file was removed.
std::string destinazione_nuova(const test::CartellaTemporanea& cartella) {
    static int n = 0;
    return cartella.percorso("uscita-" + std::to_string(++n) + ".xlsx");
}

void BM_esporta_workbook(benchmark::State& stato) {
    const int attivita = static_cast<int>(stato.range(0));
    const Progetto& p = progetto(attivita);
    // Going through Json(dest).dump() quotes the path and escapes it where needed.
    bench::misura_comando_su_file_nuovo(stato, "esporta_workbook", ".xlsx", [&](const std::string& dest) {
        return p.argomenti_senza_destinazione + ",\"destinazione\":" + Json(dest).dump() + "}";
    });
    // Gives the size to the linear fit requested by Complexity(oN) at registration.
    stato.SetComplexityN(attivita);
}
BENCHMARK(BM_esporta_workbook)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The same estimate rows written with libxlsxwriter alone: five texts, eight
// numbers and ten formulas with a stored result per row, with formats.
void BM_xlsx_nudo_stima(benchmark::State& stato) {
    const int attivita = static_cast<int>(stato.range(0));
    test::CartellaTemporanea uscite;
    // Formula k goes into column kColonne[k], so the two arrays must keep the same length and
    // order. {r} stands for the row number as the sheet shows it, counted from 1.
    static const char* kFormule[] = {"=IF(A{r}=\"\",\"\",(F{r}+4*G{r}+H{r})/6)", "=IF(A{r}=\"\",\"\",(H{r}-F{r})/6)",
                                     "=IF(A{r}=\"\",\"\",I{r}*K{r})",           "=IF(A{r}=\"\",\"\",L{r}*E{r})",
                                     "=IF(A{r}=\"\",\"\",M{r}+N{r}+O{r})",       "=IF(A{r}=\"\",\"\",P{r}*Parametri!$B$6)",
                                     "=IF(A{r}=\"\",\"\",P{r}+Q{r})",            "=IF(A{r}=\"\",\"\",I{r})",
                                     "=IF(A{r}=\"\",\"\",S{r}+T{r})",            "=IF(A{r}=\"\",\"\",IFERROR(R{r}/SUM($R$4:$R$9),\"\"))"};
    static const lxw_col_t kColonne[] = {8, 9, 11, 12, 15, 16, 17, 19, 20, 21};
    for (auto _ : stato) {
        const std::string dest = destinazione_nuova(uscite);
        lxw_workbook* w = workbook_new(dest.c_str());
        lxw_worksheet* f = workbook_add_worksheet(w, "WBS e Stima Costi");
        lxw_format* input = workbook_add_format(w);
        format_set_bg_color(input, 0xDDEBF7);
        lxw_format* calcolato = workbook_add_format(w);
        format_set_bg_color(calcolato, 0xEDEDED);
        format_set_num_format(calcolato, "#,##0.00");
        for (int i = 0; i < attivita; ++i) {
            // The first three rows stay empty: i = 0 gives r = 3 for the library and "4" inside
            // the formulas.
            const lxw_row_t r = static_cast<lxw_row_t>(3 + i);
            const std::string riga = std::to_string(r + 1);
            const std::string id = "1." + std::to_string(i + 1);
            const std::string nome = "Attività " + std::to_string(i + 1);
            worksheet_write_string(f, r, 0, id.c_str(), input);
            worksheet_write_string(f, r, 1, nome.c_str(), input);
            worksheet_write_string(f, r, 2, "Fase 1", input);
            worksheet_write_string(f, r, 3, "Squadra", input);
            worksheet_write_string(f, r, 22, "Civile", input);
            for (const lxw_col_t c : {4, 5, 6, 7, 10, 13, 14, 18})
                worksheet_write_number(f, r, c, 45.5 + c, input);
            for (int k = 0; k < 10; ++k) {
                std::string formula = kFormule[k];
                // Searches from the start until no placeholder is left; it ends because the digits
                // put in never contain one. The first formula takes four replacements.
                for (auto pos = formula.find("{r}"); pos != std::string::npos; pos = formula.find("{r}"))
                    formula.replace(pos, 3, riga);
                // libxlsxwriter does not calculate formulas, so the result to store in the cell is
                // passed along.
                worksheet_write_formula_num(f, r, kColonne[k], formula.c_str(), calcolato, 2.5 + k);
            }
        }
        // The file is assembled and written here, and the workbook is freed, so this call has to
        // stay inside the timing. SkipWithError does not leave the loop by itself, hence the
        // break.
        if (workbook_close(w) != LXW_NO_ERROR) {
            stato.SkipWithError("workbook_close");
            break;
        }
        stato.PauseTiming();
        std::filesystem::remove(dest);
        stato.ResumeTiming();
    }
    stato.SetComplexityN(attivita);
}
BENCHMARK(BM_xlsx_nudo_stima)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The project's workbook, exported once per size.
const std::string& workbook_esportato(int attivita) {
    // Shared by the preview, the bare reader and the import, which therefore read the same file
    // for a given size.
    static test::CartellaTemporanea cartella;
    static std::map<int, std::string> fatti;
    auto it = fatti.find(attivita);
    if (it != fatti.end()) return it->second;
    const std::string dest = cartella.percorso(std::to_string(attivita) + ".xlsx");
    const Progetto& p = progetto(attivita);
    auto esito = chiama_comando("esporta_workbook",
                                p.argomenti_senza_destinazione + ",\"destinazione\":" + Json(dest).dump() + "}");
    if (!esito.riuscito) throw std::runtime_error(esito.errore);
    return fatti.emplace(attivita, dest).first->second;
}

void BM_anteprima_workbook(benchmark::State& stato) {
    const int attivita = static_cast<int>(stato.range(0));
    // The export, and the project if still missing, are made here, before the timed loop.
    const std::string corpo = Json{{"percorso", workbook_esportato(attivita)}}.dump();
    for (auto _ : stato) {
        auto esito = chiama_comando("anteprima_workbook", corpo);
        if (!esito.riuscito) {
            stato.SkipWithError(esito.errore.c_str());
            break;
        }
        benchmark::DoNotOptimize(esito);
    }
    stato.SetComplexityN(attivita);
}
BENCHMARK(BM_anteprima_workbook)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Read callback for libxml2. The result of zip_fread fits what the parser expects: the bytes read,
// 0 at the end, -1 on an error.
int leggi_da_zip(void* file, char* buffer, int lunghezza) {
    return static_cast<int>(zip_fread(static_cast<zip_file_t*>(file), buffer, static_cast<zip_uint64_t>(lunghezza)));
}

// The floor of any preview: the five sheets the reader needs (and the
// shared strings) inflated and walked node by node, nothing kept.
void BM_libro_nudo(benchmark::State& stato) {
    const int attivita = static_cast<int>(stato.range(0));
    const std::string& percorso = workbook_esportato(attivita);
    for (auto _ : stato) {
        int errore = 0;
        zip_t* zip = zip_open(percorso.c_str(), ZIP_RDONLY, &errore);
        int64_t nodi = 0;
        for (const char* parte : {"xl/sharedStrings.xml", "xl/worksheets/sheet2.xml", "xl/worksheets/sheet3.xml",
                                  "xl/worksheets/sheet4.xml", "xl/worksheets/sheet5.xml", "xl/worksheets/sheet8.xml"}) {
            zip_file_t* file = zip_fopen(zip, parte, 0);
            // A part the archive does not hold is passed over and adds no nodes.
            if (!file) continue;
            // The close callback is null, so the reader leaves the zip entry open. It is closed by
            // zip_fclose below, only after the reader that still points to it was freed.
            xmlTextReaderPtr lettore = xmlReaderForIO(leggi_da_zip, nullptr, file, nullptr, "UTF-8", XML_PARSE_NONET);
            while (xmlTextReaderRead(lettore) == 1) ++nodi;
            xmlFreeTextReader(lettore);
            zip_fclose(file);
        }
        // Closes the archive without writing anything back.
        zip_discard(zip);
        benchmark::DoNotOptimize(nodi);
    }
    stato.SetComplexityN(attivita);
}
BENCHMARK(BM_libro_nudo)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_importa_workbook(benchmark::State& stato) {
    const int attivita = static_cast<int>(stato.range(0));
    const std::string& origine = workbook_esportato(attivita);
    // Per import: a fixed number of statements beside one INSERT per row.
    bench::misura_comando_su_file_nuovo(stato, "importa_workbook", ".orvanta", [&](const std::string& dest) {
        // Only the destination changes between calls; the source workbook was exported before the
        // measurement began.
        return Json{{"origine", origine}, {"destinazione", dest}, {"nome", "Stima"}}.dump();
    });
    stato.SetComplexityN(attivita);
}
BENCHMARK(BM_importa_workbook)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
