/*
 * Checks that the acting user may perform a reserved action, by looking up the active profile and
 * then counting matching rows in user_role. A missing id, an inactive or unknown user and a
 * missing role each throw ErroreComando; success answers the display name, which the role refusal
 * also quotes.
 */
#include "db/core/ruoli.hpp"

#include "db/core/testo.hpp"

namespace orvanta {
namespace {

// A failed query and a missing or inactive user end in the same message, so callers see one error
// for them.
std::string nome_utente_attivo(Connessione& conn, int64_t id) {
    try {
        auto nome = conn.testo_opz("SELECT display_name FROM user_profile WHERE id = ?1 AND active = 1", id);
        if (nome) return *nome;
    } catch (const ErroreComando&) {
    }
    throw ErroreComando("utente attivo non trovato");
}

}  // namespace

std::string richiedi_ruoli(Connessione& conn, std::optional<int64_t> attore_id,
                           const std::vector<std::string_view>& ruoli) {
    if (!attore_id) throw ErroreComando("azione riservata a ruoli specifici: seleziona l'utente attivo");
    const std::string nome = nome_utente_attivo(conn, *attore_id);
    std::string segnaposti;
    std::string elenco;
    // Two roles give "?, ?" in the SQL and "a, b" in the message.
    for (std::size_t i = 0; i < ruoli.size(); ++i) {
        segnaposti += i ? ", ?" : "?";
        elenco += (i ? ", " : "") + std::string(ruoli[i]);
    }
    auto st = conn.prepara("SELECT COUNT(*) FROM user_role WHERE user_profile_id = ? AND role IN (" + segnaposti +
                           ")");
    st.lega(1, *attore_id);
    // Parameter 1 is the user id, so role i binds at i + 2.
    for (std::size_t i = 0; i < ruoli.size(); ++i) st.lega(static_cast<int>(i) + 2, ruoli[i]);
    st.passo();
    if (st.intero(0) == 0) throw ErroreComando(cita(nome) + " non ha nessuno dei ruoli richiesti (" + elenco + ")");
    return nome;
}

std::string richiedi_coordinatore_piano(Connessione& conn, std::optional<int64_t> attore_id) {
    if (!attore_id) throw ErroreComando("azione riservata al coordinatore del piano: seleziona l'utente attivo");
    const std::string nome = nome_utente_attivo(conn, *attore_id);
    if (conn.intero("SELECT COUNT(*) FROM user_role WHERE user_profile_id = ?1 AND role = 'coordinatore_piano'",
                    *attore_id) == 0)
        throw ErroreComando(cita(nome) + " non ha il ruolo di coordinatore del piano");
    return nome;
}

}  // namespace orvanta
