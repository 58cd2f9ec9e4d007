// Daily reports through the real dispatcher: days from typed dates, the note
// rule, the day's data, attaching and unlinking progress entries with the
// journal rows they leave, and every write undone when its journal note fails.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/supporto/avanzamento_prova.hpp"
#include "tests/supporto/daily_report_prova.hpp"
#include "tests/supporto/guasto_sqlite.hpp"
#include "tests/supporto/istantanea.hpp"
#include "tests/supporto/orologio_fisso.hpp"

namespace orvanta::test {
namespace {

using Nota = std::pair<std::string, int64_t>;

// The journal's notes, in entity then id order.
std::vector<Nota> note_del_giornale(Connessione& conn) {
    std::vector<Nota> note;
    // The fixed order lets tests compare against a literal list whatever order the rows were
    // written in: daily_report comes before daily_report_field_value, and both before
    // progress_entry.
    auto st = conn.prepara("SELECT entity, entity_id FROM dirty_entity ORDER BY entity, entity_id");
    while (st.passo()) note.emplace_back(st.testo(0), st.intero(1));
    return note;
}

// Creates one day from a dotted date, then offers the same date in four other spellings. All must
// hit the duplicate check, which shows that it compares the parsed date and not the typed text.
TEST(DailyReport, GiorniDaDateDigitateSenzaDoppioni) {
    CantiereProva c;
    // Setup may leave journal rows of its own. Clearing them here means the single note expected
    // below can only come from the creation.
    c.dimentica_modifiche();
    const Json primo = c.chiama("daily_report_crea_giorno", {{"data", "14.12.2026"}, {"nota", "Getto solaio"}});
    EXPECT_EQ(primo, Json({{"id", primo["id"]}, {"data", "2026-12-14"}, {"nota", "Getto solaio"}}));
    EXPECT_EQ(note_del_giornale(c.sql.conn()), std::vector<Nota>({{"daily_report", primo["id"].get<int64_t>()}}));
    // The two-digit year 26 reads as 2026, and blanks around the date are ignored.
    for (const char* scritta : {"14/12/26", "20261214", "2026-12-14", " 14.12.2026 "})
        EXPECT_EQ(c.errore("daily_report_crea_giorno", {{"data", scritta}}),
                  "esiste già un daily report per il 2026-12-14")
            << scritta;
    // 31.02.2026 has the shape of a date but names no real day, so it is refused like plain words.
    // The message repeats the text as typed.
    for (const char* scritta : {"31.02.2026", "domani", ""})
        EXPECT_EQ(c.errore("daily_report_crea_giorno", {{"data", scritta}}), std::string("data non valida: ") + scritta);

    // Created in the order 2026-12-14, 2027-01-01, 2026-12-01, so the expected list, newest date
    // first, matches neither the creation order nor its reverse.
    c.chiama("daily_report_crea_giorno", {{"data", "1/1/27"}, {"attoreId", c.p.amministratore()}});
    c.giorno("2026.12.1");
    std::vector<std::string> date;
    for (const auto& g : c.chiama("daily_report_elenco_giorni")) date.push_back(g["data"]);
    EXPECT_EQ(date, (std::vector<std::string>{"2027-01-01", "2026-12-14", "2026-12-01"}));
    // The creator is stored only when the caller names one.
    EXPECT_EQ(c.sql.conn().intero("SELECT count(*) FROM daily_report WHERE created_by IS NULL"), 2);
    EXPECT_EQ(c.sql.conn().intero("SELECT created_by FROM daily_report WHERE report_date = '2027-01-01'"),
              c.p.amministratore());
    // 36 is the length of a hyphenated UUID in text form. The pattern asks for a four-digit year
    // first, a T further on and a closing Z.
    EXPECT_EQ(c.sql.conn().intero("SELECT count(*) FROM daily_report WHERE length(global_uid) = 36 AND "
                                  "created_at GLOB '[0-9][0-9][0-9][0-9]-*T*Z'"),
              3);
}

// Creating and editing keep a note exactly as typed unless it is only white space.
TEST(DailyReport, RegolaDellaNota) {
    // Two days are in play: the one made here is edited in every round, while the one dated
    // 2026-01-01 is created anew each time, so both commands face the same inputs.
    CantiereProva c;
    const int64_t id = c.giorno("2026-12-14");
    // Each pair holds the note sent and the note expected back. The no-break and ideographic
    // spaces show that white space goes beyond ASCII, and "  a  " shows that a kept note is not
    // trimmed.
    const struct {
        Json inviata;
        Json salvata;
    } casi[] = {
        {nullptr, nullptr},         {"", nullptr},         {" \n\t\r ", nullptr},
        {"\u00a0\u3000", nullptr},  {"  a  ", "  a  "},   {"riga 1\nriga 2\n", "riga 1\nriga 2\n"},
    };
    for (const auto& caso : casi) {
        // A date can hold one report only, so the day left by the previous round has to go or this
        // creation would be refused as a duplicate.
        c.sql.conn().esegui("DELETE FROM daily_report WHERE report_date = '2026-01-01'");
        EXPECT_EQ(c.chiama("daily_report_crea_giorno", {{"data", "2026-01-01"}, {"nota", caso.inviata}})["nota"],
                  caso.salvata)
            << caso.inviata;
        c.chiama("daily_report_modifica_nota", {{"id", id}, {"nota", caso.inviata}});
        EXPECT_EQ(c.dati(id)["giorno"]["nota"], caso.salvata) << caso.inviata;
    }
    c.dimentica_modifiche();
    // An edit that leaves out the note argument is still accepted, and still leaves one journal
    // row for the day.
    c.chiama("daily_report_modifica_nota", {{"id", id}});
    EXPECT_EQ(note_del_giornale(c.sql.conn()), std::vector<Nota>({{"daily_report", id}}));
}

// The project holds a single day, so id + 1 belongs to no row. Reading, editing, deleting and
// attaching must all answer with the same error, and the refused writes must leave the journal
// empty.
TEST(DailyReport, GiornoDiNessunaRigaNonTrovato) {
    CantiereProva c;
    const int64_t id = c.giorno("2026-12-14");
    c.dimentica_modifiche();
    const std::string atteso = "daily report non trovato nel progetto";
    EXPECT_EQ(c.errore("daily_report_modifica_nota", {{"id", id + 1}, {"nota", "x"}}), atteso);
    EXPECT_EQ(c.errore("daily_report_dati_giorno", {{"id", id + 1}}), atteso);
    EXPECT_EQ(c.errore("daily_report_elimina_giorno", {{"id", id + 1}}), atteso);
    EXPECT_EQ(c.errore("daily_report_aggancia_avanzamenti", {{"id", id + 1}}), atteso);
    EXPECT_TRUE(note_del_giornale(c.sql.conn()).empty());
    // A fractional id is refused by the frame before the project is opened.
    EXPECT_NE(c.errore("daily_report_dati_giorno", {{"id", 1.5}}).find("invalid args"), std::string::npos);
}

// The active fields by name in byte order, each with the day's value or null;
// a deactivated field leaves the answer and comes back with its values.
TEST(DailyReport, DatiDelGiornoConICampiAttivi) {
    CantiereProva c;
    const int64_t giorno = c.giorno("2026-12-14");
    const int64_t altro = c.giorno("2026-12-15");
    // Created in an order that differs from the expected one. In byte order capitals precede small
    // letters, giving Operai, Zona, pioggia, whereas an order that ignored case would put pioggia
    // before Zona.
    const int64_t pioggia = c.campo("pioggia", "boolean");
    const int64_t operai = c.campo("Operai", "number");
    const int64_t diario = c.campo("Zona", "markdown");
    c.valore(giorno, pioggia, "1");
    c.valore(giorno, operai, "12");
    // The same field gets 12 on one day and 3 on the other, so an answer that mixed up the days
    // would show.
    c.valore(altro, operai, "3");

    // The ids are known only at run time, so they are spliced into the expected text before it is
    // parsed.
    const Json atteso = Json::parse(R"({"giorno": {"id": )" + std::to_string(giorno) +
                                    R"(, "data": "2026-12-14", "nota": null}, "campi": [
        {"campoId": )" + std::to_string(operai) + R"(, "nome": "Operai", "tipo": "number", "valore": "12"},
        {"campoId": )" + std::to_string(diario) + R"(, "nome": "Zona", "tipo": "markdown", "valore": null},
        {"campoId": )" + std::to_string(pioggia) + R"(, "nome": "pioggia", "tipo": "boolean", "valore": "1"}],
        "avanzamentiCollegati": 0})");
    EXPECT_EQ(c.dati(giorno), atteso);

    // Deactivating hides the field without deleting its values: after it is reactivated below, the
    // whole answer must equal the first one again.
    c.chiama("daily_report_imposta_attivo_campo", {{"id", operai}, {"attivo", false}});
    const Json senza = c.dati(giorno);
    std::vector<std::string> nomi;
    for (const auto& campo : senza["campi"]) nomi.push_back(campo["nome"]);
    EXPECT_EQ(nomi, (std::vector<std::string>{"Zona", "pioggia"}));
    c.chiama("daily_report_imposta_attivo_campo", {{"id", operai}, {"attivo", true}});
    EXPECT_EQ(c.dati(giorno), atteso);
    // Index 0 is Operai, first in byte order. The other day's value must have survived the round
    // trip too.
    EXPECT_EQ(c.dati(altro)["campi"][0]["valore"], "3");
}

// A period's days in one read: each as the day's own read answers it, oldest
// first, the bounds included and the days outside left out; dates are read as
// the creation form reads them, and one that is no date is refused.
TEST(DailyReport, DatiDelPeriodoComeQuelliDiOgniGiorno) {
    CantiereProva c;
    // The later day is created first, so returning the days in id order would fail the
    // oldest-first comparison.
    const int64_t dopo = c.giorno("2026-12-20");
    const int64_t primo = c.giorno("2026-12-14");
    // These two days lie one day outside either bound, on the 13th and the 21st, and must not
    // appear in the period.
    c.giorno("2026-12-13");
    c.giorno("2026-12-21");
    const int64_t operai = c.campo("Operai", "number");
    // A value on one day and a note on the other make the two answers differ in more than id and
    // date.
    c.valore(dopo, operai, "4");
    c.chiama("daily_report_modifica_nota", {{"id", primo}, {"nota", "Getto"}});

    const Json periodo = c.chiama("daily_report_dati_periodo", {{"da", "2026-12-14"}, {"a", "2026-12-20"}});
    EXPECT_EQ(periodo, Json::array({c.dati(primo), c.dati(dopo)}));
    EXPECT_EQ(c.chiama("daily_report_dati_periodo", {{"da", "14/12/2026"}, {"a", "2026-12-20"}}), periodo);
    // From the 15th to the 19th there is no report. A valid period without days answers an empty
    // array, not an error.
    EXPECT_EQ(c.chiama("daily_report_dati_periodo", {{"da", "2026-12-15"}, {"a", "2026-12-19"}}), Json::array());
    EXPECT_EQ(c.errore("daily_report_dati_periodo", {{"da", "ieri"}, {"a", "2026-12-20"}}), "data non valida: ieri");
}

// Adds a clock the test controls and task "1", which the progress entries refer to. The clock
// stays where the last call to voce left it.
struct Cantiere : CantiereProva {
    OrologioFisso orologio{"2026-12-13T12:00:00Z"};
    Cantiere() { sql.task({.uid = "1"}); }
    // A progress entry recorded at `istante`; its id.
    int64_t voce(const std::string& istante) {
        // The clock has to move before the proposal is recorded, because the entry takes its time
        // from it.
        orologio.imposta(istante);
        return proponi(p, "1", 10);
    }
    // Gives nullopt for an entry that is linked to no day.
    std::optional<int64_t> giorno_di(int64_t voce) {
        return sql.conn().intero_opz("SELECT daily_report_id FROM progress_entry WHERE id = ?1", voce);
    }
};

// Places entries on both sides of each midnight. Those at 00:00:00 and 23:59:59 on the 14th belong
// to the day; those one second before it starts and one second after it ends do not.
TEST(DailyReport, AgganciaLeVociDelGiornoUtc) {
    Cantiere c;
    const int64_t vigilia = c.voce("2026-12-13T23:59:59Z");
    const int64_t apertura = c.voce("2026-12-14T00:00:00Z");
    const int64_t chiusura = c.voce("2026-12-14T23:59:59Z");
    const int64_t dopo = c.voce("2026-12-15T00:00:00Z");
    // Falls within the 14th but is linked to another day below, to show that attaching never takes
    // an entry away from the day that already has it.
    const int64_t altrove = c.voce("2026-12-14T08:00:00Z");
    c.sql.conn().modifica(
        "INSERT INTO daily_report (project_id, report_date, created_at, global_uid) "
        "VALUES (?1, '2026-11-30', '2026-11-30T20:00:00Z', 'altro')",
        c.sql.progetto());
    // Must be read straight after the insert, since any later insert on this connection would
    // replace the last id.
    const int64_t altro_giorno = c.sql.conn().ultimo_id();
    c.sql.conn().modifica("UPDATE progress_entry SET daily_report_id = ?1 WHERE id = ?2", altro_giorno, altrove);

    // The day is created after the entries on purpose: an entry recorded while its day exists is
    // linked at once, which would leave the command nothing to attach.
    const int64_t giorno = c.giorno("2026-12-14");
    c.dimentica_modifiche();
    // Of the five entries only apertura and chiusura qualify, and the journal must name just the
    // rows that changed.
    EXPECT_EQ(c.chiama("daily_report_aggancia_avanzamenti", {{"id", giorno}}), 2);
    EXPECT_EQ(note_del_giornale(c.sql.conn()),
              std::vector<Nota>({{"progress_entry", apertura}, {"progress_entry", chiusura}}));
    EXPECT_EQ(c.giorno_di(apertura), giorno);
    EXPECT_EQ(c.giorno_di(chiusura), giorno);
    EXPECT_EQ(c.giorno_di(vigilia), std::nullopt);
    EXPECT_EQ(c.giorno_di(dopo), std::nullopt);
    EXPECT_EQ(c.giorno_di(altrove), altro_giorno);
    EXPECT_EQ(c.dati(giorno)["avanzamentiCollegati"], 2);

    // A second run finds nothing left to link, so it answers 0 and must not journal the entries
    // again.
    c.dimentica_modifiche();
    EXPECT_EQ(c.chiama("daily_report_aggancia_avanzamenti", {{"id", giorno}}), 0);
    EXPECT_TRUE(note_del_giornale(c.sql.conn()).empty());
    // Recorded while its day exists, an entry joins it at once.
    const int64_t in_giornata = c.voce("2026-12-14T18:00:00Z");
    EXPECT_EQ(c.giorno_di(in_giornata), giorno);
}

// Deleting a day removes its field values but keeps its progress entries, which only lose their
// link. A second day with its own value shows that the deletion stays within the day named.
TEST(DailyReport, EliminaSganciaLeVociEToglieIValori) {
    Cantiere c;
    std::vector<int64_t> voci;
    for (const char* istante : {"2026-12-14T07:00:00Z", "2026-12-14T12:00:00Z", "2026-12-14T17:00:00Z"})
        voci.push_back(c.voce(istante));
    const int64_t giorno = c.giorno("2026-12-14");
    const int64_t resta = c.giorno("2026-12-15");
    const int64_t campo = c.campo("Operai", "number");
    c.valore(giorno, campo, "4");
    c.valore(resta, campo, "5");
    EXPECT_EQ(c.chiama("daily_report_aggancia_avanzamenti", {{"id", giorno}}), 3);

    c.dimentica_modifiche();
    EXPECT_EQ(c.chiama("daily_report_elimina_giorno", {{"id", giorno}}), nullptr);
    // Five notes are expected: one for the day, one for its value and one for each of the three
    // unlinked entries. The value has id 1 because it was the first one stored in this new
    // project.
    EXPECT_EQ(note_del_giornale(c.sql.conn()),
              std::vector<Nota>({{"daily_report", giorno},
                                 {"daily_report_field_value", 1},
                                 {"progress_entry", voci[0]},
                                 {"progress_entry", voci[1]},
                                 {"progress_entry", voci[2]}}));
    EXPECT_EQ(c.sql.conn().intero("SELECT count(*) FROM progress_entry WHERE daily_report_id IS NULL"), 3);
    EXPECT_EQ(c.sql.conn().intero("SELECT count(*) FROM daily_report_field_value"), 1);
    EXPECT_EQ(c.dati(resta)["campi"][0]["valore"], "5");
}

// Every write of a command lands together with its journal notes, or none
// does: a note refused half way leaves the file as it was.
TEST(DailyReport, UnaNotaDelGiornaleFallitaNonLasciaScritture) {
    Cantiere c;
    // Recorded before their day exists, so they stay unlinked and give the attach command two rows
    // to write.
    for (const char* istante : {"2026-12-14T07:00:00Z", "2026-12-14T12:00:00Z"}) c.voce(istante);
    const int64_t giorno = c.giorno("2026-12-14");
    const int64_t pieno = c.giorno("2026-12-15");
    const int64_t campo = c.campo("Operai", "number");
    // Recorded after its day exists, so it is linked already. With the value set next, deleting
    // that day has to touch three tables before its journal notes are complete.
    c.voce("2026-12-15T09:00:00Z");
    c.valore(pieno, campo, "4");
    c.dimentica_modifiche();
    auto& conn = c.sql.conn();
    // Every row the commands could touch.
    const std::vector<std::string> tabelle = {"daily_report", "daily_report_field_def", "daily_report_field_value",
                                              "progress_entry", "dirty_entity"};
    // Taken once, after the journal is cleared. The journal table is part of the snapshot, so a
    // note left behind by a failed command would be seen as well.
    const auto prima = istantanea(conn, tabelle);
    // The arguments are all valid, so the journal fault is the only reason for these commands to
    // fail.
    const std::vector<std::pair<std::string, Json>> comandi = {
        {"daily_report_crea_giorno", {{"data", "2026-12-16"}}},
        {"daily_report_modifica_nota", {{"id", giorno}, {"nota", "nuova"}}},
        {"daily_report_aggancia_avanzamenti", {{"id", giorno}}},
        {"daily_report_elimina_giorno", {{"id", pieno}}},
        {"daily_report_crea_campo", {{"nome", "Gru"}, {"tipo", "text"}}},
        {"daily_report_imposta_attivo_campo", {{"id", campo}, {"attivo", false}}},
        {"daily_report_imposta_valore_campo", {{"giornoId", giorno}, {"campoId", campo}, {"valore", "7"}}},
    };
    // Set up only after the preparation and the snapshot, because the preparation itself writes to
    // the journal. It stays in force for the whole loop.
    GuastoSqlite guasto(SQLITE_INSERT, "dirty_entity", Guasto::Rifiuto);
    for (const auto& [comando, argomenti] : comandi) {
        EXPECT_FALSE(c.errore(comando, argomenti).empty()) << comando;
        // Each round is compared with the same first snapshot, so one command's leftovers cannot
        // become the next one's starting point.
        EXPECT_EQ(istantanea(conn, tabelle), prima) << comando;
    }
}

}  // namespace
}  // namespace orvanta::test
