#pragma once
// A deliberately small HTTP/1.1 server for the test bridge: loopback only,
// one thread per connection, one request per connection.
#include <functional>
#include <map>
#include <string>

namespace orvanta::ponte {

struct Richiesta {
    std::string metodo;
    std::string percorso;  // without the query string, percent-decoded
    std::map<std::string, std::string> intestazioni;  // lower-case names
    std::string corpo;
};

struct Risposta {
    int stato = 200;
    std::string tipo = "application/json; charset=utf-8";
    std::string corpo;
};

using Gestore = std::function<Risposta(const Richiesta&)>;

/// Listens on 127.0.0.1:porta (0 picks a free port, printed on stdout) and
/// serves until the process ends.
[[noreturn]] void servi(int porta, const Gestore& gestore);

}  // namespace orvanta::ponte
