// Pulling the hub's packages into a project file. The incoming whole-row
// images are applied, and then every row this file still has pending
// commits for is brought back to its local values wherever the user did
// not give the local side up: a pending whole image pushed later must not
// overwrite what the pull brought, nor undo a side taken.
#include <algorithm>
#include <map>
#include <set>
#include <unordered_set>

#include "db/avanzamento/voce_approvata.hpp"
#include "db/core/apertura.hpp"
#include "db/core/auth.hpp"
#include "db/core/entita.hpp"
#include "db/core/errore.hpp"
#include "db/core/giornale.hpp"
#include "db/core/progetti.hpp"
#include "db/piano/task/predecessori.hpp"
#include "db/piano/task/programmazione.hpp"
#include "db/piano/task/testo_predecessori.hpp"
#include "db/versioni/commit_log.hpp"
#include "db/versioni/impostazioni.hpp"
#include "sync/applica.hpp"
#include "sync/campi_calcolati.hpp"
#include "sync/campi_insieme.hpp"
#include "sync/cartella_hub.hpp"
#include "sync/chiavi_contese.hpp"
#include "sync/chiavi_rimesse.hpp"
#include "sync/incoming.hpp"
#include "sync/legami_sospesi.hpp"
#include "sync/orchestrazione.hpp"
#include "sync/rapporti_contesi.hpp"
#include "sync/riferimenti_sospesi.hpp"
#include "sync/righe_su_eliminate.hpp"
#include "sync/righe_tenute.hpp"
#include "sync/righe_unite.hpp"
#include "sync/trasporto.hpp"

namespace orvanta {
namespace {

using InsiemeRighe = std::unordered_set<ChiaveRiga, HashChiaveRiga>;

// A task with pending predecessor edits: its links before the pull, by
// their predecessors' identities (the pull may give a key to another
// task), and the text its last pending edit sends.
struct TestoLocale {
    ChiaveRiga riga;
    std::vector<LegameIdentificato> locale;
    std::string inviato;
};

// The fields a row's local side gave up; `tutti` when the whole row was.
struct Rinunce {
    bool tutti = false;
    std::set<std::string> campi;
};

// A row with pending commits, as it stood before the pull.
struct RigaLocale {
    ChiaveRiga riga;
    std::optional<int64_t> rowid;
    std::optional<Json> prima;
    const ModificaRiga* locale = nullptr;
};

std::optional<int64_t> rowid_di(Connessione& conn, const ChiaveRiga& k) {
    return rowid_per_identita(conn, k.entity, k.global_uid);
}

std::optional<Json> riga_di(Connessione& conn, const std::string& entita, const std::optional<int64_t>& rowid) {
    return rowid ? riga_completa(conn, entita, *rowid) : std::nullopt;
}

void lega_valore(Istruzione& st, int pos, const Json& v) {
    if (v.is_null()) st.lega(pos, nullptr);
    else if (v.is_boolean()) st.lega(pos, v.get<bool>());
    else if (v.is_number_integer()) st.lega(pos, v.get<int64_t>());
    else if (v.is_number()) st.lega(pos, v.get<double>());
    else st.lega(pos, v.get<std::string>());
}

// A local id that names a row the pull removed is not put back: the
// reference stays as the incoming image left it.
bool riferimento_perso(Connessione& conn, const std::string& entita, const std::string& campo, const Json& v) {
    const VoceFk* fk = voce_fk(entita, campo);
    if (!fk || !v.is_number_integer()) return false;
    return !conn.intero_opz("SELECT 1 FROM " + std::string(fk->riferita) + " WHERE rowid = ?1", v.get<int64_t>());
}

// The plan's parents and links, read once for the parents put back after a
// pull and kept in step with them: nothing else moves a task meanwhile. The
// calendar, read once for the finishes the fields put back move.
struct Gerarchia {
    int64_t progetto_id;
    std::optional<Programmazione> piano;
    std::optional<CalendarioLavorativo> calendario;
};

// A parent put back that would make the row its own ancestor, because the
// pull moved that parent under it, or a task's whose roll-up would close a
// loop with the links the pull brought: the parent the hub holds stays, as
// the hub keeps it when the move arrives there.
bool chiude_un_ciclo(Connessione& conn, Gerarchia& gerarchia, const std::string& entita, const std::string& campo,
                     int64_t rowid, const Json& v) {
    const VoceFk* fk = voce_fk(entita, campo);
    if (!fk || fk->riferita != entita || !v.is_number_integer()) return false;
    std::optional<int64_t> su = v.get<int64_t>();
    for (std::set<int64_t> viste; su && viste.insert(*su).second;) {
        if (*su == rowid) return true;
        // Table and column are the map's fixed names.
        su = conn.intero_opz("SELECT " + std::string(campo) + " FROM " + entita + " WHERE rowid = ?1 AND " +
                                 std::string(campo) + " IS NOT NULL",
                             *su);
    }
    if (entita != "task") return false;
    if (!gerarchia.piano) gerarchia.piano.emplace(conn, gerarchia.progetto_id);
    return gerarchia.piano->padre_in_ciclo(rowid, v.get<int64_t>());
}

// The fields the pending commits changed, each with the value they set,
// and beside them the fields that go together with one of them, which the
// local side gives as well (without a value of its commits: they left them
// as they were here).
std::vector<std::pair<std::string, const JsonLibero*>> campi_da_rimettere(
    const std::string& entita, const std::map<std::string, JsonLibero>& cambiati) {
    std::vector<std::pair<std::string, const JsonLibero*>> campi;
    std::set<std::string> visti;
    for (const auto& [campo, valore] : cambiati)
        if (visti.insert(campo).second) campi.emplace_back(campo, &valore);
    for (const auto& [campo, valore] : cambiati)
        for (const std::string_view insieme : campi_insieme(entita, campo))
            if (visti.emplace(insieme).second) campi.emplace_back(std::string(insieme), nullptr);
    return campi;
}

// Puts back the local values of the fields the pending commits changed and
// the user did not give up, except those the plan computes, and settles a
// task's finish from the start and duration it ends with; one commit when
// the row now differs from what it was before the pull.
void riallinea(Connessione& conn, Gerarchia& gerarchia, const RigaLocale& r, const Rinunce* rinunce,
               const RigheSuEliminate& su_eliminate, std::vector<std::string>& avvisi) {
    const std::string& entita = r.riga.entity;
    const std::optional<int64_t> rowid = rowid_di(conn, r.riga);
    const std::optional<Json> applicata = riga_di(conn, entita, rowid);
    std::optional<Json> ora = applicata;
    if (applicata && r.prima && !(rinunce && rinunce->tutti)) {
        std::vector<std::pair<std::string, const Json*>> da_rimettere;
        for (const auto& [campo, valore] : campi_da_rimettere(entita, r.locale->campi)) {
            if (rinunce && rinunce->campi.count(campo)) continue;
            if (campo_calcolato(entita, campo, *r.prima)) continue;
            const auto locale = r.prima->find(campo);
            if (locale == r.prima->end() || *locale == applicata->at(campo)) continue;
            if (riferimento_perso(conn, entita, campo, *locale)) {
                // Cleared by a deletion from elsewhere: it comes back here
                // if another copy takes the row back, unless this pull chose
                // the deletion over it.
                if (valore && valore->is_string() && !su_eliminate.riferimento_ceduto(r.riga, campo))
                    tieni_riferimento_sospeso(conn, {entita, r.riga.global_uid, campo,
                                                     std::string(voce_fk(entita, campo)->riferita),
                                                     valore->get<std::string>()});
                continue;
            }
            if (chiude_un_ciclo(conn, gerarchia, entita, campo, *rowid, *locale)) {
                avvisi.push_back("«" + applicata->value("name", r.riga.global_uid) + "» (" + entita +
                                 "): lo spostamento fatto qui chiuderebbe un ciclo con quelli arrivati, resta dove "
                                 "lo tiene l'hub");
                continue;
            }
            if (entita == "user_profile" && campo == "ruoli") {
                // Roles live in their own table, beside the user's row.
                imposta_ruoli_ricevuti(conn, *rowid, *locale);
                ora = riga_di(conn, entita, rowid);
                continue;
            }
            da_rimettere.emplace_back(campo, &*locale);
        }
        if (!da_rimettere.empty()) {
            std::string sql = "UPDATE " + entita + " SET ";
            int pos = 1;
            for (const auto& [campo, valore] : da_rimettere) {
                sql += (pos > 1 ? ", " : "") + campo + " = ?" + std::to_string(pos);
                ++pos;
            }
            sql += " WHERE global_uid = ?" + std::to_string(pos);
            auto st = conn.prepara(sql);
            pos = 1;
            for (const auto& [campo, valore] : da_rimettere) {
                lega_valore(st, pos++, *valore);
                if (entita == "task" && campo == "parent_task_id" && gerarchia.piano)
                    gerarchia.piano->imposta_padre(*rowid, valore->is_number_integer()
                                                               ? std::optional<int64_t>(valore->get<int64_t>())
                                                               : std::nullopt);
            }
            st.lega(pos, r.riga.global_uid);
            st.esegui();
            ora = riga_di(conn, entita, rowid);
        }
        if (entita == "task" && ora) {
            if (!gerarchia.calendario) gerarchia.calendario = carica_calendario_predefinito(conn, gerarchia.progetto_id);
            if (const auto fine = fine_dopo_la_fusione(*ora, *applicata, *r.prima, *gerarchia.calendario)) {
                auto st = conn.prepara("UPDATE task SET finish_planned = ?1 WHERE id = ?2");
                lega_valore(st, 1, *fine);
                st.lega(2, *rowid);
                st.esegui();
                ora = riga_di(conn, entita, rowid);
            }
        }
    }
    // A decision put back, or given up, moves the snapshots with it.
    if (entita == "progress_entry" && applicata && ora) {
        const auto stato = applicata->find("state");
        segui_decisione(conn, *rowid,
                        stato != applicata->end() && stato->is_string() ? std::optional(stato->get<std::string>())
                                                                        : std::nullopt);
    }
    if (ora == r.prima) return;
    if (ora) registra_commit(conn, "locale", entita, *rowid, "risolvi_conflitto", applicata, ora);
    else registra_commit(conn, "locale", entita, *r.rowid, "elimina", r.prima, std::nullopt);
}

// A task's links as its pending predecessor edits left them: put back
// unless given up, and committed whenever they now differ from the text
// the last pending edit sends (given up, or keys renumbered by the pull),
// so that the pending edit pushed later cannot undo what was settled here.
// Answers the task when the links put back differ from those the pull
// brought: the hub's dates for it were derived from the links it brought.
std::optional<int64_t> riallinea_predecessori(Connessione& conn, Programmazione& piano, int64_t progetto_id,
                                              const TestoLocale& t, bool ceduti, std::vector<std::string>& avvisi) {
    const auto id = rowid_di(conn, t.riga);
    if (!id) return std::nullopt;
    const std::string applicato = testo_predecessori_task(conn, *id);
    // The links the pull left are the hub's: the first pending edit, whose
    // before image the next pull puts back as the hub's, takes them, or a
    // text the hub has since replaced would meet the links that pull brings.
    conn.modifica(
        "UPDATE audit_log SET before_json = json_object('predecessori', ?2)\n"
        " WHERE local_seq = (SELECT MIN(local_seq) FROM audit_log WHERE pushed_in_package IS NULL\n"
        "                       AND entity = 'task' AND entity_id = ?1 AND action = 'imposta_predecessori')",
        *id, applicato);
    const std::string locale = testo_dei_legami(conn, t.locale);
    if (!ceduti && applicato != locale)
        for (const std::string& ciclo : imposta_predecessori_ricevuti(conn, piano, progetto_id, *id, locale).in_ciclo)
            avvisi.push_back("task " + conn.testo_opz("SELECT uid_source FROM task WHERE id = ?1", *id).value_or("?") +
                             ": il predecessore " + ciclo +
                             " chiuderebbe un ciclo di dipendenze con i legami arrivati, legame tolto");
    const std::string ora = testo_predecessori_task(conn, *id);
    // Measured against the text the pending edits send, so that whoever
    // reads the package sees the links it leaves, not those it overtakes.
    if (ora != t.inviato) registra_commit_predecessori(conn, *id, t.inviato, ora);
    return ora != applicato ? id : std::nullopt;
}

// A WBS node's parent this copy's pending commit changed goes back, for
// the apply, to the one the hub holds, as a task's does, so that an
// incoming move meets the tree as it met it on the hub. Where the incoming
// rows delete that parent, or a node above it, the node meets the apply at
// the top instead: the schema would take it with them, and it may be kept
// over their deletion. A node made here stays where it is: no incoming row
// can name it, and it goes with its parent if that is deleted.
void nodo_allo_hub(Connessione& conn, const RigaPackage& r, const InsiemeRighe& eliminati, InsiemeRighe& padri) {
    if (!r.entity_global_uid || !r.before_json || !r.after_json || r.action == "elimina") return;
    const ChiaveRiga k{r.entity, *r.entity_global_uid};
    const JsonLibero prima = JsonLibero::parse(*r.before_json, nullptr, false);
    const JsonLibero dopo = JsonLibero::parse(*r.after_json, nullptr, false);
    if (!prima.is_object() || !dopo.is_object()) return;
    const auto padre = prima.find("parent_id");
    const auto nuovo = dopo.find("parent_id");
    if (padre == prima.end() || nuovo == dopo.end() || *padre == *nuovo || !padri.insert(k).second) return;
    const auto id = rowid_di(conn, k);
    if (!id) return;
    std::optional<int64_t> id_padre =
        padre->is_string() ? rowid_di(conn, {"wbs", padre->get<std::string>()}) : std::nullopt;
    std::set<int64_t> visti;
    for (std::optional<int64_t> su = id_padre; su && visti.insert(*su).second;
         su = conn.intero_opz("SELECT parent_id FROM wbs WHERE id = ?1 AND parent_id IS NOT NULL", *su))
        if (const auto uid = conn.testo_opz("SELECT global_uid FROM wbs WHERE id = ?1", *su);
            uid && eliminati.count({"wbs", *uid})) {
            id_padre.reset();
            break;
        }
    conn.modifica("UPDATE wbs SET parent_id = ?2 WHERE id = ?1", *id, id_padre);
}

// The parents and links this copy's pending commits changed go back, for
// the apply, to what the hub holds (the first change's before image):
// incoming moves and links meet the plan as they met it on the hub, so a
// loop two copies close together is left out of the same change on every
// copy and on the hub. The local values are put back afterwards where they
// still fit. A task made here, or taken back here after the hub deleted
// it, is not on the hub: it meets the apply without a parent, and its
// commits before that describe a row the hub no longer holds.
void torna_allo_hub(Connessione& conn, int64_t progetto_id, const std::vector<RigaPackage>& locali,
                    const std::vector<RigaPackage>& entranti) {
    InsiemeRighe eliminati;
    for (const RigaPackage& r : entranti)
        if (r.entity == "wbs" && r.action == "elimina" && r.entity_global_uid)
            eliminati.insert({r.entity, *r.entity_global_uid});
    std::unordered_map<ChiaveRiga, std::size_t, HashChiaveRiga> creazione;  // the last one of each task
    for (std::size_t i = 0; i < locali.size(); ++i) {
        const RigaPackage& r = locali[i];
        if (r.entity == "task" && r.entity_global_uid && !r.before_json && r.after_json && r.action != "elimina")
            creazione[{r.entity, *r.entity_global_uid}] = i;
    }
    InsiemeRighe padri, testi;
    std::optional<Programmazione> piano;
    for (std::size_t i = 0; i < locali.size(); ++i) {
        const RigaPackage& r = locali[i];
        if (r.entity == "wbs") {
            nodo_allo_hub(conn, r, eliminati, padri);
            continue;
        }
        if (r.entity != "task" || !r.entity_global_uid || !r.after_json) continue;
        const ChiaveRiga k{r.entity, *r.entity_global_uid};
        const auto creata = creazione.find(k);
        if (creata != creazione.end() && creata->second > i) continue;
        const auto id = rowid_di(conn, k);
        if (!id) continue;
        if (!r.before_json) {
            if (padri.insert(k).second &&
                conn.modifica("UPDATE task SET parent_task_id = NULL WHERE id = ?1 AND parent_task_id IS NOT NULL", *id) > 0)
                piano.reset();
            continue;
        }
        const JsonLibero prima = JsonLibero::parse(*r.before_json, nullptr, false);
        const JsonLibero dopo = JsonLibero::parse(*r.after_json, nullptr, false);
        if (!prima.is_object() || !dopo.is_object()) continue;
        if (r.action == "imposta_predecessori") {
            const auto testo = prima.find("predecessori");
            if (testo == prima.end() || !testo->is_string() || !testi.insert(k).second) continue;
            if (!piano) piano.emplace(conn, progetto_id);
            imposta_predecessori_ricevuti(conn, *piano, progetto_id, *id, testo->get<std::string>());
            continue;
        }
        const auto padre = prima.find("parent_task_id");
        const auto nuovo = dopo.find("parent_task_id");
        if (padre == prima.end() || nuovo == dopo.end() || *padre == *nuovo || !padri.insert(k).second) continue;
        const std::optional<int64_t> id_padre =
            padre->is_string() ? rowid_di(conn, {"task", padre->get<std::string>()}) : std::nullopt;
        conn.modifica("UPDATE task SET parent_task_id = ?2 WHERE id = ?1", *id, id_padre);
        piano.reset();  // the hierarchy changed under it
    }
}

// An image as it arrived, with its references by local id as this copy's
// own commits write them: a row it names that is not here is none.
Json immagine_locale(Connessione& conn, const std::string& entita, const std::string& arrivata) {
    Json immagine = Json::parse(arrivata, nullptr, false);
    if (!immagine.is_object()) return Json{};
    for (auto& [colonna, valore] : immagine.items()) {
        const VoceFk* voce = voce_fk(entita, colonna);
        if (!voce || !valore.is_string()) continue;
        auto id = entita_syncabile(voce->riferita)
                      ? rowid_per_identita(conn, voce->riferita, valore.get<std::string>())
                      : std::nullopt;
        // A row it must name that this copy deleted and has not pushed yet
        // is named by the id its deletion left: a later pull that takes
        // both back puts them back together.
        if (!id && entita_syncabile(voce->riferita) && riferimento_obbligatorio(conn, *voce))
            id = conn.intero_opz("SELECT entity_id FROM audit_log WHERE pushed_in_package IS NULL AND action = 'elimina'\n"
                                 "   AND entity = ?1 AND entity_id <> 0 AND json_extract(before_json, '$.global_uid') = ?2\n"
                                 " ORDER BY local_seq DESC LIMIT 1",
                                 std::string(voce->riferita), valore.get<std::string>());
        valore = id ? Json(*id) : Json(nullptr);
    }
    return immagine;
}

// A row that arrived hanging on a row this copy deleted went with it, as
// the schema deletes it: its deletion is committed as well, so that the
// hub and the others lose it too even if the deletion is given up later.
// A row held here that arrived moved under such a row goes here as well,
// with what the schema takes with it (a node's scope rows, its children),
// as the hub takes it when this copy's deletion reaches it. A row never
// held here is committed as it arrived: a later pull that takes it back
// puts it back from that image.
void elimina_orfane(Connessione& conn, const IndiceRighe& locali, const std::vector<RigaOrfana>& orfane) {
    InsiemeRighe eliminate;
    for (const auto& [k, m] : locali)
        if (m.eliminata) eliminate.insert(k);
    for (const RigaOrfana& o : orfane) {
        if (!eliminate.count({o.riferita, o.riferito}) || rowid_di(conn, {o.riferita, o.riferito})) continue;
        if (!eliminate.insert({o.entita, o.global_uid}).second) continue;
        const std::optional<int64_t> tenuta = rowid_di(conn, {o.entita, o.global_uid});
        const std::optional<Json> prima = riga_di(conn, o.entita, tenuta);
        // The entity is one of the synchronised tables the package named.
        if (tenuta) conn.modifica("DELETE FROM " + o.entita + " WHERE rowid = ?1", *tenuta);
        Json immagine = prima ? *prima : immagine_locale(conn, o.entita, o.immagine);
        if (!immagine.is_object()) immagine = Json{{"global_uid", o.global_uid}};
        registra_commit(conn, "locale", o.entita, tenuta.value_or(0), "elimina", immagine, std::nullopt);
    }
}

// The parent the incoming images last give each task, by identities.
std::map<std::string, std::string> padri_entranti(const std::vector<RigaPackage>& entranti) {
    std::map<std::string, std::string> padri;
    per_immagine(entranti, "task", [&](const std::string& uid, const JsonLibero* dopo) {
        // A predecessor edit's image holds no parent: the parent stands.
        const auto padre = dopo ? dopo->find("parent_task_id") : JsonLibero::const_iterator();
        if (dopo && padre == dopo->end()) return;
        if (dopo && padre->is_string()) padri[uid] = padre->get<std::string>();
        else padri.erase(uid);
    });
    return padri;
}

// The parents the hub gives tasks that are not under them here after the
// pull: deleted here, or kept where this copy put them. On the hub such a
// parent was a summary with dates derived from the task, and keeps them
// when the task leaves it; here it never was.
std::set<int64_t> padri_non_seguiti(Connessione& conn, const std::map<std::string, std::string>& padri) {
    std::set<int64_t> ids;
    for (const auto& [figlio, padre] : padri) {
        const auto id_padre = rowid_di(conn, {"task", padre});
        if (!id_padre) continue;
        const auto id_figlio = rowid_di(conn, {"task", figlio});
        if (!id_figlio || conn.intero_opz("SELECT parent_task_id FROM task WHERE id = ?1", *id_figlio) != id_padre)
            ids.insert(*id_padre);
    }
    return ids;
}

// A link between a task and its own summary moves neither, so a task
// left with only such links keeps the dates it had, as one left with none.
std::set<int64_t> task_legati(Connessione& conn, int64_t progetto_id) {
    return Programmazione(conn, progetto_id).task_legati();
}

// The reports whose note this copy's pending commits set and the user did
// not give up: the note written here is the one the pull leaves.
std::set<std::string> note_tenute(const IndiceRighe& locali,
                                  const std::unordered_map<ChiaveRiga, Rinunce, HashChiaveRiga>& rinunce) {
    std::set<std::string> tenute;
    for (const auto& [k, m] : locali) {
        if (k.entity != "daily_report" || m.eliminata || !m.campi.count("note")) continue;
        const auto r = rinunce.find(k);
        if (r == rinunce.end() || (!r->second.tutti && !r->second.campi.count("note"))) tenute.insert(k.global_uid);
    }
    return tenute;
}

// A step's notes after those of the steps before it.
void accoda(std::vector<std::string>& avvisi, std::vector<std::string> note) {
    std::move(note.begin(), note.end(), std::back_inserter(avvisi));
}

void rifiuta_se_non_salvate(Connessione& conn) {
    const int64_t n = conta_modifiche_non_salvate(conn);
    if (n > 0)
        throw ErroreComando("ci sono " + std::to_string(n) +
                            " modifiche non salvate: salva una versione prima del pull");
}

std::string cartella_di(Connessione& conn) {
    const auto cartella = leggi_hub_folder(conn);
    if (!cartella) throw ErroreComando("nessuna cartella di sync configurata");
    return *cartella;
}

// The body of both pulls; without `risolvi` any conflict stops it.
EsitoPull esegui_pull(Connessione& conn, const std::string& cartella, bool risolvi,
                      const std::vector<Risoluzione>& risoluzioni, const std::vector<ChiaveRiga>& escludi) {
    rifiuta_se_non_salvate(conn);
    // The hub's record set right after a push that died before writing it.
    riallinea_stato_hub(cartella, leggi_sync_fingerprint(conn));
    // What a push killed here left in incoming/ goes now: no push of its
    // will ever take it.
    pulisci_incoming(cartella);
    // A push of this file that reached the hub without its answer is
    // completed first, so that its own rows do not come back as news.
    completa_push_in_sospeso(conn, cartella);
    ElencoPull elenco = elenca_package_hub(conn, cartella);
    if (elenco.pacchetti.empty()) return {};
    std::vector<Conflitto> conflitti = conflitti_del_pull(conn, elenco);
    if (!risolvi && !conflitti.empty()) {
        conta_righe_che_tornano(conn, conflitti, elenco.righe_entranti);
        return {0, std::nullopt, std::move(conflitti)};
    }

    InsiemeRighe escluse(escludi.begin(), escludi.end());
    const IndiceRisoluzioni scelte = indicizza_risoluzioni(risoluzioni);
    std::unordered_map<ChiaveRiga, Rinunce, HashChiaveRiga> rinunce;
    for (const Conflitto& c : conflitti) {
        if (escluse.count(c.riga)) continue;
        if (!cerca_risoluzione(c, scelte))
            throw ErroreComando("conflitto non risolto: " + c.riga.entity + " (global_uid " + c.riga.global_uid + ")");
    }
    std::vector<ChiaveRiga> riprese;  // deleted here, taken back from elsewhere
    InsiemeRighe vince_eliminazione;   // deleted on one side, and left deleted by the choice
    InsiemeRighe tenute_sull_eliminazione;  // held here, kept by the choice over a deletion from elsewhere
    for (const Conflitto& c : conflitti) {
        if (escluse.count(c.riga)) {
            if (c.tipo == TipoConflitto::EliminaVsModifica && c.elimina_mio) vince_eliminazione.insert(c.riga);
            continue;
        }
        const Lato lato = *cerca_risoluzione(c, scelte);
        if (c.tipo == TipoConflitto::EliminaVsModifica && c.elimina_mio == (lato == Lato::Mio))
            vince_eliminazione.insert(c.riga);
        if (lato == Lato::Mio) {
            if (c.tipo == TipoConflitto::EliminaVsModifica) {
                escluse.insert(c.riga);
                if (!c.elimina_mio) tenute_sull_eliminazione.insert(c.riga);
            }
            continue;
        }
        Rinunce& r = rinunce[c.riga];
        switch (c.tipo) {
            case TipoConflitto::CampoDiverso:
                r.campi.insert(c.campo);
                for (const std::string_view insieme : campi_insieme(c.riga.entity, c.campo)) r.campi.emplace(insieme);
                break;
            case TipoConflitto::RigaIntera: r.campi.insert(c.campi_sovrapposti.begin(), c.campi_sovrapposti.end()); break;
            case TipoConflitto::EliminaVsModifica:
                r.tutti = true;
                if (c.elimina_mio) riprese.push_back(c.riga);
                break;
        }
    }

    // A row kept, or taken back, by the choice comes with the rows it hangs
    // on that the same side deleted: it cannot stand without them.
    for (ChiaveRiga& k : sostegni_eliminati_altrove(conn, tenute_sull_eliminazione, elenco.righe_entranti)) {
        vince_eliminazione.erase(k);
        escluse.insert(std::move(k));
    }
    if (!riprese.empty()) {
        const std::vector<ChiaveRiga> sostegni =
            sostegni_eliminati_qui(conn, riprese, elenco.righe_locali, elenco.righe_entranti);
        for (const ChiaveRiga& k : sostegni) {
            vince_eliminazione.erase(k);
            rinunce[k].tutti = true;
        }
        riprese.insert(riprese.begin(), sostegni.begin(), sostegni.end());
    }

    // What this copy deleted only with a row it now takes back comes back
    // with it, whatever side its own conflict was given: the deletion here
    // was that row's, and the others' changes to it land as for the row.
    const InsiemeRighe escluse_dall_utente(escludi.begin(), escludi.end());
    for (const ChiaveRiga& d : righe_eliminate_con(conn, riprese, elenco.righe_entranti)) {
        if (!escluse_dall_utente.count(d)) escluse.erase(d);
        rinunce[d].tutti = true;
    }

    // The rows added onto, or moved onto, a row whose deletion was chosen,
    // found before the rows to apply change.
    std::vector<RigaSuEliminata> righe_appese_scelte;
    if (!vince_eliminazione.empty()) {
        righe_appese_scelte = righe_su_eliminate(elenco.righe_locali, elenco.righe_entranti);
        for (RigaSuEliminata& r : legami_su_eliminate(conn, elenco.righe_locali, elenco.righe_entranti))
            righe_appese_scelte.push_back(std::move(r));
    }
    // Left out in place: a pull of a whole plan holds its rows once.
    std::vector<RigaPackage>& da_applicare = elenco.righe_entranti;
    const std::map<std::string, std::string> padri_hub = padri_entranti(da_applicare);
    // Kept here against a deletion from elsewhere, on a conflict or left
    // out: with the packages that delete each.
    const std::vector<RigaTenuta> tenute = righe_tenute(da_applicare, escluse);
    std::vector<RigaPackage> voci_lasciate;  // progress entries left out, whose snapshots still come
    std::vector<RigaPackage> lasciate;       // left out: a row one with this copy's own is still that row
    if (!escluse.empty())
        std::erase_if(da_applicare, [&](const RigaPackage& r) {
            const bool lasciata = r.entity_global_uid && escluse.count({r.entity, *r.entity_global_uid});
            if (lasciata && r.entity == "progress_entry") voci_lasciate.push_back(r);
            if (lasciata) lasciate.push_back(r);
            return lasciata;
        });
    // A row taken back that only the incoming rows named comes back as this copy deleted it.
    const std::vector<RigaRimessa> rimesse_da_qui =
        riprese.empty() ? std::vector<RigaRimessa>()
                        : rimetti_immagini_riprese(conn, riprese, elenco.righe_locali, da_applicare);

    const std::string fingerprint = leggi_sync_fingerprint(conn);
    const int64_t revisione = elenco.pacchetti.back().first;

    Transazione tx(conn, Transazione::Modo::Immediata);
    segna_commit_gia_sull_hub(conn, elenco);
    const int64_t progetto_id = carica_testata_progetto(conn).id;
    snapshot_delle_voci(conn, voci_lasciate);
    // The rows the hub lost and this copy keeps: kept over a deletion, or
    // spared with one.
    std::vector<ChiaveRiga> da_ricommettere;
    for (const RigaTenuta& t : tenute) da_ricommettere.push_back(t.riga);
    if (!tenute.empty()) {
        InsiemeRighe cedute;
        for (const auto& [k, r] : rinunce)
            if (r.tutti) cedute.insert(k);
        for (ChiaveRiga& k : risparmia_righe_appese(conn, tenute, da_applicare, cedute))
            da_ricommettere.push_back(std::move(k));
    }
    std::vector<std::string> avvisi = libera_chiavi_contese(conn, da_applicare);
    accoda(avvisi, libera_posizioni_contese(conn, da_applicare));
    accoda(avvisi, libera_nomi_campi_contesi(conn, da_applicare));
    accoda(avvisi, libera_nomi_risorse_contesi(conn, da_applicare));
    accoda(avvisi, libera_codici_wbs_contesi(conn, da_applicare));
    accoda(avvisi, unisci_righe_contese(conn, da_applicare, lasciate));
    const IndiceRighe locali = indicizza_righe(elenco.righe_locali);
    accoda(avvisi, unisci_rapporti_contesi(conn, da_applicare));
    accoda(avvisi, unisci_valori_contesi(conn, da_applicare, note_tenute(locali, rinunce)));
    // Every row with pending commits, in the order of its first one,
    // captured before anything is written: the pull may change it through
    // a reference as well as by its own image.
    std::vector<RigaLocale> catturate;
    InsiemeRighe viste;
    for (const RigaPackage& r : elenco.righe_locali) {
        if (!r.entity_global_uid) continue;
        ChiaveRiga k{r.entity, *r.entity_global_uid};
        if (!viste.insert(k).second) continue;
        RigaLocale c{k, rowid_di(conn, k), std::nullopt, &locali.at(k)};
        c.prima = riga_di(conn, k.entity, c.rowid);
        catturate.push_back(std::move(c));
    }
    // The predecessor texts of the tasks whose pending commits set them.
    std::vector<TestoLocale> testi_locali;
    std::unordered_map<ChiaveRiga, std::size_t, HashChiaveRiga> posizione_testo;
    for (const RigaPackage& r : elenco.righe_locali) {
        if (r.entity != "task" || r.action != "imposta_predecessori" || !r.entity_global_uid) continue;
        ChiaveRiga k{r.entity, *r.entity_global_uid};
        const std::string inviato = predecessori_dell_immagine(r.after_json).value_or("");
        if (const auto it = posizione_testo.find(k); it != posizione_testo.end()) {
            testi_locali[it->second].inviato = inviato;
            continue;
        }
        const auto id = rowid_di(conn, k);
        if (!id) continue;
        posizione_testo.emplace(k, testi_locali.size());
        testi_locali.push_back({std::move(k), legami_identificati(conn, *id), inviato});
    }
    const std::set<int64_t> legati = task_legati(conn, progetto_id);
    torna_allo_hub(conn, progetto_id, elenco.righe_locali, da_applicare);
    RigheSuEliminate su_eliminate(conn, righe_appese_scelte, vince_eliminazione, elenco.righe_locali);
    su_eliminate.riporta_prima_dell_applicazione(da_applicare);
    accoda(avvisi, note_righe_tolte_altrove(conn, da_applicare));
    EsitoApplicazione applicazione = applica_righe_package(conn, da_applicare);
    avvisi.insert(avvisi.end(), applicazione.avvisi.begin(), applicazione.avvisi.end());
    elimina_orfane(conn, locali, applicazione.orfane);
    annota_riferimenti_sospesi(conn, da_applicare, applicazione.sospesi);
    annota_legami_sospesi(conn, da_applicare, applicazione.legami_lasciati);
    // The keys kept here go back together, before the rest of the values.
    std::vector<ChiaveRimessa> chiavi;
    for (RigaLocale& c : catturate) {
        const char* colonna = colonna_chiave(c.riga.entity);
        if (!colonna || !c.prima || !c.locale->campi.count(colonna)) continue;
        const auto r = rinunce.find(c.riga);
        if (r == rinunce.end() || !(r->second.tutti || r->second.campi.count(colonna)))
            chiavi.push_back({c.riga.entity, c.riga.global_uid, &*c.prima});
    }
    const ChiaviRimesse rimesse = rimetti_chiavi(conn, chiavi);
    avvisi.insert(avvisi.end(), rimesse.note.begin(), rimesse.note.end());
    Gerarchia gerarchia{progetto_id, std::nullopt};
    for (const RigaLocale& c : catturate) {
        const auto r = rinunce.find(c.riga);
        riallinea(conn, gerarchia, c, r == rinunce.end() ? nullptr : &r->second, su_eliminate, avvisi);
    }
    ricommetti_chiavi_spostate(conn, rimesse);
    std::set<int64_t> legami_rimessi;
    if (!testi_locali.empty()) {
        Programmazione piano(conn, progetto_id);
        for (const TestoLocale& t : testi_locali) {
            const auto r = rinunce.find(t.riga);
            const bool ceduti = r != rinunce.end() && (r->second.tutti || r->second.campi.count("predecessori"));
            if (const auto id = riallinea_predecessori(conn, piano, progetto_id, t, ceduti, avvisi))
                legami_rimessi.insert(*id);
        }
    }
    accoda(avvisi, su_eliminate.concludi());
    ricommetti_righe_collegate(conn, da_ricommettere);
    accoda(avvisi, concludi_righe_rimesse(conn, rimesse_da_qui));
    // What this copy's deletion of a row taken back took with it comes back too.
    for (const ChiaveRiga& k : riprese) rimetti_righe_eliminate_con(conn, k, da_applicare);
    // A task taken back lost its links here with its deletion: they travel
    // as they now are, as its successors' did when it was deleted.
    for (const ChiaveRiga& k : riprese)
        if (const auto id = k.entity == "task" ? rowid_di(conn, k) : std::nullopt)
            registra_commit_predecessori(conn, *id, "", testo_predecessori_task(conn, *id));
    // A row taken back, now or by an earlier pull, is named again by the
    // rows that name it on the hub.
    const std::vector<std::pair<std::string, int64_t>> ricollegate = ricollega_riferimenti_sospesi(conn);
    ricollega_legami_sospesi(conn, progetto_id);
    accoda(avvisi, togli_assegnazioni_doppie(conn));
    // Dates the links and summaries derive never travel: they are settled here.
    const std::vector<int64_t> semplici = assesta_piano(conn, progetto_id);
    // Tasks whose dates from now on are their own here, while the hub and
    // the others may still derive theirs (from links, or from children)
    // until this copy's changes reach them: they go to the others as they
    // are. A task the pull left without links that move it, or without
    // children; one whose received links named a task deleted here, or
    // whose own links went back over the received ones; the parent the hub
    // gives a task that is not under it here.
    std::set<int64_t> proprie(semplici.begin(), semplici.end());
    proprie.insert(legami_rimessi.begin(), legami_rimessi.end());
    proprie.insert(applicazione.legami_persi.begin(), applicazione.legami_persi.end());
    if (!legati.empty()) {
        const std::set<int64_t> ancora = task_legati(conn, progetto_id);
        for (int64_t id : legati)
            if (!ancora.count(id)) proprie.insert(id);
    }
    const std::set<int64_t> padri = padri_non_seguiti(conn, padri_hub);
    proprie.insert(padri.begin(), padri.end());
    for (int64_t id : proprie)
        if (const auto riga = riga_completa(conn, "task", id))
            registra_commit(conn, "locale", "task", id, "modifica", riga, riga);
    // A row pointed at again sends the row as it now is: its pending
    // commits may still send the cleared reference, and the hub may hold
    // it cleared, as this copy sent it after the deletion.
    for (const auto& [entita, id] : ricollegate)
        if (const auto riga = riga_completa(conn, entita, id))
            registra_commit(conn, "locale", entita, id, "modifica", riga, riga);
    // What the pull wrote is what this copy's next changes start from.
    for (const auto& [entita, id] : ricollegate) registra_immagine_ricevuta(conn, entita, id);
    InsiemeRighe scritte;
    for (const RigaPackage& r : da_applicare)
        if (r.entity_global_uid && scritte.insert({r.entity, *r.entity_global_uid}).second)
            if (const auto id = rowid_di(conn, {r.entity, *r.entity_global_uid}))
                registra_immagine_ricevuta(conn, r.entity, *id);
    // The pull began with nothing unsaved and committed what it changed of
    // this copy's own; what the schema noted on the way is no change to save.
    conn.modifica("DELETE FROM dirty_entity");
    aggiorna_stato_sync(conn, fingerprint, revisione, false, true);
    tx.conferma();
    if (elenco.revisione_mancante) avvisi.push_back(messaggio_revisione_mancante(cartella, *elenco.revisione_mancante));
    return {static_cast<int64_t>(elenco.pacchetti.size()), revisione, {}, std::move(avvisi)};
}

}  // namespace

Json in_json(const EsitoPull& esito) {
    Json conflitti = Json::array();
    for (const Conflitto& c : esito.conflitti) conflitti.push_back(in_json(c));
    return {{"pacchettiApplicati", esito.pacchetti_applicati},
            {"nuovaRevisione", valore_o_null(esito.nuova_revisione)},
            {"conflitti", std::move(conflitti)},
            {"avvisi", esito.avvisi}};
}

std::size_t HashChiaveRisoluzione::operator()(const ChiaveRisoluzione& k) const noexcept {
    const std::size_t a = HashChiaveRiga{}(k.riga);
    const std::size_t b = std::hash<std::optional<std::string>>{}(k.campo);
    return a ^ (b + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
}

IndiceRisoluzioni indicizza_risoluzioni(const std::vector<Risoluzione>& risoluzioni) {
    IndiceRisoluzioni indice;
    for (const Risoluzione& r : risoluzioni) indice.try_emplace({r.riga, r.campo}, r.lato);
    return indice;
}

std::optional<Lato> cerca_risoluzione(const Conflitto& c, const IndiceRisoluzioni& risoluzioni) {
    const auto it = risoluzioni.find(
        {c.riga, c.tipo == TipoConflitto::CampoDiverso ? std::optional(c.campo) : std::nullopt});
    if (it == risoluzioni.end()) return std::nullopt;
    return it->second;
}

EsitoPull applica_pull(Connessione& conn, const std::string& cartella, const std::vector<Risoluzione>& risoluzioni,
                       const std::vector<ChiaveRiga>& escludi) {
    return esegui_pull(conn, cartella, true, risoluzioni, escludi);
}

EsitoPull sync_pull(const std::string& percorso) {
    auto conn = apri_database(percorso, Creazione::Vietata);
    const std::string cartella = cartella_di(*conn);
    return esegui_pull(*conn, cartella, false, {}, {});
}

EsitoPull sync_applica_pull(const std::string& percorso, const std::vector<Risoluzione>& risoluzioni,
                            const std::vector<ChiaveRiga>& escludi) {
    auto conn = apri_database(percorso, Creazione::Vietata);
    const std::string cartella = cartella_di(*conn);
    return applica_pull(*conn, cartella, risoluzioni, escludi);
}

}  // namespace orvanta
