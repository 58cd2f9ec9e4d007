#include "sync/righe_tenute.hpp"

#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "db/core/entita.hpp"
#include "db/core/giornale.hpp"
#include "db/versioni/commit_log.hpp"
#include "db/piano/task/predecessori.hpp"
#include "db/piano/task/testo_predecessori.hpp"
#include "sync/applica.hpp"

namespace orvanta {
namespace {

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

}  // namespace

std::vector<RigaAppesa> righe_appese(Connessione& conn, const std::string& entita, int64_t rowid) {
    verifica_entita_syncabile(entita);
    std::vector<RigaAppesa> appese;
    std::set<std::pair<std::string, int64_t>> eliminate{{entita, rowid}};
    std::vector<std::pair<std::string, int64_t>> da_visitare{{entita, rowid}};
    while (!da_visitare.empty()) {
        // Named copies, not bindings: the visitor captures them.
        const std::string riferita = da_visitare.back().first;
        const int64_t id = da_visitare.back().second;
        da_visitare.pop_back();
        per_riga_che_la_nomina(conn, riferita, id, [&](const VoceFk& fk, int64_t figlio) {
            const bool con_essa = eliminata_con_la_riferita(conn, fk);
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
        const auto id = rowid_per_identita(conn, c.riga.entity, c.riga.global_uid);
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
        const auto id = rowid_per_identita(conn, t.riga.entity, t.riga.global_uid);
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
    std::set<std::pair<std::string, int64_t>> tolte{{entita, rowid}};  // the rows the others no longer hold
    std::vector<std::pair<std::string, int64_t>> da_visitare{{entita, rowid}};
    while (!da_visitare.empty()) {
        // Named copies, not bindings: the visitor captures them.
        const std::string riferita = da_visitare.back().first;
        const int64_t id = da_visitare.back().second;
        da_visitare.pop_back();
        per_riga_che_la_nomina(conn, riferita, id, [&](const VoceFk& fk, int64_t figlio) {
            if (!viste.emplace(std::string(fk.tabella), figlio).second) return;
            const std::optional<Json> riga = riga_completa(conn, fk.tabella, figlio);
            if (eliminata_con_la_riferita(conn, fk)) {
                // Deleted there with it: it goes to them whole, as a new row.
                registra_commit(conn, "locale", fk.tabella, figlio, "risolvi_conflitto", std::nullopt, riga);
                tolte.emplace(std::string(fk.tabella), figlio);
                da_visitare.emplace_back(std::string(fk.tabella), figlio);
                return;
            }
            // Still there with the reference cleared: the reference is all
            // that changes for them. Sent as a new row, every field of it
            // would meet the others' own changes as this copy's.
            if (!riga) return;
            Json sull_hub = *riga;
            sull_hub[std::string(fk.colonna)] = nullptr;
            registra_commit(conn, "locale", fk.tabella, figlio, "risolvi_conflitto", sull_hub, riga);
        });
    }
    // The links of the tasks deleted there went too, on both of their ends.
    std::set<int64_t> con_legami;
    for (const auto& [tabella, id] : tolte) {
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

void rimetti_righe_eliminate_con(Connessione& conn, const ChiaveRiga& riga, const std::vector<RigaPackage>& entranti) {
    if (!rowid_per_identita(conn, riga.entity, riga.global_uid)) return;
    std::unordered_set<ChiaveRiga, HashChiaveRiga> eliminate_sull_hub;
    for (const RigaPackage& r : entranti)
        if (r.action == "elimina" && r.entity_global_uid) eliminate_sull_hub.insert({r.entity, *r.entity_global_uid});
    // This copy's deletions not yet pushed, with the rows as they were.
    struct Eliminazione {
        int64_t commit;
        std::string entita;
        int64_t id;
        JsonLibero prima;
        bool rimessa = false;
    };
    std::vector<Eliminazione> eliminazioni;
    {
        auto st = conn.prepara(
            "SELECT id, entity, entity_id, before_json FROM audit_log\n"
            " WHERE pushed_in_package IS NULL AND action = 'elimina' AND before_json IS NOT NULL ORDER BY local_seq");
        while (st.passo()) {
            JsonLibero prima = JsonLibero::parse(st.testo(3), nullptr, false);
            if (!prima.is_object() || !entita_syncabile(st.testo(1))) continue;
            eliminazioni.push_back({st.intero(0), st.testo(1), st.intero(2), std::move(prima)});
        }
    }
    const auto uid_di = [](const JsonLibero& immagine) {
        const auto it = immagine.find("global_uid");
        return it != immagine.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    // The local ids the rows had when this copy deleted them, and their identities.
    std::map<std::pair<std::string, int64_t>, std::string> rimesse;
    for (const Eliminazione& e : eliminazioni)
        if (e.entita == riga.entity && uid_di(e.prima) == riga.global_uid) rimesse[{e.entita, e.id}] = riga.global_uid;
    if (rimesse.empty()) return;
    std::vector<std::pair<std::string, int64_t>> da_visitare;
    for (const auto& [chiave, uid] : rimesse) da_visitare.push_back(chiave);
    // The rows deleted with it, and with them, parents before children.
    std::vector<Eliminazione*> da_rimettere;
    while (!da_visitare.empty()) {
        const auto [riferita, id] = da_visitare.back();
        da_visitare.pop_back();
        for (Eliminazione& e : eliminazioni) {
            if (e.rimessa) continue;
            const std::string uid = uid_di(e.prima);
            if (uid.empty() || eliminate_sull_hub.count({e.entita, uid}) || rowid_per_identita(conn, e.entita, uid)) continue;
            for (const VoceFk& fk : MAPPA_FK) {
                if (fk.tabella != e.entita || fk.riferita != riferita) continue;
                const auto valore = e.prima.find(fk.colonna);
                if (valore == e.prima.end() || !valore->is_number_integer() || valore->get<int64_t>() != id) continue;
                if (!eliminata_con_la_riferita(conn, fk)) continue;
                e.rimessa = true;
                rimesse[{e.entita, e.id}] = uid;
                da_visitare.emplace_back(e.entita, e.id);
                da_rimettere.push_back(&e);
                break;
            }
        }
    }
    // Their images as the hub would send them: references by identity,
    // those to the rows coming back by the identities they had.
    std::vector<RigaPackage> righe;
    for (Eliminazione* e : da_rimettere) {
        JsonLibero immagine = JsonLibero::object();
        for (const auto& [chiave, valore] : e->prima.items()) {
            if (chiave_scartata(e->entita, chiave)) continue;
            const VoceFk* fk = voce_fk(e->entita, chiave);
            if (!fk || !valore.is_number_integer()) {
                immagine[chiave] = valore;
                continue;
            }
            const int64_t id = valore.get<int64_t>();
            if (const auto it = rimesse.find({std::string(fk->riferita), id}); it != rimesse.end())
                immagine[chiave] = it->second;
            else if (const auto uid = conn.testo_opz("SELECT global_uid FROM " + std::string(fk->riferita) +
                                                         " WHERE rowid = ?1",
                                                     id))
                immagine[chiave] = *uid;
            else
                immagine[chiave] = nullptr;
        }
        righe.push_back({0, e->entita, 0, uid_di(e->prima), "crea", std::nullopt, immagine.dump()});
    }
    applica_righe_package(conn, righe);
    // Their deletions go, and they are committed again under the ids they
    // have now: one made here and not yet pushed reaches the hub whole.
    for (const Eliminazione* e : da_rimettere) {
        conn.modifica("DELETE FROM audit_log WHERE id = ?1", e->commit);
        const auto id = rowid_per_identita(conn, e->entita, uid_di(e->prima));
        if (!id) continue;
        registra_commit(conn, "locale", e->entita, *id, "risolvi_conflitto", std::nullopt,
                        riga_completa(conn, e->entita, *id));
        registra_immagine_ricevuta(conn, e->entita, *id);
    }

    // References this copy's deletion cleared, in changes not yet pushed.
    std::map<std::pair<std::string, int64_t>, int64_t> nuovi;  // by the local id it had, the row's id now
    for (const auto& [chiave, uid] : rimesse)
        if (const auto id = rowid_per_identita(conn, chiave.first, uid)) nuovi[chiave] = *id;
    auto st = conn.prepara(
        "SELECT entity, entity_id, before_json, after_json FROM audit_log\n"
        " WHERE pushed_in_package IS NULL AND action <> 'elimina'\n"
        "   AND before_json IS NOT NULL AND after_json IS NOT NULL ORDER BY local_seq");
    struct Ripristino {
        std::string entita;
        int64_t id;
        std::string colonna;
        int64_t valore;
    };
    std::vector<Ripristino> ripristini;
    while (st.passo()) {
        const std::string entita = st.testo(0);
        if (!entita_syncabile(entita)) continue;
        const JsonLibero prima = JsonLibero::parse(st.testo(2), nullptr, false);
        const JsonLibero dopo = JsonLibero::parse(st.testo(3), nullptr, false);
        if (!prima.is_object() || !dopo.is_object()) continue;
        for (const VoceFk& fk : MAPPA_FK) {
            if (fk.tabella != entita) continue;
            const auto era = prima.find(fk.colonna);
            const auto ora = dopo.find(fk.colonna);
            if (era == prima.end() || ora == dopo.end() || !era->is_number_integer() || !ora->is_null()) continue;
            const auto it = nuovi.find({std::string(fk.riferita), era->get<int64_t>()});
            if (it != nuovi.end()) ripristini.push_back({entita, st.intero(1), std::string(fk.colonna), it->second});
        }
    }
    std::set<std::pair<std::string, int64_t>> toccate;
    for (const Ripristino& r : ripristini) {
        // Table and column are the map's fixed names.
        if (conn.modifica("UPDATE " + r.entita + " SET " + r.colonna + " = ?1 WHERE rowid = ?2 AND " + r.colonna +
                              " IS NULL",
                          r.valore, r.id) > 0)
            toccate.emplace(r.entita, r.id);
    }
    for (const auto& [entita, id] : toccate)
        if (const auto ora = riga_completa(conn, entita, id))
            registra_commit(conn, "locale", entita, id, "modifica", ora, ora);
}

}  // namespace orvanta
