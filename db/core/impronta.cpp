/*
 * Hashes a byte string with OpenSSL's one-call digest and spells the result in hexadecimal,
 * throwing if OpenSSL reports a failure.
 */
#include "db/core/impronta.hpp"

#include <openssl/evp.h>

#include "db/core/errore.hpp"

namespace orvanta {

std::string sha256_esadecimale(std::string_view dati) {
    // Sized for the largest digest OpenSSL offers; the call sets lunghezza to the bytes really
    // written, 32 for SHA-256, and only those are read.
    unsigned char impronta[EVP_MAX_MD_SIZE];
    unsigned int lunghezza = 0;
    if (EVP_Digest(dati.data(), dati.size(), impronta, &lunghezza, EVP_sha256(), nullptr) != 1)
        throw ErroreComando("calcolo SHA-256 non riuscito");
    static constexpr char kCifre[] = "0123456789abcdef";
    std::string testo;
    testo.reserve(2 * lunghezza);
    for (unsigned int i = 0; i < lunghezza; ++i) {
        // High half first, so byte 0xAF gives "af"; the unsigned type keeps the shift from
        // yielding a negative index.
        testo += kCifre[impronta[i] >> 4];
        testo += kCifre[impronta[i] & 0x0F];
    }
    return testo;
}

}  // namespace orvanta
