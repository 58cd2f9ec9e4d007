#include "sync/righe_tenute.hpp"

#include <algorithm>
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

using InsiemeRighe = std::unordered_set<ChiaveRiga, HashChiaveRiga>;

// An incoming row that named a row until a package deleted that row: with
// it, or by clearing the reference in `colonna`.
struct Nomina {
    ChiaveRiga riga;
    std::string colonna;
    std::size_t pacchetto;
    bool eliminata;
};

// By the row named.
using Nomine = std::unordered_map<ChiaveRiga, std::vector<Nomina>, HashChiaveRiga>;

// What the packages of `pacchetti` took with the rows they delete among the
// incoming rows. A package names what it deletes by identity alone and
// sends the references to it as cleared, so what a row named is read from
// its image in an earlier package of the pull: it may have reached this
// copy only in that package.
Nomine nomine_cancellate(Connessione& conn, const std::vector<RigaPackage>& entranti,
                         const std::set<std::size_t>& pacchetti) {
    struct Ultima {
        std::size_t pacchetto = 0;
        JsonLibero immagine, prima_del_pacchetto;  // its last image, and the last one before that image's package
    };
    std::unordered_map<ChiaveRiga, Ultima, HashChiaveRiga> ultime;
    Nomine nomine;
    if (pacchetti.empty()) return nomine;
    for (const RigaPackage& r : entranti) {
        if (!r.entity_global_uid || r.action == "imposta_predecessori" || r.pacchetto > *pacchetti.rbegin()) continue;
        if (std::none_of(MAPPA_FK.begin(), MAPPA_FK.end(), [&](const VoceFk& fk) { return fk.tabella == r.entity; }))
            continue;
        ChiaveRiga k{r.entity, *r.entity_global_uid};
        const bool elimina = r.action == "elimina";
        JsonLibero dopo = elimina || !r.after_json ? JsonLibero() : JsonLibero::parse(*r.after_json, nullptr, false);
        if (!elimina && !dopo.is_object()) continue;
        Ultima& u = ultime[k];
        if (u.pacchetto != r.pacchetto) {
            u.prima_del_pacchetto = u.immagine;
            u.pacchetto = r.pacchetto;
        }
        const JsonLibero& prima = u.prima_del_pacchetto;
        if (pacchetti.count(r.pacchetto) && prima.is_object())
            for (const VoceFk& fk : MAPPA_FK) {
                if (fk.tabella != r.entity) continue;
                const auto nominata = prima.find(fk.colonna);
                if (nominata == prima.end() || !nominata->is_string()) continue;
                if (elimina) {
                    if (!eliminata_con_la_riferita(conn, fk)) continue;
                } else if (const auto ora = dopo.find(fk.colonna); ora == dopo.end() || !ora->is_null()) {
                    continue;
                }
                nomine[{std::string(fk.riferita), nominata->get<std::string>()}].push_back(
                    {k, std::string(fk.colonna), r.pacchetto, elimina});
            }
        if (elimina) ultime.erase(k);
        else u.immagine = std::move(dopo);
    }
    return nomine;
}

// A reference a kept row's deletion cleared: the column and the global
// identity it keeps, and the packages whose images of the row it goes back
// into. The reference of a row deleted with it (`con_la_riga`) goes back
// only into the images of a package whose deletion of the row is spared:
// the sender lost what it named before it sent the row, so the image names
// nothing there; in another package the row may have moved for good.
struct Riferimento {
    std::string colonna, riferito;
    const std::set<std::size_t>* pacchetti;
    bool con_la_riga = false;
};

// What the packages that delete kept rows took with them, by row identity:
// the rows deleted with one, or with those, with the packages that delete
// them, and the references to any of them cleared.
struct Appese {
    std::unordered_map<ChiaveRiga, std::set<std::size_t>, HashChiaveRiga> eliminazioni;
    std::unordered_map<ChiaveRiga, std::vector<Riferimento>, HashChiaveRiga> riferimenti;
};

// Adds what the packages that delete the kept row took with it: rows held
// here, as a deletion here would take them, and rows that came in the pull
// (`nomine`). The rows in `cedute`, whose local side was given up, are left
// to the incoming rows.
void aggiungi_appese(Connessione& conn, const RigaTenuta& t, const Nomine& nomine, const InsiemeRighe& cedute,
                     Appese& appese) {
    const auto uid_di = [&](const std::string& tabella, int64_t id) {
        // The table is a synchronised one, reached through the map of references.
        return conn.testo_opz("SELECT global_uid FROM " + tabella + " WHERE rowid = ?1", id);
    };
    InsiemeRighe viste{t.riga};
    std::vector<ChiaveRiga> da_visitare{t.riga};
    const auto eliminata = [&](ChiaveRiga k, std::string colonna, std::optional<std::string> riferito) {
        appese.eliminazioni[k].insert(t.pacchetti.begin(), t.pacchetti.end());
        if (riferito) appese.riferimenti[k].push_back({std::move(colonna), std::move(*riferito), &t.pacchetti, true});
        if (viste.insert(k).second) da_visitare.push_back(std::move(k));
    };
    if (const auto id = rowid_per_identita(conn, t.riga.entity, t.riga.global_uid))
        for (const RigaAppesa& a : righe_appese(conn, t.riga.entity, *id)) {
            const auto uid = uid_di(a.entita, a.rowid);
            if (!uid) continue;
            ChiaveRiga k{a.entita, *uid};
            if (cedute.count(k)) continue;
            const auto riferito = uid_di(a.riferita, a.riferito);
            if (a.eliminata) eliminata(std::move(k), a.colonna, riferito);
            else if (riferito) appese.riferimenti[std::move(k)].push_back({a.colonna, *riferito, &t.pacchetti});
        }
    while (!da_visitare.empty()) {
        const ChiaveRiga nominata = std::move(da_visitare.back());
        da_visitare.pop_back();
        const auto it = nomine.find(nominata);
        if (it == nomine.end()) continue;
        for (const Nomina& n : it->second) {
            if (!t.pacchetti.count(n.pacchetto) || cedute.count(n.riga)) continue;
            if (n.eliminata) eliminata(n.riga, n.colonna, nominata.global_uid);
            else appese.riferimenti[n.riga].push_back({n.colonna, nominata.global_uid, &t.pacchetti});
        }
    }
}

// The packages that delete some of the rows.
std::set<std::size_t> pacchetti_di(const std::vector<RigaTenuta>& tenute) {
    std::set<std::size_t> pacchetti;
    for (const RigaTenuta& t : tenute) pacchetti.insert(t.pacchetti.begin(), t.pacchetti.end());
    return pacchetti;
}

// One of this copy's deletions not yet pushed, with the row as it was.
struct EliminazioneInAttesa {
    int64_t commit;
    std::string entita;
    int64_t id;
    JsonLibero prima;
    std::string uid;
};

// A reference this copy's deletion cleared, in a change not yet pushed:
// the row, its column and the row it named, by the local id that had.
struct RiferimentoAzzerato {
    std::string entita;
    int64_t id;
    std::string colonna;
    std::pair<std::string, int64_t> riferito;
};

// What taking back a row this copy deleted brings back with it, read from
// this copy's pending commits: the rows its deletion took along and those
// with them, parents before children, and the references it cleared to the
// row or to them that are still cleared.
struct Ripresa {
    std::vector<EliminazioneInAttesa> righe;
    // By the local id each had, the identity of the row and of those.
    std::map<std::pair<std::string, int64_t>, std::string> identita;
    std::vector<RiferimentoAzzerato> riferimenti;
};

// This copy's commits not yet pushed that a taking back may undo: its
// deletions, and the references its changes cleared.
struct CommitInAttesa {
    std::vector<EliminazioneInAttesa> eliminazioni;
    std::vector<RiferimentoAzzerato> azzerati;
};

CommitInAttesa leggi_commit_in_attesa(Connessione& conn) {
    CommitInAttesa commit;
    auto st = conn.prepara(
        "SELECT id, entity, entity_id, action, before_json, after_json FROM audit_log\n"
        " WHERE pushed_in_package IS NULL AND before_json IS NOT NULL\n"
        "   AND (action = 'elimina' OR after_json IS NOT NULL) ORDER BY local_seq");
    while (st.passo()) {
        const std::string entita = st.testo(1);
        if (!entita_syncabile(entita)) continue;
        JsonLibero prima = JsonLibero::parse(st.testo(4), nullptr, false);
        if (!prima.is_object()) continue;
        if (st.testo(3) == "elimina") {
            const auto uid = prima.find("global_uid");
            if (uid == prima.end() || !uid->is_string() || uid->get<std::string>().empty()) continue;
            std::string identita = uid->get<std::string>();
            commit.eliminazioni.push_back({st.intero(0), entita, st.intero(2), std::move(prima), std::move(identita)});
            continue;
        }
        const JsonLibero dopo = JsonLibero::parse(st.testo(5), nullptr, false);
        if (!dopo.is_object()) continue;
        for (const VoceFk& fk : MAPPA_FK) {
            if (fk.tabella != entita) continue;
            const auto era = prima.find(fk.colonna);
            const auto ora = dopo.find(fk.colonna);
            if (era == prima.end() || ora == dopo.end() || !era->is_number_integer() || !ora->is_null()) continue;
            commit.azzerati.push_back(
                {entita, st.intero(2), std::string(fk.colonna), {std::string(fk.riferita), era->get<int64_t>()}});
        }
    }
    return commit;
}

// A row held here or deleted by `entranti` is not put back: the pull
// writes it, or the hub lost it as well.
Ripresa ripresa_di(Connessione& conn, const ChiaveRiga& riga, const CommitInAttesa& commit,
                   const InsiemeRighe& eliminate_sull_hub) {
    Ripresa ripresa;
    const std::vector<EliminazioneInAttesa>& eliminazioni = commit.eliminazioni;
    std::vector<std::pair<std::string, int64_t>> da_visitare;
    for (const EliminazioneInAttesa& e : eliminazioni)
        if (e.entita == riga.entity && e.uid == riga.global_uid &&
            ripresa.identita.emplace(std::pair(e.entita, e.id), e.uid).second)
            da_visitare.emplace_back(e.entita, e.id);
    if (da_visitare.empty()) return ripresa;
    std::vector<bool> rimessa(eliminazioni.size(), false);
    while (!da_visitare.empty()) {
        const auto [riferita, id] = da_visitare.back();
        da_visitare.pop_back();
        for (std::size_t i = 0; i < eliminazioni.size(); ++i) {
            const EliminazioneInAttesa& e = eliminazioni[i];
            if (rimessa[i] || eliminate_sull_hub.count({e.entita, e.uid}) || rowid_per_identita(conn, e.entita, e.uid))
                continue;
            for (const VoceFk& fk : MAPPA_FK) {
                if (fk.tabella != e.entita || fk.riferita != riferita) continue;
                const auto valore = e.prima.find(fk.colonna);
                if (valore == e.prima.end() || !valore->is_number_integer() || valore->get<int64_t>() != id) continue;
                if (!eliminata_con_la_riferita(conn, fk)) continue;
                rimessa[i] = true;
                ripresa.identita[{e.entita, e.id}] = e.uid;
                da_visitare.emplace_back(e.entita, e.id);
                ripresa.righe.push_back(e);
                break;
            }
        }
    }
    for (const RiferimentoAzzerato& r : commit.azzerati) {
        if (!ripresa.identita.count(r.riferito)) continue;
        // Table and column are the map's fixed names.
        if (conn.intero_opz("SELECT 1 FROM " + r.entita + " WHERE rowid = ?1 AND " + r.colonna + " IS NULL", r.id))
            ripresa.riferimenti.push_back(r);
    }
    return ripresa;
}

// Whether an incoming row of this identity changed the column: the value
// another copy set there later stands over a reference this copy's
// deletion cleared.
bool cambiata_in_arrivo(const std::vector<RigaPackage>& entranti, const std::string& entita, const std::string& uid,
                        const std::string& colonna) {
    for (const RigaPackage& r : entranti) {
        if (r.entity != entita || r.entity_global_uid != uid || !r.before_json || !r.after_json) continue;
        const JsonLibero prima = leggi_immagine(r.before_json);
        const JsonLibero dopo = leggi_immagine(r.after_json);
        if (!prima.is_object() || !dopo.is_object()) continue;
        const auto era = prima.find(colonna);
        const auto ora = dopo.find(colonna);
        if (era != prima.end() && ora != dopo.end() && *era != *ora) return true;
    }
    return false;
}

InsiemeRighe eliminate_da(const std::vector<RigaPackage>& entranti) {
    InsiemeRighe eliminate;
    for (const RigaPackage& r : entranti)
        if (r.action == "elimina" && r.entity_global_uid) eliminate.insert({r.entity, *r.entity_global_uid});
    return eliminate;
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

std::vector<RigaTenuta> righe_tenute(const std::vector<RigaPackage>& entranti,
                                     const std::unordered_set<ChiaveRiga, HashChiaveRiga>& tenute) {
    std::vector<RigaTenuta> esito;
    if (tenute.empty()) return esito;
    std::unordered_map<ChiaveRiga, std::size_t, HashChiaveRiga> posizione;
    for (const RigaPackage& r : entranti) {
        if (r.action != "elimina" || !r.entity_global_uid) continue;
        ChiaveRiga k{r.entity, *r.entity_global_uid};
        if (!tenute.count(k)) continue;
        const auto [it, nuova] = posizione.try_emplace(k, esito.size());
        if (nuova) esito.push_back({std::move(k), {}});
        esito[it->second].pacchetti.insert(r.pacchetto);
    }
    return esito;
}

std::unordered_map<ChiaveRiga, ChiaveRiga, HashChiaveRiga> conta_righe_che_tornano(
    Connessione& conn, std::vector<Conflitto>& conflitti, const std::vector<RigaPackage>& entranti) {
    std::unordered_map<ChiaveRiga, ChiaveRiga, HashChiaveRiga> seguono;
    InsiemeRighe eliminate_la;
    for (const Conflitto& c : conflitti)
        if (c.tipo == TipoConflitto::EliminaVsModifica && !c.elimina_mio) eliminate_la.insert(c.riga);
    const std::vector<RigaTenuta> tenute = righe_tenute(entranti, eliminate_la);
    const Nomine nomine = nomine_cancellate(conn, entranti, pacchetti_di(tenute));
    std::unordered_map<ChiaveRiga, const RigaTenuta*, HashChiaveRiga> per_riga;
    for (const RigaTenuta& t : tenute) per_riga.emplace(t.riga, &t);
    const bool riprese = std::any_of(conflitti.begin(), conflitti.end(), [](const Conflitto& c) {
        return c.tipo == TipoConflitto::EliminaVsModifica && c.elimina_mio;
    });
    const InsiemeRighe eliminate_sull_hub = riprese ? eliminate_da(entranti) : InsiemeRighe();
    const CommitInAttesa commit = riprese ? leggi_commit_in_attesa(conn) : CommitInAttesa();
    for (Conflitto& c : conflitti) {
        if (c.tipo != TipoConflitto::EliminaVsModifica) continue;
        std::map<std::string, int64_t> per_tabella;
        if (c.elimina_mio) {
            // Taken back from elsewhere: what this copy's deletion took with it.
            const Ripresa ripresa = ripresa_di(conn, c.riga, commit, eliminate_sull_hub);
            for (const EliminazioneInAttesa& e : ripresa.righe) ++per_tabella[e.entita];
            std::set<std::pair<std::string, int64_t>> contate;
            for (const RiferimentoAzzerato& r : ripresa.riferimenti)
                if (contate.emplace(r.entita, r.id).second) ++per_tabella[r.entita];
        } else if (const auto t = per_riga.find(c.riga); t != per_riga.end()) {
            Appese appese;
            aggiungi_appese(conn, *t->second, nomine, {}, appese);
            for (const auto& [k, pacchetti] : appese.eliminazioni) {
                ++per_tabella[k.entity];
                seguono.emplace(k, c.riga);
            }
            for (const auto& [k, riferimenti] : appese.riferimenti) {
                if (appese.eliminazioni.count(k)) continue;
                ++per_tabella[k.entity];
                seguono.emplace(k, c.riga);
            }
        }
        // Listed in the fixed order of the synchronised tables.
        for (std::string_view tabella : ENTITA_SYNCABILI)
            if (const auto it = per_tabella.find(std::string(tabella)); it != per_tabella.end())
                c.tornano.emplace_back(it->first, it->second);
    }
    return seguono;
}

std::vector<ChiaveRiga> risparmia_righe_appese(Connessione& conn, const std::vector<RigaTenuta>& tenute,
                                               std::vector<RigaPackage>& entranti,
                                               const std::unordered_set<ChiaveRiga, HashChiaveRiga>& cedute) {
    const Nomine nomine = nomine_cancellate(conn, entranti, pacchetti_di(tenute));
    Appese appese;
    for (const RigaTenuta& t : tenute) aggiungi_appese(conn, t, nomine, cedute, appese);
    // Named references, not bindings: the filter below captures them.
    auto& eliminazioni = appese.eliminazioni;
    auto& riferimenti = appese.riferimenti;
    // The packages whose deletion of each row goes, by row, in the order of its first.
    std::unordered_map<ChiaveRiga, std::set<std::size_t>, HashChiaveRiga> risparmiate;
    std::vector<ChiaveRiga> in_ordine;
    if (!eliminazioni.empty())
        std::erase_if(entranti, [&](const RigaPackage& r) {
            if (r.action != "elimina" || !r.entity_global_uid) return false;
            ChiaveRiga k{r.entity, *r.entity_global_uid};
            const auto it = eliminazioni.find(k);
            if (it == eliminazioni.end() || !it->second.count(r.pacchetto)) return false;
            auto& pacchetti = risparmiate[k];
            if (pacchetti.empty()) in_ordine.push_back(k);
            pacchetti.insert(r.pacchetto);
            return true;
        });
    if (riferimenti.empty()) return in_ordine;
    for (RigaPackage& r : entranti) {
        if (r.action == "elimina" || r.action == "imposta_predecessori" || !r.entity_global_uid || !r.after_json)
            continue;
        const auto it = riferimenti.find({r.entity, *r.entity_global_uid});
        if (it == riferimenti.end()) continue;
        JsonLibero immagine = JsonLibero::parse(*r.after_json, nullptr, false);
        if (!immagine.is_object()) continue;
        bool cambiata = false;
        const auto risparmiata = risparmiate.find(it->first);
        for (const Riferimento& rif : it->second) {
            const auto valore = immagine.find(rif.colonna);
            if (!rif.pacchetti->count(r.pacchetto) || valore == immagine.end() || !valore->is_null()) continue;
            if (rif.con_la_riga && (risparmiata == risparmiate.end() || !risparmiata->second.count(r.pacchetto)))
                continue;
            *valore = rif.riferito;
            cambiata = true;
        }
        if (cambiata) r.after_json = immagine.dump();
    }
    return in_ordine;
}

namespace {

// A row the others still hold with its reference in `colonna` cleared: the
// reference is all that changes for them. Sent as a new row, every field of
// it would meet the others' own changes as this copy's.
void ricommetti_riferimento(Connessione& conn, std::string_view tabella, int64_t id, std::string_view colonna) {
    const std::optional<Json> riga = riga_completa(conn, std::string(tabella), id);
    if (!riga) return;
    Json sull_hub = *riga;
    sull_hub[std::string(colonna)] = nullptr;
    registra_commit(conn, "locale", std::string(tabella), id, "risolvi_conflitto", sull_hub, riga);
}

}  // namespace

void ricommetti_riferimenti_a(Connessione& conn, const std::string& entita, int64_t rowid) {
    per_riga_che_la_nomina(conn, entita, rowid, [&](const VoceFk& fk, int64_t figlio) {
        if (!eliminata_con_la_riferita(conn, fk)) ricommetti_riferimento(conn, fk.tabella, figlio, fk.colonna);
    });
}

void ricommetti_righe_collegate(Connessione& conn, const std::vector<ChiaveRiga>& righe) {
    std::set<std::pair<std::string, int64_t>> viste;
    std::set<std::pair<std::string, int64_t>> tolte;  // the rows the others no longer hold
    std::vector<std::pair<std::string, int64_t>> da_visitare;
    // The rows themselves first, each whole: their own pending commits may
    // carry only a part of one (a predecessor edit), and the others no
    // longer hold them at all. One named by another goes whole all the same.
    for (const ChiaveRiga& k : righe) {
        const auto rowid = rowid_per_identita(conn, k.entity, k.global_uid);
        if (!rowid || !viste.emplace(k.entity, *rowid).second) continue;
        registra_commit(conn, "locale", k.entity, *rowid, "risolvi_conflitto", std::nullopt,
                        riga_completa(conn, k.entity, *rowid));
        tolte.emplace(k.entity, *rowid);
        da_visitare.emplace_back(k.entity, *rowid);
    }
    while (!da_visitare.empty()) {
        // Named copies, not bindings: the visitor captures them.
        const std::string riferita = da_visitare.back().first;
        const int64_t id = da_visitare.back().second;
        da_visitare.pop_back();
        per_riga_che_la_nomina(conn, riferita, id, [&](const VoceFk& fk, int64_t figlio) {
            if (!viste.emplace(std::string(fk.tabella), figlio).second) return;
            if (!eliminata_con_la_riferita(conn, fk)) {
                ricommetti_riferimento(conn, fk.tabella, figlio, fk.colonna);
                return;
            }
            // Deleted there with it: it goes to them whole, as a new row.
            registra_commit(conn, "locale", fk.tabella, figlio, "risolvi_conflitto", std::nullopt,
                            riga_completa(conn, fk.tabella, figlio));
            tolte.emplace(std::string(fk.tabella), figlio);
            da_visitare.emplace_back(std::string(fk.tabella), figlio);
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

std::unordered_set<ChiaveRiga, HashChiaveRiga> righe_eliminate_con(Connessione& conn,
                                                                   const std::vector<ChiaveRiga>& riprese,
                                                                   const std::vector<RigaPackage>& entranti) {
    std::unordered_set<ChiaveRiga, HashChiaveRiga> righe;
    if (riprese.empty()) return righe;
    const CommitInAttesa commit = leggi_commit_in_attesa(conn);
    const InsiemeRighe eliminate_sull_hub = eliminate_da(entranti);
    for (const ChiaveRiga& riga : riprese)
        for (const EliminazioneInAttesa& e : ripresa_di(conn, riga, commit, eliminate_sull_hub).righe)
            righe.insert({e.entita, e.uid});
    return righe;
}

void rimetti_righe_eliminate_con(Connessione& conn, const ChiaveRiga& riga, const std::vector<RigaPackage>& entranti) {
    if (!rowid_per_identita(conn, riga.entity, riga.global_uid)) return;
    const Ripresa ripresa = ripresa_di(conn, riga, leggi_commit_in_attesa(conn), eliminate_da(entranti));
    if (ripresa.identita.empty()) return;
    // What the others made of them since: their last whole image.
    std::unordered_map<ChiaveRiga, std::string, HashChiaveRiga> cambiate;
    for (const RigaPackage& r : entranti)
        if (r.entity_global_uid && r.after_json && r.action != "elimina" && r.action != "imposta_predecessori")
            cambiate[{r.entity, *r.entity_global_uid}] = *r.after_json;
    // Their images as the hub would send them: references by identity,
    // those to the rows coming back by the identities they had.
    std::vector<RigaPackage> righe;
    for (const EliminazioneInAttesa& e : ripresa.righe) {
        if (const auto it = cambiate.find({e.entita, e.uid}); it != cambiate.end()) {
            righe.push_back({0, e.entita, 0, e.uid, "crea", std::nullopt, it->second});
            continue;
        }
        JsonLibero immagine = JsonLibero::object();
        for (const auto& [chiave, valore] : e.prima.items()) {
            if (chiave_scartata(e.entita, chiave)) continue;
            const VoceFk* fk = voce_fk(e.entita, chiave);
            if (!fk || !valore.is_number_integer()) {
                immagine[chiave] = valore;
                continue;
            }
            const int64_t id = valore.get<int64_t>();
            if (const auto it = ripresa.identita.find({std::string(fk->riferita), id}); it != ripresa.identita.end())
                immagine[chiave] = it->second;
            else if (const auto uid = conn.testo_opz("SELECT global_uid FROM " + std::string(fk->riferita) +
                                                         " WHERE rowid = ?1",
                                                     id))
                immagine[chiave] = *uid;
            else
                immagine[chiave] = nullptr;
        }
        righe.push_back({0, e.entita, 0, e.uid, "crea", std::nullopt, immagine.dump()});
    }
    applica_righe_package(conn, righe);
    // Their deletions go, and they are committed again under the ids they
    // have now: one made here and not yet pushed reaches the hub whole; one
    // the hub holds goes as it is, changing nothing of what the others typed
    // into it meanwhile.
    for (const EliminazioneInAttesa& e : ripresa.righe) {
        conn.modifica("DELETE FROM audit_log WHERE id = ?1", e.commit);
        const auto id = rowid_per_identita(conn, e.entita, e.uid);
        if (!id) continue;
        const std::optional<Json> ora = riga_completa(conn, e.entita, *id);
        const bool solo_qui = conn.intero_opz(
            "SELECT 1 FROM audit_log WHERE pushed_in_package IS NULL AND entity = ?1\n"
            "   AND json_extract(after_json, '$.global_uid') = ?2\n"
            "   AND before_json IS NULL AND action <> 'elimina'",
            e.entita, e.uid).has_value();
        registra_commit(conn, "locale", e.entita, *id, "risolvi_conflitto", solo_qui ? std::nullopt : ora, ora);
        registra_immagine_ricevuta(conn, e.entita, *id);
    }
    // The references this copy's deletion cleared point at the rows again,
    // by the ids they have now.
    std::set<std::pair<std::string, int64_t>> toccate;
    for (const RiferimentoAzzerato& r : ripresa.riferimenti) {
        const auto identita = ripresa.identita.find(r.riferito);
        // Table is one of the map's fixed names.
        const auto uid = conn.testo_opz("SELECT global_uid FROM " + r.entita + " WHERE rowid = ?1", r.id);
        if (uid && cambiata_in_arrivo(entranti, r.entita, *uid, r.colonna)) continue;
        const auto valore = rowid_per_identita(conn, r.riferito.first, identita->second);
        // Table and column are the map's fixed names.
        if (valore && conn.modifica("UPDATE " + r.entita + " SET " + r.colonna + " = ?1 WHERE rowid = ?2 AND " +
                                        r.colonna + " IS NULL",
                                    *valore, r.id) > 0)
            toccate.emplace(r.entita, r.id);
    }
    for (const auto& [entita, id] : toccate)
        if (const auto ora = riga_completa(conn, entita, id))
            registra_commit(conn, "locale", entita, id, "modifica", ora, ora);
}

}  // namespace orvanta
