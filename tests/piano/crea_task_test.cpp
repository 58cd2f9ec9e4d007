/*
 * Exercises crea_task from input to stored row: dates and duration completed from one another, the
 * reply, the refusals and the numbering of new uids. Successful cases compare the reply with the
 * row read back through p.riga, so a value that is computed but not saved would show. Refused
 * input must leave both the task table and the journal empty. Numbering is tested by rewriting
 * uid_source in SQL between creations, because the next uid depends on the uids present at that
 * moment.
 */
#include <gtest/gtest.h>

#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/piano_prova.hpp"

namespace orvanta::test {
namespace {

// Fills in a name only when the key is absent, so a case about dates need not carry one while a
// case with a blank name still reaches the command as blank.
Json input(Json campi) {
    if (!campi.contains("nome")) campi["nome"] = "Scavo";
    return campi;
}

// March 2024: Friday 1, Saturday 2, Monday 4 … Friday 8.
TEST(CreaTask, DateEDurataDerivate) {
    struct Caso {
        const char* nome;
        Json campi;
        Json inizio, fine, durata;
    };
    // A missing finish comes from start and duration, counting the start as day one: 2.5 days from
    // Friday 1 take Friday, Monday and half of Tuesday, so the finish is the 5th. A missing
    // duration is the count of working days between the dates, 0 for a lone Saturday. With three
    // values sent none is recomputed, and a missing start is not worked back from finish and
    // duration.
    const std::vector<Caso> casi = {
        {"inizio e fine", {{"inizio", "2024-03-04"}, {"fine", "2024-03-08"}}, "2024-03-04", "2024-03-08", 5.0},
        {"stesso giorno lavorativo",
         {{"inizio", "2024-03-04"}, {"fine", "04.03.2024"}},
         "2024-03-04",
         "2024-03-04",
         1.0},
        {"stesso sabato", {{"inizio", "2024-03-02"}, {"fine", "2024-03-02"}}, "2024-03-02", "2024-03-02", 0.0},
        {"inizio e durata", {{"inizio", "2024-03-01"}, {"durataGiorni", 2}}, "2024-03-01", "2024-03-04", 2.0},
        {"durata frazionaria", {{"inizio", "2024-03-01"}, {"durataGiorni", 2.5}}, "2024-03-01", "2024-03-05", 2.5},
        {"durata zero", {{"inizio", "2024-03-02"}, {"durataGiorni", 0}}, "2024-03-02", "2024-03-02", 0.0},
        {"tutti e tre come inviati",
         {{"inizio", "2024-03-01"}, {"fine", "2024-03-01"}, {"durataGiorni", 10}},
         "2024-03-01",
         "2024-03-01",
         10.0},
        {"solo inizio", {{"inizio", "20240304"}}, "2024-03-04", nullptr, nullptr},
        {"fine e durata", {{"fine", "2024-03-08"}, {"durataGiorni", 3}}, nullptr, "2024-03-08", 3.0},
        {"solo durata", {{"durataGiorni", 4}}, nullptr, nullptr, 4.0},
        {"niente", Json::object(), nullptr, nullptr, nullptr},
        {"inizio di spazi", {{"inizio", "   "}, {"fine", nullptr}}, nullptr, nullptr, nullptr},
    };
    PianoProva p;
    for (const auto& c : casi) {
        const Json riga = esito_ok("crea_task", p.argomenti({{"input", input(c.campi)}}));
        EXPECT_EQ(riga["inizio"], c.inizio) << c.nome;
        EXPECT_EQ(riga["fine"], c.fine) << c.nome;
        EXPECT_EQ(riga["durataGiorni"], c.durata) << c.nome;
        const Json salvata = p.riga(riga["id"].get<int64_t>());
        EXPECT_EQ(salvata["inizio"], c.inizio) << c.nome;
        EXPECT_EQ(salvata["fine"], c.fine) << c.nome;
        EXPECT_EQ(salvata["durata"], c.durata) << c.nome;
    }
}

TEST(CreaTask, RigaRisposta) {
    PianoProva p;
    p.nodo_wbs("1.2");
    const Json riga = esito_ok(
        "crea_task", p.argomenti({{"input", {{"nome", "  Getto  "}, {"codiceWbs", " 1.2 "}, {"milestone", true}}}}));
    // Comparing the dumped text is stricter than comparing values, since 0 and 0.0 print
    // differently. The milestone gets duration 0.0 although none was sent, while its dates stay
    // null.
    EXPECT_EQ(riga.dump(), Json({{"id", riga["id"]},
                                 {"uid", "1"},
                                 {"nome", "Getto"},
                                 {"wbs", "1.2"},
                                 {"inizio", nullptr},
                                 {"fine", nullptr},
                                 {"durataGiorni", 0.0},
                                 {"milestone", true},
                                 {"riepilogo", false}})
                               .dump());
    EXPECT_EQ(p.conta("SELECT count(*) FROM dirty_entity WHERE entity = 'task'"), 1);
    EXPECT_EQ(esito_ok("modifiche_non_salvate", p.argomenti()), 1);
    EXPECT_EQ(p.conta("SELECT length(global_uid) FROM task"), 36);
}

TEST(CreaTask, Rifiuti) {
    PianoProva p;
    // Date messages quote the text as it was sent, and 2024-02-30 is refused rather than rolled
    // over into March. The huge duration hits the 3660-day limit before a finish is derived from
    // it.
    const std::vector<std::pair<Json, std::string>> casi = {
        {{{"nome", "  "}}, "il nome del task è obbligatorio"},
        {{{"inizio", "domani"}}, "data di inizio non valida: domani"},
        {{{"fine", "2024-02-30"}}, "data di fine non valida: 2024-02-30"},
        {{{"inizio", "2024-03-05"}, {"fine", "2024-03-04"}}, "la data di fine precede quella di inizio"},
        {{{"durataGiorni", -1}}, "la durata deve essere un numero positivo"},
        {{{"durataGiorni", 1e12}}, "la durata non può superare 3660 giorni lavorativi"},
        {{{"codiceWbs", "9.9"}}, "codice WBS «9.9» non presente nel progetto"},
    };
    for (const auto& [campi, messaggio] : casi)
        EXPECT_EQ(esito_errore("crea_task", p.argomenti({{"input", input(campi)}})), messaggio);
    EXPECT_EQ(p.conta("SELECT count(*) FROM task"), 0);
    EXPECT_EQ(p.conta("SELECT count(*) FROM dirty_entity"), 0);

    // With no working day in the mask, a finish cannot be counted from a duration. This step stays
    // last because the calendar keeps that mask for the rest of the test.
    p.sql("UPDATE calendar SET working_days_mask = 0");
    EXPECT_EQ(
        esito_errore("crea_task", p.argomenti({{"input", input({{"inizio", "2024-03-04"}, {"durataGiorni", 1}})}})),
        "lo schema di calendario non ha giorni lavorativi");
}

TEST(CreaTask, NumerazioneUid) {
    PianoProva p;
    EXPECT_EQ(p.riga(p.task("Primo"))["uid"], "1");
    // Neither A1 nor B2 starts with a digit, so neither counts towards the highest number and the
    // next uid is 1 again.
    p.sql("UPDATE task SET uid_source = 'A1'");
    p.sql("INSERT INTO task (project_id, uid_source, name) VALUES (1, 'B2', 'x')");
    EXPECT_EQ(p.riga(p.task("Senza numeri"))["uid"], "1");
    // Only leading digits count: 3, 10 and 12b give 3, 10 and 12, while A7 gives nothing, so the
    // next uid is 13. Comparing as text would put 3 above 10.
    p.sql(
        "UPDATE task SET uid_source = '3' WHERE uid_source = '1';"
        "INSERT INTO task (project_id, uid_source, name) VALUES (1, '10', 'x'), (1, 'A7', 'y'), (1, '12b', 'z')");
    EXPECT_EQ(p.riga(p.task("Dopo il prefisso"))["uid"], "13");
    // After deleting the highest, the next is one above the highest left.
    p.sql("DELETE FROM task WHERE uid_source IN ('13', '12b')");
    EXPECT_EQ(p.riga(p.task("Dopo l'eliminazione"))["uid"], "11");
}

}  // namespace
}  // namespace orvanta::test
