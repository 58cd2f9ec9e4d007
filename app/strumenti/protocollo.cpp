// orvanta-protocollo: prints the page's view of the command protocol, a
// TypeScript module with every command of the table, its arguments and its
// answer, so that a call with a misspelt command or argument, or a read of a
// key the answer does not hold, does not compile. The table stays the only
// place where commands are declared; the module is generated from it and
// committed.
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/comandi/tabella_comandi.hpp"

namespace {

using orvanta::Argomento;
using orvanta::DescrittoreRecord;
using orvanta::Forma;
using orvanta::Genere;
using orvanta::RecordRisposta;
using orvanta::TipoArgomento;

std::string parole_ts(const std::vector<std::string_view>& parole) {
    std::string unione;
    for (const auto p : parole) unione += (unione.empty() ? "\"" : " | \"") + std::string(p) + "\"";
    return unione;
}

// How the page writes an argument of each kind.
std::string tipo_ts(const Argomento& a) {
    const std::string record = a.record != nullptr ? std::string(a.record->nome) : std::string();
    switch (a.tipo) {
        case TipoArgomento::Testo:
        case TipoArgomento::TestoOpz: return "Testo";
        case TipoArgomento::Intero:
        case TipoArgomento::InteroOpz: return "Intero";
        case TipoArgomento::IndiceOpz: return "Indice";
        case TipoArgomento::Numero:
        case TipoArgomento::NumeroOpz: return "Numero";
        case TipoArgomento::Booleano:
        case TipoArgomento::BooleanoOpz: return "Booleano";
        case TipoArgomento::ListaTesti: return "Testo[]";
        case TipoArgomento::ListaInteri: return "Intero[]";
        case TipoArgomento::Record:
        case TipoArgomento::RecordOpz: return record;
        case TipoArgomento::ListaRecord:
        case TipoArgomento::ListaRecordOpz: return record + "[]";
        case TipoArgomento::MappaNumeriOpz: return "Record<string, Numero>";
        case TipoArgomento::ListaMappeNumeriOpz: return "Record<string, Numero>[]";
        case TipoArgomento::Valore: return "Valore";
        case TipoArgomento::Parola: return parole_ts(*a.parole);
    }
    return "Valore";
}

// An argument the reader takes as optional may be left out or sent as null.
void scrivi_campi(const std::vector<Argomento>& campi, const std::string& rientro) {
    for (const auto& a : campi) {
        const bool facoltativo = orvanta::opzionale(a.tipo);
        // Any value already takes null.
        const bool con_null = facoltativo && a.tipo != TipoArgomento::Valore;
        std::cout << rientro << a.chiave << (facoltativo ? "?: " : ": ") << tipo_ts(a) << (con_null ? " | null" : "")
                  << ";\n";
    }
}

// Records in the order they are first met, each once, fields before the
// records that hold them.
void raccogli(const std::vector<Argomento>& argomenti, std::vector<const DescrittoreRecord*>& ordine,
              std::set<const DescrittoreRecord*>& visti) {
    for (const auto& a : argomenti) {
        if (a.record == nullptr || visti.count(a.record) != 0) continue;
        visti.insert(a.record);
        raccogli(a.record->campi, ordine, visti);
        ordine.push_back(a.record);
    }
}

// How the page reads an answer's value of each kind.
std::string genere_ts(Genere g, const Forma& f) {
    switch (g) {
        case Genere::Nulla: return "null";
        case Genere::Testo: return "Testo";
        case Genere::Intero: return "Intero";
        case Genere::Numero: return "Numero";
        case Genere::Booleano: return "Booleano";
        case Genere::Parola: return parole_ts(*f.parole);
        case Genere::Record: return std::string(f.record->nome);
        case Genere::Lista: return genere_ts(f.elemento, f) + "[]";
        case Genere::Mappa: return "Record<string, unknown>";
        case Genere::Unione: {
            std::string unione;
            for (const auto* r : *f.varianti) unione += (unione.empty() ? "" : " | ") + std::string(r->nome);
            return unione;
        }
        case Genere::Libero: return "unknown";
    }
    return "unknown";
}

std::string forma_ts(const Forma& f) { return genere_ts(f.genere, f) + (f.nullabile ? " | null" : ""); }

// The answer records in the same order as the argument records: each once,
// the records a record holds before it.
void raccogli_risposta(const Forma& f, std::vector<const RecordRisposta*>& ordine,
                       std::set<const RecordRisposta*>& visti) {
    std::vector<const RecordRisposta*> tenuti;
    if (f.record != nullptr) tenuti.push_back(f.record);
    if (f.varianti != nullptr) tenuti.insert(tenuti.end(), f.varianti->begin(), f.varianti->end());
    for (const auto* r : tenuti) {
        if (visti.count(r) != 0) continue;
        visti.insert(r);
        for (const auto& c : r->campi) raccogli_risposta(c.forma, ordine, visti);
        ordine.push_back(r);
    }
}

constexpr const char* kIntestazione = R"(// The command protocol between the page and the back end: every command of
// the back end's command table with its arguments and its answer. Generated
// from the table by orvanta-protocollo: do not edit; after changing the
// table run `make protocollo` and commit the result.

/** Text. */
export type Testo = string;
/** A whole number. */
export type Intero = number;
/** A whole number, 0 or more: a position in a list. */
export type Indice = number;
/** A number, whole or not. */
export type Numero = number;
export type Booleano = boolean;
/** Any JSON value; the command checks its shape. */
export type Valore = unknown;
)";

}  // namespace

int main(int argc, char**) {
    if (argc != 1) {
        std::cerr << "usage: orvanta-protocollo > ui/src/servizi/trasporto/protocollo.ts\n";
        return 2;
    }
    const auto& tabella = orvanta::tabella_comandi();
    std::cout << kIntestazione;

    std::vector<const DescrittoreRecord*> record;
    std::set<const DescrittoreRecord*> visti;
    for (const auto& c : tabella) raccogli(c.argomenti, record, visti);
    std::vector<const RecordRisposta*> risposte;
    std::set<const RecordRisposta*> viste;
    for (const auto& c : tabella) raccogli_risposta(c.risposta.forma, risposte, viste);
    // One name, one type: two records of one name would leave the page
    // with whichever it happened to read.
    std::map<std::string_view, int> nomi;
    for (const auto* r : record) ++nomi[r->nome];
    for (const auto* r : risposte) ++nomi[r->nome];
    for (const auto& [nome, volte] : nomi) {
        if (volte > 1) {
            std::cerr << "orvanta-protocollo: two records are named " << nome << "\n";
            return 1;
        }
    }

    for (const auto* r : record) {
        std::cout << "\nexport interface " << r->nome << " {\n";
        scrivi_campi(r->campi, "  ");
        std::cout << "}\n";
    }
    for (const auto* r : risposte) {
        std::cout << "\nexport interface " << r->nome << " {\n";
        for (const auto& c : r->campi)
            std::cout << "  " << c.chiave << ": " << forma_ts(c.forma) << ";\n";
        std::cout << "}\n";
    }

    std::cout << "\n/** Each command's arguments by command name. */\nexport interface Protocollo {\n";
    for (const auto& c : tabella) {
        if (c.argomenti.empty()) {
            std::cout << "  " << c.nome << ": Record<string, never>;\n";
            continue;
        }
        std::cout << "  " << c.nome << ": {\n";
        scrivi_campi(c.argomenti, "    ");
        std::cout << "  };\n";
    }
    std::cout << "}\n\nexport type NomeComando = keyof Protocollo;\n";

    std::cout << "\n/** What each command answers, by command name. */\nexport interface Risposte {\n";
    for (const auto& c : tabella) std::cout << "  " << c.nome << ": " << forma_ts(c.risposta.forma) << ";\n";
    std::cout << "}\n";
    return std::cout.good() ? 0 : 1;
}
