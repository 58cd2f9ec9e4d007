/*
 * Keeps a table of references left null, one target per row and column, and writes them back when
 * the target returns. Entries come in through a single upsert and leave when a newer image of
 * their row arrives, when a send makes them pointless, or when they are reattached. They hold
 * global identities, turned into local row ids only at the moment of use.
 */
#include "sync/riferimenti_sospesi.hpp"

#include "db/core/entita.hpp"

namespace orvanta {
namespace {

// Callers loop over this copy of the table, so they can delete entries as they go.
std::vector<RiferimentoSospeso> riferimenti_tenuti(Connessione& conn) {
    std::vector<RiferimentoSospeso> sospesi;
    auto st = conn.prepara("SELECT entity, global_uid, column_name, ref_entity, ref_global_uid FROM sync_detached_ref");
    while (st.passo()) sospesi.push_back({st.testo(0), st.testo(1), st.testo(2), st.testo(3), st.testo(4)});
    return sospesi;
}

void dimentica(Connessione& conn, const RiferimentoSospeso& s) {
    conn.modifica("DELETE FROM sync_detached_ref WHERE entity = ?1 AND global_uid = ?2 AND column_name = ?3", s.entita,
                  s.global_uid, s.colonna);
}

// Whether this copy's deletion of the row goes to the hub with the commits up to `ultimo_seq`.
bool eliminazione_in_invio(Connessione& conn, const std::string& entita, const std::string& uid, int64_t ultimo_seq) {
    // Only commits without a package count, so this has to run before the commits being sent are
    // marked. With `ultimo_seq` 40, a deletion at 41 does not count yet. The identity is read from
    // the before image, as a deletion leaves no row to join.
    return conn.intero("SELECT EXISTS (SELECT 1 FROM audit_log WHERE pushed_in_package IS NULL\n"
                       "  AND local_seq <= ?1 AND entity = ?2 AND action = 'elimina'\n"
                       "  AND json_extract(before_json, '$.global_uid') = ?3)",
                       ultimo_seq, entita, uid) != 0;
}

}  // namespace

void annota_riferimenti_sospesi(Connessione& conn, const std::vector<RigaPackage>& righe,
                                const std::vector<RiferimentoSospeso>& sospesi) {
    // Most pulls keep nothing: a whole plan's rows need no lookup then.
    const bool tenuti = conn.intero("SELECT EXISTS (SELECT 1 FROM sync_detached_ref)") != 0;
    // A row's own image sets its references; a predecessor edit sends the
    // links alone and leaves them as kept.
    for (const RigaPackage& r : righe)
        if (tenuti && r.entity_global_uid && r.action != "imposta_predecessori")
            conn.modifica("DELETE FROM sync_detached_ref WHERE entity = ?1 AND global_uid = ?2", r.entity,
                          *r.entity_global_uid);
    // Comes after the clearing: a row present in both lists would otherwise lose the reference
    // just kept for it.
    for (const RiferimentoSospeso& s : sospesi) tieni_riferimento_sospeso(conn, s);
}

void tieni_riferimento_sospeso(Connessione& conn, const RiferimentoSospeso& s) {
    conn.modifica(
        "INSERT INTO sync_detached_ref (entity, global_uid, column_name, ref_entity, ref_global_uid)\n"
        "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (entity, global_uid, column_name)\n"
        "DO UPDATE SET ref_entity = excluded.ref_entity, ref_global_uid = excluded.ref_global_uid",
        s.entita, s.global_uid, s.colonna, s.riferita, s.riferito);
}

void dimentica_riferimenti_inviati(Connessione& conn, int64_t ultimo_seq) {
    for (const RiferimentoSospeso& s : riferimenti_tenuti(conn)) {
        const VoceFk* fk = voce_fk(s.entita, s.colonna);
        const auto id = fk ? rowid_per_identita(conn, fk->tabella, s.global_uid) : std::nullopt;
        // A column the map does not know gives no id either, so its entry is dropped like that of
        // a missing row.
        if (id && !eliminazione_in_invio(conn, s.riferita, s.riferito, ultimo_seq)) continue;
        dimentica(conn, s);
    }
}

std::vector<std::pair<std::string, int64_t>> ricollega_riferimenti_sospesi(Connessione& conn) {
    std::vector<std::pair<std::string, int64_t>> scritte;
    for (const RiferimentoSospeso& s : riferimenti_tenuti(conn)) {
        const VoceFk* fk = voce_fk(s.entita, s.colonna);
        const auto id = fk && fk->riferita == s.riferita ? rowid_per_identita(conn, fk->tabella, s.global_uid) : std::nullopt;
        if (!id) {
            dimentica(conn, s);
            continue;
        }
        const auto riferito = rowid_per_identita(conn, fk->riferita, s.riferito);
        // The target is still missing: the entry stays for a later call.
        if (!riferito) continue;
        // Table and column go into the SQL text only as the map names them.
        const std::string tabella(fk->tabella), colonna(fk->colonna);
        // A reference set in the meantime wins: the update then touches 0 rows, nothing is
        // reported, and the entry is still forgotten below.
        if (conn.modifica("UPDATE " + tabella + " SET " + colonna + " = ?1 WHERE rowid = ?2 AND " + colonna + " IS NULL",
                          *riferito, *id) > 0)
            scritte.emplace_back(tabella, *id);
        dimentica(conn, s);
    }
    // A row with two references restored is listed twice.
    return scritte;
}

}  // namespace orvanta
