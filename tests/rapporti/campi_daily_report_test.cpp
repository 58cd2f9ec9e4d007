// Ad-hoc fields of the daily reports through the real dispatcher: defining
// them with their checks in order, switching them on and off, and the values
// each type accepts, refuses and stores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/supporto/daily_report_prova.hpp"

namespace orvanta::test {
namespace {

// A new field is created under its trimmed name and starts active. The refusals that follow pair
// several faults in one call, so that the message returned shows which check runs first.
TEST(CampiDailyReport, DefinizioneConIControlliInOrdine) {
    CantiereProva c;
    // Forgets the changes noted so far, so that the note looked for below has to come from the
    // creation itself.
    c.dimentica_modifiche();
    // The name goes in with a space and a no-break space (U+00A0) in front and a tab behind, and
    // must come back as "Pioggia". Trimming therefore covers more than ASCII blanks.
    const Json pioggia = c.chiama("daily_report_crea_campo", {{"nome", " \u00a0Pioggia\t"}, {"tipo", "boolean"}});
    // The id is copied from the reply because its value is not fixed; comparing whole objects
    // still fails on a missing or an extra key.
    EXPECT_EQ(pioggia, Json({{"id", pioggia["id"]}, {"nome", "Pioggia"}, {"tipo", "boolean"}, {"attivo", true}}));
    EXPECT_TRUE(annotata(c.sql.conn(), "daily_report_field_def", pioggia["id"]));

    const std::string tipi = " (ammessi: number, text, boolean, markdown)";
    // Rows with two faults fix the order of the checks. An empty name with type "Number" reports
    // the name, and the taken name "Pioggia" with type "Number" reports the type, so the order is
    // blank name, type, duplicate. Types match exactly: neither a capital nor a leading space is
    // forgiven. Names are compared after trimming, so "  Pioggia " counts as a duplicate.
    const struct {
        const char* nome;
        const char* tipo;
        std::string errore;
    } rifiuti[] = {
        {"", "Number", "il nome del campo è obbligatorio"},
        {" \n ", "number", "il nome del campo è obbligatorio"},
        {"Gru", "Number", "tipo di campo non valido: «Number»" + tipi},
        {"Gru", " text", "tipo di campo non valido: « text»" + tipi},
        {"Gru", "richtext", "tipo di campo non valido: «richtext»" + tipi},
        {"Pioggia", "Number", "tipo di campo non valido: «Number»" + tipi},
        {"Pioggia", "text", "esiste già un campo chiamato «Pioggia»"},
        {"  Pioggia ", "number", "esiste già un campo chiamato «Pioggia»"},
    };
    for (const auto& r : rifiuti)
        EXPECT_EQ(c.errore("daily_report_crea_campo", {{"nome", r.nome}, {"tipo", r.tipo}}), r.errore) << r.nome;

    // Letter case makes another name; the list runs in byte order.
    c.campo("pioggia", "number");
    c.campo("Addetti", "text");
    // In UTF-8 the first byte of "È" is 0xC3, above every ASCII letter, so this name comes last,
    // while "P" (0x50) comes before "p" (0x70).
    c.campo("Èsito", "markdown");
    // Switched off before listing, to show that the list of definitions keeps inactive fields,
    // with the flag at false.
    c.chiama("daily_report_imposta_attivo_campo", {{"id", pioggia["id"]}, {"attivo", false}});
    const Json elenco = c.chiama("daily_report_elenco_campi");
    std::vector<std::string> nomi;
    for (const auto& campo : elenco) nomi.push_back(campo["nome"]);
    // Four names exactly: this also proves that none of the refused creations left a field behind.
    EXPECT_EQ(nomi, (std::vector<std::string>{"Addetti", "Pioggia", "pioggia", "Èsito"}));
    EXPECT_EQ(elenco[1], Json({{"id", pioggia["id"]}, {"nome", "Pioggia"}, {"tipo", "boolean"}, {"attivo", false}}));
}

// The flag changes on an existing field alone, and the two refused calls must leave it as it was.
TEST(CampiDailyReport, AttivoSoloSuiCampiDelProgetto) {
    CantiereProva c;
    const int64_t id = c.campo("Gru", "text");
    c.dimentica_modifiche();
    // Setting the flag it already has still notes the row.
    c.chiama("daily_report_imposta_attivo_campo", {{"id", id}, {"attivo", true}});
    EXPECT_TRUE(annotata(c.sql.conn(), "daily_report_field_def", id));
    // The project holds a single field, so the next id names nothing.
    EXPECT_EQ(c.errore("daily_report_imposta_attivo_campo", {{"id", id + 1}, {"attivo", false}}),
              "campo non trovato nel progetto");
    // The text "false" is not a JSON boolean and is stopped as a malformed argument. Just the
    // fragment "invalid args" is compared, so the rest of the message may change.
    EXPECT_NE(c.errore("daily_report_imposta_attivo_campo", {{"id", id}, {"attivo", "false"}}).find("invalid args"),
              std::string::npos);
    EXPECT_TRUE(c.chiama("daily_report_elenco_campi")[0]["attivo"]);
}

// What each type stores for a value sent as text: the text as sent, null,
// or the refusal that quotes it.
TEST(CampiDailyReport, ValoriAccettatiERifiutatiPerTipo) {
    CantiereProva c;
    const int64_t giorno = c.giorno("2026-12-14");
    const auto numero = [](const std::string& v) { return "il campo richiede un numero, trovato «" + v + "»"; };
    const auto booleano = [](const std::string& v) { return "il campo richiede 0 o 1, trovato «" + v + "»"; };
    // An empty `errore` means the call must succeed. Accepted numbers keep their spelling: "1e3"
    // is not rewritten as 1000, and "1e-999" passes although it is too small for a double, while
    // "1e999" is refused. Blank text is no error for any type: it stores null. Text that is not
    // blank keeps its outer spaces and line breaks.
    const struct {
        const char* tipo;
        Json inviato;
        Json salvato;  // null: no value
        std::string errore;
    } casi[] = {
        {"number", "12", "12", ""},
        {"number", "-3.5", "-3.5", ""},
        {"number", "+2", "+2", ""},
        {"number", ".5", ".5", ""},
        {"number", "5.", "5.", ""},
        {"number", "1e3", "1e3", ""},
        {"number", "2.5E-2", "2.5E-2", ""},
        {"number", "1.5e3", "1.5e3", ""},
        {"number", "1e-999", "1e-999", ""},
        {"number", "inf", nullptr, numero("inf")},
        {"number", "-Infinity", nullptr, numero("-Infinity")},
        {"number", "NaN", nullptr, numero("NaN")},
        {"number", "+nan", nullptr, numero("+nan")},
        {"number", "1e999", nullptr, numero("1e999")},
        {"number", "-1e999", nullptr, numero("-1e999")},
        {"number", "1,5", nullptr, numero("1,5")},
        {"number", "1 000", nullptr, numero("1 000")},
        {"number", ".", nullptr, numero(".")},
        {"number", "1e", nullptr, numero("1e")},
        {"number", "0x10", nullptr, numero("0x10")},
        {"number", " 12", nullptr, numero(" 12")},
        {"number", "12 ", nullptr, numero("12 ")},
        {"number", "12abc", nullptr, numero("12abc")},
        {"boolean", "0", "0", ""},
        {"boolean", "1", "1", ""},
        {"boolean", "true", nullptr, booleano("true")},
        {"boolean", "01", nullptr, booleano("01")},
        {"boolean", " 1", nullptr, booleano(" 1")},
        {"text", "  gru ferma \n", "  gru ferma \n", ""},
        {"markdown", "**getto**\n- piano 2", "**getto**\n- piano 2", ""},
        {"number", "", nullptr, ""},
        {"boolean", " \t", nullptr, ""},
        {"text", "\n", nullptr, ""},
        {"markdown", nullptr, nullptr, ""},
    };
    for (const auto& caso : casi) {
        // Removing the previous definition lets the name "Campo" be used again without the
        // duplicate refusal, and leaves this case's field as the one at index 0.
        c.sql.conn().esegui("DELETE FROM daily_report_field_def");
        const int64_t campo = c.campo("Campo", caso.tipo);
        const Json args{{"giornoId", giorno}, {"campoId", campo}, {"valore", caso.inviato}};
        if (caso.errore.empty()) {
            c.chiama("daily_report_imposta_valore_campo", args);
        } else {
            EXPECT_EQ(c.errore("daily_report_imposta_valore_campo", args), caso.errore);
        }
        // Read after refusals too: the field is new, so a refused value must leave it at null.
        const Json dati = c.dati(giorno);
        EXPECT_EQ(dati["campi"][0]["valore"], caso.salvato) << caso.tipo << " " << caso.inviato;
    }
    // An absent value clears like null.
    const int64_t campo = c.campo("Altro", "text");
    // Stores a value first, so that the call without `valore` has something to clear.
    c.valore(giorno, campo, "x");
    c.chiama("daily_report_imposta_valore_campo", {{"giornoId", giorno}, {"campoId", campo}});
    EXPECT_EQ(c.dati(giorno)["campi"][0]["valore"], nullptr);
}

// Later values for the same day and field update the existing row, and clearing keeps that row
// with a null value instead of deleting it.
TEST(CampiDailyReport, SecondoValoreSullaStessaRiga) {
    CantiereProva c;
    const int64_t giorno = c.giorno("2026-12-14");
    const int64_t campo = c.campo("Operai", "number");
    c.valore(giorno, campo, "3");
    auto& conn = c.sql.conn();
    // Joins the local id and the global uid into one text, so a row deleted and inserted again
    // would show up as a difference in either of them.
    const auto riga = [&] {
        return conn.testo_opz("SELECT id || ' ' || global_uid FROM daily_report_field_value");
    };
    const auto prima = riga();
    const int64_t id = conn.intero("SELECT id FROM daily_report_field_value");
    // Starting from "3" the value goes to "4", to null and back to "4". The last step shows that a
    // cleared row is filled again rather than replaced.
    for (const Json& valore : {Json("4"), Json(nullptr), Json("4")}) {
        // Cleared on each round, so every write, the clearing one included, has to leave its own
        // note.
        c.dimentica_modifiche();
        c.valore(giorno, campo, valore);
        EXPECT_EQ(conn.intero("SELECT count(*) FROM daily_report_field_value"), 1);
        EXPECT_EQ(riga(), prima);
        EXPECT_TRUE(annotata(conn, "daily_report_field_value", id));
        EXPECT_EQ(c.dati(giorno)["campi"][0]["valore"], valore);
    }
}

// The field is looked up first, then the day, then the value; an inactive
// field still takes values. A number sent as JSON never reaches the body.
TEST(CampiDailyReport, OrdineDeiControlliSulValore) {
    CantiereProva c;
    const int64_t giorno = c.giorno("2026-12-14");
    const int64_t campo = c.campo("Operai", "number");
    // An id raised by 9 names nothing, as there is one day and one field. The first row is wrong
    // in all three arguments and reports the field; the third has a good field and reports the day
    // before the bad value.
    const struct {
        int64_t giorno;
        int64_t campo;
        Json valore;
        std::string errore;
    } casi[] = {
        {giorno + 9, campo + 9, "x", "campo non trovato nel progetto"},
        {giorno, campo + 9, "12", "campo non trovato nel progetto"},
        {giorno + 9, campo, "x", "daily report non trovato nel progetto"},
        {giorno, campo, "x", "il campo richiede un numero, trovato «x»"},
    };
    for (const auto& caso : casi)
        EXPECT_EQ(c.errore("daily_report_imposta_valore_campo",
                           {{"giornoId", caso.giorno}, {"campoId", caso.campo}, {"valore", caso.valore}}),
                  caso.errore);
    // The field is numeric, yet 12 must be sent as the text "12"; the JSON number is refused while
    // the arguments are read.
    EXPECT_NE(c.errore("daily_report_imposta_valore_campo", {{"giornoId", giorno}, {"campoId", campo}, {"valore", 12}})
                  .find("invalid args"),
              std::string::npos);

    c.chiama("daily_report_imposta_attivo_campo", {{"id", campo}, {"attivo", false}});
    c.valore(giorno, campo, "7");
    // The day's data leaves out inactive fields, but the value written meanwhile is kept: once the
    // field is active again, "7" appears.
    EXPECT_EQ(c.dati(giorno)["campi"], Json::array());
    c.chiama("daily_report_imposta_attivo_campo", {{"id", campo}, {"attivo", true}});
    EXPECT_EQ(c.dati(giorno)["campi"][0]["valore"], "7");
}

}  // namespace
}  // namespace orvanta::test
