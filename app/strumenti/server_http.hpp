#pragma once
// A deliberately small HTTP/1.1 server for the test bridge: loopback only,
// one thread per connection, one request per connection. It serves only
// requests addressed to itself: the Host must be 127.0.0.1:port or
// localhost:port and an Origin, when sent, that same origin, so neither a
// page of another origin nor a DNS-rebound name reaches the handler.
#include <chrono>
#include <cstddef>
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

/// Bodies above this are refused with 413 before they are read.
inline constexpr std::size_t kCorpoMassimo = std::size_t{64} << 20;

/// Listens on 127.0.0.1:porta (0 picks a free port, printed on stdout) and
/// serves until the process ends. A connection that sends nothing for
/// `inattivita` is closed.
[[noreturn]] void servi(int porta, std::chrono::seconds inattivita, const Gestore& gestore);

}  // namespace orvanta::ponte
