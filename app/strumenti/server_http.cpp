#include "app/strumenti/server_http.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <thread>

namespace orvanta::ponte {
namespace {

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

bool leggi_richiesta(int fd, Richiesta& r) {
    std::string dati;
    char buf[65536];
    std::size_t fine_testata;
    for (;;) {
        fine_testata = dati.find("\r\n\r\n");
        if (fine_testata != std::string::npos) break;
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return false;
        dati.append(buf, static_cast<std::size_t>(n));
        if (dati.size() > (1 << 20)) return false;
    }
    std::size_t a = dati.find(' ');
    std::size_t b = dati.find(' ', a + 1);
    if (a == std::string::npos || b == std::string::npos) return false;
    r.metodo = dati.substr(0, a);
    std::string bersaglio = dati.substr(a + 1, b - a - 1);
    r.percorso = decodifica_percento(bersaglio.substr(0, bersaglio.find('?')));
    std::size_t riga = dati.find("\r\n") + 2;
    while (riga < fine_testata) {
        std::size_t fr = dati.find("\r\n", riga);
        std::string l = dati.substr(riga, fr - riga);
        std::size_t dp = l.find(':');
        if (dp != std::string::npos) {
            std::string nome = l.substr(0, dp);
            for (auto& c : nome) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            std::size_t v = l.find_first_not_of(' ', dp + 1);
            r.intestazioni[nome] = v == std::string::npos ? "" : l.substr(v);
        }
        riga = fr + 2;
    }
    r.corpo = dati.substr(fine_testata + 4);
    std::size_t lunghezza = 0;
    if (auto it = r.intestazioni.find("content-length"); it != r.intestazioni.end())
        lunghezza = std::strtoull(it->second.c_str(), nullptr, 10);
    while (r.corpo.size() < lunghezza) {
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return false;
        r.corpo.append(buf, static_cast<std::size_t>(n));
    }
    return true;
}

const char* testo_stato(int stato) {
    switch (stato) {
        case 200: return "OK";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        default: return "Error";
    }
}

void servi_connessione(int fd, const Gestore& gestore) {
    Richiesta r;
    if (leggi_richiesta(fd, r)) {
        Risposta risp = gestore(r);
        std::string testa = "HTTP/1.1 " + std::to_string(risp.stato) + " " + testo_stato(risp.stato) +
                            "\r\nContent-Type: " + risp.tipo +
                            "\r\nContent-Length: " + std::to_string(risp.corpo.size()) +
                            "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n";
        std::string tutto = testa + risp.corpo;
        const char* p = tutto.data();
        std::size_t resta = tutto.size();
        while (resta > 0) {
            ssize_t n = ::send(fd, p, resta, MSG_NOSIGNAL);
            if (n <= 0) break;
            p += n;
            resta -= static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
}

}  // namespace

void servi(int porta, const Gestore& gestore) {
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
    socklen_t lung = sizeof ind;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&ind), &lung);
    std::cout << "orvanta-bridge listening on http://127.0.0.1:" << ntohs(ind.sin_port) << "/" << std::endl;
    for (;;) {
        int c = ::accept4(s, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0) continue;
        std::thread(servi_connessione, c, std::cref(gestore)).detach();
    }
}

}  // namespace orvanta::ponte
