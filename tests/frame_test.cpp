// The command frame through the real dispatcher: name lookup, argument
// reading by key and kind, and the texts the page receives.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <set>

#include "app/comandi/dispatcher.hpp"
#include "app/comandi/tabella_comandi.hpp"
#include "app/versione.hpp"
#include "tests/supporto/progetto_prova.hpp"

namespace orvanta {
namespace {

struct CasoFrame {
    const char* descrizione;
    const char* nome;
    const char* corpo;
    const char* errore_atteso;  // nullptr: the arguments must be accepted
};

// Each call below either fails in argument reading with the exact text, or
// gets past it (it may then fail later, for other reasons). Paths point into
// a folder that does not exist, so an accepted call cannot leave a file.
const CasoFrame kCasi[] = {
    {"missing required key", "apri_progetto", "{}",
     "invalid args `percorso` for command `apri_progetto`: command apri_progetto missing required key percorso"},
    {"body not an object", "apri_progetto", "[1,2]",
     "invalid args `percorso` for command `apri_progetto`: command apri_progetto missing required key percorso"},
    {"required text given null", "apri_progetto", R"({"percorso":null})",
     "invalid args `percorso` for command `apri_progetto`: invalid type: null, expected a string"},
    {"string for integer", "task_imposta_nome", R"({"percorso":"/nonexistent/p.orvanta","id":"7","nome":"x"})",
     "invalid args `id` for command `task_imposta_nome`: invalid type: string \"7\", expected i64"},
    {"fraction for integer", "task_imposta_nome", R"({"percorso":"/nonexistent/p.orvanta","id":7.5,"nome":"x"})",
     "invalid args `id` for command `task_imposta_nome`: invalid type: floating point `7.5`, expected i64"},
    {"exponent for integer", "task_imposta_nome", R"({"percorso":"/nonexistent/p.orvanta","id":7e0,"nome":"x"})",
     "invalid args `id` for command `task_imposta_nome`: invalid type: floating point `7.0`, expected i64"},
    {"integer beyond 64 bits", "task_imposta_nome", R"({"percorso":"/nonexistent/p.orvanta","id":9223372036854775808,"nome":"x"})",
     "invalid args `id` for command `task_imposta_nome`: invalid value: integer `9223372036854775808`, expected i64"},
    {"integer accepted", "task_imposta_nome", R"({"percorso":"/nonexistent/p.orvanta","id":7,"nome":"x"})", nullptr},
    {"second argument wrong", "task_imposta_nome", R"({"percorso":"/nonexistent/p.orvanta","id":7,"nome":3})",
     "invalid args `nome` for command `task_imposta_nome`: invalid type: integer `3`, expected a string"},
    {"every argument wrong: the first is reported", "task_imposta_nome", R"({"percorso":1,"id":"x","nome":3})",
     "invalid args `percorso` for command `task_imposta_nome`: invalid type: integer `1`, expected a string"},
    {"negative index", "kanban_sposta_sottotask", R"({"percorso":"/nonexistent/p.orvanta","id":1,"colonnaId":2,"indice":-1})",
     "invalid args `indice` for command `kanban_sposta_sottotask`: invalid value: integer `-1`, expected usize"},
    {"index left out", "kanban_sposta_sottotask", R"({"percorso":"/nonexistent/p.orvanta","id":1,"colonnaId":2})", nullptr},
    {"index null", "kanban_sposta_sottotask", R"({"percorso":"/nonexistent/p.orvanta","id":1,"colonnaId":2,"indice":null})", nullptr},
    {"list of integers with a text", "task_rinumera", R"({"percorso":"/nonexistent/p.orvanta","ordine":[1,"2"]})",
     "invalid args `ordine` for command `task_rinumera`: invalid type: string \"2\", expected i64"},
    {"record without its optional flag", "crea_task", R"({"percorso":"/nonexistent/p.orvanta","input":{"nome":"Scavo"}})", nullptr},
    {"record as a positional array", "crea_task", R"({"percorso":"/nonexistent/p.orvanta","input":["Scavo",null,"2026-01-05"]})", nullptr},
    {"record missing a required field", "crea_task", R"({"percorso":"/nonexistent/p.orvanta","input":{"codiceWbs":"1"}})",
     "invalid args `input` for command `crea_task`: missing field `nome`"},
    {"record field of the wrong kind", "crea_task", R"({"percorso":"/nonexistent/p.orvanta","input":{"nome":"a","milestone":"no"}})",
     "invalid args `input` for command `crea_task`: invalid type: string \"no\", expected a boolean"},
    {"nested record", "commit_plan_import",
     R"({"origine":"a","destinazione":"b","nome":"n","opzioni":{"bac":{"overheadPct":1,"applyOverhead":true,"contingencyPct":2},"baselineKind":"startup","lockBaseline":false}})",
     "invalid args `opzioni` for command `commit_plan_import`: missing field `applyContingency`"},
};

void PrintTo(const CasoFrame& c, std::ostream* os) { *os << c.descrizione; }

class CasiFrame : public ::testing::TestWithParam<CasoFrame> {};

TEST_P(CasiFrame, ArgumentiLettiOppureRifiutati) {
    const CasoFrame& c = GetParam();
    const EsitoComando esito = chiama_comando(c.nome, c.corpo);
    if (c.errore_atteso) {
        EXPECT_FALSE(esito.riuscito);
        EXPECT_EQ(esito.errore, c.errore_atteso);
    } else {
        EXPECT_TRUE(esito.riuscito || esito.errore.rfind("invalid args", 0) != 0) << esito.errore;
    }
}

INSTANTIATE_TEST_SUITE_P(Frame, CasiFrame, ::testing::ValuesIn(kCasi),
                         [](const auto& info) {
                             std::string nome = info.param.descrizione;
                             for (auto& c : nome)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return nome;
                         });

TEST(Frame, NomiSconosciutiRispondonoComeChiamati) {
    for (const char* nome : {"Versione_app", "versione_app ", "VERSIONE_APP", "versione", "x", ""}) {
        EXPECT_FALSE(smista_comando(nome, Json::object()).has_value()) << nome;
        EXPECT_EQ(chiama_comando(nome, "{}").errore, std::string("Command ") + nome + " not found");
    }
}

TEST(Frame, ChiaviInPiuIgnorateEOpzionaleNulloComeAssente) {
    EXPECT_EQ(chiama_comando("versione_app", R"({"extra":1})").valore, kVersioneApp);
    const auto senza = chiama_comando("gantt_elenco", R"({"percorso":"/nonexistent/p.orvanta"})");
    const auto nullo = chiama_comando("gantt_elenco", R"({"percorso":"/nonexistent/p.orvanta","baselineId":null,"altro":true})");
    EXPECT_EQ(senza.riuscito, nullo.riuscito);
    EXPECT_EQ(senza.errore, nullo.errore);
    EXPECT_EQ(senza.valore, nullo.valore);
}

TEST(Frame, CorpoBinarioRifiutatoAllaPrimaChiave) {
    auto esito = smista_comando("leggi_testo", nullptr, true);
    ASSERT_TRUE(esito.has_value());
    EXPECT_EQ(esito->errore,
              "invalid args `percorso` for command `leggi_testo`: command leggi_testo expected a value for key "
              "percorso but the IPC call used a bytes payload");
    // A command without arguments has nothing to read.
    EXPECT_EQ(smista_comando("versione_app", nullptr, true)->valore, "2.3.0");
}

// The lookup refuses names outside 6..33 bytes without comparing, so every
// command name must lie inside those bounds, and each must be unique.
TEST(Frame, TabellaNomiUniciEDentroILimiti) {
    std::set<std::string_view> nomi;
    for (const auto& c : tabella_comandi()) {
        EXPECT_GE(c.nome.size(), 6u) << c.nome;
        EXPECT_LE(c.nome.size(), 33u) << c.nome;
        EXPECT_TRUE(nomi.insert(c.nome).second) << "duplicate " << c.nome;
        EXPECT_EQ(trova_comando(c.nome), &c);
    }
}

// A command reads what it declares, by the kind it declares; anything else
// is a fault of the program and must not pass for an absent value.
TEST(Frame, LetturaNonDichiarataEErroreInterno) {
    using T = TipoArgomento;
    const std::vector<Argomento> dichiarati = {{"nome", T::Testo}, {"id", T::InteroOpz}};
    const Argomenti arg = leggi_argomenti("prova_frame", dichiarati, Json{{"nome", "x"}});
    EXPECT_EQ(arg.testo("nome"), "x");
    EXPECT_EQ(arg.intero_opz("id"), std::nullopt);
    try {
        arg.testo("altro");
        ADD_FAILURE() << "an undeclared key was read";
    } catch (const ErroreInterno& e) {
        EXPECT_STREQ(e.what(), "errore interno: il comando prova_frame legge l'argomento altro, che non dichiara");
    }
    EXPECT_THROW(arg.intero("id"), ErroreInterno);        // optional read as required
    EXPECT_THROW(arg.testo_opz("nome"), ErroreInterno);   // required read as optional
    EXPECT_THROW(arg.valore("nome"), ErroreInterno);      // a text read as a record
    EXPECT_THROW(arg.lista_testi("nome"), ErroreInterno);

    ContestoComando senza_file{"prova_frame", arg};
    try {
        senza_file.conn();
        ADD_FAILURE() << "a connection that was never opened was handed out";
    } catch (const ErroreInterno& e) {
        EXPECT_STREQ(e.what(), "errore interno: il comando prova_frame chiede una connessione che non apre");
    }
}

// A well-formed value of each declared kind; texts name the project file.
Json valore_di_prova(const Argomento& a, const std::string& percorso);

Json record_di_prova(const DescrittoreRecord& r, const std::string& percorso) {
    Json record = Json::object();
    for (const auto& campo : r.campi) record[std::string(campo.chiave)] = valore_di_prova(campo, percorso);
    return record;
}

Json valore_di_prova(const Argomento& a, const std::string& percorso) {
    using T = TipoArgomento;
    switch (a.tipo) {
        case T::Testo:
        case T::TestoOpz:
            // A file or folder a command writes lands beside the project, in the test's own folder.
            if (a.chiave == "destinazione") return percorso + ".destinazione";
            if (a.chiave == "cartella") return percorso + ".cartella";
            return a.chiave == "percorso" ? percorso : "1";
        case T::Intero:
        case T::InteroOpz:
        case T::IndiceOpz: return 1;
        case T::Numero:
        case T::NumeroOpz: return 1.5;
        case T::Booleano:
        case T::BooleanoOpz: return false;
        case T::ListaTesti: return Json::array({"1"});
        case T::ListaInteri: return Json::array({1});
        case T::Record:
        case T::RecordOpz: return record_di_prova(*a.record, percorso);
        case T::ListaRecord:
        case T::ListaRecordOpz: return Json::array({record_di_prova(*a.record, percorso)});
        case T::MappaNumeriOpz: return Json{{"1", 1.5}};
        case T::ListaMappeNumeriOpz: return Json::array({Json{{"1", 1.5}}});
        case T::Valore: return Json::object();
        case T::Parola: return std::string(a.parole->front());
    }
    return nullptr;
}

// Every command body, called with well-formed arguments on a real project,
// reads only what its command declares and opens what its access promises:
// whatever else it answers, it is never an internal error.
TEST(Frame, OgniComandoLeggeSoloCioCheDichiara) {
    test::ProgettoProva p;
    for (const auto& def : tabella_comandi()) {
        Json corpo = Json::object();
        for (const auto& a : def.argomenti) corpo[std::string(a.chiave)] = valore_di_prova(a, p.percorso());
        const EsitoComando esito = chiama_comando(def.nome, corpo.dump());
        EXPECT_EQ(esito.errore.rfind("errore interno", 0), std::string::npos) << def.nome << ": " << esito.errore;
    }
}

}  // namespace
}  // namespace orvanta
