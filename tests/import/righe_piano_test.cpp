// Reading a workbook or CSV grid into the plan record: the header, the loose
// values, predecessor and resource texts, and the rows that are skipped.
#include <gtest/gtest.h>

#include <cmath>

#include "formati/piani/tabular/griglia_in_piano.hpp"
#include "formati/piani/tabular/intestazione.hpp"
#include "formati/piani/tabular/valori.hpp"
#include "tests/supporto/database_di_prova.hpp"
#include "tests/supporto/griglia_prova.hpp"

namespace orvanta {
namespace {

using test::errore_di;

using RigheCelle = std::vector<std::vector<std::string_view>>;

// Checks how a grid of text cells becomes a plan, from single values up to whole tables. Some
// tests call the header finder and the number, duration and yes/no parsers directly; the others go
// through griglia_in_piano and look at the tasks, links, resources and warnings it returns. Grids
// are built from literal rows by this helper, whose flag says whether a dot groups thousands and
// is off unless a test asks for it. Unreadable values come back empty or add a warning, while a
// grid without a usable header or task raises an error.
Griglia griglia(const RigheCelle& righe, bool punto_migliaia = false) { return test::griglia_di(righe, punto_migliaia); }

TEST(RighePiano, Intestazione) {
    Griglia terza = griglia({{"Piano lavori 2025"}, {}, {"ID", "Task Name", "NOME", "ATTIVITÀ", " Nomi risorse "}, {"1", "A"}});
    const auto trovata = rileva_intestazione(terza);
    ASSERT_TRUE(trovata);
    // Row indexes start at zero and count blank rows: the title is 0, the empty row 1, the header
    // 2.
    EXPECT_EQ(trovata->riga, 2u);
    // Task Name comes first, so the later Nome column is ignored.
    EXPECT_EQ(trovata->colonna(TipoColonna::nome), 1u);
    EXPECT_EQ(trovata->colonna(TipoColonna::risorse), 4u);
    // The header texts come back as written, outer spaces included, although matching ignores
    // spaces and case.
    EXPECT_EQ(colonne_rilevate(terza), (std::vector<std::string>{"ID", "Task Name", " Nomi risorse "}));

    // Ten title rows push a valid header down to index 10, past the rows that are searched.
    RigheCelle righe(10, std::vector<std::string_view>{"titolo"});
    righe.push_back({"ID", "Nome"});
    righe.push_back({"1", "A"});
    EXPECT_FALSE(rileva_intestazione(griglia(righe)));
    EXPECT_TRUE(colonne_rilevate(griglia(righe)).empty());
    EXPECT_EQ(errore_di([&] { griglia_in_piano(griglia(righe)); }),
              "intestazione non riconosciuta: servono almeno le colonne Nome e UID/ID");
    // Without an ID column the header gets its own message, not the general one above.
    EXPECT_EQ(errore_di([&] { griglia_in_piano(griglia({{"Nome", "Durata"}, {"A", "1"}})); }),
              "colonna UID/ID non trovata: serve per collegare predecessori e assegnazioni");
    // A name of blanks counts as missing, so the only row is skipped and the plan would be empty.
    EXPECT_EQ(errore_di([&] { griglia_in_piano(griglia({{"ID", "Nome"}, {"1", " "}})); }),
              "nessuna riga di attività trovata sotto l'intestazione");
}

// When both separators appear, the last one is the decimal mark: "1,500.00" gives 1500. A lone dot
// is decimal unless the flag is set, and even then only groups of three digits count as thousands,
// so "1.234" gives 1234 but "1.5" and "1.2345" stay as they are. Letters are dropped, not read as
// an exponent, so "1e5" gives 15.
TEST(RighePiano, Numeri) {
    const struct {
        const char* testo;
        bool punto_migliaia;
        std::optional<double> atteso;
    } casi[] = {
        {"€ 1.234,50", false, 1234.5}, {"1,5", false, 1.5},          {"1.234", false, 1.234},
        {"1,234,567", false, {}},      {"1,500.00", false, 1500.0},   {"1.234,50", true, 1234.5},
        {"1.234", true, 1234.0},       {"12.345.678", true, 12345678}, {"1.5", true, 1.5},
        {"1.2345", true, 1.2345},      {"50 %", false, 50.0},         {"-3", false, -3.0},
        {"", false, {}},               {"abc", false, {}},            {"1-2", false, {}},
        {"1e5", false, 15.0},
    };
    for (const auto& c : casi) EXPECT_EQ(analizza_numero(c.testo, c.punto_migliaia), c.atteso) << c.testo;
}

// A day is 8 hours, a week 5 days and a month 20 days: "30 min" is 30/480 = 0.0625 and "3 months"
// is 60. A bare "m" means minutes, "mo" months. Elapsed units with a leading e convert like the
// plain ones, so "16 eh" is 2. A percentage, or a unit without a number, gives no duration.
TEST(RighePiano, Durate) {
    const std::pair<const char*, std::optional<double>> casi[] = {
        {"40h", 5.0},        {"5 ore", 0.625},    {"5", 5.0},           {"5 giorni", 5.0},  {"5d", 5.0},
        {"5g", 5.0},         {"5 gg", 5.0},       {"2 days", 2.0},      {"2 settimane", 10.0}, {"2w", 10.0},
        {"1,5 sett", 7.5},   {"3 months", 60.0},  {"2 mesi", 40.0},     {"1 mo", 20.0},     {"30 min", 0.0625},
        {"240 m", 0.5},      {"4 hrs", 0.5},      {"2 ewks", 10.0},     {"3 edays", 3.0},   {"16 eh", 2.0},
        {"50%", {}},         {"5 %", {}},         {"giorni", {}},       {"", {}},           {"4 o", 0.5},
    };
    for (const auto& [testo, atteso] : casi) EXPECT_EQ(durata_in_giorni(testo), atteso) << testo;
}

// A cell that is not UTF-8 is read within its bytes: a lead byte promising
// more bytes than follow stays one replacement character.
TEST(RighePiano, MinuscoloDiUnTestoNonUtf8) {
    EXPECT_EQ(minuscolo_rifilato(" ATTIVITÀ "), "attività");
    EXPECT_EQ(minuscolo_rifilato("AB\xFC"), "ab\uFFFD");
    // 0xF0 announces four bytes but the view holds two, so each of them becomes its own
    // replacement character.
    EXPECT_EQ(minuscolo_rifilato(std::string_view("\xF0\x90", 2)), "\uFFFD\uFFFD");
}

// About 1e308 days is still a double; as weeks or months it would overflow.
TEST(RighePiano, DurataOltreIlDoubleNonLetta) {
    // The largest double is about 1.8e308; times 5 or 20 this value passes it, and the result must
    // be empty, not infinity.
    const std::string quasi_massimo(308, '9');
    EXPECT_TRUE(durata_in_giorni(quasi_massimo).has_value());
    for (const char* unita : {" settimane", " mesi"})
        EXPECT_EQ(durata_in_giorni(quasi_massimo + unita), std::nullopt) << unita;
}

// The whole trimmed text must match an accepted word, whatever its case; anything else is false,
// not an error.
TEST(RighePiano, SiNo) {
    for (const char* vero : {"Sì", "  X ", "VERO", "1", "si", "Yes", "TRUE"}) EXPECT_TRUE(analizza_si_no(vero)) << vero;
    for (const char* falso : {"Y", "no", "0", "", "falso", "sìx"}) EXPECT_FALSE(analizza_si_no(falso)) << falso;
}

// The type defaults to FS, and the Italian II, FI and IF become SS, FS and SF. A lag without a
// unit is in days of 480 minutes, so "+1,5" gives 720. That comma is a decimal mark, while in
// "12FS+2, 13" it separates two links. An unreadable lag keeps the link with lag 0, an unreadable
// key drops it, and both leave a warning.
TEST(RighePiano, Predecessori) {
    const struct {
        const char* testo;
        std::vector<PredecessorePiano> attesi;
        std::vector<std::string> avvisi;
    } casi[] = {
        {"12FS+2; 13 ss -1g, 14ff+4h, 7", {{"12", "FS", 960}, {"13", "SS", -480}, {"14", "FF", 240}, {"7", "FS", 0}}, {}},
        {"5FS+1,5", {{"5", "FS", 720}}, {}},
        {"12,13", {{"12", "FS", 0}, {"13", "FS", 0}}, {}},
        {"12FS+2, 13", {{"12", "FS", 960}, {"13", "FS", 0}}, {}},
        {"12II+2g; 3fi; 4If-1", {{"12", "SS", 960}, {"3", "FS", 0}, {"4", "SF", -480}}, {}},
        {"2FS+1 sett; 3+30 min", {{"2", "FS", 2400}, {"3", "FS", 30}}, {}},
        {"A12; 12FS+abc", {{"12", "FS", 0}},
         {"riga 2: predecessore «A12» non riconosciuto", "riga 2: ritardo di «12FS+abc» non riconosciuto"}},
        {"4FS+50%", {{"4", "FS", 0}}, {"riga 2: ritardo di «4FS+50%» non riconosciuto"}},
    };
    for (const auto& c : casi) {
        // The header is row 1, so the warnings speak of "riga 2".
        const auto piano = griglia_in_piano(griglia({{"ID", "Nome", "Predecessori"}, {"1", "A", c.testo}}));
        ASSERT_EQ(piano.task.size(), 1u);
        const auto& letti = piano.task[0].predecessori;
        ASSERT_EQ(letti.size(), c.attesi.size()) << c.testo;
        for (std::size_t i = 0; i < letti.size(); ++i) {
            EXPECT_EQ(letti[i].uid, c.attesi[i].uid) << c.testo;
            EXPECT_EQ(letti[i].tipo, c.attesi[i].tipo) << c.testo;
            EXPECT_EQ(letti[i].ritardo_minuti, c.attesi[i].ritardo_minuti) << c.testo;
        }
        EXPECT_EQ(piano.avvisi, c.avvisi) << c.testo;
    }
}

TEST(RighePiano, RigheRisorseECampi) {
    const auto piano = griglia_in_piano(griglia(
        {{"Programma"},
         {"ID", "Nome attività", "Nomi risorse", "% completamento", "Costo", "Inizio", "Fine", "Riepilogo", "WBS", "Lavoro",
          "Durata", "Galleggiamento"},
         {"1", " Scavo ", "Gruista [50%]; Escavatore", "50", "1.234", "lun 03/03/25", "12/31/2025", "Sì", " 1.1 ", "16",
          "2 sett", "1 g"},
         {"2", "Getto", "Gruista, Gruista[25 %]", "", "", "Mon 3/3/25 8:00 AM", "1/2/2026", "", "", "", "", ""},
         {"", "Senza id"},
         {"3", ""},
         {"4"}},
        true));
    // Of five rows below the header, two survive. The one without an ID is reported; those with an
    // empty or absent name go silently.
    ASSERT_EQ(piano.task.size(), 2u);
    const auto& a = piano.task[0];
    EXPECT_EQ(a.nome, "Scavo");
    EXPECT_EQ(a.wbs, "1.1");
    EXPECT_TRUE(a.riepilogo);
    EXPECT_FALSE(a.milestone);
    EXPECT_EQ(a.pct_completamento, 50.0);
    // The thousands flag passed with this grid turns "1.234" into 1234.
    EXPECT_EQ(a.costo, 1234.0);
    EXPECT_EQ(a.lavoro_ore, 16.0);
    EXPECT_EQ(a.durata_giorni, 10.0);
    EXPECT_EQ(a.margine_totale_giorni, 1.0);
    EXPECT_EQ(a.inizio, "2025-03-03");
    // 12/31/2025 reads only month first, so the whole column does: 1/2/2026 is 2 January.
    EXPECT_EQ(a.fine, "2025-12-31");
    EXPECT_EQ(piano.task[1].fine, "2026-01-02");
    // Weekday and time of day are discarded, and the two-digit year 25 is read as 2025.
    EXPECT_EQ(piano.task[1].inizio, "2025-03-03");
    EXPECT_FALSE(piano.task[1].wbs);

    // Resources are listed once, in order of first appearance, with the name doubling as the key.
    ASSERT_EQ(piano.risorse.size(), 2u);
    EXPECT_EQ(piano.risorse[0].uid, "Gruista");
    EXPECT_EQ(piano.risorse[0].tipo, "lavoro");
    EXPECT_EQ(piano.risorse[1].nome, "Escavatore");
    // Units default to 1 and a bracketed percentage becomes a fraction. Task 2 names Gruista twice
    // and keeps two assignments, 1 and 0.25, which are not added up.
    const std::vector<std::pair<std::string, double>> attese = {
        {"Gruista", 0.5}, {"Escavatore", 1.0}, {"Gruista", 1.0}, {"Gruista", 0.25}};
    ASSERT_EQ(piano.assegnazioni.size(), attese.size());
    for (std::size_t i = 0; i < attese.size(); ++i) {
        EXPECT_EQ(piano.assegnazioni[i].risorsa_uid, attese[i].first);
        EXPECT_DOUBLE_EQ(piano.assegnazioni[i].unita, attese[i].second);
    }
    // Row numbers count from the top of the grid, title and header included, which makes this row
    // 5.
    EXPECT_EQ(piano.avvisi, std::vector<std::string>{"riga 5 (Senza id): UID mancante, riga scartata"});
}

// 31/12/2025 can only be day first, which settles the column: 03/04/2025 is 3 April both above and
// below it. The empty cell has no say and stays without a date.
TEST(RighePiano, DateGiornoPrimaRestanoTali) {
    const auto piano = griglia_in_piano(griglia(
        {{"ID", "Nome", "Inizio"}, {"1", "A", "03/04/2025"}, {"2", "B", "31/12/2025"}, {"3", "C", ""}, {"4", "D", "03/04/2025"}}));
    EXPECT_EQ(piano.task[0].inizio, "2025-04-03");
    EXPECT_EQ(piano.task[1].inizio, "2025-12-31");
    EXPECT_FALSE(piano.task[2].inizio);
    EXPECT_EQ(piano.task[3].inizio, "2025-04-03");
}

// Two rows sharing a key are neither merged nor refused at this stage.
TEST(RighePiano, UidDoppiRestano) {
    const auto piano = griglia_in_piano(griglia({{"UID", "Name"}, {"1", "A"}, {"1", "B"}}));
    EXPECT_EQ(piano.task.size(), 2u);
}

}  // namespace
}  // namespace orvanta
