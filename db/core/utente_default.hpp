#pragma once
// The initial administrator of a file without users.
#include "db/core/connessione.hpp"

namespace orvanta {

/// When `user_profile` is empty, adds the initial administrator (the build
/// settings ORVANTA_ADMIN_UID and ORVANTA_ADMIN_PASSWORD) with the role
/// `amministratore`. A file whose users were all removed gets it back.
void assicura_utente_default(Connessione& conn);

}  // namespace orvanta
