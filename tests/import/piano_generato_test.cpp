// The plan generator's files read back: the MS Project XML file gives the
// plan in the generated project file, and the CSV and xlsx files give the
// same plan as the XML one, as far as a table of tasks can hold it.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "bench/generatore/generatore_piano.hpp"
#include "bench/generatore/piano_tabellare.hpp"
#include "bench/generatore/piano_xml.hpp"
#include "db/core/apertura.hpp"
#include "db/core/errore.hpp"
#include "formati/piani/leggi_piano.hpp"
#include "tests/supporto/cartella_temporanea.hpp"

namespace orvanta {
namespace {

// Generates a project file, writes it out as a plan file and reads that back with leggi_piano. The
// first test takes the project's own database rows as the truth and compares the XML reading with
// them in order. The second trusts the XML reading as its reference and holds the CSV and xlsx
// readings to it, after Confronto has reduced each plan to what a table can carry. The project
// must be generated first, since each writer takes its path as input, and each test works in its
// own temporary folder.
TEST(PianoGenerato, IlFileXmlRileggeIlPianoDelProgetto) {
    test::CartellaTemporanea dir;
    const auto progetto = dir.percorso("p.orvanta");
    const auto xml = dir.percorso("p.xml");
    bench::genera_piano(progetto, {120, bench::FormaRete::Catena, 7});
    bench::scrivi_piano_xml(progetto, xml);
    const auto piano = leggi_piano(xml);
    auto conn = apri_database(progetto, Creazione::Vietata);

    using Riga = std::tuple<std::string, std::string, std::string, bool, bool, std::optional<std::string>,
                            std::optional<std::string>, std::optional<double>>;
    // Whole rows as tuples let one comparison cover count, order and fields. The optional members
    // keep a NULL date or duration apart from an empty text or a zero.
    std::vector<Riga> attese, lette;
    // The inner join drops a task without a WBS node, so such a task would show up as a difference
    // between the two lists. Ordering by id also makes the file's task order part of the check.
    auto st = conn->prepara(
        "SELECT t.uid_source, t.name, w.code, t.is_summary, t.is_milestone, t.start_planned, t.finish_planned, "
        "t.duration_planned_days FROM task t JOIN wbs w ON w.id = t.wbs_id ORDER BY t.id");
    while (st.passo())
        attese.emplace_back(st.testo(0), st.testo(1), st.testo(2), st.intero(3) != 0, st.intero(4) != 0,
                            st.testo_opz(5), st.testo_opz(6), st.reale_opz(7));
    for (const auto& t : piano.task)
        lette.emplace_back(t.uid, t.nome, t.wbs.value_or(""), t.riepilogo, t.milestone, t.inizio, t.fine,
                           t.durata_giorni);
    EXPECT_EQ(lette, attese);

    using Legame = std::tuple<std::string, std::string, std::string, int64_t>;
    std::vector<Legame> legami_attesi, legami_letti;
    // Links are sorted by successor, then predecessor, because the loop below walks tasks in file
    // order and then each one's predecessors. Listing a task's links in another order fails the
    // comparison.
    auto sd = conn->prepara(
        "SELECT s.uid_source, p.uid_source, d.type, d.lag_minutes FROM dependency d JOIN task s ON s.id = d.succ_id "
        "JOIN task p ON p.id = d.pred_id ORDER BY s.id, p.id");
    while (sd.passo()) legami_attesi.emplace_back(sd.testo(0), sd.testo(1), sd.testo(2), sd.intero(3));
    for (const auto& t : piano.task)
        for (const auto& p : t.predecessori) legami_letti.emplace_back(t.uid, p.uid, p.tipo, p.ritardo_minuti);
    EXPECT_EQ(legami_letti, legami_attesi);
    // Equal lists would prove little if the links were all of one type, so the generated network
    // must contain exactly four distinct ones.
    std::map<std::string, int> tipi;
    for (const auto& l : legami_letti) ++tipi[std::get<2>(l)];
    EXPECT_EQ(tipi.size(), 4u);

    // Resources and assignments are only counted here; names and units are compared between
    // formats in the other test.
    EXPECT_EQ(piano.risorse.size(), static_cast<std::size_t>(conn->intero("SELECT count(*) FROM resource")));
    EXPECT_EQ(piano.assegnazioni.size(), static_cast<std::size_t>(conn->intero("SELECT count(*) FROM assignment")));
    std::map<std::string, int> tipi_risorsa;
    for (const auto& r : piano.risorse) ++tipi_risorsa[r.tipo];
    EXPECT_EQ(tipi_risorsa.size(), 3u);

    // Some work done, some under way, some not started; costs as written by
    // the rates, so the cost-scale rule stays silent.
    int fatti = 0, avviati = 0, da_fare = 0;
    double costo_foglie = 0;
    for (const auto& t : piano.task) {
        // Summaries are left out, so the three counters and the cost total cover leaf tasks only.
        if (t.riepilogo) continue;
        // The -1 keeps a missing percentage apart from a real 0; the checks below then expect no
        // actual dates for it.
        const double pct = t.pct_completamento.value_or(-1);
        (pct == 100 ? fatti : pct == 0 ? da_fare : avviati)++;
        // At 40 a task must have an actual start and no actual finish, at 100 both, at 0 neither.
        EXPECT_EQ(t.inizio_effettivo.has_value(), pct > 0) << t.uid;
        EXPECT_EQ(t.fine_effettiva.has_value(), pct == 100) << t.uid;
        costo_foglie += t.costo.value_or(0);
    }
    EXPECT_GT(fatti, 0);
    EXPECT_GT(avviati, 0);
    EXPECT_GT(da_fare, 0);
    EXPECT_GT(costo_foglie, 0);
    EXPECT_TRUE(piano.avvisi.empty());
}

// What a table of tasks holds of a plan: resources become names with units
// and the margin is written to the thousandth of a day.
struct Confronto {
    using Task = std::tuple<std::string, std::string, std::optional<std::string>, bool, bool, bool,
                            std::optional<std::string>, std::optional<std::string>, std::optional<std::string>,
                            std::optional<std::string>, std::optional<double>, std::optional<double>,
                            std::optional<double>, std::optional<double>, std::optional<double>>;
    using Legame = std::tuple<std::string, std::string, std::string, int64_t>;
    using Incarico = std::tuple<std::string, std::string, double>;
    std::vector<Task> task;
    std::vector<Legame> legami;
    std::vector<Incarico> incarichi;
    std::vector<std::string> avvisi;

    // Flattens the plan into lists that compare with ==, keeping the plan's order, so a reordered
    // task or link counts as a difference.
    explicit Confronto(const PianoImportato& piano) : avvisi(piano.avvisi) {
        // 2.34567 becomes 2345.67, rounds to 2346 and gives 2.346; an empty margin stays empty.
        // The XML plan passes through here too, so both sides are rounded alike.
        const auto millesimi = [](const std::optional<double>& v) {
            return v ? std::optional<double>(std::round(*v * 1000) / 1000) : std::nullopt;
        };
        for (const auto& t : piano.task) {
            task.emplace_back(t.uid, t.nome, t.wbs, t.riepilogo, t.milestone, t.critico, t.inizio, t.fine,
                              t.inizio_effettivo, t.fine_effettiva, t.durata_giorni, t.pct_completamento, t.costo,
                              t.lavoro_ore, millesimi(t.margine_totale_giorni));
            for (const auto& p : t.predecessori) legami.emplace_back(t.uid, p.uid, p.tipo, p.ritardo_minuti);
        }
        // Assignments are compared by resource name, as a table has no separate resource key. The
        // map must be filled before the next loop, where at() throws on an assignment whose
        // resource is not in the plan instead of adding an empty name.
        std::map<std::string, std::string> nomi;
        for (const auto& r : piano.risorse) nomi[r.uid] = r.nome;
        for (const auto& a : piano.assegnazioni) incarichi.emplace_back(a.task_uid, nomi.at(a.risorsa_uid), a.unita);
    }
};

TEST(PianoGenerato, CsvEXlsxRilegginoIlPianoDelFileXml) {
    test::CartellaTemporanea dir;
    const auto progetto = dir.percorso("p.orvanta");
    bench::genera_piano(progetto, {150, bench::FormaRete::Strati, 11});
    bench::scrivi_piano_xml(progetto, dir.percorso("p.xml"));
    bench::scrivi_piano_csv(progetto, dir.percorso("p.csv"));
    bench::scrivi_piano_xlsx(progetto, dir.percorso("p.xlsx"));
    const Confronto xml(leggi_piano(dir.percorso("p.xml")));
    // Without these two guards, empty link and assignment lists on both sides would pass as equal.
    ASSERT_FALSE(xml.legami.empty());
    ASSERT_FALSE(xml.incarichi.empty());
    for (const char* nome : {"p.csv", "p.xlsx"}) {
        // Both formats go through the same checks, so the trace tells which file a failure belongs
        // to.
        SCOPED_TRACE(nome);
        const auto piano = leggi_piano(dir.percorso(nome));
        const Confronto letto(piano);
        EXPECT_EQ(letto.task, xml.task);
        EXPECT_EQ(letto.legami, xml.legami);
        EXPECT_EQ(letto.incarichi, xml.incarichi);
        EXPECT_EQ(letto.avvisi, xml.avvisi);
    }
    // A generated file is never written over.
    EXPECT_THROW(bench::scrivi_piano_csv(progetto, dir.percorso("p.csv")), ErroreComando);
    EXPECT_THROW(bench::scrivi_piano_xlsx(progetto, dir.percorso("p.xlsx")), ErroreComando);
}

}  // namespace
}  // namespace orvanta
