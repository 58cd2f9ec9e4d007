/*
 * Fills a buffer from `getrandom`, which may deliver fewer bytes than asked or be interrupted by a
 * signal, so the loop goes on from `letti` until the buffer is full or a real error throws.
 */
#include "db/core/casuale.hpp"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "db/core/errore.hpp"

namespace orvanta {

void riempi_casuale(void* destinazione, std::size_t dimensione) {
    auto* p = static_cast<unsigned char*>(destinazione);
    std::size_t letti = 0;
    while (letti < dimensione) {
        const ssize_t n = ::getrandom(p + letti, dimensione - letti, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw ErroreComando(std::string("sorgente casuale del sistema non disponibile: ") + std::strerror(errno));
        }
        letti += static_cast<std::size_t>(n);
    }
}

}  // namespace orvanta
