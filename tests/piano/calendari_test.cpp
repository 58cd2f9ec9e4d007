/*
 * Runs the calendar commands against a fresh plan in each test and checks both their answers and
 * the rows left in the tables. The plan starts with one default calendar, "Standard", which is why
 * the counts start from 1 and the first calendar created gets id 2. Creating a calendar does not
 * put it in force while another is the default; it has to be made the default before recalculated
 * durations follow it. The last test passes by the commands and loads the default from rows
 * written by hand.
 */
#include <gtest/gtest.h>

#include "db/piano/calendario.hpp"
#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/piano_prova.hpp"

namespace orvanta::test {
namespace {

// Only builds the arguments; the caller decides whether the command should succeed or fail.
// Without holidays it sends an empty array.
Json crea(const PianoProva& p, const std::string& nome, int64_t maschera, Json festivi = Json::array()) {
    return p.argomenti({{"nome", nome}, {"maschera", maschera}, {"festivi", festivi}});
}

TEST(Calendari, CreazioneEElenco) {
    PianoProva p;
    // Four holidays go in and three come out: 01.05.2024 and 2024-05-01 are the same day. They
    // return in ISO form and in date order, whatever the input order, and the name loses its outer
    // spaces.
    const int64_t id =
        esito_ok("crea_calendario", crea(p, "  Turni  ", 63, {"01.05.2024", "2024-05-01", "25/12/24", "2024-03-09"}))
            .get<int64_t>();
    const Json elenco = esito_ok("calendari_elenco", p.argomenti());
    ASSERT_EQ(elenco.size(), 2u);
    EXPECT_EQ(elenco[0]["nome"], "Standard");
    EXPECT_EQ(elenco[0]["predefinito"], true);
    // A holiday on a Saturday is listed too, whatever the mask says.
    EXPECT_EQ(elenco[1].dump(), Json({{"id", id},
                                      {"nome", "Turni"},
                                      {"predefinito", false},
                                      {"maschera", 63},
                                      {"festivi", {"2024-03-09", "2024-05-01", "2024-12-25"}}})
                                    .dump());
}

TEST(Calendari, RifiutiDellaCreazione) {
    PianoProva p;
    // Mask 128 sets only the eighth bit, beyond the seven days, so it is refused like 0. In the
    // last case one unreadable holiday refuses the whole calendar, although the date before it is
    // readable.
    const std::vector<std::pair<Json, std::string>> casi = {
        {crea(p, "   ", 31), "il nome dello schema è obbligatorio"},
        {crea(p, "X", 0), "scegli almeno un giorno lavorativo"},
        {crea(p, "X", 128), "scegli almeno un giorno lavorativo"},
        {crea(p, "X", 31, {"2024-05-01", "primo maggio"}), "festivo non valido: primo maggio"},
    };
    for (const auto& [argomenti, messaggio] : casi) EXPECT_EQ(esito_errore("crea_calendario", argomenti), messaggio);
    // Only the initial calendar remains, and the readable holiday of the refused list was not kept
    // either.
    EXPECT_EQ(p.conta("SELECT count(*) FROM calendar"), 1);
    EXPECT_EQ(p.conta("SELECT count(*) FROM calendar_exception"), 0);
    EXPECT_EQ(esito_ok("crea_calendario", crea(p, "Sempre", 127)), 2);
}

TEST(Calendari, PrimoSenzaPredefinitoDiventaPredefinito) {
    PianoProva p;
    // Without this the plan already has a default. Once it is cleared, A takes the place because
    // there is none, and B finds A there and stays an ordinary calendar.
    p.sql("UPDATE calendar SET is_default = 0");
    const int64_t primo = esito_ok("crea_calendario", crea(p, "A", 31)).get<int64_t>();
    const int64_t secondo = esito_ok("crea_calendario", crea(p, "B", 31)).get<int64_t>();
    EXPECT_EQ(p.conta("SELECT is_default FROM calendar WHERE id = " + std::to_string(primo)), 1);
    EXPECT_EQ(p.conta("SELECT is_default FROM calendar WHERE id = " + std::to_string(secondo)), 0);
}

TEST(Calendari, ImpostaPredefinito) {
    PianoProva p;
    const int64_t nuovo = esito_ok("crea_calendario", crea(p, "B", 31)).get<int64_t>();
    EXPECT_EQ(esito_ok("imposta_calendario_predefinito", p.argomenti({{"calendarioId", nuovo}})), nullptr);
    // The flag must move, not spread: Standard loses it when the new calendar gets it.
    EXPECT_EQ(p.conta("SELECT count(*) FROM calendar WHERE is_default = 1"), 1);
    EXPECT_EQ(p.conta("SELECT id FROM calendar WHERE is_default = 1"), nuovo);

    // A calendar of another project in the same file, and one that does not exist.
    p.sql(
        "INSERT INTO project (name, source_type) VALUES ('Altro', 'manuale');"
        "INSERT INTO calendar (project_id, name, is_default) VALUES (2, 'Altrui', 0);");
    // The row just inserted has the highest id, so max(id) finds it without assuming its number.
    const int64_t altrui = p.conta("SELECT max(id) FROM calendar");
    for (int64_t id : {altrui, int64_t{999}})
        EXPECT_EQ(esito_errore("imposta_calendario_predefinito", p.argomenti({{"calendarioId", id}})),
                  "lo schema non appartiene a questo progetto");
    // A refused request must leave the current default in place. Clearing the old flag before
    // checking the owner, without undoing it, would leave the project with none.
    EXPECT_EQ(p.conta("SELECT count(*) FROM calendar WHERE is_default = 1 AND project_id = 1"), 1);
    EXPECT_EQ(p.conta("SELECT is_default FROM calendar WHERE id = " + std::to_string(nuovo)), 1);
}

TEST(Calendari, RicalcolaDurate) {
    PianoProva p;
    const int64_t settimana =
        p.task("Settimana", {{"inizio", "2024-03-04"}, {"fine", "2024-03-08"}, {"durataGiorni", 9}});
    const int64_t milestone =
        p.task("M", {{"inizio", "2024-03-05"}, {"fine", "2024-03-05"}, {"durataGiorni", 0}, {"milestone", true}});
    const int64_t rovescio = p.task("R", {{"inizio", "2024-03-04"}, {"durataGiorni", 3}});
    const int64_t illeggibile = p.task("I", {{"inizio", "2024-03-04"}, {"durataGiorni", 7}});
    const int64_t senza_date = p.task("S", {{"durataGiorni", 4}});
    const int64_t riepilogo = p.task("Sum", {{"inizio", "2024-03-04"}, {"fine", "2024-03-08"}, {"durataGiorni", 8}});
    // These states are set straight in the table, so that no command corrects or refuses them
    // first: a finish before its start, a finish that is no date, and a summary flag without
    // children.
    p.sql("UPDATE task SET finish_planned = '2024-03-01' WHERE id = " + std::to_string(rovescio) +
          "; UPDATE task SET finish_planned = 'presto' WHERE id = " + std::to_string(illeggibile) +
          "; UPDATE task SET is_summary = 1 WHERE id = " + std::to_string(riepilogo));

    // Three tasks change: the week goes from 9 to 5, the milestone from 0 to 1 because its single
    // Tuesday is counted, and the reversed one from 3 to 0. The unreadable finish, the missing
    // dates and the summary keep their stored durations.
    EXPECT_EQ(esito_ok("ricalcola_durate", p.argomenti()), 3);
    EXPECT_EQ(p.riga(settimana)["durata"], 5.0);
    EXPECT_EQ(p.riga(milestone)["durata"], 1.0);
    EXPECT_EQ(p.riga(rovescio)["durata"], 0.0);
    EXPECT_EQ(p.riga(illeggibile)["durata"], 7.0);
    EXPECT_EQ(p.riga(senza_date)["durata"], 4.0);
    EXPECT_EQ(p.riga(riepilogo)["durata"], 8.0);

    // A Wednesday holiday in the calendar in force.
    const int64_t festivo = esito_ok("crea_calendario", crea(p, "F", 31, {"2024-03-06"})).get<int64_t>();
    // Standard is still the default after the creation, so this step is what brings the holiday
    // into the count: Monday to Friday less Wednesday gives 4.
    esito_ok("imposta_calendario_predefinito", p.argomenti({{"calendarioId", festivo}}));
    esito_ok("ricalcola_durate", p.argomenti());
    EXPECT_EQ(p.riga(settimana)["durata"], 4.0);
    // Durations are recomputed, not journalled.
    EXPECT_EQ(p.conta("SELECT count(*) FROM dirty_entity WHERE entity <> 'task'"), 0);
}

TEST(Calendari, CaricaIlPredefinito) {
    PianoProva p;
    auto conn = p.apri();
    const auto lunedi = *converti_data_in_giorno("2024-04-29");
    const auto maggio = *converti_data_in_giorno("2024-05-01");
    // No calendar at all: Monday to Friday.
    conn->esegui("DELETE FROM calendar");
    // With no calendar row the loader still returns a usable calendar, not an error.
    auto cal = carica_calendario_predefinito(*conn, 1);
    EXPECT_EQ(cal.maschera(), 31);
    EXPECT_TRUE(cal.eccezioni().empty());

    // Two defaults: the lower id; dates in any readable form, unreadable ones left out.
    conn->esegui(
        "INSERT INTO calendar (id, project_id, name, is_default, working_days_mask) VALUES (7, 1, 'B', 1, 127);"
        "INSERT INTO calendar (id, project_id, name, is_default, working_days_mask) VALUES (5, 1, 'A', 1, 31);"
        "INSERT INTO calendar_exception (calendar_id, date, is_working) VALUES (5, '01.05.2024', 0);"
        "INSERT INTO calendar_exception (calendar_id, date, is_working) VALUES (5, 'mai', 1);"
        "INSERT INTO calendar_exception (calendar_id, date, is_working) VALUES (7, '2024-04-30', 0);");
    cal = carica_calendario_predefinito(*conn, 1);
    // Calendar 5 was inserted after 7 and still wins by its id, so the mask is 31 and not 127. Of
    // the three exceptions only 01.05.2024 remains: "mai" is unreadable and 30 April belongs to
    // calendar 7.
    EXPECT_EQ(cal.maschera(), 31);
    EXPECT_EQ(cal.eccezioni().size(), 1u);
    EXPECT_FALSE(giorno_lavorativo(cal, maggio));
    // Monday 29 April to Friday 3 May holds five weekdays, less 1 May. If the holiday of calendar
    // 7 had slipped in, the count would be 3.
    EXPECT_EQ(conta_giorni_lavorativi(cal, lunedi, lunedi + 4), 4);
}

}  // namespace
}  // namespace orvanta::test
