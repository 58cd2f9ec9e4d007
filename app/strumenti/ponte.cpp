// orvanta-bridge [--port N] [--root DIR] [--idle-timeout S]: the page and the
// command protocol over loopback, so the page runs in a browser against the
// real back end.
//   GET  /...             the built page
//   POST /invoke/NAME     a command call; the body is its JSON arguments
//                         (application/octet-stream: a raw byte body, which
//                         the frame refuses as the application does)
//   POST /shell/NAME      a shell service (dialogs, windows, URL opener),
//                         answered from what a test queued
//   POST /test/risposte   queue answers: {"dialogo_salva": ["/x.csv"], ...}
//   GET  /test/chiamate   the shell services the page called, in order
// Every POST carries Content-Type application/json (or, for a command, the
// raw bytes type): a page of another origin cannot send either without a
// preflight, which the bridge never grants.
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <utility>

#include "app/comandi/corpo_json.hpp"
#include "app/comandi/dispatcher.hpp"
#include "app/comandi/memoria_processo.hpp"
#include "app/comandi/tabella_servizi.hpp"
#include "app/strumenti/server_http.hpp"

namespace {

using orvanta::EsitoComando;
using orvanta::Json;
using orvanta::ponte::Richiesta;
using orvanta::ponte::Risposta;

constexpr int kInattivitaPredefinita = 10;  // seconds

std::mutex blocco;  // commands run one at a time, as in the application
std::map<std::string, std::deque<Json>> risposte_shell;
Json chiamate_shell = Json::array();
// What each window opened through the stand-in shell hands over, by label,
// answered to the page that asks for it as the desktop shell does.
std::map<std::string, Json> consegne;

Risposta risposta_json(EsitoComando esito) {
    return {200, "application/json", orvanta::testo_risposta(std::move(esito))};
}

std::string tipo_contenuto(const std::string& percorso) {
    static const std::map<std::string, std::string> tipi = {
        {".html", "text/html; charset=utf-8"}, {".js", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},   {".json", "application/json"},
        {".svg", "image/svg+xml"},             {".png", "image/png"},
        {".woff2", "font/woff2"},              {".ico", "image/x-icon"},
    };
    auto punto = percorso.rfind('.');
    if (punto != std::string::npos) {
        auto it = tipi.find(percorso.substr(punto));
        if (it != tipi.end()) return it->second;
    }
    return "application/octet-stream";
}

// The media type of the body, without parameters, in lower case.
std::string tipo_corpo(const Richiesta& r) {
    auto it = r.intestazioni.find("content-type");
    if (it == r.intestazioni.end()) return "";
    std::string tipo = it->second.substr(0, it->second.find(';'));
    tipo.erase(tipo.find_last_not_of(" \t") + 1);
    for (auto& c : tipo) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tipo;
}

Risposta file_statico(const std::string& radice, std::string percorso) {
    if (percorso == "/" || percorso.empty()) percorso = "/index.html";
    if (percorso.find("..") != std::string::npos) return {404, "text/plain", "not found"};
    std::ifstream f(radice + percorso, std::ios::binary);
    if (!f) return {404, "text/plain", "not found"};
    std::ostringstream s;
    s << f.rdbuf();
    return {200, tipo_contenuto(percorso), s.str()};
}

// The stand-in shell answers what a test queued; else a window's hand-over,
// or what a user who dismisses the dialog would.
Json servizio_sostituto(const orvanta::DefinizioneServizioShell& def, const Json& argomenti) {
    const auto campo = argomenti.is_object() ? argomenti.find("etichetta") : argomenti.end();
    const std::string etichetta = campo != argomenti.end() && campo->is_string() ? campo->get<std::string>() : "";
    if (def.servizio == orvanta::ServizioShell::ApriFinestra)
        consegne[etichetta] = argomenti.is_object() ? argomenti.value("consegna", Json()) : Json();
    auto& coda = risposte_shell[std::string(def.nome)];
    if (coda.empty() && def.servizio == orvanta::ServizioShell::ConsegnaFinestra && consegne.count(etichetta))
        return consegne[etichetta];
    if (coda.empty()) return def.senza_risposta;
    Json valore = std::move(coda.front());
    coda.pop_front();
    return valore;
}

Risposta servizio_shell(const std::string& nome, const Json& argomenti) {
    std::lock_guard<std::mutex> g(blocco);
    chiamate_shell.push_back(Json{{"servizio", nome}, {"argomenti", argomenti}});
    return risposta_json(orvanta::smista_servizio_shell(nome, argomenti, servizio_sostituto));
}

Risposta accoda_risposte(const Json& richieste) {
    if (!richieste.is_object()) return risposta_json(EsitoComando{false, nullptr, "oggetto atteso"});
    std::lock_guard<std::mutex> g(blocco);
    for (auto& [servizio, valori] : richieste.items())
        for (auto& v : valori) risposte_shell[servizio].push_back(v);
    return risposta_json(EsitoComando{true, nullptr, ""});
}

Risposta gestisci(const std::string& radice, const Richiesta& r) {
    if (r.metodo == "GET" && r.percorso == "/test/chiamate") {
        std::lock_guard<std::mutex> g(blocco);
        return {200, "application/json", orvanta::testo_json(chiamate_shell)};
    }
    if (r.metodo == "GET") return file_statico(radice, r.percorso);
    if (r.metodo != "POST") return {405, "text/plain", "method not allowed"};
    const std::string tipo = tipo_corpo(r);
    const bool comando = r.percorso.rfind("/invoke/", 0) == 0;
    if (comando && tipo == "application/octet-stream") {
        const std::string nome = r.percorso.substr(8);
        std::lock_guard<std::mutex> g(blocco);
        auto esito = orvanta::smista_comando(nome, nullptr, true);
        return risposta_json(esito ? std::move(*esito) : orvanta::comando_sconosciuto(nome));
    }
    if (tipo != "application/json") {
        return {415, "application/json",
                orvanta::testo_risposta(EsitoComando{false, nullptr,
                                                     "richiesta rifiutata: il corpo deve essere application/json"})};
    }
    if (comando) {
        std::lock_guard<std::mutex> g(blocco);
        return risposta_json(orvanta::chiama_comando(r.percorso.substr(8), r.corpo));
    }
    const bool servizio = r.percorso.rfind("/shell/", 0) == 0;
    if (!servizio && r.percorso != "/test/risposte") return {404, "text/plain", "not found"};
    Json corpo;
    try {
        corpo = orvanta::leggi_corpo(r.corpo);
    } catch (const std::exception& e) {
        return risposta_json(EsitoComando{false, nullptr, e.what()});
    }
    return servizio ? servizio_shell(r.percorso.substr(7), corpo) : accoda_risposte(corpo);
}

}  // namespace

int main(int argc, char** argv) {
    int porta = 0;
    int inattivita = kInattivitaPredefinita;
    std::string radice = ORVANTA_UI_DIST;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            porta = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc) {
            radice = argv[++i];
        } else if (std::strcmp(argv[i], "--idle-timeout") == 0 && i + 1 < argc && std::atoi(argv[i + 1]) > 0) {
            inattivita = std::atoi(argv[++i]);
        } else {
            std::cerr << "usage: orvanta-bridge [--port N] [--root DIR] [--idle-timeout SECONDS]\n";
            return 2;
        }
    }
    orvanta::restituisci_blocchi_grandi();
    orvanta::ponte::servi(porta, std::chrono::seconds(inattivita),
                          [radice](const Richiesta& r) { return gestisci(radice, r); });
}
