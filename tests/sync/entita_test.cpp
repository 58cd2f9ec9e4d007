// The synchronised tables and the outgoing translation of row images.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "db/core/entita.hpp"
#include "tests/supporto/cartella_temporanea.hpp"
#include "tests/supporto/database_di_prova.hpp"

namespace orvanta {
namespace {

using test::errore_di;

// Names must match exactly: a capital letter, a leading space and an empty string are all refused,
// and so is the plain name "dependency". The error quotes the name as it was given, so " task"
// keeps its space in the message.
TEST(EntitaSyncabili, VerificaByteperByte) {
    for (auto e : ENTITA_SYNCABILI) EXPECT_EQ(errore_di([&] { verifica_entita_syncabile(e); }), "(nessun errore)");
    for (const char* e : {"Task", " task", "dependency", ""})
        EXPECT_EQ(errore_di([&] { verifica_entita_syncabile(e); }),
                  std::string("entità «") + e + "» non è tra quelle syncabili conosciute");
    // Every entry of the map joins two synchronised tables.
    for (const VoceFk& v : MAPPA_FK) {
        EXPECT_TRUE(entita_syncabile(v.tabella)) << v.tabella;
        EXPECT_TRUE(entita_syncabile(v.riferita)) << v.riferita;
    }
}

// The list of synchronised tables and their reference map are kept apart
// from the schema: a table that lost its global identity, or a reference
// added to a synchronised table and missing from the map, would send a local
// id to other copies untranslated.
TEST(EntitaSyncabili, ConcordanoConLoSchema) {
    // The comparison runs on a fresh database built from schema.sql, so the foreign keys come from
    // SQLite's own reading of the schema, not from a second list kept by hand.
    test::CartellaTemporanea dir;
    Connessione conn(dir.percorso("schema.db"), Creazione::Consentita);
    conn.esegui(test::leggi_tutto(std::string(ORVANTA_TESTS_DIR) + "/../db/schema.sql"));
    using Riferimento = std::tuple<std::string, std::string, std::string>;  // table, column, referenced table
    // Ordered sets, because set_difference below needs both ranges sorted by the same rule; the
    // tuples compare by table, then column, then referenced table.
    std::set<Riferimento> nello_schema;
    for (auto e : ENTITA_SYNCABILI) {
        const std::string tabella(e);
        EXPECT_EQ(conn.intero("SELECT count(*) FROM pragma_table_info(?1) WHERE name = 'global_uid'", tabella), 1)
            << tabella;
        // "from" and "table" are SQL keywords and need the double quotes to be read as column
        // names. Column 0 is then the referencing column, column 1 the table it points to.
        auto st = conn.prepara(R"(SELECT "from", "table" FROM pragma_foreign_key_list(?1))");
        st.lega(1, tabella);
        while (st.passo()) {
            // Each foreign key must fall on one side: its target is synchronised and the pair is
            // compared with the map, or the column is one that chiave_scartata accepts. A new
            // reference to a local table fails here until it is declared as discarded.
            if (entita_syncabile(st.testo(1)))
                nello_schema.insert({tabella, st.testo(0), st.testo(1)});
            else
                EXPECT_TRUE(chiave_scartata(tabella, st.testo(0))) << tabella << "." << st.testo(0);
        }
    }
    // The set would silently absorb a repeated entry, so the result of insert is checked: second
    // is false when the same triple is already in the map.
    std::set<Riferimento> nella_mappa;
    for (const VoceFk& v : MAPPA_FK)
        EXPECT_TRUE(nella_mappa.insert({std::string(v.tabella), std::string(v.colonna), std::string(v.riferita)}).second)
            << v.tabella << "." << v.colonna;
    std::vector<Riferimento> fuori_mappa, fuori_schema;
    // The difference is taken both ways, as each direction finds a different mistake: a schema
    // reference the map lacks, then a map entry the schema no longer backs. Both lists are empty
    // when the two agree.
    std::ranges::set_difference(nello_schema, nella_mappa, std::back_inserter(fuori_mappa));
    std::ranges::set_difference(nella_mappa, nello_schema, std::back_inserter(fuori_schema));
    for (const auto& [tabella, colonna, riferita] : fuori_mappa)
        ADD_FAILURE() << tabella << "." << colonna << " refers to " << riferita << " and is not in the map";
    for (const auto& [tabella, colonna, riferita] : fuori_schema)
        ADD_FAILURE() << tabella << "." << colonna << " is in the map but the schema has no such reference to " << riferita;
}

TEST(EntitaSyncabili, TraduzioneVersoIdentitaGlobali) {
    test::CartellaTemporanea dir;
    Connessione conn(dir.percorso("nudo.db"), Creazione::Consentita);
    // Just the referenced tables exist here. The translation works from the image and looks up its
    // targets, so kanban_column or punch_item need no table of their own. Task 6 has no global
    // identity and task 17 does not exist: two distinct ways for a lookup to fail.
    conn.esegui(
        "CREATE TABLE kanban_board (id INTEGER PRIMARY KEY, global_uid TEXT);\n"
        "CREATE TABLE task (id INTEGER PRIMARY KEY, global_uid TEXT);\n"
        "CREATE TABLE user_profile (id INTEGER PRIMARY KEY, global_uid TEXT);\n"
        "INSERT INTO kanban_board VALUES (4, 'b7');\n"
        "INSERT INTO task VALUES (5, 't5'), (6, NULL);\n"
        "INSERT INTO user_profile VALUES (2, 'u2');");
    // An absent image stays absent: nullopt in must give nullopt out, not an empty object or a
    // JSON null.
    struct Caso {
        const char* entita;
        std::optional<std::string> immagine, attesa;
    };
    // In the first case board_id 4 becomes "b7", while id and project_id disappear and ordinary
    // nulls stay. A reference that cannot be resolved becomes null but keeps its key. So do 2.0
    // and "2", although user 2 exists, since neither is a JSON integer; 18446744073709551615 is
    // 2^64-1, beyond a signed 64-bit id. Top-level keys come out sorted, nested ones keep their
    // order ("b" before "a"), and an image that is an array passes unchanged.
    const std::vector<Caso> casi = {
        {"kanban_column",
         R"({"board_id":4,"color":null,"global_uid":"c1","id":9,"is_done":0,"name":"Done","position":2,"project_id":1,"wip_limit":null})",
         R"({"board_id":"b7","color":null,"global_uid":"c1","is_done":0,"name":"Done","position":2,"wip_limit":null})"},
        {"task", R"({"workstream_id":3,"name":"A","id":1,"project_id":1})", R"({"name":"A"})"},
        {"progress_entry", R"({"snapshot_id":1,"package_id":2,"task_id":5,"pct":0.5})", R"({"pct":0.5,"task_id":"t5"})"},
        {"task", R"({"parent_task_id":null})", R"({"parent_task_id":null})"},
        {"task", R"({"parent_task_id":17})", R"({"parent_task_id":null})"},
        {"task", R"({"parent_task_id":6})", R"({"parent_task_id":null})"},
        {"punch_item", R"({"verified_by":2.0,"created_by":2})", R"({"created_by":"u2","verified_by":null})"},
        {"punch_item", R"({"verified_by":"2","owner_user_id":18446744073709551615})",
         R"({"owner_user_id":null,"verified_by":null})"},
        {"open_point", R"({"z":{"b":1,"a":2},"a":[3,1],"m":"é\u2028"})", "{\"a\":[3,1],\"m\":\"é\u2028\",\"z\":{\"b\":1,\"a\":2}}"},
        {"wbs", R"([1,2])", R"([1,2])"},
        {"wbs", std::nullopt, std::nullopt},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.immagine.value_or("(assente)"));
        EXPECT_EQ(traduci_fk_in_global_uid(conn, c.entita, c.immagine), c.attesa);
    }
    // The text {"a": is five bytes long, so the parser meets the end of input at byte 6, the
    // position the message reports.
    EXPECT_EQ(errore_di([&] { traduci_fk_in_global_uid(conn, "wbs", std::string("{\"a\":")); }),
              "immagine della riga di «wbs» non valida nel registro delle modifiche (JSON errato al byte 6)");
}

}  // namespace
}  // namespace orvanta
