#pragma once
// Users of a project file: sign-in, the list, creation and passwords.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/core/connessione.hpp"
#include "db/core/json.hpp"

namespace orvanta {

/// `UtenteAutenticato` {id, uid, nome, ruoli}; one refusal text for every failure.
Json accedi(Connessione& conn, const std::string& user_uid, const std::string& password);

/// `RigaUtente` {id, uid, nome, ruoli, attivo} for every user, by display name.
Json utenti_elenco(Connessione& conn);

void crea_utente(Connessione& conn, std::optional<int64_t> attore_id, const std::string& uid,
                 const std::string& nome, const std::string& password, const std::vector<std::string>& ruoli);

void cambia_password(Connessione& conn, int64_t user_id, const std::string& attuale, const std::string& nuova);

void reimposta_password(Connessione& conn, std::optional<int64_t> attore_id, int64_t user_id,
                        const std::string& nuova);

/// The user's roles in ascending byte order.
Json ruoli_utente(Connessione& conn, int64_t id);

/// Gives the user exactly the roles listed in `ruoli`, as they arrived from
/// another copy of the project; answers the texts that are no known role,
/// which are left out.
std::vector<std::string> imposta_ruoli_ricevuti(Connessione& conn, int64_t id, const Json& ruoli);

/// The id of the user with identifier `uid`; "utente {} non trovato" otherwise.
int64_t trova_utente_per_uid(Connessione& conn, const std::string& uid);

}  // namespace orvanta
