// Deciding on progress proposals: what an approval writes into the
// proposal's snapshot, what a rejection keeps, the waiting list and the
// progress list that follows the decisions.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/supporto/avanzamento_prova.hpp"
#include "tests/supporto/orologio_fisso.hpp"
#include "tests/supporto/piano_sql.hpp"

namespace orvanta::test {
namespace {

// The four snapshot_task columns these tests compare. An empty optional stands for SQL NULL, so a
// value that was never given differs from a given 0; a missing row is a third case, which riga
// reports as nullopt.
struct RigaSnapshot {
    // A fraction, while proposals and avanzamento_elenco speak in percent: a proposal of 25 ends
    // up here as 0.25.
    std::optional<double> pct;
    std::optional<std::string> inizio;
    std::optional<std::string> fine;
    std::optional<double> ac;
    bool operator==(const RigaSnapshot&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails; without it the
// struct would be printed as raw bytes.
void PrintTo(const RigaSnapshot& r, std::ostream* os) {
    auto opz = [&](const auto& v) {
        if (v) *os << *v; else *os << "NULL";
        *os << " ";
    };
    opz(r.pct), opz(r.inizio), opz(r.fine), opz(r.ac);
}

// Reads one task's row in one snapshot, or nullopt when there is none. The last three columns are
// selected only to be checked, so a test that seeds them with values cannot read the row through
// here.
std::optional<RigaSnapshot> riga(Connessione& conn, int64_t snapshot, int64_t task) {
    auto st = conn.prepara(
        "SELECT pct_complete, actual_start, actual_finish, ac_cost, physical_pct, remaining_work, ev_override "
        "FROM snapshot_task WHERE snapshot_id = ?1 AND task_id = ?2");
    st.lega_tutti(snapshot, task);
    if (!st.passo()) return std::nullopt;
    // The columns an approval never writes stay as they were: NULL here.
    for (int c = 4; c < 7; ++c) EXPECT_TRUE(st.nullo(c));
    return RigaSnapshot{st.reale_opz(0), st.testo_opz(1), st.testo_opz(2), st.reale_opz(3)};
}

// The result is dereferenced unchecked: pass the id of a stored proposal.
std::string stato(Connessione& conn, int64_t voce) {
    return *conn.testo_opz("SELECT state FROM progress_entry WHERE id = ?1", voce);
}

// Member order matters: sql takes its path from p, so p has to be built first. The clock stands at
// 4 March 2025 until a test moves it, which decides the day a proposal falls on.
struct Progetto {
    ProgettoProva p;
    PianoSql sql{p.percorso()};
    OrologioFisso orologio{"2025-03-04T10:00:00Z"};

    // Follows the link stored with the proposal rather than today's date, so it still gives the
    // original snapshot after the clock has moved on.
    int64_t snapshot_del_giorno(int64_t voce) {
        return sql.conn().intero("SELECT snapshot_id FROM progress_entry WHERE id = ?1", voce);
    }
};

// Runs each case on a task of its own inside one project and one day, so the cases share a
// snapshot without touching each other's rows.
TEST(ApprovaVoce, LaRigaDelloSnapshotPrimaEDopo) {
    Progetto pr;
    auto& conn = pr.sql.conn();
    const struct {
        const char* caso;
        // Without a value the approval has to create the row; with one it has to merge into what
        // is there.
        std::optional<RigaSnapshot> prima;
        std::vector<Json> proposte;  // each beside uid
        // Order counts: {1, 0} approves the 50 % first and the 30 % second, and 0.3 is expected to
        // remain.
        std::vector<int> approvate;   // indexes into proposte, in order
        RigaSnapshot dopo;
    } casi[] = {
        {"nuova riga con i soli valori proposti", std::nullopt, {{{"pct", 25}}}, {0}, {0.25, {}, {}, {}}},
        {"nuova riga completa",
         std::nullopt,
         {{{"pct", 100}, {"inizio", "01/02/2025"}, {"fine", "2025-02-28"}, {"ac", 800}}},
         {0},
         {1.0, "2025-02-01", "2025-02-28", 800.0}},
        {"60 % senza AC su 40 % e 1200", RigaSnapshot{0.4, "2025-01-02", {}, 1200.0}, {{{"pct", 60}}}, {0},
         {0.6, "2025-01-02", {}, 1200.0}},
        {"date e AC proposti sostituiscono", RigaSnapshot{0.4, "2025-01-02", "2025-01-03", 1200.0},
         {{{"pct", 0}, {"inizio", "2025-01-05"}, {"fine", "2025-03-01"}, {"ac", 0}}}, {0},
         {0.0, "2025-01-05", "2025-03-01", 0.0}},
        {"decide l'ultima approvazione, non l'ordine di registrazione", std::nullopt,
         {{{"pct", 30}}, {{"pct", 50}}}, {1, 0}, {0.3, {}, {}, {}}},
    };
    for (const auto& c : casi) {
        // The distance from the start of the array is the case number, giving T0, T1 and so on. It
        // works only because c is a reference into casi; a copy would have an unrelated address.
        const int64_t task = pr.sql.task({.uid = std::string("T") + std::to_string(&c - casi)});
        const std::string uid = *conn.testo_opz("SELECT uid_source FROM task WHERE id = ?1", task);
        std::vector<int64_t> voci;
        for (const auto& proposta : c.proposte)
            voci.push_back(proponi(pr.p, uid, proposta["pct"].get<double>(), proposta));
        // All proposals of a case are recorded under the same fixed time, so the first one's
        // snapshot serves for the rest.
        const int64_t snapshot = pr.snapshot_del_giorno(voci[0]);
        // The earlier row can only be put in now, because recording the proposal is what makes the
        // day's snapshot available. It precedes the approvals, which must find it.
        if (c.prima) {
            conn.modifica(
                "INSERT INTO snapshot_task (snapshot_id, task_id, pct_complete, actual_start, actual_finish, ac_cost) "
                "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                snapshot, task, c.prima->pct, c.prima->inizio, c.prima->fine, c.prima->ac);
        }
        for (const int i : c.approvate) {
            EXPECT_EQ(esito_ok("approva_voce", pr.p.argomenti({{"voceId", voci[i]}})), nullptr) << c.caso;
            EXPECT_EQ(stato(conn, voci[i]), "applicato") << c.caso;
            EXPECT_TRUE(annotata(conn, "progress_entry", voci[i])) << c.caso;
        }
        // Fields a proposal leaves out keep their earlier value: 60 % without AC over 40 % and
        // 1200 gives 0.6 and still 1200. A proposed 0 is a value, so in the fourth case it
        // replaces the 1200.
        EXPECT_EQ(riga(conn, snapshot, task), c.dopo) << c.caso;
    }
}

// Three proposals enter the 4 March snapshot and are approved at different moments: one right
// after it is marked final, one the next day before that day has an approval, one after it has.
TEST(ApprovaVoce, NelloSnapshotDellaVoceAncheFinaleEInQuelliDopo) {
    Progetto pr;
    auto& conn = pr.sql.conn();
    const int64_t task = pr.sql.task({.uid = "1"});
    const int64_t ieri = proponi(pr.p, "1", 30);
    const int64_t snapshot_ieri = pr.snapshot_del_giorno(ieri);
    const int64_t nel_finale = proponi(pr.p, "1", 35);
    const int64_t tardiva = proponi(pr.p, "1", 40);
    // Marked before any approval, to show that the final state does not stop an approval from
    // writing into the snapshot.
    esito_ok("marca_snapshot_finale", pr.p.argomenti({{"snapshotId", snapshot_ieri}}));
    esito_ok("approva_voce", pr.p.argomenti({{"voceId", nel_finale}}));
    EXPECT_EQ(riga(conn, snapshot_ieri, task), (RigaSnapshot{0.35, {}, {}, {}}));

    pr.orologio.imposta("2025-03-05T10:00:00Z");
    // The first proposal of 5 March creates that day's snapshot as a copy, so the task starts
    // there at 0.35. The proposed 80 % is still waiting and does not count as an approval.
    const int64_t di_oggi = proponi(pr.p, "1", 80, {{"ac", 500}});
    const int64_t oggi = pr.snapshot_del_giorno(di_oggi);
    // Today's snapshot, seeded before, holds no approval of its own: the
    // older approval reaches it and shows as current.
    esito_ok("approva_voce", pr.p.argomenti({{"voceId", ieri}}));
    EXPECT_EQ(riga(conn, snapshot_ieri, task), (RigaSnapshot{0.3, {}, {}, {}}));
    // The copied 0.35 has given way to the 0.3 just approved for the day before.
    EXPECT_EQ(riga(conn, oggi, task), (RigaSnapshot{0.3, {}, {}, {}}));
    EXPECT_EQ(esito_ok("avanzamento_elenco", pr.p.argomenti())[0]["pct"], 30.0);
    // Once it holds one, an approval into an older snapshot stops before it.
    esito_ok("approva_voce", pr.p.argomenti({{"voceId", di_oggi}}));
    esito_ok("approva_voce", pr.p.argomenti({{"voceId", tardiva}}));
    EXPECT_EQ(riga(conn, snapshot_ieri, task), (RigaSnapshot{0.4, {}, {}, {}}));
    // The late 40 % changed 4 March only; here the day's own 80 % and its AC of 500 stand.
    EXPECT_EQ(riga(conn, oggi, task), (RigaSnapshot{0.8, {}, {}, 500.0}));
    EXPECT_EQ(esito_ok("avanzamento_elenco", pr.p.argomenti())[0]["pct"], 80.0);
}

// Brings one proposal to each final state and leaves a third waiting, then checks that refused
// decisions report the right error and change nothing.
TEST(DecisioniVoce, RifiutiRispostiENonRipetibili) {
    Progetto pr;
    auto& conn = pr.sql.conn();
    pr.sql.task({.uid = "1"});
    const int64_t applicata = proponi(pr.p, "1", 10);
    esito_ok("approva_voce", pr.p.argomenti({{"voceId", applicata}}));
    const int64_t respinta = proponi(pr.p, "1", 20, {{"nota", " getto fatto "}});
    // The reason is wrapped in a no-break space, an em space and a newline, so trimming has to
    // cover Unicode blanks as well as ASCII ones.
    const Json rifiuto = {{"voceId", respinta}, {"nota", "\u00a0 foto mancanti\u2003\n"}};
    EXPECT_EQ(esito_ok("respingi_voce", pr.p.argomenti(rifiuto)), nullptr);
    // The two notes live in separate columns: the reason for the rejection is stored trimmed, the
    // author's text keeps its outer spaces.
    EXPECT_EQ(*conn.testo_opz("SELECT note || '|' || author_note FROM progress_entry WHERE id = ?1", respinta),
              "foto mancanti| getto fatto ");
    EXPECT_TRUE(annotata(conn, "progress_entry", respinta));
    const int64_t in_attesa = proponi(pr.p, "1", 30);

    // Rejecting gives this one message for an applied, a rejected and an unknown proposal, whereas
    // approving names the state and has a different error for an unknown id.
    const std::string non_in_attesa = "la voce non è più in attesa di approvazione";
    const struct {
        const char* comando;
        Json argomenti;
        std::string errore;
    } casi[] = {
        {"approva_voce", {{"voceId", applicata}}, "la voce è in stato «applicato», non può essere approvata"},
        {"approva_voce", {{"voceId", respinta}}, "la voce è in stato «respinto», non può essere approvata"},
        {"approva_voce", {{"voceId", 999}}, "Query returned no rows"},
        {"respingi_voce", {{"voceId", applicata}, {"nota", "no"}}, non_in_attesa},
        {"respingi_voce", {{"voceId", respinta}, {"nota", "ancora"}}, non_in_attesa},
        {"respingi_voce", {{"voceId", 999}, {"nota", "no"}}, non_in_attesa},
        {"respingi_voce", {{"voceId", in_attesa}, {"nota", " \t\u3000"}}, "indica il motivo del rifiuto"},
        {"respingi_voce", {{"voceId", in_attesa}, {"nota", ""}}, "indica il motivo del rifiuto"},
    };
    // A fingerprint of the proposals. The ifnull is needed because joining a NULL note would make
    // the whole text NULL, and group_concat skips NULLs, so a proposal without a note would drop
    // out of the comparison.
    const std::string prima = *conn.testo_opz(
        "SELECT group_concat(id || state || ifnull(note, '-'), ',') FROM progress_entry");
    const int64_t righe = conn.intero("SELECT COUNT(*) FROM snapshot_task");
    for (const auto& c : casi) {
        EXPECT_EQ(esito_errore(c.comando, pr.p.argomenti(c.argomenti)), c.errore) << c.comando << c.argomenti;
        EXPECT_EQ(*conn.testo_opz("SELECT group_concat(id || state || ifnull(note, '-'), ',') FROM progress_entry"),
                  prima);
        EXPECT_EQ(conn.intero("SELECT COUNT(*) FROM snapshot_task"), righe);
    }
}

// A decision and its journal note must succeed or fail together: when the note cannot be written,
// the state, the reason and the snapshot row have to be undone too.
TEST(DecisioniVoce, UnaNotaDelGiornaleCheFallisceLasciaLaVoceInAttesa) {
    Progetto pr;
    auto& conn = pr.sql.conn();
    const int64_t task = pr.sql.task({.uid = "1"});
    const int64_t voce = proponi(pr.p, "1", 40, {{"ac", 100}});
    const int64_t snapshot = pr.snapshot_del_giorno(voce);
    // The table is emptied first, so no note left by the recording can stand in for a new one.
    // RAISE(ABORT) undoes only the failing statement and leaves an open transaction open, so
    // earlier writes disappear only if the command rolls back.
    conn.esegui(
        "DELETE FROM dirty_entity; CREATE TRIGGER guasto BEFORE INSERT ON dirty_entity "
        "BEGIN SELECT RAISE(ABORT, 'giornale non disponibile'); END");
    EXPECT_EQ(esito_errore("approva_voce", pr.p.argomenti({{"voceId", voce}})), "giornale non disponibile");
    EXPECT_EQ(esito_errore("respingi_voce", pr.p.argomenti({{"voceId", voce}, {"nota", "no"}})),
              "giornale non disponibile");
    EXPECT_EQ(esito_errore("registra_avanzamento", pr.p.argomenti({{"uid", "1"}, {"pct", 50}})),
              "giornale non disponibile");
    EXPECT_EQ(stato(conn, voce), "inviato");
    EXPECT_EQ(conn.testo_opz("SELECT note FROM progress_entry WHERE id = ?1", voce), std::nullopt);
    // No snapshot preceded this day, so its own began empty and the approval would have had to
    // create the row.
    EXPECT_EQ(riga(conn, snapshot, task), std::nullopt);
    EXPECT_EQ(conn.intero("SELECT COUNT(*) FROM progress_entry"), 1);
    EXPECT_EQ(esito_ok("approvazioni_elenco", pr.p.argomenti()).size(), 1u);
}

// Task 10 is recorded a day before task 2, so order by time and order by UID give different
// results.
TEST(ApprovazioniElenco, LeVociInAttesaDallaPiuVecchia) {
    Progetto pr;
    pr.sql.task({.uid = "10"});
    pr.sql.task({.uid = "2"});
    const int64_t prima = proponi(pr.p, "10", 42, {{"inizio", "2025-01-02"}, {"ac", 1250.5}, {"ore", 12}});
    pr.orologio.imposta("2025-03-05T07:08:09Z");
    const int64_t applicata = proponi(pr.p, "2", 50);
    const int64_t respinta = proponi(pr.p, "2", 55);
    const int64_t ultima = proponi(pr.p, "2", 60, {{"fine", "2025-03-05"}});
    esito_ok("approva_voce", pr.p.argomenti({{"voceId", applicata}}));
    esito_ok("respingi_voce", pr.p.argomenti({{"voceId", respinta}, {"nota", "no"}}));

    const Json atteso = Json::array(
        {{{"id", prima}, {"uid", "10"}, {"nome", "Task 10"}, {"pct", 42.0}, {"inizioEffettivo", "2025-01-02"},
          {"fineEffettiva", nullptr}, {"inviatoIl", "2025-03-04T10:00:00Z"}, {"ac", 1250.5}},
         {{"id", ultima}, {"uid", "2"}, {"nome", "Task 2"}, {"pct", 60.0}, {"inizioEffettivo", nullptr},
          {"fineEffettiva", "2025-03-05"}, {"inviatoIl", "2025-03-05T07:08:09Z"}, {"ac", nullptr}}});
    // Comparing the text is stricter than comparing values: 42 and 42.0 are equal as Json but
    // print differently.
    EXPECT_EQ(esito_ok("approvazioni_elenco", pr.p.argomenti()).dump(), atteso.dump());
}

// The figures come from the latest snapshot, the status and note from the latest proposal; the
// steps below change one source at a time.
TEST(AvanzamentoElenco, FoglieConAvanzamentoCorrenteEUltimaVoce) {
    Progetto pr;
    auto& conn = pr.sql.conn();
    const int64_t dieci = pr.sql.task({.uid = "10"});
    pr.sql.task({.uid = "A1"});
    pr.sql.task({.uid = "5", .riepilogo = true});
    const int64_t due = pr.sql.task({.uid = "2"});
    const int64_t importato = pr.sql.snapshot("2025-03-01", "Import piano", "import_piano");
    pr.sql.riga_snapshot(importato, dieci, 0.25, 400, "2025-01-02");
    pr.sql.riga_snapshot(importato, due, std::nullopt, std::nullopt);

    const int64_t respinta = proponi(pr.p, "10", 50, {{"nota", "dell'autore"}});
    // Both notes are filled in so that the list can be seen to show the reason for the rejection,
    // not the author's text.
    esito_ok("respingi_voce", pr.p.argomenti({{"voceId", respinta}, {"nota", "foto mancanti"}}));
    auto elenco = [&] { return esito_ok("avanzamento_elenco", pr.p.argomenti()); };
    // Builds an expected record and hides the function riga within this test.
    auto riga = [](const char* uid, double pct, Json inizio, Json stato, Json nota, double ac) {
        return Json{{"uid", uid},
                    {"nome", std::string("Task ") + uid},
                    {"pct", pct},
                    {"inizioEffettivo", inizio},
                    {"fineEffettiva", nullptr},
                    {"statoUltimaVoce", stato},
                    {"notaUltimaVoce", nota},
                    {"ac", ac}};
    };
    // A1 reads as 0 and comes first; the summary never appears; the latest
    // snapshot is today's manual one, seeded from the import.
    EXPECT_EQ(elenco().dump(), Json::array({riga("A1", 0, nullptr, nullptr, nullptr, 0),
                                            riga("2", 0, nullptr, nullptr, nullptr, 0),
                                            riga("10", 25, "2025-01-02", "respinto", "foto mancanti", 400)})
                                   .dump());

    // A newer proposal is the latest whatever happened to the older one.
    proponi(pr.p, "10", 60);
    // The waiting 60 % changes only status and note; 25 % still comes from the snapshot.
    EXPECT_EQ(elenco()[2], riga("10", 25, "2025-01-02", "inviato", nullptr, 400));
    // A task with proposals but no row in the latest snapshot shows no progress.
    conn.modifica("DELETE FROM snapshot_task WHERE task_id = ?1", dieci);
    EXPECT_EQ(elenco()[2], riga("10", 0, nullptr, "inviato", nullptr, 0));
}

}  // namespace
}  // namespace orvanta::test
