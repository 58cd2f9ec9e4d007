// The progress history: one task's proposals newest first with their
// attachment counts, the project's by task UID with the attachment names,
// and the days no daily report has taken up.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/supporto/avanzamento_prova.hpp"
#include "tests/supporto/orologio_fisso.hpp"
#include "tests/supporto/piano_sql.hpp"

namespace orvanta::test {
namespace {

// A project whose clock starts on 1 March 2025, with shortcuts for attachments and commands. As
// sql takes its path from p, p must stay declared before it.
struct ProgettoStorico {
    ProgettoProva p;
    PianoSql sql{p.percorso()};
    OrologioFisso orologio{"2025-03-01T09:00:00Z"};

    // Inserts the row directly with a single byte of content. The upload time is the same for each
    // attachment, so it cannot explain the order in which names come back.
    void allega(int64_t voce, const std::string& nome) {
        sql.conn().modifica(
            "INSERT INTO progress_entry_attachment (progress_entry_id, file_name, size_bytes, content, uploaded_at) "
            "VALUES (?1, ?2, 1, x'00', '2025-03-01T09:00:00Z')",
            voce, nome);
    }
    // Goes through esito_ok, so it suits only commands that are expected to succeed.
    Json chiama(const std::string& comando, Json argomenti = Json::object()) {
        return esito_ok(comando, p.argomenti(std::move(argomenti)));
    }
};

// Records three proposals on three days, so that newest first is the reverse of the order of
// recording and each one carries a different status date.
TEST(StoricoAvanzamento, UnTaskDalPiuRecenteConIlGiornoDiOgniVoce) {
    ProgettoStorico pr;
    pr.sql.task({.uid = "1"});
    pr.sql.task({.uid = "2"});
    const int64_t primo = proponi(pr.p, "1", 10, {{"ac", 100}, {"ore", 8}, {"inizio", "2025-02-20"}});
    pr.orologio.imposta("2025-03-02T12:00:00Z");
    const int64_t secondo = proponi(pr.p, "1", 20);
    // Clears the stored percent by SQL to cover a proposal without one, which the history is
    // expected to show as 0.0.
    pr.sql.conn().modifica("UPDATE progress_entry SET pct_complete = NULL WHERE id = ?1", secondo);
    pr.orologio.imposta("2025-03-03T18:30:00Z");
    const int64_t terzo = proponi(pr.p, "1", 30, {{"nota", "getto fatto"}});
    pr.chiama("respingi_voce", {{"voceId", terzo}, {"nota", "foto mancanti"}});
    pr.allega(primo, "a.jpg");
    pr.allega(primo, "b.pdf");

    // The ids are spliced into the text because the database assigns them. Percentages are
    // expected back on the 0 to 100 scale, though they are stored as fractions.
    const Json atteso = Json::parse(R"([
      {"id": )" + std::to_string(terzo) + R"(, "statusDate": "2025-03-03", "registratoIl": "2025-03-03T18:30:00Z",
       "stato": "respinto", "pct": 30.0, "inizioEffettivo": null, "fineEffettiva": null, "ac": null, "ore": null,
       "notaAutore": "getto fatto", "notaRifiuto": "foto mancanti", "allegati": 0, "allegatiAltrove": false},
      {"id": )" + std::to_string(secondo) + R"(, "statusDate": "2025-03-02", "registratoIl": "2025-03-02T12:00:00Z",
       "stato": "inviato", "pct": 0.0, "inizioEffettivo": null, "fineEffettiva": null, "ac": null, "ore": null,
       "notaAutore": null, "notaRifiuto": null, "allegati": 0, "allegatiAltrove": false},
      {"id": )" + std::to_string(primo) + R"(, "statusDate": "2025-03-01", "registratoIl": "2025-03-01T09:00:00Z",
       "stato": "inviato", "pct": 10.0, "inizioEffettivo": "2025-02-20", "fineEffettiva": null, "ac": 100.0,
       "ore": 8.0, "notaAutore": null, "notaRifiuto": null, "allegati": 2, "allegatiAltrove": false}])");
    const Json storico = pr.chiama("storico_avanzamento", {{"uid", "1"}});
    EXPECT_EQ(storico, atteso);
    // The keys come in the record's order.
    EXPECT_EQ(storico[0].begin().key(), "id");
    // A task without proposals and a UID that does not exist give the same empty array, not an
    // error.
    EXPECT_EQ(pr.chiama("storico_avanzamento", {{"uid", "2"}}), Json::array());
    EXPECT_EQ(pr.chiama("storico_avanzamento", {{"uid", "99"}}), Json::array());
    // Kept in step with other copies: a proposal without attachments here may have them there.
    pr.sql.conn().esegui("UPDATE project SET hub_folder = 'hub'");
    std::vector<bool> altrove;
    for (const Json& v : pr.chiama("storico_avanzamento", {{"uid", "1"}})) altrove.push_back(v["allegatiAltrove"]);
    // Newest first: the two proposals without attachments turn true, the oldest has two here and
    // stays false.
    EXPECT_EQ(altrove, (std::vector<bool>{true, true, false}));
}

// UIDs sort by number and one that is not a number reads as 0, so A1 leads and 10 follows 2, which
// a plain text order would reverse.
TEST(StoricoAvanzamento, ProgettoPerUidNumericoConINomiInOrdineDiAllegato) {
    ProgettoStorico pr;
    // Created out of order on purpose. 02 and 2 have the same numeric value but are different
    // tasks.
    for (const char* uid : {"10", "2", "A1", "02"}) pr.sql.task({.uid = uid});
    const int64_t dieci = proponi(pr.p, "10", 50);
    const int64_t due_a = proponi(pr.p, "2", 10);
    const int64_t a1 = proponi(pr.p, "A1", 5);
    const int64_t due_b = proponi(pr.p, "2", 20);
    const int64_t zero_due = proponi(pr.p, "02", 1);
    // Attached against the alphabet, so the expected list shows the order of attaching and not a
    // sort by name.
    pr.allega(due_b, "zeta.png");
    pr.allega(due_b, "alfa.txt");
    pr.allega(dieci, "verbale.pdf");

    const Json righe = pr.chiama("storico_avanzamento_progetto");
    std::vector<std::pair<std::string, int64_t>> ordine;
    for (const auto& r : righe) ordine.emplace_back(r["taskUid"].get<std::string>(), r["id"].get<int64_t>());
    // 02 comes before 2 although it was recorded last, and the proposals of task 2 stay together,
    // oldest first, the opposite of the single-task history.
    const std::vector<std::pair<std::string, int64_t>> atteso = {
        {"A1", a1}, {"02", zero_due}, {"2", due_a}, {"2", due_b}, {"10", dieci}};
    EXPECT_EQ(ordine, atteso);
    EXPECT_EQ(righe[0]["taskNome"], "Task A1");
    EXPECT_EQ(righe[0]["allegati"], Json::array());
    EXPECT_EQ(righe[3]["allegati"], Json({"zeta.png", "alfa.txt"}));
    EXPECT_EQ(righe[4]["allegati"], Json({"verbale.pdf"}));
    std::vector<std::string> chiavi;
    // Explicit iterators, because a range-based loop over a Json object yields the values without
    // their keys.
    for (auto it = righe[0].begin(); it != righe[0].end(); ++it) chiavi.push_back(it.key());
    EXPECT_EQ(chiavi, (std::vector<std::string>{"taskUid", "taskNome", "id", "statusDate", "registratoIl", "stato", "pct",
                                                "inizioEffettivo", "fineEffettiva", "ac", "ore", "notaAutore",
                                                "notaRifiuto", "allegati"}));
}

// Places proposals on the first and last second around the period 1 to 2 March, so a bound that is
// off by one day or leaves out its own day shows up.
TEST(StoricoAvanzamento, SenzaGiornoTraDueGiorniInclusi) {
    ProgettoStorico pr;
    pr.sql.task({.uid = "1"});
    pr.orologio.imposta("2025-02-28T23:59:59Z");
    proponi(pr.p, "1", 1);
    pr.orologio.imposta("2025-03-01T00:00:00Z");
    const int64_t inizio = proponi(pr.p, "1", 2);
    pr.orologio.imposta("2025-03-02T23:59:59Z");
    const int64_t fine = proponi(pr.p, "1", 3);
    const int64_t nel_giornale = proponi(pr.p, "1", 4);
    pr.orologio.imposta("2025-03-03T00:00:00Z");
    proponi(pr.p, "1", 5);
    auto& conn = pr.sql.conn();
    // Inserted only after the proposals: recording links a proposal to a report that already
    // exists for its day, which would have taken up fine as well.
    conn.modifica(
        "INSERT INTO daily_report (project_id, report_date, created_at, global_uid) "
        "VALUES (?1, '2025-03-02', '2025-03-02T20:00:00Z', 'g1')",
        pr.sql.progetto());
    // Only this proposal is linked. Its neighbour fine has the same date as the report and must
    // still be listed, so the link decides and not the day.
    conn.modifica("UPDATE progress_entry SET daily_report_id = ?1 WHERE id = ?2", conn.ultimo_id(), nel_giornale);
    pr.allega(fine, "foto.jpg");
    pr.allega(nel_giornale, "scartata.jpg");

    // A reversed period and dates not written as YYYY-MM-DD are expected to give an empty list
    // rather than an error.
    const struct {
        const char* da;
        const char* a;
        std::vector<int64_t> voci;
    } casi[] = {
        {"2025-03-01", "2025-03-02", {inizio, fine}},
        {"2025-03-02", "2025-03-02", {fine}},
        {"2025-03-03", "2025-03-01", {}},
        {"01/03/2025", "02/03/2025", {}},
    };
    for (const auto& c : casi) {
        const Json righe = pr.chiama("storico_avanzamento_senza_giorno", {{"da", c.da}, {"a", c.a}});
        std::vector<int64_t> voci;
        for (const auto& r : righe) voci.push_back(r["id"].get<int64_t>());
        EXPECT_EQ(voci, c.voci) << c.da << " " << c.a;
        // Names must stay with their own proposal: fine has its photo, inizio has none, and the
        // file of the linked proposal appears nowhere.
        for (const auto& r : righe)
            EXPECT_EQ(r["allegati"], r["id"] == fine ? Json({"foto.jpg"}) : Json::array()) << c.da;
    }
}

}  // namespace
}  // namespace orvanta::test
