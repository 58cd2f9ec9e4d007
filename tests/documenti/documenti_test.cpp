// The documents register through the real dispatcher: normalising what the
// page sends, logos checked by their bytes, list order, copies, missing
// documents and writes that leave nothing behind when their journal note fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/orologio_fisso.hpp"
#include "tests/supporto/piano_prova.hpp"
#include "tests/supporto/piano_sql.hpp"

namespace orvanta::test {
namespace {

// Only these two prefixes are taken, spelled exactly so: the logo table below refuses both a GIF
// prefix and `data:image/PNG`.
const std::string kPng = "data:image/png;base64,";
const std::string kJpeg = "data:image/jpeg;base64,";
// Refusal texts are compared whole, so a change of wording in the program has to be made here too.
const std::string kNonTrovato = "documento non trovato nel progetto";
const std::string kNonImmagine = "il logo deve essere un'immagine PNG o JPEG";

// Packs three bytes at a time into 24 bits and reads them back as four six-bit indexes into the
// alphabet. A short last group is filled with zero bits and closed with `=`: the eight-byte PNG
// signature leaves a group of two, which gives three characters and one `=`.
std::string base64(std::string_view byte) {
    static constexpr std::string_view alfabeto = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string t;
    for (std::size_t i = 0; i < byte.size(); i += 3) {
        const std::size_t presenti = std::min<std::size_t>(3, byte.size() - i);
        uint32_t n = 0;
        // The cast to unsigned char matters for bytes from 0x80 up: where char is signed, 0x89
        // would widen to a negative number and its high bits would overwrite the bytes already
        // shifted in.
        for (std::size_t k = 0; k < 3; ++k)
            n = n << 8 | (k < presenti ? static_cast<unsigned char>(byte[i + k]) : 0u);
        // A group of n bytes needs n + 1 characters, hence `k <= presenti`: one byte gives two
        // characters and `==`. The shifts run 18, 12, 6, 0.
        for (std::size_t k = 0; k < 4; ++k) t += k <= presenti ? alfabeto[(n >> (18 - 6 * k)) & 63] : '=';
    }
    return t;
}

// The opening bytes of image files as cameras, editors and scanners write them.
const std::string kFirmaPng("\x89PNG\r\n\x1a\n", 8);
// The explicit length 8 keeps the leading NULs, at which a plain C string would end. The 0x0d is
// the length of the IHDR data, so callers pass 13 bytes; no checksum follows them.
std::string png(std::string_view ihdr) { return kFirmaPng + std::string("\0\0\0\x0dIHDR", 8) + std::string(ihdr); }

// A PNG data URL exactly `lunghezza` bytes long: the signature, then zeros.
std::string png_lungo(std::size_t lunghezza) {
    // The prefix has 22 characters and the unpadded signature 11, so `lunghezza` must be at least
    // 33 or the unsigned subtraction below wraps round. At 1,400,000 the Base64 part has 1,399,978
    // characters, two over a multiple of four; one more makes it three over. Both are possible
    // unpadded lengths, so the case one byte over the limit can fail on size alone.
    std::string url = kPng + "iVBORw0KGgo";
    url.append(lunghezza - url.size(), 'A');
    return url;
}

// Fixture that sends each request through the dispatcher and can also reach the database directly
// with SQL, to plant values the commands would refuse or to see what was really stored. GoogleTest
// builds a new one for each test, so ids and rows are not shared between tests.
class Documenti : public ::testing::Test {
protected:
    // The title alone is enough for a valid document. `update` replaces whole top-level keys, so a
    // case can override the title as well.
    Json dati(Json altri = Json::object()) const {
        Json d{{"title", "Verbale di riunione"}};
        d.update(altri);
        return d;
    }
    int64_t crea(Json altri = Json::object(), Json attore = nullptr) const {
        return esito_ok("documento_crea", p.argomenti({{"attoreId", attore}, {"dati", dati(altri)}})).get<int64_t>();
    }
    std::string rifiuto_crea(Json altri) const {
        return esito_errore("documento_crea", p.argomenti({{"attoreId", nullptr}, {"dati", dati(altri)}}));
    }
    Json dettaglio(int64_t id) const { return esito_ok("documento_dettaglio", p.argomenti({{"id", id}})); }
    Json elenco() const { return esito_ok("documento_elenco", p.argomenti()); }
    void salva(int64_t id, const Json& d) const { esito_ok("documento_salva", p.argomenti({{"id", id}, {"dati", d}})); }
    // What the page sends back on save: the loaded document less its four read-only keys.
    static Json senza_sola_lettura(Json d) {
        for (const char* k : {"id", "createdByNome", "createdAt", "updatedAt"}) d.erase(k);
        return d;
    }
    PianoProva p;
};

// Each case creates a document and reads one key back through the detail, so it covers both the
// way in and the way out. Blank text has no single meaning: a blank code becomes null, a blank
// revision "0", an empty category "other".
TEST_F(Documenti, NormalizzaCiòCheLaPaginaManda) {
    struct Caso {
        const char* nome;
        Json dati;
        const char* chiave;
        // Kept as Json rather than text so that null and true are compared by type as well as
        // value.
        Json atteso;
    };
    // A signature is dropped when role and name are both blank, even if it has a date. Those kept
    // are not trimmed, may arrive as objects or as three-element arrays, and get empty text for
    // keys left out.
    const Caso casi[] = {
        {"titolo rifilato", {{"title", " \u00a0Verbale\t"}}, "title", "Verbale"},
        {"revisione vuota", {{"revision", "  "}}, "revision", "0"},
        {"revisione rifilata", {{"revision", " B "}}, "revision", "B"},
        {"categoria vuota", {{"category", ""}}, "category", "other"},
        {"categoria ignota tenuta", {{"category", " site-diary "}}, "category", "site-diary"},
        {"codice di spazi", {{"docCode", "   "}}, "docCode", nullptr},
        {"codice rifilato", {{"docCode", " FAT-001 "}}, "docCode", "FAT-001"},
        {"stato predefinito", Json::object(), "state", "draft"},
        {"stato dato", {{"state", "in_review"}}, "state", "in_review"},
        {"posizione predefinita", Json::object(), "signaturesPosition", "end"},
        {"posizione data", {{"signaturesPosition", "start"}}, "signaturesPosition", "start"},
        {"logo vuoto", {{"logoDataUrl", ""}}, "logoDataUrl", nullptr},
        {"logo mostrato", Json::object(), "showLogo", true},
        {"chiave di modello ignota tenuta", {{"templateKey", "user:altra-copia"}}, "templateKey", "user:altra-copia"},
        // Pasted from word processors: quotes, no-break spaces, tabs and vertical tabs kept as given.
        {"corpo incollato", {{"bodyMd", "\u201cSì\u201d\u00a0\tfine\v\n"}}, "bodyMd", "\u201cSì\u201d\u00a0\tfine\v\n"},
        {"firme vuote scartate, le altre come scritte",
         {{"signatures", Json::array({Json{{"role", ""}, {"name", " "}, {"date", "2026-01-01"}},
                                      Json{{"role", " QA "}},
                                      Json::array({"", "Rossi", ""})})}},
         "signatures",
         Json::array({Json{{"role", " QA "}, {"name", ""}, {"date", ""}},
                      Json{{"role", ""}, {"name", "Rossi"}, {"date", ""}}})},
    };
    for (const auto& c : casi) EXPECT_EQ(dettaglio(crea(c.dati))[c.chiave], c.atteso) << c.nome;

    // Reads the newest row, which belongs to the last case above: the signatures case must stay
    // last in the table. Both input shapes are stored as objects with the keys in the order role,
    // name, date.
    auto conn = p.apri();
    EXPECT_EQ(conn->testo_opz("SELECT signatures_json FROM documento ORDER BY id DESC LIMIT 1"),
              R"([{"role":" QA ","name":"","date":""},{"role":"","name":"Rossi","date":""}])");
}

// The order of the checks is pinned by giving a case two faults and expecting the message of the
// one checked first: title before state, state before signature position, position before logo.
TEST_F(Documenti, RifiutiNellOrdineDeiControlliSenzaScrivereNulla) {
    struct Caso {
        Json dati;
        std::string messaggio;
    };
    // Unlike title or category, the state is neither trimmed nor matched without regard to case: "
    // draft" and "Draft" are both refused, and the message quotes them as given.
    const Caso casi[] = {
        {{{"title", " \u3000 "}, {"state", "x"}}, "il titolo è obbligatorio"},
        {{{"state", "Draft"}, {"signaturesPosition", "x"}},
         "stato non valido: «Draft» (ammessi: draft, in_review, approved, obsolete)"},
        {{{"state", " draft"}}, "stato non valido: « draft» (ammessi: draft, in_review, approved, obsolete)"},
        {{{"signaturesPosition", "End"}, {"logoDataUrl", "x"}}, "posizione firme non valida: «End»"},
    };
    for (const auto& c : casi) EXPECT_EQ(rifiuto_crea(c.dati), c.messaggio);
    // A signature object must have a role, while one with only a role is accepted in the test
    // above. Only the start of the message is pinned, since the rest comes with the parsing
    // detail.
    EXPECT_TRUE(rifiuto_crea({{"signatures", Json::array({Json{{"name", "Rossi"}}})}}).starts_with("invalid args `dati`"));
    // Builds its arguments by hand because `dati()` would supply the very title that has to be
    // absent.
    EXPECT_TRUE(esito_errore("documento_crea", p.argomenti({{"attoreId", nullptr}, {"dati", {{"bodyMd", ""}}}}))
                    .starts_with("invalid args `dati`"));
    // Counted after all the refusals, so one stray row or journal note from any of them fails the
    // test.
    EXPECT_EQ(p.conta("SELECT count(*) FROM documento"), 0);
    EXPECT_EQ(p.conta("SELECT count(*) FROM dirty_entity WHERE entity = 'documento'"), 0);
}

TEST_F(Documenti, LogoPresoSoloSeIByteSonoPngOJpeg) {
    struct Caso {
        const char* nome;
        std::string logo;
        std::string rifiuto;  // empty when taken
    };
    const std::string troppo = "il logo è troppo grande (massimo circa 1 MB)";
    const Caso casi[] = {
        {"PNG con alfa", kPng + base64(png(std::string("\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0", 13))), ""},
        {"PNG a tavolozza", kPng + base64(png(std::string("\0\0\0\x10\0\0\0\x10\x08\x03\0\0\0", 13)) + "tRNS"), ""},
        {"PNG interlacciato a 16 bit", kPng + base64(png(std::string("\0\0\0\x10\0\0\0\x10\x10\x02\0\0\x01", 13))), ""},
        {"JPEG JFIF", kJpeg + base64("\xFF\xD8\xFF\xE0\0\x10JFIF"), ""},
        {"JPEG progressivo EXIF", kJpeg + base64("\xFF\xD8\xFF\xE1\0\x10" "Exif\xFF\xC2"), ""},
        {"JPEG CMYK Adobe", kJpeg + base64("\xFF\xD8\xFF\xEE\0\x0e" "Adobe"), ""},
        {"senza padding", kPng + "iVBORw0KGgo", ""},
        {"esattamente al limite", png_lungo(1'400'000), ""},
        {"un byte oltre", png_lungo(1'400'001), troppo},
        {"prefisso GIF", "data:image/gif;base64,R0lGODlhAQABAAAAACw=", kNonImmagine},
        {"prefisso in maiuscolo", "data:image/PNG;base64,iVBORw0KGgo=", kNonImmagine},
        {"GIF rinominato", kPng + "R0lGODlhAQABAAAAACw=", kNonImmagine},
        {"JPEG sotto prefisso PNG", kPng + base64("\xFF\xD8\xFF\xE0"), kNonImmagine},
        {"PNG sotto prefisso JPEG", kJpeg + "iVBORw0KGgo=", kNonImmagine},
        {"testo qualunque", kPng + "ciao mondo", kNonImmagine},
        {"Base64 non valido", kPng + "iVBORw0KGgo!", kNonImmagine},
        {"padding sbagliato", kPng + "iVBORw0KGgo==", kNonImmagine},
        {"nulla dopo il prefisso", kPng, kNonImmagine},
    };
    for (const auto& c : casi) {
        // An accepted logo must come back character for character: the one sent without padding is
        // not given any.
        if (c.rifiuto.empty())
            EXPECT_EQ(dettaglio(crea({{"logoDataUrl", c.logo}}))["logoDataUrl"], c.logo) << c.nome;
        else
            EXPECT_EQ(rifiuto_crea({{"logoDataUrl", c.logo}}), c.rifiuto) << c.nome;
    }
    // A save is held to the same check.
    const int64_t id = crea();
    EXPECT_EQ(esito_errore("documento_salva", p.argomenti({{"id", id}, {"dati", dati({{"logoDataUrl", kPng + "R0lGODlh"}})}})),
              kNonImmagine);
}

// The check applies to a logo that changes, not to one already stored. The value planted here is
// the one refused on creation as "GIF rinominato", yet a save that sends it back untouched passes,
// and so does a copy.
TEST_F(Documenti, UnLogoGiàMemorizzatoRestaAlSalvataggioEAllaCopia) {
    const int64_t id = crea();
    const std::string vecchio = kPng + "R0lGODlhAQABAAAAACw=";
    // Written with SQL because the commands would refuse it. No WHERE is needed while the test has
    // a single document.
    p.sql("UPDATE documento SET logo_data_url = '" + vecchio + "'");
    Json d = senza_sola_lettura(dettaglio(id));
    d["bodyMd"] = "nuovo";
    salva(id, d);
    EXPECT_EQ(dettaglio(id)["logoDataUrl"], vecchio);
    const int64_t copia = esito_ok("documento_duplica", p.argomenti({{"attoreId", nullptr}, {"id", id}})).get<int64_t>();
    EXPECT_EQ(dettaglio(copia)["logoDataUrl"], vecchio);
}

TEST_F(Documenti, DettaglioNellOrdineCheLaPaginaRimandaIndietro) {
    const int64_t id = crea({{"docCode", "MOM-001"}, {"signatures", Json::array({Json::array({"Chair", "Bianchi", "oggi"})})}},
                            p.amministratore());
    const Json d = dettaglio(id);
    // The expected order is not alphabetical, so this holds only while Json keeps keys in the
    // order of insertion.
    std::vector<std::string> chiavi;
    for (const auto& [k, v] : d.items()) chiavi.push_back(k);
    EXPECT_EQ(chiavi, (std::vector<std::string>{"id", "title", "docCode", "revision", "category", "state", "bodyMd",
                                                "headerText", "footerText", "signatures", "signaturesPosition",
                                                "logoDataUrl", "showLogo", "templateKey", "createdByNome",
                                                "createdAt", "updatedAt"}));
    EXPECT_FALSE(d["createdByNome"].is_null());
    EXPECT_EQ(d["signatures"], Json::parse(R"([{"role":"Chair","name":"Bianchi","date":"oggi"}])"));
    salva(id, senza_sola_lettura(d));
    // The read-only keys are left out of the comparison because a save may move `updatedAt`.
    EXPECT_EQ(senza_sola_lettura(dettaglio(id)), senza_sola_lettura(d));

    // The list carries its columns only, never body or logo.
    const Json riga = elenco().at(0);
    std::vector<std::string> colonne;
    for (const auto& [k, v] : riga.items()) colonne.push_back(k);
    EXPECT_EQ(colonne, (std::vector<std::string>{"id", "title", "docCode", "revision", "category", "state",
                                                 "templateKey", "createdByNome", "createdAt", "updatedAt"}));
    EXPECT_TRUE(dettaglio(crea())["createdByNome"].is_null());
}

TEST_F(Documenti, ElencoDalPiùRecenteSalvatoPoiDallIdPiùAlto) {
    // With the clock held still, A and B get the same `updatedAt`, so the first expected order, B
    // then A, can come only from the higher id. One second later, saving A puts it first.
    OrologioFisso orologio("2026-03-02T08:00:00Z");
    const int64_t a = crea({{"title", "A"}});
    const int64_t b = crea({{"title", "B"}});
    const auto ordine = [&] {
        std::vector<int64_t> ids;
        for (const auto& r : elenco()) ids.push_back(r["id"]);
        return ids;
    };
    EXPECT_EQ(ordine(), (std::vector<int64_t>{b, a}));
    orologio.imposta("2026-03-02T08:00:01Z");
    salva(a, dati({{"title", "A"}}));
    EXPECT_EQ(ordine(), (std::vector<int64_t>{a, b}));
    EXPECT_EQ(elenco().at(0)["updatedAt"], "2026-03-02T08:00:01Z");
    EXPECT_EQ(elenco().at(0)["createdAt"], "2026-03-02T08:00:00Z");

    // The list never reads the rows themselves, where bodies and logos lie.
    auto conn = p.apri();
    // The query is written out by hand here, so a change to the columns or order of the program's
    // list has to be repeated in it for the plan to keep its meaning.
    auto piano = conn->prepara(
        "EXPLAIN QUERY PLAN SELECT d.id, d.title, d.doc_code, d.revision, d.category, d.state, d.template_key, "
        "d.created_by, d.created_at, d.updated_at FROM documento d WHERE d.project_id = 1 "
        "ORDER BY d.updated_at DESC, d.id DESC");
    std::string passi;
    while (piano.passo()) passi += piano.testo(3) + ";";
    // A covering index means SQLite answers from the index without visiting the table. The absence
    // of a second step for a temporary B-tree shows that the index also gives the order, with no
    // sort. Selecting a column outside the index would break this.
    EXPECT_EQ(passi, "SEARCH d USING COVERING INDEX idx_documento_elenco (project_id=?);");
}

TEST_F(Documenti, CopiaInBozzaConTuttoIlResto) {
    // The values differ from the defaults, for example `showLogo` false and position "start", so a
    // field forgotten by the copy would show up as a difference.
    const Json campi{{"title", "Minutes"}, {"docCode", "MOM-002"}, {"revision", "3"}, {"category", "meeting"},
                     {"state", "approved"}, {"bodyMd", "# Minutes\n"}, {"headerText", "**Velmora**"},
                     {"footerText", "Riservato"}, {"signatures", Json::array({Json{{"role", "Chair"}}})},
                     {"signaturesPosition", "start"}, {"logoDataUrl", kPng + "iVBORw0KGgo="}, {"showLogo", false},
                     {"templateKey", "builtin:meeting"}};
    const int64_t id = crea(campi);
    const int64_t copia = esito_ok("documento_duplica", p.argomenti({{"attoreId", p.amministratore()}, {"id", id}})).get<int64_t>();
    EXPECT_NE(copia, id);
    // The expected copy is the original as read back, with just the title and state replaced;
    // author and times are left out because they belong to the copy.
    Json atteso = senza_sola_lettura(dettaglio(id));
    atteso["title"] = "Minutes (copy)";
    atteso["state"] = "draft";
    EXPECT_EQ(senza_sola_lettura(dettaglio(copia)), atteso);
    auto conn = p.apri();
    // DISTINCT skips nulls, so a count of 2 shows that both documents have a uid and that the copy
    // did not inherit the original's.
    EXPECT_EQ(conn->intero("SELECT count(DISTINCT global_uid) FROM documento"), 2);
    EXPECT_TRUE(annotata(*conn, "documento", copia));
}

TEST_F(Documenti, UnDocumentoCheNonCèNonSiTrovaENonSiAnnota) {
    const int64_t id = crea();
    // Creation leaves its own note. Clearing it lets the count of zero below speak for the failed
    // calls alone, and the note found at the end for the deletion alone.
    p.sql("DELETE FROM dirty_entity");
    const int64_t assente = id + 1;
    EXPECT_EQ(esito_errore("documento_dettaglio", p.argomenti({{"id", assente}})), kNonTrovato);
    EXPECT_EQ(esito_errore("documento_salva", p.argomenti({{"id", assente}, {"dati", dati()}})), kNonTrovato);
    EXPECT_EQ(esito_errore("documento_duplica", p.argomenti({{"attoreId", nullptr}, {"id", assente}})), kNonTrovato);
    EXPECT_EQ(esito_errore("documento_elimina", p.argomenti({{"id", assente}})), kNonTrovato);
    EXPECT_EQ(p.conta("SELECT count(*) FROM dirty_entity"), 0);
    esito_ok("documento_elimina", p.argomenti({{"id", id}}));
    EXPECT_EQ(esito_errore("documento_dettaglio", p.argomenti({{"id", id}})), kNonTrovato);
    auto conn = p.apri();
    // The note must outlive the row: the document is already gone when it is looked up.
    EXPECT_TRUE(annotata(*conn, "documento", id));
}

TEST_F(Documenti, FirmeIlleggibiliSiCaricanoSenzaRighe) {
    const int64_t id = crea({{"signatures", Json::array({Json{{"role", "QA"}}})}});
    // One sample for each way of being unreadable: broken JSON, a null entry, an object in place
    // of the list, a role that is a number, an array of two instead of three. A single bad entry
    // is enough to give an empty list.
    for (const char* memorizzato : {"{rotto", "[null]", "{\"role\":\"QA\"}", "[{\"role\":5}]", "[[\"a\",\"b\"]]"}) {
        p.sql(std::string("UPDATE documento SET signatures_json = '") + memorizzato + "'");
        EXPECT_EQ(dettaglio(id)["signatures"], Json::array()) << memorizzato;
        auto conn = p.apri();
        // Reading must not repair: the stored text stays as it was, so loading a document never
        // destroys what could not be read.
        EXPECT_EQ(conn->testo_opz("SELECT signatures_json FROM documento"), memorizzato);
    }
}

TEST_F(Documenti, UnaNotaDelGiornaleFallitaNonLasciaNulla) {
    const int64_t id = crea();
    // The trigger comes after `crea()` because creation writes a note too and would fail with it
    // in place.
    p.sql("DELETE FROM dirty_entity; CREATE TRIGGER guasto BEFORE INSERT ON dirty_entity "
          "BEGIN SELECT RAISE(ABORT, 'giornale guasto'); END");
    const auto stato = [&] {
        auto conn = p.apri();
        // Id, title and time in one string make an added row, a removed one and a changed one all
        // visible.
        return conn->testo_opz("SELECT group_concat(id || title || updated_at, ';') FROM documento");
    };
    const auto prima = stato();
    // The trigger lets the document be written and stops only the note that goes with it. The four
    // commands must pass on the database's message and undo their own write, which the final
    // comparison of states confirms.
    EXPECT_EQ(rifiuto_crea(Json::object()), "giornale guasto");
    EXPECT_EQ(esito_errore("documento_salva", p.argomenti({{"id", id}, {"dati", dati({{"title", "Altro"}})}})),
              "giornale guasto");
    EXPECT_EQ(esito_errore("documento_duplica", p.argomenti({{"attoreId", nullptr}, {"id", id}})), "giornale guasto");
    EXPECT_EQ(esito_errore("documento_elimina", p.argomenti({{"id", id}})), "giornale guasto");
    EXPECT_EQ(stato(), prima);
}

}  // namespace
}  // namespace orvanta::test
