/*
 * Turns a TCP connection into one Richiesta, hands it to the caller's handler and writes the
 * Risposta back. servi binds the socket, works out the accepted Host and Origin values from the
 * port it really got, then starts a detached thread for each connection. There leggi_richiesta
 * parses and checks the head before it waits for the rest of the body, and its outcome decides
 * whether the handler runs, a ready refusal is sent or the socket is just closed. Threads share
 * only the identity and the handler, both by reference, so a handler must bear concurrent calls.
 */
#include "app/strumenti/server_http.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <set>
#include <string_view>
#include <thread>

#include "app/comandi/dispatcher.hpp"
#include "db/core/testo.hpp"

namespace orvanta::ponte {
namespace {

// Compared before each read while the blank line is still missing, so a head that completes within
// the read crossing 65,536 bytes is still accepted.
constexpr std::size_t kTestataMassima = std::size_t{64} << 10;

// Who the bridge is: the Host and Origin values that name it.
struct Identita {
    std::set<std::string> host;
    std::set<std::string> origini;
};

Identita identita(int porta) {
    const std::string p = std::to_string(porta);
    return {{"127.0.0.1:" + p, "localhost:" + p}, {"http://127.0.0.1:" + p, "http://localhost:" + p}};
}

std::string minuscolo(std::string s) {
    // tolower is undefined for negative values, which a plain char above 127 can be, hence the
    // cast.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Decodes in a single pass: %2F becomes a slash, %2541 becomes %41 and is not decoded again. A %
// without two hex digits after it is copied as it stands, so stoi never sees bad input.
std::string decodifica_percento(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out.push_back(static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

// Refusals use the same JSON form as a failed command, so a client parses one shape.
Risposta errore_http(int stato, const std::string& testo) {
    return {stato, "application/json; charset=utf-8", testo_risposta(EsitoComando{false, nullptr, testo})};
}

// The request's own shape and its addressing: a refusal, or nothing when the
// handler may see it.
std::optional<Risposta> controlla_testata(const Richiesta& r, const Identita& io) {
    const auto host = r.intestazioni.find("host");
    if (host == r.intestazioni.end() || !io.host.count(minuscolo(host->second)))
        return errore_http(403, "richiesta rifiutata: host " +
                                (host == r.intestazioni.end() ? std::string("assente") : cita(host->second)) +
                                " non ammesso");
    // A missing Origin passes; one that is sent must match in full, scheme and port included.
    if (const auto origine = r.intestazioni.find("origin");
        origine != r.intestazioni.end() && !io.origini.count(minuscolo(origine->second)))
        return errore_http(403, "richiesta rifiutata: origine " + cita(origine->second) + " non ammessa");
    if (r.intestazioni.count("transfer-encoding"))
        return errore_http(411, "richiesta rifiutata: il corpo deve avere una lunghezza dichiarata");
    return std::nullopt;
}

// Reads one request into `r`. A request that may not be served leaves its
// refusal in `no`; a peer that went away or stayed idle gets no answer.
enum class Lettura { Completa, Rifiutata, Chiusa };

// On Completa `r` is whole; on Rifiutata only `no` matters, and `r` may be partly filled.
Lettura leggi_richiesta(int fd, const Identita& io, Richiesta& r, Risposta& no) {
    const auto rifiuta = [&no](Risposta risposta) {
        no = std::move(risposta);
        return Lettura::Rifiutata;
    };
    std::string dati;
    char buf[65536];
    std::size_t fine_testata;
    for (;;) {
        fine_testata = dati.find("\r\n\r\n");
        if (fine_testata != std::string::npos) break;
        if (dati.size() > kTestataMassima) return rifiuta(errore_http(431, "richiesta rifiutata: intestazioni troppo grandi"));
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return Lettura::Chiusa;
        dati.append(buf, static_cast<std::size_t>(n));
    }
    std::size_t a = dati.find(' ');
    std::size_t b = dati.find(' ', a + 1);
    // A second space beyond the head belongs to the body and doesn't complete the request line.
    if (a == std::string::npos || b == std::string::npos || b > fine_testata)
        return rifiuta(errore_http(400, "richiesta non valida"));
    r.metodo = dati.substr(0, a);
    std::string bersaglio = dati.substr(a + 1, b - a - 1);
    // The query is cut before decoding, so an encoded %3F stays in the path instead of starting a
    // query.
    r.percorso = decodifica_percento(bersaglio.substr(0, bersaglio.find('?')));
    // With no header lines the first line break is already the blank line's, so `riga` starts past
    // fine_testata and the loop is skipped.
    std::size_t riga = dati.find("\r\n") + 2;
    while (riga < fine_testata) {
        std::size_t fr = dati.find("\r\n", riga);
        std::string l = dati.substr(riga, fr - riga);
        std::size_t dp = l.find(':');
        if (dp != std::string::npos) {
            std::string valore = l.substr(dp + 1);
            valore.erase(0, valore.find_first_not_of(" \t"));
            valore.erase(valore.find_last_not_of(" \t") + 1);
            // A repeated header keeps its last value.
            r.intestazioni[minuscolo(l.substr(0, dp))] = valore;
        }
        riga = fr + 2;
    }
    // Runs before the length is considered, so a misaddressed request is refused without waiting
    // for its body.
    if (auto no_testata = controlla_testata(r, io)) return rifiuta(std::move(*no_testata));
    std::size_t lunghezza = 0;
    if (auto it = r.intestazioni.find("content-length"); it != r.intestazioni.end()) {
        const std::string& v = it->second;
        // Nineteen digits always fit in 64 bits, so stoull can't overflow; the digit test also
        // bars the signs and blanks it would accept.
        if (v.empty() || v.size() > 19 || !std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return rifiuta(errore_http(400, "richiesta rifiutata: Content-Length non valido"));
        lunghezza = std::stoull(v);
    }
    if (lunghezza > kCorpoMassimo)
        return rifiuta(errore_http(413, "richiesta rifiutata: il corpo supera il limite di " +
                                        std::to_string(kCorpoMassimo >> 20) + " MB"));
    // The reads for the head may already hold some of the body. Without Content-Length the body is
    // empty, and bytes past the declared length are dropped.
    r.corpo = dati.substr(fine_testata + 4, lunghezza);
    while (r.corpo.size() < lunghezza) {
        ssize_t n = ::recv(fd, buf, std::min(sizeof buf, lunghezza - r.corpo.size()), 0);
        if (n <= 0) return Lettura::Chiusa;
        r.corpo.append(buf, static_cast<std::size_t>(n));
    }
    return Lettura::Completa;
}

const char* testo_stato(int stato) {
    switch (stato) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 411: return "Length Required";
        case 413: return "Payload Too Large";
        case 415: return "Unsupported Media Type";
        case 431: return "Request Header Fields Too Large";
        case 500: return "Internal Server Error";
        default: return "Error";
    }
}

// send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a vanished peer into a
// false result instead of a SIGPIPE that would end the process.
bool invia_tutto(int fd, std::string_view dati, int segni) {
    while (!dati.empty()) {
        ssize_t n = ::send(fd, dati.data(), dati.size(), MSG_NOSIGNAL | segni);
        if (n <= 0) return false;
        dati.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The head and then the body where it lies: a body can be a large answer,
// never copied behind its head. MSG_MORE holds the head back to leave in
// the same segments as the body.
void invia(int fd, const Risposta& risp) {
    const std::string testata = "HTTP/1.1 " + std::to_string(risp.stato) + " " + testo_stato(risp.stato) +
                                "\r\nContent-Type: " + risp.tipo +
                                "\r\nContent-Length: " + std::to_string(risp.corpo.size()) +
                                "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n";
    // With an empty body nothing follows to release a held head, so MSG_MORE is left out.
    if (invia_tutto(fd, testata, risp.corpo.empty() ? 0 : MSG_MORE)) invia_tutto(fd, risp.corpo, 0);
}

void servi_connessione(int fd, const Identita& io, const Gestore& gestore) {
    Richiesta r;
    Risposta risp;
    switch (leggi_richiesta(fd, io, r, risp)) {
        case Lettura::Completa:
            // An exception leaving a thread's function would terminate the whole process, so a
            // handler's std::exception becomes a 500.
            try {
                risp = gestore(r);
            } catch (const std::exception& e) {
                risp = errore_http(500, std::string("errore interno: ") + e.what());
            }
            invia(fd, risp);
            break;
        case Lettura::Rifiutata: invia(fd, risp); break;
        case Lettura::Chiusa: break;
    }
    ::close(fd);
}

}  // namespace

void servi(int porta, std::chrono::seconds inattivita, const Gestore& gestore) {
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int uno = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &uno, sizeof uno);
    sockaddr_in ind{};
    ind.sin_family = AF_INET;
    ind.sin_port = htons(static_cast<uint16_t>(porta));
    ind.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(s, reinterpret_cast<sockaddr*>(&ind), sizeof ind) != 0 || ::listen(s, 64) != 0) {
        std::perror("orvanta-bridge");
        std::exit(1);
    }
    // When `porta` is 0 the system picks the port, so it is read back before the identity and the
    // printed address are built.
    socklen_t lung = sizeof ind;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&ind), &lung);
    const Identita io = identita(ntohs(ind.sin_port));
    std::cout << "orvanta-bridge listening on http://127.0.0.1:" << ntohs(ind.sin_port) << "/" << std::endl;
    // Whole seconds, applied to each single wait and not to the whole request; zero would mean no
    // timeout.
    const timeval attesa{static_cast<time_t>(inattivita.count()), 0};
    for (;;) {
        int c = ::accept4(s, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0) continue;
        // Reads and writes that wait longer than this end the connection.
        ::setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &attesa, sizeof attesa);
        ::setsockopt(c, SOL_SOCKET, SO_SNDTIMEO, &attesa, sizeof attesa);
        // The detached threads can hold references to `io` and `gestore` because this loop never
        // returns.
        std::thread(servi_connessione, c, std::cref(io), std::cref(gestore)).detach();
    }
}

}  // namespace orvanta::ponte
