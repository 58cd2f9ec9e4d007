#include "sync/riferimenti_sospesi.hpp"

#include "db/core/entita.hpp"

namespace orvanta {

void annota_riferimenti_sospesi(Connessione& conn, const std::vector<RigaPackage>& righe,
                                const std::vector<RiferimentoSospeso>& sospesi) {
    // Most pulls keep nothing: a whole plan's rows need no lookup then.
    const bool tenuti = conn.intero("SELECT EXISTS (SELECT 1 FROM sync_detached_ref)") != 0;
    for (const RigaPackage& r : righe)
        if (tenuti && r.entity_global_uid)
            conn.modifica("DELETE FROM sync_detached_ref WHERE entity = ?1 AND global_uid = ?2", r.entity,
                          *r.entity_global_uid);
    for (const RiferimentoSospeso& s : sospesi)
        conn.modifica(
            "INSERT INTO sync_detached_ref (entity, global_uid, column_name, ref_entity, ref_global_uid)\n"
            "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (entity, global_uid, column_name)\n"
            "DO UPDATE SET ref_entity = excluded.ref_entity, ref_global_uid = excluded.ref_global_uid",
            s.entita, s.global_uid, s.colonna, s.riferita, s.riferito);
}

void dimentica_riferimenti_inviati(Connessione& conn, int64_t ultimo_seq) {
    std::vector<RiferimentoSospeso> sospesi;
    {
        auto st = conn.prepara("SELECT entity, global_uid, column_name, ref_entity, ref_global_uid FROM sync_detached_ref");
        while (st.passo()) sospesi.push_back({st.testo(0), st.testo(1), st.testo(2), st.testo(3), st.testo(4)});
    }
    for (const RiferimentoSospeso& s : sospesi) {
        const VoceFk* fk = voce_fk(s.entita, s.colonna);
        // The tables go into the SQL text only as the map names them.
        const auto id = fk ? conn.intero_opz("SELECT rowid FROM " + std::string(fk->tabella) + " WHERE global_uid = ?1",
                                             s.global_uid)
                           : std::nullopt;
        // A row named that is not here: its deletion goes to the hub now, or went before.
        const bool riferita_qui =
            fk && conn.intero_opz("SELECT rowid FROM " + std::string(fk->riferita) + " WHERE global_uid = ?1", s.riferito);
        // A predecessor edit sends the links alone, not the row.
        if (id && riferita_qui &&
            conn.intero("SELECT EXISTS (SELECT 1 FROM audit_log WHERE pushed_in_package IS NULL\n"
                        "  AND local_seq <= ?1 AND entity = ?2 AND entity_id = ?3\n"
                        "  AND action <> 'imposta_predecessori')",
                        ultimo_seq, s.entita, *id) == 0)
            continue;
        conn.modifica("DELETE FROM sync_detached_ref WHERE entity = ?1 AND global_uid = ?2 AND column_name = ?3",
                      s.entita, s.global_uid, s.colonna);
    }
}

std::vector<std::pair<std::string, int64_t>> ricollega_riferimenti_sospesi(Connessione& conn) {
    std::vector<RiferimentoSospeso> sospesi;
    {
        auto st = conn.prepara("SELECT entity, global_uid, column_name, ref_entity, ref_global_uid FROM sync_detached_ref");
        while (st.passo()) sospesi.push_back({st.testo(0), st.testo(1), st.testo(2), st.testo(3), st.testo(4)});
    }
    std::vector<std::pair<std::string, int64_t>> scritte;
    for (const RiferimentoSospeso& s : sospesi) {
        // Table and column go into the SQL text only as the map names them.
        const VoceFk* fk = voce_fk(s.entita, s.colonna);
        const auto dimentica = [&] {
            conn.modifica("DELETE FROM sync_detached_ref WHERE entity = ?1 AND global_uid = ?2 AND column_name = ?3",
                          s.entita, s.global_uid, s.colonna);
        };
        if (!fk || fk->riferita != s.riferita) {
            dimentica();
            continue;
        }
        const std::string tabella(fk->tabella), colonna(fk->colonna), riferita(fk->riferita);
        const auto id = conn.intero_opz("SELECT rowid FROM " + tabella + " WHERE global_uid = ?1", s.global_uid);
        if (!id) {
            dimentica();
            continue;
        }
        const auto riferito = conn.intero_opz("SELECT rowid FROM " + riferita + " WHERE global_uid = ?1", s.riferito);
        if (!riferito) continue;
        if (conn.modifica("UPDATE " + tabella + " SET " + colonna + " = ?1 WHERE rowid = ?2 AND " + colonna + " IS NULL",
                          *riferito, *id) > 0)
            scritte.emplace_back(tabella, *id);
        dimentica();
    }
    return scritte;
}

}  // namespace orvanta
