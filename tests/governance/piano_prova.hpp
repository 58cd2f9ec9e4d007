#pragma once
// Rows that the plan model's own commands would write, put straight into a
// test project, and the plan coordinator the governance commands ask for.
#include <cstdint>
#include <optional>
#include <string>

#include "db/core/connessione.hpp"
#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/progetto_prova.hpp"

namespace orvanta::test {

inline int64_t id_progetto(Connessione& conn) { return conn.intero("SELECT id FROM project ORDER BY id LIMIT 1"); }

inline int64_t aggiungi_wbs(Connessione& conn, const std::string& codice, std::optional<double> budget = std::nullopt) {
    conn.modifica("INSERT INTO wbs (project_id, code, name, bac) VALUES (?1, ?2, ?3, ?4)", id_progetto(conn), codice,
                  "Nodo " + codice, budget);
    return conn.ultimo_id();
}

inline int64_t aggiungi_task(Connessione& conn, const std::string& uid, std::optional<int64_t> wbs_id,
                             bool riepilogo = false) {
    conn.modifica("INSERT INTO task (project_id, wbs_id, uid_source, name, is_summary) VALUES (?1, ?2, ?3, ?4, ?5)",
                  id_progetto(conn), wbs_id, uid, "Task " + uid, riepilogo);
    return conn.ultimo_id();
}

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

/// Whether the change journal notes row `id` of `entita`.
inline bool annotata(Connessione& conn, const std::string& entita, int64_t id) {
    return conn.intero("SELECT COUNT(*) FROM dirty_entity WHERE entity = ?1 AND entity_id = ?2", entita, id) == 1;
}

}  // namespace orvanta::test
