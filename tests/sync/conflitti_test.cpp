// Listing the hub's packages by their names and finding where the local
// pending commits and the incoming rows meet.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "db/core/apertura.hpp"
#include "db/core/file_sistema.hpp"
#include "db/versioni/impostazioni.hpp"
#include "sync/hub.hpp"
#include "sync/orchestrazione.hpp"
#include "sync/trasporto.hpp"
#include "tests/supporto/cartella_temporanea.hpp"
#include "tests/supporto/progetto_prova.hpp"
#include "tests/supporto/sostituisci.hpp"
#include "tests/supporto/sync_prova.hpp"

namespace orvanta {
namespace {

using test::sostituisci;

namespace fs = std::filesystem;

// Builds a row from its two images as JSON texts. Creations leave prima unset and deletions leave
// dopo unset. The sequence number and the entity id are both 1 for every row, so detection has to
// work from the entity, the global uid and the position in the list.
RigaPackage riga_conflitto(const std::string& entita, std::optional<std::string> uid, const std::string& azione,
                 std::optional<std::string> prima, std::optional<std::string> dopo) {
    return {1, entita, 1, std::move(uid), azione, std::move(prima), std::move(dopo)};
}

// The conflicts as JSON texts, in the order they are listed.
std::vector<std::string> testi(const std::vector<Conflitto>& conflitti) {
    // Comparing dumped text checks more than the values: the order of the conflicts, the order of
    // the keys and the spelling of numbers, such as 20.0 against 20, all have to match the
    // literal.
    std::vector<std::string> t;
    for (const Conflitto& c : conflitti) t.push_back(in_json(c).dump());
    return t;
}

// One detection case: the rows pending here, the rows coming in, and the JSON of each conflict
// expected. An empty attesi asserts that the two sides merge without a question.
struct CasoConflitti {
    const char* nome;
    std::vector<RigaPackage> locali, entranti;
    std::vector<std::string> attesi;
};

// A field conflicts when both sides changed it and ended on different values. The same new value
// on both sides, or changes to different fields of one row, give nothing. Deleting against
// changing conflicts on the row as a whole, with latoElimina telling which side deleted; two
// deletions agree. A predecessor change alone does not bring a deleted task back into question.
TEST(Conflitti, CasiDellaRilevazione) {
    // Some entities group their fields. A baseline row gives one rigaIntera conflict listing the
    // overlap in name order: cost and finish changed on both sides, x on one, so the list is
    // ["cost","finish"]. For a punch item, closed_at follows state and is not reported apart. For
    // a task, finish follows start and duration: 20 days against 10 is one conflict on the
    // duration, unless the start is null, when finish is a choice of its own.
    const std::vector<CasoConflitti> casi = {
        {"stesso valore sui due lati",
         {riga_conflitto("task", "T", "modifica", R"({"name":"A"})", R"({"name":"Alpha"})")},
         {riga_conflitto("task", "T", "modifica", R"({"name":"A"})", R"({"name":"Alpha"})")},
         {}},
        {"riga creata sui due lati con gli stessi valori tranne uno",
         {riga_conflitto("task", "T", "crea", std::nullopt, R"({"name":"A","d":5,"notes":null,"uid_source":"3"})")},
         {riga_conflitto("task", "T", "crea", std::nullopt, R"({"name":"B","d":5.0,"notes":null,"uid_source":"3"})")},
         {R"({"entity":"task","entityGlobalUid":"T","tipo":{"tipo":"campoDiverso","campo":"name","valoreMio":"A","valoreLoro":"B"}})"}},
        {"campi diversi della stessa riga",
         {riga_conflitto("task", "T", "modifica", R"({"name":"A","duration_planned_days":1})", R"({"name":"B","duration_planned_days":1})")},
         {riga_conflitto("task", "T", "modifica", R"({"name":"A","duration_planned_days":1})", R"({"name":"A","duration_planned_days":2})")},
         {}},
        {"eliminata qui, modificata là",
         {riga_conflitto("wbs", "W", "elimina", R"({"name":"A"})", std::nullopt)},
         {riga_conflitto("wbs", "W", "modifica", R"({"name":"A"})", R"({"name":"B"})")},
         {R"({"entity":"wbs","entityGlobalUid":"W","tipo":{"tipo":"eliminaVsModifica","latoElimina":"mio","tornano":[]}})"}},
        {"modificata qui, eliminata là",
         {riga_conflitto("wbs", "W", "modifica", R"({"name":"A"})", R"({"name":"B"})")},
         {riga_conflitto("wbs", "W", "elimina", R"({"name":"A"})", std::nullopt)},
         {R"({"entity":"wbs","entityGlobalUid":"W","tipo":{"tipo":"eliminaVsModifica","latoElimina":"loro","tornano":[]}})"}},
        {"eliminata qui, solo un legame là: l'eliminazione resta",
         {riga_conflitto("task", "T", "elimina", R"({"name":"A"})", std::nullopt)},
         {riga_conflitto("task", "T", "imposta_predecessori", R"({"predecessori":""})", R"({"predecessori":"2"})")},
         {}},
        {"eliminata qui, riscritta là con i valori che aveva, insieme a un legame",
         {riga_conflitto("task", "T", "elimina", R"({"name":"A"})", std::nullopt)},
         {riga_conflitto("task", "T", "imposta_predecessori", R"({"predecessori":""})", R"({"predecessori":"2"})"),
          riga_conflitto("task", "T", "modifica", R"({"name":"A"})", R"({"name":"A"})")},
         {R"({"entity":"task","entityGlobalUid":"T","tipo":{"tipo":"eliminaVsModifica","latoElimina":"mio","tornano":[]}})"}},
        {"legami cambiati sui due lati: un campo",
         {riga_conflitto("task", "T", "imposta_predecessori", R"({"predecessori":""})", R"({"predecessori":"5"})")},
         {riga_conflitto("task", "T", "modifica", R"({"name":"A"})", R"({"name":"B"})"),
          riga_conflitto("task", "T", "imposta_predecessori", R"({"predecessori":""})", R"({"predecessori":"5FS+1g"})")},
         {R"({"entity":"task","entityGlobalUid":"T","tipo":{"tipo":"campoDiverso","campo":"predecessori","valoreMio":"5","valoreLoro":"5FS+1g"}})"}},
        {"gli stessi legami sui due lati",
         {riga_conflitto("task", "T", "imposta_predecessori", R"({"predecessori":""})", R"({"predecessori":"5"})")},
         {riga_conflitto("task", "T", "imposta_predecessori", R"({"predecessori":"3"})", R"({"predecessori":"5"})")},
         {}},
        {"eliminata dai due lati",
         {riga_conflitto("wbs", "W", "elimina", R"({"name":"A"})", std::nullopt)},
         {riga_conflitto("wbs", "W", "elimina", R"({"name":"A"})", std::nullopt)},
         {}},
        {"riga di baseline: un conflitto solo, campi in ordine",
         {riga_conflitto("baseline_task", "B", "modifica", R"({"finish":"a","cost":1,"x":0})", R"({"finish":"b","cost":2,"x":0})")},
         {riga_conflitto("baseline_task", "B", "modifica", R"({"finish":"a","cost":1,"x":0})", R"({"finish":"c","cost":3,"x":1})")},
         {R"({"entity":"baseline_task","entityGlobalUid":"B","tipo":{"tipo":"rigaIntera","campiSovrapposti":["cost","finish"]}})"}},
        {"stato e chiusura di una voce: un conflitto solo, sullo stato; la descrizione a sé",
         {riga_conflitto("punch_item", "P", "modifica", R"({"state":"open","closed_at":null,"description":"a"})",
                         R"({"state":"closed","closed_at":"t1","description":"b"})")},
         {riga_conflitto("punch_item", "P", "modifica", R"({"state":"open","closed_at":null,"description":"a"})",
                         R"({"state":"verified","closed_at":"t2","description":"c"})")},
         {R"({"entity":"punch_item","entityGlobalUid":"P","tipo":{"tipo":"campoDiverso","campo":"description","valoreMio":"b","valoreLoro":"c"}})",
          R"({"entity":"punch_item","entityGlobalUid":"P","tipo":{"tipo":"campoDiverso","campo":"state","valoreMio":"closed","valoreLoro":"verified"}})"}},
        {"riga creata: ogni campo cambiato",
         {riga_conflitto("task", "T", "crea", std::nullopt, R"({"name":"A","notes":null})")},
         {riga_conflitto("task", "T", "modifica", R"({"notes":"x"})", R"({"notes":{"k":true}})")},
         {R"({"entity":"task","entityGlobalUid":"T","tipo":{"tipo":"campoDiverso","campo":"notes","valoreMio":null,"valoreLoro":{"k":true}}})"}},
        {"riga nuova qui su una riga eliminata là",
         {riga_conflitto("assignment", "A", "crea", std::nullopt, R"({"task_id":"T","units":1})")},
         {riga_conflitto("task", "T", "elimina", R"({"name":"A"})", std::nullopt)},
         {R"({"entity":"task","entityGlobalUid":"T","tipo":{"tipo":"eliminaVsModifica","latoElimina":"loro","tornano":[]}})"}},
        {"riga spostata là su una riga eliminata qui, e una seconda sulla stessa: un conflitto solo",
         {riga_conflitto("kanban_column", "C", "elimina", R"({"name":"Extra"})", std::nullopt)},
         {riga_conflitto("kanban_subtask", "S", "modifica", R"({"column_id":"D"})", R"({"column_id":"C"})"),
          riga_conflitto("kanban_subtask", "S2", "crea", std::nullopt, R"({"column_id":"C"})")},
         {R"({"entity":"kanban_column","entityGlobalUid":"C","tipo":{"tipo":"eliminaVsModifica","latoElimina":"mio","tornano":[]}})"}},
        {"riga che la nominava già, cambiata in altro, o spostata altrove dopo: nessun conflitto",
         {riga_conflitto("task", "T1", "modifica", R"({"wbs_id":"W","name":"A"})", R"({"wbs_id":"W","name":"B"})"),
          riga_conflitto("task", "T2", "modifica", R"({"wbs_id":"V"})", R"({"wbs_id":"W"})"),
          riga_conflitto("task", "T2", "modifica", R"({"wbs_id":"W"})", R"({"wbs_id":"V"})")},
         {riga_conflitto("wbs", "W", "elimina", R"({"code":"2"})", std::nullopt)},
         {}},
        {"riga nuova su una riga eliminata dai due lati: nessun conflitto",
         {riga_conflitto("task", "T", "elimina", R"({"name":"A"})", std::nullopt),
          riga_conflitto("assignment", "A", "crea", std::nullopt, R"({"task_id":"T"})")},
         {riga_conflitto("task", "T", "elimina", R"({"name":"A"})", std::nullopt)},
         {}},
        {"un intero e un reale di pari valore sono lo stesso valore",
         {riga_conflitto("task", "T", "modifica", R"({"d":1,"e":1})", R"({"d":1.0,"e":2.0})")},
         {riga_conflitto("task", "T", "modifica", R"({"d":1,"e":1})", R"({"d":2,"e":2})")},
         {}},
        {"righe senza identità",
         {riga_conflitto("task", "T", "modifica", R"({"name":"A"})", R"({"name":"B"})")},
         {riga_conflitto("task", std::nullopt, "modifica", R"({"name":"A"})", R"({"name":"C"})")},
         {}},
        {"l'ultimo valore di più commit; immagini illeggibili ignorate",
         {riga_conflitto("task", "T", "modifica", R"({"name":"A"})", R"({"name":"B"})"),
          riga_conflitto("task", "T", "modifica", R"({"name":"B"})", R"({"name":"C"})"),
          riga_conflitto("task", "T", "modifica", std::nullopt, "{non json")},
         {riga_conflitto("task", "T", "modifica", "[1]", R"({"name":"D"})")},
         {R"({"entity":"task","entityGlobalUid":"T","tipo":{"tipo":"campoDiverso","campo":"name","valoreMio":"C","valoreLoro":"D"}})"}},
        {"una durata su ogni lato: la fine che ne segue non è una scelta",
         {riga_conflitto("task", "T", "modifica",
                         R"({"start_planned":"2024-01-08","duration_planned_days":5.0,"finish_planned":"2024-01-12","is_summary":0})",
                         R"({"start_planned":"2024-01-08","duration_planned_days":20.0,"finish_planned":"2024-02-02","is_summary":0})")},
         {riga_conflitto("task", "T", "modifica",
                         R"({"start_planned":"2024-01-08","duration_planned_days":5.0,"finish_planned":"2024-01-12","is_summary":0})",
                         R"({"start_planned":"2024-01-08","duration_planned_days":10.0,"finish_planned":"2024-01-19","is_summary":0})")},
         {R"({"entity":"task","entityGlobalUid":"T","tipo":{"tipo":"campoDiverso","campo":"duration_planned_days","valoreMio":20.0,"valoreLoro":10.0}})"}},
        {"un riepilogo: date, durata e segno vengono dai figli",
         {riga_conflitto("task", "T", "modifica",
                         R"({"name":"A","start_planned":"2024-01-08","duration_planned_days":5.0,"finish_planned":"2024-01-12","is_summary":0})",
                         R"({"name":"B","start_planned":"2024-01-01","duration_planned_days":10.0,"finish_planned":"2024-01-12","is_summary":1})")},
         {riga_conflitto("task", "T", "modifica",
                         R"({"name":"A","start_planned":"2024-01-08","duration_planned_days":5.0,"finish_planned":"2024-01-12","is_summary":0})",
                         R"({"name":"C","start_planned":"2024-01-09","duration_planned_days":2.0,"finish_planned":"2024-01-10","is_summary":0})")},
         {R"({"entity":"task","entityGlobalUid":"T","tipo":{"tipo":"campoDiverso","campo":"name","valoreMio":"B","valoreLoro":"C"}})"}},
        {"un task senza inizio: la fine è una scelta",
         {riga_conflitto("task", "T", "modifica", R"({"start_planned":null,"duration_planned_days":5.0,"finish_planned":"2024-01-12"})",
                         R"({"start_planned":null,"duration_planned_days":5.0,"finish_planned":"2024-01-19"})")},
         {riga_conflitto("task", "T", "modifica", R"({"start_planned":null,"duration_planned_days":5.0,"finish_planned":"2024-01-12"})",
                         R"({"start_planned":null,"duration_planned_days":5.0,"finish_planned":"2024-01-26"})")},
         {R"({"entity":"task","entityGlobalUid":"T","tipo":{"tipo":"campoDiverso","campo":"finish_planned","valoreMio":"2024-01-19","valoreLoro":"2024-01-26"}})"}},
        {"righe nell'ordine del loro primo commit qui",
         {riga_conflitto("wbs", "Z", "modifica", R"({"name":"A"})", R"({"name":"B"})"),
          riga_conflitto("task", "M", "modifica", R"({"name":"A"})", R"({"name":"B"})"),
          riga_conflitto("wbs", "A", "modifica", R"({"name":"A"})", R"({"name":"B"})"),
          riga_conflitto("wbs", "Z", "modifica", R"({"name":"B"})", R"({"name":"C"})")},
         {riga_conflitto("wbs", "A", "modifica", R"({"name":"A"})", R"({"name":"X"})"),
          riga_conflitto("task", "M", "modifica", R"({"name":"A"})", R"({"name":"X"})"),
          riga_conflitto("wbs", "Z", "modifica", R"({"name":"A"})", R"({"name":"X"})")},
         {R"({"entity":"wbs","entityGlobalUid":"Z","tipo":{"tipo":"campoDiverso","campo":"name","valoreMio":"C","valoreLoro":"X"}})",
          R"({"entity":"task","entityGlobalUid":"M","tipo":{"tipo":"campoDiverso","campo":"name","valoreMio":"B","valoreLoro":"X"}})",
          R"({"entity":"wbs","entityGlobalUid":"A","tipo":{"tipo":"campoDiverso","campo":"name","valoreMio":"B","valoreLoro":"X"}})"}},
    };
    // Two further rules show in the table. Several local commits on a row count as one change with
    // the last value, so A to B to C conflicts as "C". And a row newly pointed at something the
    // other side deleted raises a conflict on the deleted row, once, however many rows point to
    // it; a row that already named it, or was moved away again, raises none.
    for (const auto& c : casi) EXPECT_EQ(testi(rileva_conflitti(c.locali, c.entranti)), c.attesi) << c.nome;
}

// Checks the index of changes per row on its own. It folds a list of rows, in order, into one
// entry per entity and uid, holding whether the row ended deleted and the last value of each
// changed field.
TEST(Conflitti, IndiceDelleRighe) {
    // Equal uids under different entities are different rows: task T and wbs T each get an entry,
    // which with U and V makes the four counted below.
    const IndiceRighe indice = indicizza_righe({
        riga_conflitto("task", "T", "modifica", R"({"a":1,"b":"x","c":[1]})", R"({"a":1,"b":"y","c":[1.5]})"),
        riga_conflitto("task", "U", "modifica", R"({"a":1,"b":"x","c":[1]})", R"({"a":1,"b":"y","c":[1.5]})"),
        riga_conflitto("task", "U", "elimina", R"({"a":1})", std::nullopt),
        // A deletion given up on a pull: the row is written whole again.
        riga_conflitto("task", "V", "modifica", R"({"a":1,"b":"x"})", R"({"a":2,"b":"x"})"),
        riga_conflitto("task", "V", "elimina", R"({"a":2})", std::nullopt),
        riga_conflitto("task", "V", "risolvi_conflitto", R"({"a":1,"b":"z"})", R"({"a":1,"b":"z"})"),
        riga_conflitto("wbs", "T", "modifica", std::nullopt, "\"testo\""),
    });
    ASSERT_EQ(indice.size(), 4u);
    // Renders the changed fields of one task as name=value texts. The value is dumped as JSON, so
    // a string keeps its quotes: b="y". Looking up with at() makes a missing entry throw instead
    // of passing for one without fields.
    auto campi = [&](const std::string& uid) {
        std::vector<std::string> testi;
        for (const auto& [k, v] : indice.at({"task", uid}).campi) testi.push_back(k + "=" + v.dump());
        return testi;
    };
    EXPECT_FALSE(indice.at({"task", "T"}).eliminata);
    // Field a is 1 in both images, so it is not a change and is left out. The array in c is kept
    // as a whole value.
    EXPECT_EQ(campi("T"), (std::vector<std::string>{"b=\"y\"", "c=[1.5]"}));
    // What was set before a deletion went with the row.
    EXPECT_TRUE(indice.at({"task", "U"}).eliminata);
    EXPECT_EQ(campi("U"), std::vector<std::string>{});
    // The last row of V lifts the deletion that came before it. Its before and after images are
    // equal, so it adds no field, and the a=2 set before the deletion does not come back.
    EXPECT_FALSE(indice.at({"task", "V"}).eliminata);
    EXPECT_EQ(campi("V"), std::vector<std::string>{});
    // The after image is valid JSON but a string, not an object. It yields no fields, yet the row
    // keeps its entry.
    EXPECT_TRUE(indice.at({"wbs", "T"}).campi.empty());
}

// A side answers a field conflict only through that field, and the other
// kinds only without one; of two sides given for one conflict the first wins.
TEST(Conflitti, RisoluzioneCheRisponde) {
    // One conflict of each kind, so that the same list of answers can be put to all three. Only
    // the first has a field name.
    Conflitto campo{{"task", "T"}, TipoConflitto::CampoDiverso, "name"};
    Conflitto elimina{{"task", "T"}, TipoConflitto::EliminaVsModifica};
    Conflitto intera{{"baseline", "T"}, TipoConflitto::RigaIntera};
    // The list holds two answers for the same field, one for the task row without a field, and one
    // that gives a field to a baseline row, where none is expected.
    const IndiceRisoluzioni indice = indicizza_risoluzioni({
        {{"task", "T"}, "name", Lato::Loro},
        {{"task", "T"}, "name", Lato::Mio},
        {{"task", "T"}, std::nullopt, Lato::Mio},
        {{"baseline", "T"}, "name", Lato::Loro},
        {{"wbs", "T"}, "name", Lato::Loro},
    });
    // Loro is listed before Mio for this field, so it stands.
    EXPECT_EQ(cerca_risoluzione(campo, indice), Lato::Loro);
    EXPECT_EQ(cerca_risoluzione(elimina, indice), Lato::Mio);
    // The only answer for the baseline row names a field, and a conflict on a whole row cannot be
    // settled by it.
    EXPECT_EQ(cerca_risoluzione(intera, indice), std::nullopt);
    // The same row with another field: neither the answer for name nor the one without a field may
    // stand in for it.
    campo.campo = "notes";
    EXPECT_EQ(cerca_risoluzione(campo, indice), std::nullopt);
    // Now the field matches again but the row does not, which shows that both are part of the key.
    campo.riga.global_uid = "U";
    campo.campo = "name";
    EXPECT_EQ(cerca_risoluzione(campo, indice), std::nullopt);
}

// One copy of a project on a hub at known revision 3, placing signed
// packages of its own in applied/ under any name.
struct Elenco {
    // Members are initialised in the order they are declared, and each path is built from the one
    // above it, so dir, cartella and applied have to keep this order. The space and the accented
    // letter in the folder name take every listing through a path that is not plain ASCII.
    test::ProgettoProva p;
    test::CartellaTemporanea dir;
    std::string cartella = dir.percorso("hub con spazi è");
    std::string applied = cartella + "/applied";
    Elenco() {
        configura_hub(p.percorso(), cartella);
        fs::create_directories(applied);
        {
            // The inner block closes this connection before salva_wbs works on the same file.
            auto conn = apri_database(p.percorso(), Creazione::Vietata);
            // Declares revision 3 as the last one known, keeping the project's own fingerprint.
            // From here on, files numbered up to 3 are old to this copy and those from 4 on are
            // news.
            aggiorna_stato_sync(*conn, leggi_sync_fingerprint(*conn), 3, false, false);
        }
        test::salva_wbs(p.percorso(), "9");
        // The pending commit stays here too, and every package made of it
        // carries it: on the hub already.
    }
    void metti(const std::string& nome, const std::string& testo) const { crea_file(applied + "/" + nome, testo); }
    // Opens and closes its own connection at each call, so a test can ask for the secret between
    // other operations on the project.
    std::string segreto() const {
        auto conn = apri_database(p.percorso(), Creazione::Vietata);
        return leggi_sync_secret(*conn);
    }
    /// A new package that is what `nome` says: revision `revisione`, identity `uid`.
    void metti(const std::string& nome, int64_t revisione, const std::string& uid) const {
        // A package is built on the revision before the one it becomes, hence the minus one: a
        // file for revision 4 has base revision 3. The listing checks this against the file name.
        Package package = test::package_di(p.percorso(), revisione - 1).package;
        package.meta.package_uid = uid;
        // Signed after the identity is replaced. The other way round, the signature would belong
        // to the old content and the file would be refused for that.
        metti(nome, testo_file_package(firma_package(std::move(package), segreto())));
    }
    /// A new package at `revisione` under the name a hub gives it; answers its identity.
    std::string metti_applicato(int64_t revisione) const {
        // Unlike metti, this keeps the identity the package was born with, and returns it so that
        // a test can look for it in a message.
        const PackageFirmato firmato = test::package_di(p.percorso(), revisione - 1);
        metti(nome_applicato(revisione, firmato.package.meta.package_uid), testo_file_package(firmato));
        return firmato.package.meta.package_uid;
    }
    // Opens the project afresh for each listing, so a test may add files or commits and list again
    // on the same Elenco.
    ElencoPull elenca() const {
        auto conn = apri_database(p.percorso(), Creazione::Vietata);
        return elenca_package_hub(*conn, cartella);
    }
    // Turns a refusal into a text to compare. A listing that succeeds gives "nessun errore", so an
    // expected refusal that does not come shows up as a plain difference between two strings.
    std::string errore() const {
        try {
            elenca();
        } catch (const ErroreComando& e) {
            return e.what();
        }
        return "nessun errore";
    }
};

// The revisions in the order the listing gives them, so comparing the result also checks that they
// are sorted.
std::vector<int64_t> revisioni(const ElencoPull& e) {
    std::vector<int64_t> r;
    for (const auto& [revisione, package] : e.pacchetti) r.push_back(revisione);
    return r;
}

// What makes a file a package of the hub is its name: a number, an underscore and an identity. The
// files carry distinct identities because a repeated one would be refused, and each is built for
// the revision in its table row, so that those listed also agree with their content.
TEST(ElencoPull, NomiDeiFileSecondoLaRegola) {
    Elenco x;
    struct Nome {
        const char* nome;
        int64_t revisione;
        const char* uid;
    };
    // The number is read as a number: +7 is 7, and zeros beyond the usual width still give 6, even
    // with no .json at the end. Revisions 2 and 3 are not above the known 3. A negative number is
    // not listed, nor is the twenty nines, which do not fit in 64 signed bits.
    for (const Nome& n : {Nome{"00000000000000000002_a.json", 2, "a"}, Nome{"00000000000000000004_b.json", 4, "b"},
                          Nome{"00000000000000000005_c.json", 5, "c"}, Nome{"+7_d.json", 7, "d"},
                          Nome{"000000000000000000006_z", 6, "z"}, Nome{"99999999999999999999_troppo.json", 9, "troppo"},
                          Nome{"-8_e.json", 8, "e"}, Nome{"3_uguale.json", 3, "uguale"}})
        x.metti(n.nome, n.revisione, n.uid);
    // Names that give no revision are passed over without an error, whatever they hold; the same
    // goes for the folder archivio. A folder named like a package is another matter and stops the
    // listing.
    x.metti("notes.txt", "appunti");
    x.metti("x_y.json", "{}");
    x.metti("1 2_a.json", "{}");
    fs::create_directory(x.applied + "/archivio");
    const ElencoPull e = x.elenca();
    EXPECT_EQ(revisioni(e), (std::vector<int64_t>{4, 5, 6, 7}));
    // The one pending commit was recognised in the first package listed, revision 4, at index 0.
    // It is therefore no longer counted among the rows still to send.
    EXPECT_TRUE(e.righe_locali.empty());
    ASSERT_EQ(e.gia_sull_hub.size(), 1u);
    EXPECT_EQ(e.gia_sull_hub[0].pacchetto, 0u);
    // The first package's row is this file's own commit, set apart with it;
    // the later packages' copies of it stay news.
    EXPECT_EQ(e.righe_entranti.size(), 3u);
}

// Two files for one revision: only one can be the hub's, and the pull
// never guesses which.
TEST(ElencoPull, DuePackagePerUnaRevisioneRifiutati) {
    // The two names spell revision 4 differently and the identities differ, so the clash can only
    // be seen on the parsed number. The message names both files, since someone has to choose
    // between them.
    Elenco x;
    x.metti("00000000000000000004_a.json", 4, "a");
    x.metti("4_b.json", 4, "b");
    EXPECT_EQ(x.errore(), "4_b.json: la revisione 4 ha già il package 00000000000000000004_a.json: togli da applied/ "
                          "quello che l'hub non ha accettato");
}

// Only a run of pending commits from the first can be on the hub already:
// one that equals a row of a package after one that no package carries is
// this copy's own, still to be sent.
TEST(ElencoPull, SulHubSoloICommitDalPrimo) {
    Elenco x;
    // A second pending commit on top of the one made by the constructor, so that a package can
    // carry either of them alone.
    test::salva_wbs(x.p.percorso(), "8");
    const std::string segreto = x.segreto();
    // A package with both pending commits in local order: righe[0] is the older one. It serves as
    // the mould from which the two files below are cut.
    const Package entrambi = test::package_di(x.p.percorso(), 3).package;
    ASSERT_EQ(entrambi.righe.size(), 2u);
    // Writes a package with just the given rows. Identity and base revision are replaced along
    // with them, and the signature is made last over the result, so the listing has no other
    // reason to refuse it.
    const auto metti_righe = [&](int64_t revisione, const std::string& uid, std::vector<RigaPackage> righe) {
        Package p = entrambi;
        p.meta.package_uid = uid;
        p.meta.base_revision = revisione - 1;
        p.righe = std::move(righe);
        x.metti(nome_applicato(revisione, uid), testo_file_package(firma_package(std::move(p), segreto)));
    };
    // Revision 4 carries the second commit but not the first. The run from the first commit is
    // broken at once, so both stay to be sent and the incoming row counts as news.
    metti_righe(4, "secondo", {entrambi.righe[1]});
    ElencoPull e = x.elenca();
    EXPECT_EQ(e.righe_locali.size(), 2u);
    EXPECT_TRUE(e.gia_sull_hub.empty());
    EXPECT_EQ(e.righe_entranti.size(), 1u);
    // Now the first commit is on the hub as well, in a later package, and the run covers both.
    // This changes the verdict on revision 4 too: its row is no longer news.
    metti_righe(5, "primo", {entrambi.righe[0]});
    e = x.elenca();
    ASSERT_EQ(e.righe_locali.size(), 0u);
    EXPECT_TRUE(e.righe_entranti.empty());
    ASSERT_EQ(e.gia_sull_hub.size(), 2u);
    // The entries follow the order of the local commits, not that of the packages: the first
    // commit was found in package 1, revision 5, and the second in package 0, revision 4.
    EXPECT_EQ(e.gia_sull_hub[0].pacchetto, 1u);
    EXPECT_EQ(e.gia_sull_hub[1].pacchetto, 0u);
}

// An old package copied into applied/ under the next revision is no news:
// the listing names the copy, whether the first file is above the known
// revision or below it, and whatever name the copy was given.
TEST(ElencoPull, PackageGiaApplicatoRifiutato) {
    // Revision 2 lies below the known revision 3 and is not listed itself, yet its identity still
    // has to be recognised in the copy.
    for (int64_t prima : {2, 4}) {
        for (bool stesso_nome : {true, false}) {
            SCOPED_TRACE(std::to_string(prima) + (stesso_nome ? " stesso nome" : " nome nuovo"));
            Elenco x;
            const std::string uid = x.metti_applicato(prima);
            const std::string originale = nome_applicato(prima, uid);
            // The copy takes the next revision but at least 4, so that it is above the known one
            // and gets examined: 2 gives 4, and 4 gives 5. The type is spelled out for std::max
            // because the literal 4 is an int and the other argument is not.
            const std::string copia = nome_applicato(std::max<int64_t>(prima + 1, 4), stesso_nome ? uid : "nuovo");
            fs::copy_file(x.applied + "/" + originale, x.applied + "/" + copia);
            // With the name "nuovo" the copy also disagrees with its own name. The message about
            // the repeated package has to win, as it tells which file came first.
            EXPECT_EQ(x.errore(), copia + ": package " + uid + " già applicato alla revisione " + std::to_string(prima));
        }
    }
}

// Entries above the known revision that are not plain files stop the
// listing with their name; a link is never followed out of the folder.
TEST(ElencoPull, VociCheNonSonoFile) {
    // The errore field holds the end of the message, because the link case starts with a file name
    // that contains a generated identity.
    struct Caso {
        const char* nome;
        std::function<void(const Elenco&)> crea;
        std::string errore;
    };
    const std::vector<Caso> casi = {
        {"folder", [](const Elenco& x) { fs::create_directory(x.applied + "/00000000000000000004_d"); },
         "lettura di 00000000000000000004_d: è una cartella (os error 21)"},
        {"link to a package outside",
         [](const Elenco& x) {
             x.metti_applicato(4);
             // Safe to take the first name: the folder holds the one file just written.
             const std::string vero = test::nomi_in(x.applied)[0];
             // Moves the package beside the hub folder, and the next line puts a link in its old
             // place. The content is valid and the name is right, so the refusal can only come
             // from the link leading outside.
             fs::rename(x.applied + "/" + vero, x.dir.percorso(vero));
             fs::create_symlink(x.dir.percorso(vero), x.applied + "/" + vero);
         },
         " è un collegamento simbolico che non porta dentro la cartella dell'hub: l'hub non lo segue. "
         "Metti al suo posto il file o la cartella vera"},
        {"file above the size of any package, refused unread",
         [](const Elenco& x) {
             x.metti("00000000000000000004_g.json", "{");
             // Stretches a one-byte file to one byte over the limit without writing that much
             // data; the added part reads as zeros. The size alone must decide, so the message
             // reports it and not a parse error.
             fs::resize_file(x.applied + "/00000000000000000004_g.json", DIMENSIONE_MASSIMA_PACKAGE + 1);
         },
         "lettura di 00000000000000000004_g.json: il file è di " + std::to_string(DIMENSIONE_MASSIMA_PACKAGE + 1) +
             " byte, oltre i " + std::to_string(DIMENSIONE_MASSIMA_PACKAGE) + " byte ammessi per un package"},
    };
    for (const auto& c : casi) {
        Elenco x;
        c.crea(x);
        // The message after << is built only when the check fails, so the second listing does not
        // run otherwise.
        EXPECT_TRUE(x.errore().ends_with(c.errore)) << c.nome << ": " << x.errore();
    }
}

// Two states that look alike from outside must not be confused: a hub with no applied/ yet is
// simply empty, while one whose applied/ cannot be read is an error. Taking the second for the
// first would hide packages from the pull.
TEST(ElencoPull, HubSenzaAppliedECartellaIlleggibile) {
    Elenco x;
    fs::remove(x.applied);
    EXPECT_TRUE(x.elenca().pacchetti.empty());
    fs::create_directory(x.applied);
    x.metti_applicato(4);
    fs::permissions(x.applied, fs::perms::none);
    // Root reads a folder whatever its permissions, so the refusal cannot be provoked when the
    // tests run as root.
    if (::geteuid() != 0) {
        EXPECT_EQ(x.errore(), "lettura di " + x.applied + ": permesso negato (os error 13)");
    }
    // Gives the permissions back so that the temporary folder can be emptied afterwards. The check
    // above is an EXPECT and not an ASSERT, so this line is reached even when it fails.
    fs::permissions(x.applied, fs::perms::owner_all);
}

// Every case lists the package as revision 4, beside an older file that is
// never opened.
TEST(ElencoPull, PackageRifiutatiOAccettati) {
    struct Caso {
        const char* nome;
        // Receives the package correctly signed and the project's secret, and returns the text to
        // write. A case can thus spoil the finished text, or change the package and sign it again.
        std::function<std::string(const PackageFirmato&, const std::string& segreto)> testo;
        std::string errore;  // empty: listed
    };
    // Makes the signature fit the altered package. Without it, each changed field would be stopped
    // by the hash or the signature and the check the case is about would not be reached.
    const auto rifirmato = [](Package p, const std::string& segreto) {
        return testo_file_package(firma_package(std::move(p), segreto));
    };
    const std::string nome = "00000000000000000004_p.json";
    const std::vector<Caso> casi = {
        {"re-indented with CRLF by another machine",
         [](const PackageFirmato& f, const std::string&) {
             std::string uscita;
             // Line breaks in a JSON dump are layout only, since those inside strings are escaped,
             // so turning them into CRLF changes no value. The package must still be accepted,
             // which means that hash and signature do not depend on the file's bytes.
             for (char c : JsonLibero::parse(testo_file_package(f)).dump(4))
                 uscita += c == '\n' ? std::string("\r\n") : std::string(1, c);
             return uscita;
         },
         ""},
        {"damaged",
         [](const PackageFirmato& f, const std::string&) {
             // One character of the content changes and the text is not signed again, so the
             // stored content_hash no longer fits.
             return sostituisci(testo_file_package(f), "Nodo 9", "Nodo 8");
         },
         nome + ": content_hash non corrisponde: il file è corrotto o è stato modificato"},
        {"signed with another secret",
         [&](const PackageFirmato& f, const std::string&) { return rifirmato(f.package, "altro"); },
         nome + ": firma non valida: secret di progetto errato o file manomesso"},
        {"format 2",
         [&](const PackageFirmato& f, const std::string& segreto) {
             Package p = f.package;
             p.meta.schema_version = 2;
             return rifirmato(p, segreto);
         },
         nome + ": package nel formato versione 2, questa build applica solo la versione 1: "
                "aggiorna l'app prima di sincronizzare"},
        {"unknown entity",
         [&](const PackageFirmato& f, const std::string& segreto) {
             Package p = f.package;
             p.righe[0].entity = "sqlite_master";
             return rifirmato(p, segreto);
         },
         nome + ": entità «sqlite_master» non è tra quelle syncabili conosciute"},
        {"not a package", [](const PackageFirmato&, const std::string&) { return std::string("{\"package\": 1}"); },
         nome + ": package malformato: invalid type: integer `1`, expected struct Package"},
        {"renumbered: built on revision 4, so revision 5",
         [&](const PackageFirmato& f, const std::string& segreto) {
             Package p = f.package;
             // The file stays named as revision 4 while its content now leads to 5, the base plus
             // one. The message gives the base, which is why it says 4 twice.
             p.meta.base_revision = 4;
             return rifirmato(p, segreto);
         },
         nome + ": il nome dice la revisione 4, ma il package è costruito sulla revisione 4; rimetti al file il nome "
                "che l'hub gli ha dato"},
        {"renamed: another identity than the name's",
         [&](const PackageFirmato& f, const std::string& segreto) {
             Package p = f.package;
             p.meta.package_uid = "q";
             return rifirmato(p, segreto);
         },
         nome + ": il nome dice il package p, il file contiene il package q; rimetti al file il nome che l'hub gli "
                "ha dato"},
    };
    // Each case gets a project and a hub of its own, since an accepted package and a refused one
    // could not share the name for revision 4.
    for (const auto& c : casi) {
        Elenco x;
        const std::string segreto = x.segreto();
        // Base revision 3 and identity p are what the fixed file name announces, so an unaltered
        // package agrees with it and the cases start from one that is valid.
        Package package = test::package_di(x.p.percorso(), 3).package;
        package.meta.package_uid = "p";
        x.metti(nome, c.testo(firma_package(std::move(package), segreto), segreto));
        // The text is not even JSON: if this file were opened, the accepted case would fail as
        // well.
        x.metti("00000000000000000002_vecchio.json", "non letto");
        if (c.errore.empty()) {
            // Acceptance is judged by the listing itself. A refusal here throws out of the test
            // with its message, instead of being turned into a text by errore().
            EXPECT_EQ(revisioni(x.elenca()), std::vector<int64_t>{4}) << c.nome;
        } else {
            EXPECT_EQ(x.errore(), c.errore) << c.nome;
        }
    }
}

}  // namespace
}  // namespace orvanta
