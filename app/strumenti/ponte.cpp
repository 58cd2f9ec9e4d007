// orvanta-bridge --port N [--root DIR]: the page and the command protocol over
// loopback, so the page runs in a browser against the real back end.
//   GET  /...             the built page
//   POST /invoke/NAME     a command call; the body is its JSON arguments
//   POST /shell/NAME      a shell service (dialogs, windows, URL opener),
//                         answered from what a test queued
//   POST /test/risposte   queue answers: {"dialogo_salva": ["/x.csv"], ...}
//   GET  /test/chiamate   the shell services the page called, in order
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>

#include "app/comandi/dispatcher.hpp"
#include "app/strumenti/server_http.hpp"

namespace {

using orvanta::Json;
using orvanta::ponte::Richiesta;
using orvanta::ponte::Risposta;

std::mutex blocco;  // commands run one at a time, as in the application
std::map<std::string, std::deque<Json>> risposte_shell;
Json chiamate_shell = Json::array();
// What each window opened through the stand-in shell hands over, by label,
// answered to the page that asks for it as the desktop shell does.
std::map<std::string, Json> consegne;

// What each shell service answers when a test queued nothing.
const std::map<std::string, Json>& risposte_predefinite() {
    static const std::map<std::string, Json> m = {
        {"dialogo_apri", nullptr}, {"dialogo_salva", nullptr}, {"messaggio", nullptr},
        {"domanda", false},        {"apri_finestra", nullptr}, {"imposta_titolo", nullptr},
        {"apri_url", nullptr},     {"mostra_in_cartella", nullptr}, {"chiudi_finestra", nullptr},
        {"consegna_finestra", nullptr},
    };
    return m;
}

std::string risposta_json(bool ok, const Json& valore) {
    Json r = Json::object();
    r["ok"] = ok;
    r[ok ? "valore" : "errore"] = valore;
    return r.dump();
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

Risposta file_statico(const std::string& radice, std::string percorso) {
    if (percorso == "/" || percorso.empty()) percorso = "/index.html";
    if (percorso.find("..") != std::string::npos) return {404, "text/plain", "not found"};
    std::ifstream f(radice + percorso, std::ios::binary);
    if (!f) return {404, "text/plain", "not found"};
    std::ostringstream s;
    s << f.rdbuf();
    return {200, tipo_contenuto(percorso), s.str()};
}

Risposta servizio_shell(const std::string& nome, const std::string& corpo) {
    std::lock_guard<std::mutex> g(blocco);
    Json argomenti = Json::parse(corpo, nullptr, false);
    if (argomenti.is_discarded()) argomenti = Json::object();
    chiamate_shell.push_back(Json{{"servizio", nome}, {"argomenti", argomenti}});
    auto predefinita = risposte_predefinite().find(nome);
    if (predefinita == risposte_predefinite().end())
        return {200, "application/json", risposta_json(false, "servizio " + nome + " sconosciuto")};
    if (!argomenti.is_object()) argomenti = Json::object();
    const auto campo = argomenti.find("etichetta");
    const std::string etichetta = campo != argomenti.end() && campo->is_string() ? campo->get<std::string>() : "";
    if (nome == "apri_finestra") consegne[etichetta] = argomenti.contains("consegna") ? argomenti["consegna"] : Json();
    auto& coda = risposte_shell[nome];
    if (coda.empty() && nome == "consegna_finestra" && consegne.count(etichetta))
        return {200, "application/json", risposta_json(true, consegne[etichetta])};
    if (coda.empty()) return {200, "application/json", risposta_json(true, predefinita->second)};
    Json valore = coda.front();
    coda.pop_front();
    return {200, "application/json", risposta_json(true, valore)};
}

Risposta gestisci(const std::string& radice, const Richiesta& r) {
    if (r.metodo == "GET" && r.percorso == "/test/chiamate") {
        std::lock_guard<std::mutex> g(blocco);
        return {200, "application/json", chiamate_shell.dump()};
    }
    if (r.metodo == "GET") return file_statico(radice, r.percorso);
    if (r.metodo != "POST") return {405, "text/plain", "method not allowed"};
    if (r.percorso.rfind("/invoke/", 0) == 0) {
        const std::string nome = r.percorso.substr(8);
        std::lock_guard<std::mutex> g(blocco);
        auto tipo = r.intestazioni.find("content-type");
        const bool binario = tipo != r.intestazioni.end() && tipo->second.rfind("application/octet-stream", 0) == 0;
        orvanta::EsitoComando esito;
        if (binario) {
            auto trovato = orvanta::smista_comando(nome, nullptr, true);
            esito = trovato ? *trovato
                            : orvanta::EsitoComando{false, nullptr, "Command " + nome + " not found"};
        } else {
            esito = orvanta::chiama_comando(nome, r.corpo);
        }
        return {200, "application/json",
                risposta_json(esito.riuscito, esito.riuscito ? esito.valore : Json(esito.errore))};
    }
    if (r.percorso.rfind("/shell/", 0) == 0) return servizio_shell(r.percorso.substr(7), r.corpo);
    if (r.percorso == "/test/risposte") {
        Json richieste = Json::parse(r.corpo, nullptr, false);
        if (!richieste.is_object()) return {200, "application/json", risposta_json(false, "oggetto atteso")};
        std::lock_guard<std::mutex> g(blocco);
        for (auto& [servizio, valori] : richieste.items())
            for (auto& v : valori) risposte_shell[servizio].push_back(v);
        return {200, "application/json", risposta_json(true, nullptr)};
    }
    return {404, "text/plain", "not found"};
}

}  // namespace

int main(int argc, char** argv) {
    int porta = 0;
    std::string radice = ORVANTA_UI_DIST;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            porta = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc) {
            radice = argv[++i];
        } else {
            std::cerr << "usage: orvanta-bridge [--port N] [--root DIR]\n";
            return 2;
        }
    }
    orvanta::ponte::servi(porta, [radice](const Richiesta& r) { return gestisci(radice, r); });
}
