/*
 * Hashes passwords with Argon2id and checks them against stored PHC strings. New hashes take their
 * cost from costo_hash_password(), while a check reads cost and salt out of the string itself, so
 * hashes made at another cost keep verifying.
 */
#include "db/core/password.hpp"

#include <argon2.h>

#include <array>
#include <cstdint>

#include "db/core/casuale.hpp"
#include "db/core/errore.hpp"

namespace orvanta {
namespace {

constexpr std::size_t kSale = 16;
constexpr std::size_t kHash = 32;

}  // namespace

[[gnu::weak]] CostoHashPassword costo_hash_password() { return {2, 19456, 1}; }

const std::string& hash_fittizio() {
    static const std::string hash =
        "$argon2id$v=19$m=19456,t=2,p=1$8+fUuZKzq7bOPur5qG8BqQ$iIhD3q2K5t7xboiI4t4wvhHCdeVqaevasjq2sB5bg/4";
    return hash;
}

std::string calcola_hash_password(std::string_view password) {
    std::array<uint8_t, kSale> sale{};
    riempi_casuale(sale.data(), sale.size());
    const CostoHashPassword c = costo_hash_password();
    // argon2_encodedlen counts the terminating NUL, so the buffer has room for what the C encoder
    // writes.
    std::string phc(argon2_encodedlen(c.iterazioni, c.memoria_kib, c.parallelismo, kSale, kHash, Argon2_id), '\0');
    const int rc = argon2id_hash_encoded(c.iterazioni, c.memoria_kib, c.parallelismo, password.data(), password.size(),
                                         sale.data(), sale.size(), kHash, phc.data(), phc.size());
    if (rc != ARGON2_OK) throw ErroreComando(argon2_error_message(rc));
    // Cut at that NUL: left in, it would make verifica_password refuse the string.
    phc.resize(phc.find('\0'));
    return phc;
}

bool verifica_password(std::string_view password, const std::string& hash_phc) {
    // The C call reads the string up to its NUL; one inside would hide the rest.
    if (hash_phc.find('\0') != std::string::npos) return false;
    // Any other code, a failed allocation included, counts as a mismatch.
    return argon2id_verify(hash_phc.c_str(), password.data(), password.size()) == ARGON2_OK;
}

}  // namespace orvanta
