#pragma once
// Users made through the real commands, for tests that need someone other
// than the initial administrator.
#include <cstdint>
#include <string>

#include "db/core/json.hpp"
#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/progetto_prova.hpp"

namespace orvanta::test {

/// Creates a user with the given roles and answers their id.
inline int64_t aggiungi_utente(const ProgettoProva& p, const std::string& uid, const Json& ruoli) {
    esito_ok("crea_utente", p.argomenti({{"attoreId", p.amministratore()},
                                         {"uid", uid},
                                         {"nome", "Utente " + uid},
                                         {"password", "segreta"},
                                         {"ruoli", ruoli}}));
    return esito_ok("accedi", p.argomenti({{"userUid", uid}, {"password", "segreta"}}))["id"].get<int64_t>();
}

inline int64_t aggiungi_coordinatore(const ProgettoProva& p) {
    return aggiungi_utente(p, "coord", Json::array({"coordinatore_piano"}));
}

}  // namespace orvanta::test
