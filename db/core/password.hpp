#pragma once
// Passwords are kept only as Argon2id hashes in PHC string form
// ("$argon2id$v=19$m=...,t=...,p=...$salt$hash").
#include <string>
#include <string_view>

namespace orvanta {

/// Argon2id, m = 19456 KiB, t = 2, p = 1, 16-byte random salt, 32-byte hash.
/// Throws ErroreComando with the hasher's text, which never holds the password.
std::string calcola_hash_password(std::string_view password);

/// True when `password` matches `hash_phc`, hashed with the parameters and
/// salt written in the string. A malformed string is a mismatch, not an error.
bool verifica_password(std::string_view password, const std::string& hash_phc);

/// The hash of a password nobody has, with the parameters above, written
/// once in the program rather than made at the first sign-in: checking a
/// sign-in against it costs exactly what checking a real user's does, so
/// every refusal costs one hash, whether the user id exists or not.
const std::string& hash_fittizio();

}  // namespace orvanta
