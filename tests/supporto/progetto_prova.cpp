/*
 * Creates a project with the real command, signs in its administrator, and supplies the path that
 * later commands need.
 */
#include "tests/supporto/progetto_prova.hpp"

#include "tests/supporto/chiamata.hpp"

namespace orvanta::test {

ProgettoProva::ProgettoProva() : percorso_(cartella_.percorso("prova.orvanta")) {
    esito_ok("nuovo_progetto", {{"percorso", percorso_}, {"nome", "Prova"}});
    amministratore_ = esito_ok("accedi", argomenti({{"userUid", ORVANTA_ADMIN_UID}, {"password", ORVANTA_ADMIN_PASSWORD}}))
                          .value("id", int64_t{0});
}

Json ProgettoProva::argomenti(Json altri) const {
    Json tutti = Json{{"percorso", percorso_}};
    // Copied after the path, so a "percorso" in altri replaces the project's own.
    for (auto& [k, v] : altri.items()) tutti[k] = v;
    return tutti;
}

}  // namespace orvanta::test
