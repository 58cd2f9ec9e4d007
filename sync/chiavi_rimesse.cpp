/*
 * Gives listed rows back the key of their kept image `prima` where the table now holds another.
 * rimetti_chiavi finds which of those keys a row outside the list holds, parks all the rows to be
 * changed, writes back the uncontested keys, and only then picks free keys for the rest, updating
 * `prima` to match. The rows given a free key come back in `spostate`, which
 * ricommetti_chiavi_spostate takes to commit them.
 */
#include "sync/chiavi_rimesse.hpp"

#include <optional>
#include <set>

#include "db/core/entita.hpp"
#include "db/core/giornale.hpp"

namespace orvanta {
namespace {

struct Rimessa {
    const ChiaveRimessa* riga;
    int64_t id;
    std::string colonna;
    std::optional<int64_t> lavagna;  // a column's board
    Json valore;                     // the key kept
};

// A free key for the row: the next task key, the next place on the board,
// the name with " (2)", " (3)" … that no field holds.
Json chiave_libera(Connessione& conn, const Rimessa& r) {
    // A key parked as '~' and an identity casts to 0 in SQLite, so it does not raise the maximum:
    // with 8 and 12 in place the answer is "13".
    if (r.riga->entita == "task")
        return std::to_string(conn.intero("SELECT COALESCE(MAX(CAST(uid_source AS INTEGER)), 0) + 1 FROM task"));
    // Parked places are negative, and a column outside the list holds the contested place, so the
    // maximum comes from a settled column: a last place of 4 gives 5.
    if (r.riga->entita == "kanban_column")
        return conn.intero("SELECT COALESCE(MAX(position), -1) + 1 FROM kanban_column WHERE board_id = ?1", *r.lavagna);
    const std::string nome = r.valore.get<std::string>();
    for (int n = 2;; ++n) {
        std::string candidato = nome + " (" + std::to_string(n) + ")";
        if (conn.intero("SELECT COUNT(*) FROM daily_report_field_def WHERE name = ?1", candidato) == 0) return candidato;
    }
}

std::string nota(Connessione& conn, const Rimessa& r, const Json& libera) {
    if (r.riga->entita == "task")
        return "task «" + conn.testo_opz("SELECT name FROM task WHERE id = ?1", r.id).value_or("?") + "»: l'UID " +
               r.valore.get<std::string>() + " tenuto qui è di un task arrivato dall'hub, ora è " +
               libera.get<std::string>();
    // Places count from 0 in the table and from 1 in the note, so a stored 4 is told as 5.
    if (r.riga->entita == "kanban_column")
        return "colonna «" + conn.testo_opz("SELECT name FROM kanban_column WHERE id = ?1", r.id).value_or("?") +
               "»: il posto " + std::to_string(r.valore.get<int64_t>() + 1) +
               " tenuto qui è di una colonna arrivata dall'hub, ora è " + std::to_string(libera.get<int64_t>() + 1);
    // The row already bears its new name by now, so the old one is taken from `valore`.
    return "campo dei rapporti giornalieri «" + r.valore.get<std::string>() +
           "»: il nome tenuto qui è di un campo arrivato dall'hub, ora è «" + libera.get<std::string>() + "»";
}

std::optional<Json> riga_completa_per_identita(Connessione& conn, const std::string& entita, const std::string& uid) {
    const auto id = rowid_per_identita(conn, entita, uid);
    if (!id) return std::nullopt;
    return riga_completa(conn, entita, *id);
}

}  // namespace

// These fixed names are what rimetti_chiavi joins into its SQL; an entity answered with null is
// skipped there.
const char* colonna_chiave(std::string_view entita) {
    if (entita == "task") return "uid_source";
    if (entita == "kanban_column") return "position";
    if (entita == "daily_report_field_def") return "name";
    return nullptr;
}

ChiaviRimesse rimetti_chiavi(Connessione& conn, const std::vector<ChiaveRimessa>& rimesse) {
    std::vector<Rimessa> voci;
    std::set<std::pair<std::string, int64_t>> nella_lista;
    for (const ChiaveRimessa& r : rimesse) {
        const char* colonna = colonna_chiave(r.entita);
        if (!colonna) continue;
        const std::optional<Json> ora = riga_completa_per_identita(conn, r.entita, r.global_uid);
        const auto valore = r.prima->find(colonna);
        // A row that already has its kept key stays out of the list, and so counts as an outside
        // holder in the check below.
        if (!ora || valore == r.prima->end() || valore->is_null() || ora->at(colonna) == *valore) continue;
        const int64_t id = ora->at("id").get<int64_t>();
        std::optional<int64_t> lavagna;
        if (r.entita == "kanban_column") lavagna = r.prima->at("board_id").get<int64_t>();
        // The key is copied because `prima` may be overwritten further down while the note still
        // needs the old value. `riga` points into `rimesse`.
        voci.push_back({&r, id, colonna, lavagna, *valore});
        nella_lista.insert({r.entita, id});
    }
    if (voci.empty()) return {};

    // A key that a row keeping the hub's value holds is that row's.
    std::vector<bool> libere(voci.size(), false);
    for (std::size_t k = 0; k < voci.size(); ++k) {
        const Rimessa& r = voci[k];
        // Table and column are the fixed names of colonna_chiave.
        auto st = conn.prepara("SELECT id FROM " + r.riga->entita + " WHERE " + r.colonna +
                               " = json_extract(?1, '$') AND id <> ?2" + (r.lavagna ? " AND board_id = ?3" : ""));
        // json_extract turns the dumped JSON back into an SQL value of its own type: a quoted "12"
        // compares as text, a bare 3 as an integer.
        st.lega(1, r.valore.dump());
        st.lega(2, r.id);
        if (r.lavagna) st.lega(3, *r.lavagna);
        // True means that the kept key is taken and this row needs a free one.
        while (st.passo())
            if (!nella_lista.count({r.riga->entita, st.intero(0)})) libere[k] = true;
    }
    // Every key of the list stands aside first, so that rows trading keys
    // never meet on the way.
    for (const Rimessa& r : voci) {
        // Built from the row's own id or identity, so that parked rows do not collide with each
        // other: column 5 waits at -6.
        const std::string parcheggio = r.riga->entita == "kanban_column" ? "-1 - id" : "'~' || global_uid";
        conn.modifica("UPDATE " + r.riga->entita + " SET " + r.colonna + " = " + parcheggio + " WHERE id = ?1", r.id);
    }
    for (std::size_t k = 0; k < voci.size(); ++k)
        if (!libere[k])
            conn.modifica("UPDATE " + voci[k].riga->entita + " SET " + voci[k].colonna +
                              " = json_extract(?2, '$') WHERE id = ?1",
                          voci[k].id, voci[k].valore.dump());
    ChiaviRimesse esito;
    // Runs once the kept keys are back, so that they count as taken, and writes each free key
    // before seeking the next: with 9 the highest, two contested tasks get 10 and 11.
    for (std::size_t k = 0; k < voci.size(); ++k) {
        if (!libere[k]) continue;
        const Rimessa& r = voci[k];
        const Json libera = chiave_libera(conn, r);
        conn.modifica("UPDATE " + r.riga->entita + " SET " + r.colonna + " = json_extract(?2, '$') WHERE id = ?1",
                      r.id, libera.dump());
        // The key kept here is given up: the row goes back with the free one.
        (*r.riga->prima)[r.colonna] = libera;
        esito.spostate.emplace_back(r.riga->entita, r.id);
        esito.note.push_back(nota(conn, r, libera));
    }
    return esito;
}

// The new key is already in the table, so the row as it stands now serves as both the before and
// the after image. A row that is gone by then is skipped.
void ricommetti_chiavi_spostate(Connessione& conn, const ChiaviRimesse& rimesse) {
    for (const auto& [entita, id] : rimesse.spostate)
        if (const auto riga = riga_completa(conn, entita, id))
            registra_commit(conn, "locale", entita, id, "modifica", riga, riga);
}

}  // namespace orvanta
