/*
 * Checks sign-ins and keeps users, their roles and their password hashes in `user_profile` and
 * `user_role`. Sign-in and the user list both read roles through `ruoli_utente`. Creation and the
 * administrator's reset go through `richiedi_ruoli` before they touch any row, while users who
 * change their own password prove themselves with the current one. A NULL `password_hash` marks a
 * user without a password on this copy: sign-in refuses that user until the reset stores a hash.
 */
#include "db/core/auth.hpp"

#include <algorithm>

#include "db/core/giornale.hpp"
#include "db/core/identita.hpp"
#include "db/core/password.hpp"
#include "db/core/ruoli.hpp"
#include "db/core/testo.hpp"

namespace orvanta {
namespace {

// Shared by the unknown user, the inactive one, the one without a password and the wrong password,
// so the text does not tell them apart.
constexpr const char* kAccessoNegato = "identificativo o password non validi";

// The match is exact, letter case included.
bool ruolo_noto(std::string_view r) { return std::find(std::begin(kRuoli), std::end(kRuoli), r) != std::end(kRuoli); }

void controlla_nuova_password(const std::string& nuova) {
    // size() counts bytes, not letters: two accented letters of two UTF-8 bytes each already make
    // 4.
    if (nuova.size() < 4) throw ErroreComando("la nuova password deve avere almeno 4 caratteri");
}

}  // namespace

Json ruoli_utente(Connessione& conn, int64_t id) {
    Json ruoli = Json::array();
    auto st = conn.prepara("SELECT role FROM user_role WHERE user_profile_id = ?1 ORDER BY role");
    st.lega(1, id);
    while (st.passo()) ruoli.push_back(st.testo(0));
    return ruoli;
}

// Replaces the whole set: the old roles are deleted first, then the known ones inserted. It opens
// no transaction, so delete and inserts stand or fall together only inside the caller's.
std::vector<std::string> imposta_ruoli_ricevuti(Connessione& conn, int64_t id, const Json& ruoli) {
    // Returns before the DELETE, so a value that is no list leaves the user's present roles as
    // they were.
    if (!ruoli.is_array()) return {testo_json(ruoli)};
    std::vector<std::string> ignoti;
    conn.modifica("DELETE FROM user_role WHERE user_profile_id = ?1", id);
    for (const Json& r : ruoli) {
        if (!r.is_string() || !ruolo_noto(r.get_ref<const std::string&>())) {
            // An unknown string is reported as it is, any other JSON value as its JSON text.
            ignoti.push_back(r.is_string() ? r.get<std::string>() : testo_json(r));
            continue;
        }
        // OR IGNORE lets a role listed twice in the received data pass as one row.
        conn.modifica("INSERT OR IGNORE INTO user_role (user_profile_id, role) VALUES (?1, ?2)", id,
                      r.get<std::string>());
    }
    return ignoti;
}

Json accedi(Connessione& conn, const std::string& user_uid, const std::string& password) {
    auto st = conn.prepara("SELECT id, display_name, password_hash, active FROM user_profile WHERE user_uid = ?1");
    st.lega(1, user_uid);
    if (!st.passo()) {
        // The same cost as a wrong password, so the answer time does not
        // tell which user ids exist.
        verifica_password(password, hash_fittizio());
        throw ErroreComando(kAccessoNegato);
    }
    const int64_t id = st.intero(0);
    const std::string nome = st.testo(1);
    const auto hash = st.testo_opz(2);
    const bool attivo = st.intero(3) != 0;
    // The hash check runs before `attivo` and the missing hash are looked at, with the dummy hash
    // standing in for a missing one, so those refusals cost as much as a wrong password.
    const bool verificata = verifica_password(password, hash ? *hash : hash_fittizio());
    if (!attivo || !hash || !verificata) throw ErroreComando(kAccessoNegato);
    return Json{{"id", id}, {"uid", user_uid}, {"nome", nome}, {"ruoli", ruoli_utente(conn, id)}};
}

Json utenti_elenco(Connessione& conn) {
    Json elenco = Json::array();
    auto st = conn.prepara(
        "SELECT id, user_uid, display_name, active, password_hash IS NULL FROM user_profile ORDER BY display_name");
    while (st.passo()) {
        // `ruoli_utente` prepares its own statement for each user, so this query stays on its row
        // while the roles are read.
        const int64_t id = st.intero(0);
        elenco.push_back(Json{{"id", id},
                              {"uid", st.testo(1)},
                              {"nome", st.testo(2)},
                              {"ruoli", ruoli_utente(conn, id)},
                              {"attivo", st.intero(3) != 0},
                              {"senzaPassword", st.intero(4) != 0}});
    }
    return elenco;
}

// All argument checks and the password hashing come before the transaction opens; inside it, the
// profile, its roles and the journal note are confirmed together, and a throw undoes them all.
void crea_utente(Connessione& conn, std::optional<int64_t> attore_id, const std::string& uid,
                 const std::string& nome, const std::string& password, const std::vector<std::string>& ruoli) {
    richiedi_ruoli(conn, attore_id, {"amministratore"});
    const std::string uid_pulito = nome_o_codice(uid, "l'identificativo dell'utente");
    const std::string nome_pulito = nome_o_codice(nome, "il nome dell'utente");
    // Tested on the cleaned texts, the same ones that are stored below.
    if (uid_pulito.empty() || nome_pulito.empty())
        throw ErroreComando("identificativo e nome dell'utente sono obbligatori");
    if (password.size() < 4) throw ErroreComando("la password deve avere almeno 4 caratteri");
    if (ruoli.empty()) throw ErroreComando("assegna almeno un ruolo");
    for (const auto& r : ruoli)
        if (!ruolo_noto(r)) throw ErroreComando("ruolo sconosciuto: " + cita(r));
    const std::string hash = calcola_hash_password(password);

    Transazione tx(conn);
    // A user that came from another copy of the project has no password
    // here yet: it is set with the reset, never by creating the user again.
    if (conn.intero_opz("SELECT 1 FROM user_profile WHERE user_uid = ?1 AND password_hash IS NULL", uid_pulito))
        throw ErroreComando("l'utente «" + cita(uid_pulito) +
                            "» è già arrivato da un'altra copia del progetto, senza password su questo computer: "
                            "impostala con «Reset password…» nell'elenco degli utenti");
    conn.modifica("INSERT INTO user_profile (user_uid, display_name, password_hash, global_uid) VALUES (?1, ?2, ?3, ?4)",
                  uid_pulito, nome_pulito, hash, nuovo_global_uid());
    // Read straight after the profile's INSERT: the role inserts that follow would change the
    // connection's last row id.
    const int64_t id = conn.ultimo_id();
    for (const auto& r : ruoli) conn.modifica("INSERT INTO user_role (user_profile_id, role) VALUES (?1, ?2)", id, r);
    segna_modifica(conn, "user_profile", id);
    tx.conferma();
}

void cambia_password(Connessione& conn, int64_t user_id, const std::string& attuale, const std::string& nuova) {
    controlla_nuova_password(nuova);
    auto hash = conn.testo_opz("SELECT password_hash FROM user_profile WHERE id = ?1", user_id);
    // Reached both when no row has this id and when the row's hash is NULL, since `testo_opz`
    // gives an empty optional for either.
    if (!hash) throw ErroreComando("utente non trovato");
    if (!verifica_password(attuale, *hash)) throw ErroreComando("password attuale non corretta");
    conn.modifica("UPDATE user_profile SET password_hash = ?2 WHERE id = ?1", user_id, calcola_hash_password(nuova));
}

void reimposta_password(Connessione& conn, std::optional<int64_t> attore_id, int64_t user_id,
                        const std::string& nuova) {
    richiedi_ruoli(conn, attore_id, {"amministratore"});
    controlla_nuova_password(nuova);
    // Zero changed rows means that the id does not exist. A user whose hash is still NULL is
    // updated too, which is how one that arrived from another copy gets a first password.
    if (conn.modifica("UPDATE user_profile SET password_hash = ?2 WHERE id = ?1", user_id,
                      calcola_hash_password(nuova)) == 0)
        throw ErroreComando("utente non trovato");
}

int64_t trova_utente_per_uid(Connessione& conn, const std::string& uid) {
    auto id = conn.intero_opz("SELECT id FROM user_profile WHERE user_uid = ?1", uid);
    if (!id) throw ErroreComando("utente " + cita(uid) + " non trovato");
    return *id;
}

}  // namespace orvanta
