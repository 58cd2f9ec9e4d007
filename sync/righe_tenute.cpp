#include "sync/righe_tenute.hpp"

#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "db/core/entita.hpp"
#include "db/core/giornale.hpp"
#include "db/piano/task/predecessori.hpp"
#include "db/piano/task/testo_predecessori.hpp"

namespace orvanta {
namespace {

// Whether the schema deletes a row of `tabella` with the row its column
// names; otherwise it clears the column.
bool eliminata_con_la_riferita(Connessione& conn, std::string_view tabella, std::string_view colonna) {
    return conn.testo_opz("SELECT on_delete FROM pragma_foreign_key_list(?1) WHERE \"from\" = ?2", std::string(tabella),
                          std::string(colonna)) == "CASCADE";
}

// Each row that names row `id` of `riferita` in a column of the foreign-key
// map, with the map's entry for that column.
template <typename Visita>
void per_riga_che_la_nomina(Connessione& conn, const std::string& riferita, int64_t id, Visita visita) {
    for (const VoceFk& fk : MAPPA_FK) {
        if (fk.riferita != riferita) continue;
        // Table and column are the map's fixed names.
        auto st = conn.prepara("SELECT rowid FROM " + std::string(fk.tabella) + " WHERE " + std::string(fk.colonna) +
                               " = ?1");
        st.lega(1, id);
        std::vector<int64_t> figli;
        while (st.passo()) figli.push_back(st.intero(0));
        for (const int64_t figlio : figli) visita(fk, figlio);
    }
}

std::optional<int64_t> rowid_in(Connessione& conn, const std::string& entita, const std::string& uid) {
    verifica_entita_syncabile(entita);
    return conn.intero_opz("SELECT rowid FROM " + entita + " WHERE global_uid = ?1", uid);
}

}  // namespace

std::vector<RigaAppesa> righe_appese(Connessione& conn, const std::string& entita, int64_t rowid) {
    verifica_entita_syncabile(entita);
    std::vector<RigaAppesa> appese;
    std::set<std::pair<std::string, int64_t>> eliminate{{entita, rowid}};
    std::vector<std::pair<std::string, int64_t>> da_visitare{{entita, rowid}};
    std::map<const VoceFk*, bool> con_la_riferita;
    while (!da_visitare.empty()) {
        // Named copies, not bindings: the visitor captures them.
        const std::string riferita = da_visitare.back().first;
        const int64_t id = da_visitare.back().second;
        da_visitare.pop_back();
        per_riga_che_la_nomina(conn, riferita, id, [&](const VoceFk& fk, int64_t figlio) {
            const auto [voce, nuova] = con_la_riferita.try_emplace(&fk, false);
            if (nuova) voce->second = eliminata_con_la_riferita(conn, fk.tabella, fk.colonna);
            const bool con_essa = voce->second;
            std::string tabella(fk.tabella);
            if (con_essa && !eliminate.emplace(tabella, figlio).second) return;
            if (con_essa) da_visitare.emplace_back(tabella, figlio);
            appese.push_back({std::move(tabella), figlio, con_essa, std::string(fk.colonna), riferita, id});
        });
    }
    return appese;
}

void conta_righe_che_tornano(Connessione& conn, std::vector<Conflitto>& conflitti) {
    for (Conflitto& c : conflitti) {
        if (c.tipo != TipoConflitto::EliminaVsModifica || c.elimina_mio) continue;
        const auto id = rowid_in(conn, c.riga.entity, c.riga.global_uid);
        if (!id) continue;
        std::set<std::pair<std::string, int64_t>> contate;
        std::map<std::string, int64_t> per_tabella;
        for (const RigaAppesa& a : righe_appese(conn, c.riga.entity, *id))
            if (contate.emplace(a.entita, a.rowid).second) ++per_tabella[a.entita];
        // Listed in the fixed order of the synchronised tables.
        for (std::string_view tabella : ENTITA_SYNCABILI)
            if (const auto it = per_tabella.find(std::string(tabella)); it != per_tabella.end())
                c.tornano.emplace_back(it->first, it->second);
    }
}

void risparmia_righe_appese(Connessione& conn, const std::vector<RigaTenuta>& tenute,
                            std::vector<RigaPackage>& entranti,
                            const std::unordered_set<ChiaveRiga, HashChiaveRiga>& cedute) {
    struct Riferimento {
        std::string colonna, riferito;  // the column and the global identity it keeps
        const std::set<std::size_t>* pacchetti;
    };
    std::unordered_map<ChiaveRiga, std::set<std::size_t>, HashChiaveRiga> eliminazioni;
    std::unordered_map<ChiaveRiga, std::vector<Riferimento>, HashChiaveRiga> riferimenti;
    const auto uid_di = [&](const std::string& tabella, int64_t id) {
        // The table is a synchronised one, reached through the map of references.
        return conn.testo_opz("SELECT global_uid FROM " + tabella + " WHERE rowid = ?1", id);
    };
    for (const RigaTenuta& t : tenute) {
        const auto id = rowid_in(conn, t.riga.entity, t.riga.global_uid);
        if (!id) continue;
        for (const RigaAppesa& a : righe_appese(conn, t.riga.entity, *id)) {
            const auto uid = uid_di(a.entita, a.rowid);
            if (!uid) continue;
            ChiaveRiga k{a.entita, *uid};
            if (cedute.count(k)) continue;
            if (a.eliminata) {
                eliminazioni[k].insert(t.pacchetti.begin(), t.pacchetti.end());
                continue;
            }
            if (const auto riferito = uid_di(a.riferita, a.riferito))
                riferimenti[std::move(k)].push_back({a.colonna, *riferito, &t.pacchetti});
        }
    }
    if (!eliminazioni.empty())
        std::erase_if(entranti, [&](const RigaPackage& r) {
            if (r.action != "elimina" || !r.entity_global_uid) return false;
            const auto it = eliminazioni.find({r.entity, *r.entity_global_uid});
            return it != eliminazioni.end() && it->second.count(r.pacchetto) > 0;
        });
    if (riferimenti.empty()) return;
    for (RigaPackage& r : entranti) {
        if (r.action == "elimina" || r.action == "imposta_predecessori" || !r.entity_global_uid || !r.after_json)
            continue;
        const auto it = riferimenti.find({r.entity, *r.entity_global_uid});
        if (it == riferimenti.end()) continue;
        JsonLibero immagine = JsonLibero::parse(*r.after_json, nullptr, false);
        if (!immagine.is_object()) continue;
        bool cambiata = false;
        for (const Riferimento& rif : it->second) {
            const auto valore = immagine.find(rif.colonna);
            if (!rif.pacchetti->count(r.pacchetto) || valore == immagine.end() || !valore->is_null()) continue;
            *valore = rif.riferito;
            cambiata = true;
        }
        if (cambiata) r.after_json = immagine.dump();
    }
}

void ricommetti_righe_collegate(Connessione& conn, const std::string& entita, int64_t rowid) {
    // The row itself first: its own pending commits may carry only a part of
    // it (a predecessor edit), and the others no longer hold it at all.
    registra_commit(conn, "locale", entita, rowid, "risolvi_conflitto", std::nullopt, riga_completa(conn, entita, rowid));
    std::set<std::pair<std::string, int64_t>> viste{{entita, rowid}};
    std::vector<std::pair<std::string, int64_t>> da_visitare{{entita, rowid}};
    while (!da_visitare.empty()) {
        // Named copies, not bindings: the visitor captures them.
        const std::string riferita = da_visitare.back().first;
        const int64_t id = da_visitare.back().second;
        da_visitare.pop_back();
        per_riga_che_la_nomina(conn, riferita, id, [&](const VoceFk& fk, int64_t figlio) {
            if (!viste.emplace(std::string(fk.tabella), figlio).second) return;
            registra_commit(conn, "locale", fk.tabella, figlio, "risolvi_conflitto", std::nullopt,
                            riga_completa(conn, fk.tabella, figlio));
            da_visitare.emplace_back(std::string(fk.tabella), figlio);
        });
    }
    // The links of the tasks among them went too, on both of their ends.
    std::set<int64_t> con_legami;
    for (const auto& [tabella, id] : viste) {
        if (tabella != "task") continue;
        con_legami.insert(id);
        auto st = conn.prepara("SELECT succ_id FROM dependency WHERE pred_id = ?1");
        st.lega(1, id);
        while (st.passo()) con_legami.insert(st.intero(0));
    }
    for (int64_t id : con_legami) {
        const std::string testo = testo_predecessori_task(conn, id);
        if (!testo.empty())
            registra_commit_predecessori(conn, id, "", testo);
    }
}

}  // namespace orvanta
