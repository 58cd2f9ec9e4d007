#include "sync/righe_su_eliminate.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <optional>
#include <unordered_map>
#include <utility>

#include "db/avanzamento/voce_approvata.hpp"
#include "db/core/entita.hpp"
#include "db/core/errore.hpp"
#include "db/piano/task/predecessori.hpp"
#include "db/piano/task/testo_predecessori.hpp"
#include "db/versioni/commit_log.hpp"
#include "sync/chiavi_contese.hpp"
#include "sync/etichette.hpp"
#include "sync/righe_tenute.hpp"

namespace orvanta {
namespace {

// The identities a list of rows leaves deleted: a row written again after
// its deletion (a deletion given up on a pull) ends present.
InsiemeChiavi lasciate_eliminate(const std::vector<RigaPackage>& righe) {
    InsiemeChiavi eliminate;
    for (const RigaPackage& r : righe) {
        if (!r.entity_global_uid || r.action == "imposta_predecessori") continue;
        ChiaveRiga k{r.entity, *r.entity_global_uid};
        if (r.action == "elimina") eliminate.insert(std::move(k));
        else eliminate.erase(k);
    }
    return eliminate;
}

// The rows of `aggiunge` that end naming a row of `eliminate` they did not
// name before the list: made by that side, or moved there; and those that
// named it all along and are among `eliminate_anche`, the rows the deleting
// side deleted as well.
void cerca_righe_su_eliminate(const std::vector<RigaPackage>& aggiunge, const InsiemeChiavi& eliminate,
                              const InsiemeChiavi& eliminate_anche, bool elimina_mio,
                              std::vector<RigaSuEliminata>& trovate) {
    if (eliminate.empty()) return;
    // Most images name none of the few rows deleted: their text is searched
    // before any is read.
    std::vector<std::string> uid_eliminati;
    for (const ChiaveRiga& k : eliminate) uid_eliminati.push_back(k.global_uid);
    struct Estremi {
        std::size_t prima, ultima;
    };
    std::unordered_map<ChiaveRiga, Estremi, HashChiaveRiga> estremi;
    std::vector<ChiaveRiga> ordine;
    for (std::size_t i = 0; i < aggiunge.size(); ++i) {
        const RigaPackage& r = aggiunge[i];
        if (!r.entity_global_uid || r.action == "imposta_predecessori") continue;
        ChiaveRiga k{r.entity, *r.entity_global_uid};
        const auto [it, nuova] = estremi.try_emplace(k, Estremi{i, i});
        if (nuova) ordine.push_back(std::move(k));
        else it->second.ultima = i;
    }
    for (const ChiaveRiga& k : ordine) {
        const Estremi& e = estremi.at(k);
        const RigaPackage& ultima = aggiunge[e.ultima];
        // A row the other side deleted as well is a conflict of its own; if
        // it is taken back, it still meets the row it names deleted.
        if (ultima.action == "elimina" || !ultima.after_json) continue;
        const std::string& testo = *ultima.after_json;
        if (std::none_of(uid_eliminati.begin(), uid_eliminati.end(),
                         [&](const std::string& uid) { return testo.find(uid) != std::string::npos; }))
            continue;
        const JsonLibero dopo = leggi_immagine(ultima.after_json);
        if (!dopo.is_object()) continue;
        const JsonLibero prima = leggi_immagine(aggiunge[e.prima].before_json);
        const bool nuova = !prima.is_object();
        for (const auto& [colonna, valore] : dopo.items()) {
            const VoceFk* fk = valore.is_string() ? voce_fk(k.entity, colonna) : nullptr;
            if (!fk) continue;
            ChiaveRiga riferita{std::string(fk->riferita), valore.get<std::string>()};
            if (!eliminate.count(riferita)) continue;
            std::optional<std::string> era;
            if (!nuova) {
                const auto it = prima.find(colonna);
                // Named before the list: the deletion's own rule reaches it,
                // unless the deleting side deleted the row too: taken back,
                // it needs the row it names.
                if (it != prima.end() && json_uguali(*it, valore) && !eliminate_anche.count(k)) continue;
                if (it != prima.end() && it->is_string()) era = it->get<std::string>();
            }
            trovate.push_back({std::move(riferita), elimina_mio, k, colonna, nuova, std::move(era)});
        }
    }
}

std::string o_identita(const std::string& etichetta, const ChiaveRiga& k) {
    return etichetta.empty() ? k.global_uid : etichetta;
}

}  // namespace

std::vector<RigaSuEliminata> righe_su_eliminate(const std::vector<RigaPackage>& locali,
                                                const std::vector<RigaPackage>& entranti) {
    std::vector<RigaSuEliminata> trovate;
    const InsiemeChiavi eliminate_qui = lasciate_eliminate(locali);
    const InsiemeChiavi eliminate_altrove = lasciate_eliminate(entranti);
    // A row both sides delete is no one's to take back.
    InsiemeChiavi solo_altrove, solo_qui;
    for (const ChiaveRiga& k : eliminate_altrove)
        if (!eliminate_qui.count(k)) solo_altrove.insert(k);
    for (const ChiaveRiga& k : eliminate_qui)
        if (!eliminate_altrove.count(k)) solo_qui.insert(k);
    cerca_righe_su_eliminate(locali, solo_altrove, eliminate_altrove, false, trovate);
    cerca_righe_su_eliminate(entranti, solo_qui, eliminate_qui, true, trovate);
    return trovate;
}

std::vector<RigaSuEliminata> legami_su_eliminate(Connessione& conn, const std::vector<RigaPackage>& locali,
                                                 const std::vector<RigaPackage>& entranti) {
    std::vector<RigaSuEliminata> trovate;
    const auto con_testi = [](const std::vector<RigaPackage>& righe) {
        return std::any_of(righe.begin(), righe.end(),
                           [](const RigaPackage& r) { return r.action == "imposta_predecessori"; });
    };
    const bool locali_con_testi = con_testi(locali), entranti_con_testi = con_testi(entranti);
    if (!locali_con_testi && !entranti_con_testi) return trovate;
    const InsiemeChiavi eliminate_qui = lasciate_eliminate(locali);
    const InsiemeChiavi eliminate_altrove = lasciate_eliminate(entranti);
    // Each task's links as the side's first edit found them and as its last one leaves them.
    const auto per_task = [&](const std::vector<RigaPackage>& righe, bool elimina_mio, auto identita_della_chiave) {
        std::vector<std::string> ordine;
        std::unordered_map<std::string, std::pair<std::string, std::string>> testi;
        for (const RigaPackage& r : righe) {
            if (r.entity != "task" || r.action != "imposta_predecessori" || !r.entity_global_uid) continue;
            const auto [it, nuovo] = testi.try_emplace(*r.entity_global_uid);
            if (nuovo) {
                ordine.push_back(*r.entity_global_uid);
                it->second.first = predecessori_dell_immagine(r.before_json).value_or("");
            }
            it->second.second = predecessori_dell_immagine(r.after_json).value_or("");
        }
        for (const std::string& successore : ordine) {
            const auto& [prima, dopo] = testi.at(successore);
            std::set<std::string> gia;
            try {
                for (const VocePredecessore& v : analizza_testo_predecessori(prima)) gia.insert(v.uid);
                for (const VocePredecessore& v : analizza_testo_predecessori(dopo)) {
                    if (gia.count(v.uid)) continue;
                    const std::optional<std::string> uid = identita_della_chiave(v.uid);
                    if (!uid) continue;
                    trovate.push_back({{"task", *uid}, elimina_mio, {"task", successore}, "predecessori", true, {}});
                }
            } catch (const ErroreComando&) {
                // A text that does not read is noted by the apply.
            }
        }
    };
    if (locali_con_testi && !eliminate_altrove.empty())
        per_task(locali, false, [&](const std::string& chiave) -> std::optional<std::string> {
            const auto uid = conn.testo_opz("SELECT global_uid FROM task WHERE uid_source = ?1", chiave);
            if (!uid || !eliminate_altrove.count({"task", *uid}) || eliminate_qui.count({"task", *uid})) return std::nullopt;
            return uid;
        });
    if (entranti_con_testi && !eliminate_qui.empty()) {
        // The keys the tasks deleted here had when this copy deleted them.
        std::map<std::string, std::string> chiavi;
        for (const RigaPackage& r : locali) {
            if (r.entity != "task" || r.action != "elimina" || !r.entity_global_uid ||
                !eliminate_qui.count({"task", *r.entity_global_uid}) || eliminate_altrove.count({"task", *r.entity_global_uid}))
                continue;
            const JsonLibero prima = leggi_immagine(r.before_json);
            const auto chiave = prima.is_object() ? prima.find("uid_source") : JsonLibero::const_iterator();
            if (prima.is_object() && chiave != prima.end() && chiave->is_string())
                chiavi[chiave->get<std::string>()] = *r.entity_global_uid;
        }
        if (!chiavi.empty())
            per_task(entranti, true, [&](const std::string& chiave) -> std::optional<std::string> {
                const auto it = chiavi.find(chiave);
                if (it == chiavi.end()) return std::nullopt;
                // A key a task here holds names that task, unless the task was
                // made here since and has not reached the hub: the text was
                // written where the key still named the task deleted here.
                const bool altra = conn.intero(
                    "SELECT EXISTS (SELECT 1 FROM task t WHERE t.uid_source = ?1 AND NOT EXISTS (\n"
                    "  SELECT 1 FROM audit_log a WHERE a.entity = 'task' AND a.action = 'crea'\n"
                    "     AND a.pushed_in_package IS NULL AND a.entity_id = t.id))",
                    chiave) != 0;
                if (altra) return std::nullopt;
                return it->second;
            });
    }
    return trovate;
}

void aggiungi_conflitti_su_eliminate(const std::vector<RigaSuEliminata>& righe, std::vector<Conflitto>& conflitti) {
    InsiemeChiavi offerte;
    for (const Conflitto& c : conflitti) offerte.insert(c.riga);
    for (const RigaSuEliminata& r : righe) {
        if (!offerte.insert(r.eliminata).second) continue;
        Conflitto c{r.eliminata, TipoConflitto::EliminaVsModifica};
        c.elimina_mio = r.elimina_mio;
        conflitti.push_back(std::move(c));
    }
}

namespace {

// The rows `tenute` cannot stand without, through references that must
// name a row and whose deletion takes them along, as `riferita` reads them,
// among `eliminate`; then those these cannot stand without: each after the
// rows that need it. A row that may name none (a WBS node under another)
// stays without it.
std::vector<ChiaveRiga> sostegni_tra(Connessione& conn, const std::vector<ChiaveRiga>& tenute,
                                     const InsiemeChiavi& eliminate,
                                     const std::function<std::optional<std::string>(const ChiaveRiga&, const VoceFk&)>& riferita) {
    std::vector<ChiaveRiga> trovate;
    if (eliminate.empty()) return trovate;
    InsiemeChiavi viste(tenute.begin(), tenute.end());
    std::vector<ChiaveRiga> da_vedere = tenute;
    for (std::size_t i = 0; i < da_vedere.size(); ++i) {
        const ChiaveRiga k = da_vedere[i];
        for (const VoceFk& fk : MAPPA_FK) {
            if (fk.tabella != k.entity || !eliminata_con_la_riferita(conn, fk) || !riferimento_obbligatorio(conn, fk))
                continue;
            const std::optional<std::string> uid = riferita(k, fk);
            if (!uid) continue;
            ChiaveRiga sostegno{std::string(fk.riferita), *uid};
            if (!eliminate.count(sostegno) || !viste.insert(sostegno).second) continue;
            trovate.push_back(sostegno);
            da_vedere.push_back(std::move(sostegno));
        }
    }
    return trovate;
}

}  // namespace

std::vector<ChiaveRiga> sostegni_eliminati_qui(Connessione& conn, const std::vector<ChiaveRiga>& riprese,
                                               const std::vector<RigaPackage>& locali,
                                               const std::vector<RigaPackage>& entranti) {
    InsiemeChiavi solo_qui = lasciate_eliminate(locali);
    for (const ChiaveRiga& k : lasciate_eliminate(entranti)) solo_qui.erase(k);
    std::vector<ChiaveRiga> trovate =
        sostegni_tra(conn, riprese, solo_qui, [&](const ChiaveRiga& k, const VoceFk& fk) -> std::optional<std::string> {
            // As this copy's deletion of the row left it.
            const auto it = std::find_if(locali.rbegin(), locali.rend(), [&](const RigaPackage& r) {
                return r.entity == k.entity && r.entity_global_uid == k.global_uid && r.action == "elimina";
            });
            if (it == locali.rend()) return std::nullopt;
            const JsonLibero prima = leggi_immagine(it->before_json);
            const auto valore = prima.is_object() ? prima.find(std::string(fk.colonna)) : JsonLibero::const_iterator();
            if (!prima.is_object() || valore == prima.end() || !valore->is_string()) return std::nullopt;
            return valore->get<std::string>();
        });
    std::reverse(trovate.begin(), trovate.end());
    return trovate;
}

std::vector<ChiaveRiga> sostegni_eliminati_altrove(Connessione& conn, const InsiemeChiavi& tenute,
                                                   const std::vector<RigaPackage>& entranti) {
    return sostegni_tra(conn, {tenute.begin(), tenute.end()}, lasciate_eliminate(entranti),
                        [&](const ChiaveRiga& k, const VoceFk& fk) {
                            // The tables and the column are the map's fixed names.
                            return conn.testo_opz("SELECT r.global_uid FROM " + std::string(fk.riferita) + " r JOIN " +
                                                      k.entity + " x ON x." + std::string(fk.colonna) +
                                                      " = r.rowid WHERE x.global_uid = ?1",
                                                  k.global_uid);
                        });
}

std::vector<RigaRimessa> rimetti_immagini_riprese(Connessione& conn, const std::vector<ChiaveRiga>& riprese,
                                                 const std::vector<RigaPackage>& locali,
                                                 std::vector<RigaPackage>& entranti) {
    const auto scritta = [&](const ChiaveRiga& k) {
        return std::any_of(entranti.begin(), entranti.end(), [&](const RigaPackage& r) {
            return r.entity == k.entity && r.entity_global_uid == k.global_uid && r.action != "elimina" &&
                   r.action != "imposta_predecessori";
        });
    };
    const auto eliminazione = [&](const ChiaveRiga& k) -> const RigaPackage* {
        const auto it = std::find_if(locali.rbegin(), locali.rend(), [&](const RigaPackage& r) {
            return r.entity == k.entity && r.entity_global_uid == k.global_uid && r.action == "elimina" &&
                   r.before_json;
        });
        return it == locali.rend() ? nullptr : &*it;
    };
    std::vector<RigaPackage> immagini;
    std::vector<RigaRimessa> rimesse;
    // The rows put back before a task count as arriving: two of them never
    // end on one key.
    std::optional<ChiaviDeiTask> chiavi;
    for (const ChiaveRiga& k : riprese) {
        if (scritta(k) || rowid_per_identita(conn, k.entity, k.global_uid)) continue;
        const RigaPackage* eliminata = eliminazione(k);
        if (!eliminata) continue;
        RigaPackage immagine{0, k.entity, 0, k.global_uid, "crea", std::nullopt, eliminata->before_json};
        RigaRimessa rimessa{k, std::nullopt};
        JsonLibero dopo = leggi_immagine(immagine.after_json);
        const auto chiave = k.entity == "task" && dopo.is_object() ? dopo.find("uid_source") : JsonLibero::iterator();
        if (k.entity == "task" && dopo.is_object() && chiave != dopo.end() && chiave->is_string()) {
            if (!chiavi) chiavi.emplace(conn, entranti);
            const std::string propria = chiave->get<std::string>();
            if (const std::string libera = chiavi->per(conn, k.global_uid, propria); libera != propria) {
                rimessa.chiave_presa = propria;
                *chiave = libera;
                immagine.after_json = dopo.dump();
            }
        }
        immagini.push_back(std::move(immagine));
        rimesse.push_back(std::move(rimessa));
    }
    entranti.insert(entranti.begin(), immagini.begin(), immagini.end());
    return rimesse;
}

std::vector<std::string> concludi_righe_rimesse(Connessione& conn, const std::vector<RigaRimessa>& rimesse) {
    std::vector<std::string> note;
    for (const RigaRimessa& r : rimesse) {
        const auto id = rowid_per_identita(conn, r.riga.entity, r.riga.global_uid);
        if (!id) continue;
        ricommetti_riferimenti_a(conn, r.riga.entity, *id);
        if (!r.chiave_presa) continue;
        const std::optional<Json> ora = riga_completa(conn, r.riga.entity, *id);
        if (!ora) continue;
        Json prima = *ora;
        prima["uid_source"] = *r.chiave_presa;
        registra_commit(conn, "locale", r.riga.entity, *id, "modifica", prima, ora);
        note.push_back("task «" + ora->value("name", r.riga.global_uid) + "»: rimesso com'era prima dell'eliminazione, "
                       "ma l'UID " + *r.chiave_presa + " è di un altro task, ora è " +
                       ora->value("uid_source", std::string()));
    }
    return note;
}

std::vector<std::string> note_righe_tolte_altrove(Connessione& conn, const std::vector<RigaPackage>& entranti) {
    std::vector<std::string> note;
    std::optional<EtichetteRighe> etichette;
    for (const RigaPackage& r : entranti) {
        if (r.action != "elimina" || !r.entity_global_uid || !r.before_json) continue;
        const JsonLibero prima = leggi_immagine(r.before_json);
        if (!prima.is_object() || prima.size() != 1 || !prima.contains("global_uid")) continue;
        const auto id = rowid_per_identita(conn, r.entity, *r.entity_global_uid);
        if (!id) continue;
        // The copy that removed an entry never held it, nor what it wrote in
        // the snapshots: its values leave them here too.
        if (r.entity == "progress_entry" &&
            conn.intero("SELECT state = 'applicato' FROM progress_entry WHERE id = ?1", *id) != 0)
            ritira_voce_approvata(conn, *id);
        if (!etichette) etichette.emplace(conn, [](const std::string&, const std::string&) { return nullptr; });
        note.push_back(o_identita(etichette->locale(r.entity, *r.entity_global_uid), {r.entity, *r.entity_global_uid}) +
                       " (" + r.entity + "): tolta da un'altra copia, che ha tenuto l'eliminazione della riga a cui "
                       "si riferiva");
    }
    return note;
}

RigheSuEliminate::RigheSuEliminate(Connessione& conn, const std::vector<RigaSuEliminata>& righe,
                                   const InsiemeChiavi& vince_eliminazione, const std::vector<RigaPackage>& locali)
    : conn_(conn), locali_(locali) {
    for (const RigaSuEliminata& r : righe)
        if (vince_eliminazione.count(r.eliminata)) righe_.push_back(r);
    riportata_.assign(righe_.size(), false);
}

std::string RigheSuEliminate::etichetta_eliminata(const ChiaveRiga& riga) {
    EtichetteRighe etichette(conn_, [](const std::string&, const std::string&) { return nullptr; });
    std::string testo = etichette.locale(riga.entity, riga.global_uid);
    if (!testo.empty()) return testo;
    // Deleted here: as this copy's deletion recorded it.
    for (const RigaPackage& r : locali_)
        if (r.action == "elimina" && r.entity == riga.entity && r.entity_global_uid == riga.global_uid) {
            const JsonLibero immagine = leggi_immagine(r.before_json);
            if (immagine.is_object()) testo = etichette.di(riga.entity, immagine);
        }
    return o_identita(testo, riga);
}

void RigheSuEliminate::riporta_prima_dell_applicazione(std::vector<RigaPackage>& entranti) {
    EtichetteRighe etichette(conn_, [](const std::string&, const std::string&) { return nullptr; });
    for (std::size_t i = 0; i < righe_.size(); ++i) {
        const RigaSuEliminata& r = righe_[i];
        std::string etichetta = etichette.locale(r.riga.entity, r.riga.global_uid);
        for (const RigaPackage& e : entranti)
            if (etichetta.empty() && e.entity == r.riga.entity && e.entity_global_uid == r.riga.global_uid)
                if (const JsonLibero immagine = leggi_immagine(e.after_json); immagine.is_object())
                    etichetta = etichette.di(r.riga.entity, immagine);
        etichette_.push_back(o_identita(etichetta, r.riga) + " (" + r.riga.entity + ")");
        etichette_.push_back(etichetta_eliminata(r.eliminata));
        const VoceFk* fk = voce_fk(r.riga.entity, r.colonna);
        // A link goes, or comes back, with the task it names.
        if (!fk) continue;
        const std::optional<int64_t> dove =
            r.prima ? rowid_per_identita(conn_, fk->riferita, *r.prima) : std::optional<int64_t>();
        if (r.elimina_mio) {
            // Written where it was before the sender moved it, when that is
            // here. Otherwise the image keeps naming the deleted row: the
            // apply clears a reference the schema clears, and keeps it for
            // the row's return, which a later pull may still choose before
            // this copy's deletion reaches the hub.
            if (!dove) continue;
            for (RigaPackage& e : entranti) {
                if (e.entity != r.riga.entity || e.entity_global_uid != r.riga.global_uid || e.action == "elimina" ||
                    e.action == "imposta_predecessori")
                    continue;
                JsonLibero immagine = leggi_immagine(e.after_json);
                const auto valore = immagine.is_object() ? immagine.find(r.colonna) : JsonLibero::iterator();
                if (!immagine.is_object() || valore == immagine.end() || *valore != r.eliminata.global_uid) continue;
                *valore = *r.prima;
                e.after_json = immagine.dump();
                riportata_[i] = !r.nuova;
            }
            continue;
        }
        if (r.nuova) continue;
        const auto id = rowid_per_identita(conn_, r.riga.entity, r.riga.global_uid);
        // With its place before the move gone too, a row the schema deletes
        // with the row it names goes with it.
        if (!id || (!dove && r.prima && eliminata_con_la_riferita(conn_, *fk))) continue;
        // With nowhere to go back to, a reference the schema never leaves
        // empty stays: the row then goes with the row it names.
        if (!dove && riferimento_obbligatorio(conn_, *fk)) continue;
        // Table and column are the map's fixed names.
        conn_.modifica("UPDATE " + r.riga.entity + " SET " + r.colonna + " = ?1 WHERE rowid = ?2", dove, *id);
        riportata_[i] = true;
    }
}

bool RigheSuEliminate::riferimento_ceduto(const ChiaveRiga& riga, const std::string& colonna) const {
    return std::any_of(righe_.begin(), righe_.end(), [&](const RigaSuEliminata& r) {
        return !r.elimina_mio && r.riga == riga && r.colonna == colonna;
    });
}

std::vector<std::string> RigheSuEliminate::concludi() {
    std::vector<std::string> note;
    EtichetteRighe etichette(conn_, [](const std::string&, const std::string&) { return nullptr; });
    for (std::size_t i = 0; i < righe_.size(); ++i) {
        const RigaSuEliminata& r = righe_[i];
        const std::string& riga = etichette_[2 * i];
        const std::string& eliminata = etichette_[2 * i + 1];
        const std::string perche = r.elimina_mio ? "«" + eliminata + "», eliminata qui, resta eliminata"
                                                 : "«" + eliminata + "» è stata eliminata da un'altra copia";
        const auto id = rowid_per_identita(conn_, r.riga.entity, r.riga.global_uid);
        if (!id) {
            // Left out on arrival, the apply's own note names it.
            if (!r.elimina_mio) note.push_back(riga + ": tolta, " + perche);
            continue;
        }
        if (riportata_[i]) {
            // Arrived where it was before the move: the others still hold it
            // moved, or lost it with the row deleted.
            if (r.elimina_mio) ricommetti_righe_collegate(conn_, {r.riga});
            const VoceFk* fk = voce_fk(r.riga.entity, r.colonna);
            const std::string dove =
                r.prima ? o_identita(etichette.locale(std::string(fk->riferita), *r.prima), {"", *r.prima}) : "";
            note.push_back(riga + ": torna dov'era prima dello spostamento" + (dove.empty() ? "" : " («" + dove + "»)") +
                           ", " + perche);
            continue;
        }
        note.push_back(riga + ": resta senza «" + eliminata + "» (" + r.colonna + "), " + perche);
    }
    return note;
}

}  // namespace orvanta
