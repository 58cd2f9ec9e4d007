#pragma once
// Passwords are kept only as Argon2id hashes in PHC string form
// ("$argon2id$v=19$m=...,t=...,p=...$salt$hash").
#include <cstdint>
#include <string>
#include <string_view>

namespace orvanta {

struct CostoHashPassword {
    uint32_t iterazioni;
    uint32_t memoria_kib;
    uint32_t parallelismo;
};

/// The cost of every new hash: t = 2, m = 19456 KiB, p = 1. The test
/// program links a cheap one in its place (this definition is weak), so
/// that the hundreds of projects and users its tests create do not each
/// pay a sign-in's price; the program itself and its tools have no other.
CostoHashPassword costo_hash_password();

/// Argon2id at `costo_hash_password()`, 16-byte random salt, 32-byte hash.
/// Throws ErroreComando with the hasher's text, which never holds the password.
std::string calcola_hash_password(std::string_view password);

/// True when `password` matches `hash_phc`, hashed with the parameters and
/// salt written in the string. A malformed string is a mismatch, not an error.
bool verifica_password(std::string_view password, const std::string& hash_phc);

/// The hash of a password nobody has, with the program's parameters, written
/// once in the program rather than made at the first sign-in: checking a
/// sign-in against it costs exactly what checking a real user's does, so
/// every refusal costs one hash, whether the user id exists or not.
const std::string& hash_fittizio();

}  // namespace orvanta
