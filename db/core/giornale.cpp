/*
 * Keeps the record of changes in two tables: dirty_entity marks entities with pending changes,
 * audit_log stores each commit with the row's JSON before and after. riga_completa takes the
 * snapshot of a row that registra_commit can then store as text. Callers must take the earlier
 * snapshot before they change the row, since it reads what the table holds at that moment.
 */
#include "db/core/giornale.hpp"

#include <cmath>
#include <map>

#include "db/core/auth.hpp"
#include "db/core/date.hpp"
#include "db/core/entita.hpp"

namespace orvanta {
namespace {

Json valore_colonna(const Istruzione& st, int col) {
    switch (st.tipo(col)) {
        case SQLITE_NULL: return nullptr;
        case SQLITE_INTEGER: return st.intero(col);
        case SQLITE_FLOAT: {
            const double v = st.reale(col);
            // JSON has no notation for infinity, so such a value is stored as null.
            if (!std::isfinite(v)) return nullptr;
            return v;
        }
        case SQLITE_BLOB: return "<blob non supportato>";
        default: return st.testo(col);
    }
}

}  // namespace

// An existing mark is left untouched, so an always_commit already set to 1 by segna_da_inviare
// survives later ordinary changes.
void segna_modifica(Connessione& conn, std::string_view entita, int64_t id) {
    conn.modifica("INSERT OR IGNORE INTO dirty_entity (entity, entity_id) VALUES (?1, ?2)", entita, id);
}

// Upgrades an existing mark instead of ignoring it, so the flag ends at 1 whichever of the two
// functions ran first.
void segna_da_inviare(Connessione& conn, std::string_view entita, int64_t id) {
    conn.modifica(
        "INSERT INTO dirty_entity (entity, entity_id, always_commit) VALUES (?1, ?2, 1)\n"
        "ON CONFLICT (entity, entity_id) DO UPDATE SET always_commit = 1",
        entita, id);
}

std::optional<Json> riga_completa(Connessione& conn, std::string_view tabella, int64_t id) {
    if (!entita_syncabile(tabella))
        throw ErroreComando("tabella «" + std::string(tabella) + "» non è tra quelle syncabili conosciute");
    // The name is one of the fixed set above, so it may stand in the SQL text.
    auto st = conn.prepara("SELECT * FROM " + std::string(tabella) + " WHERE rowid = ?1");
    st.lega(1, id);
    if (!st.passo()) return std::nullopt;
    std::map<std::string, Json> colonne;  // ascending byte order of the names
    const bool profilo = tabella == "user_profile";
    for (int c = 0; c < st.colonne(); ++c) {
        std::string nome = st.nome_colonna(c);
        // The hash is replaced here, before the row can reach the journal or another reader of the
        // snapshot.
        colonne[nome] = profilo && nome == "password_hash" ? Json("<redatto>") : valore_colonna(st, c);
    }
    // A user's roles are part of the user wherever the user goes.
    if (profilo) colonne["ruoli"] = ruoli_utente(conn, id);
    Json riga = Json::object();
    for (auto& [nome, valore] : colonne) riga[nome] = std::move(valore);
    return riga;
}

std::string testo_riga(const Json& riga) { return testo_json(riga); }

int64_t registra_commit(Connessione& conn, std::string_view utente, std::string_view entita, int64_t id,
                        std::string_view azione, const std::optional<Json>& prima,
                        const std::optional<Json>& dopo) {
    // Numbers start at 1 on an empty table; after a highest local_seq of 7 the next is 8.
    const int64_t seq = conn.intero("SELECT COALESCE(MAX(local_seq), 0) + 1 FROM audit_log");
    auto testo = [](const std::optional<Json>& v) -> std::optional<std::string> {
        // An absent state stays absent rather than becoming the JSON text "null".
        if (!v) return std::nullopt;
        return testo_riga(*v);
    };
    conn.modifica(
        "INSERT INTO audit_log (ts, user, entity, entity_id, action, before_json, after_json, local_seq)\n"
        "     VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
        leggi_ora_utc(), utente, entita, id, azione, testo(prima), testo(dopo), seq);
    return conn.ultimo_id();
}

// Marks are unique per entity and id, so a row changed five times counts once.
int64_t conta_modifiche_non_salvate(Connessione& conn) { return conn.intero("SELECT COUNT(*) FROM dirty_entity"); }

}  // namespace orvanta
