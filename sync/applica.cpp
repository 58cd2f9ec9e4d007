#include "sync/applica.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "db/avanzamento/registrazione.hpp"
#include "db/avanzamento/voce_approvata.hpp"
#include "db/avanzamento/voce_da_file.hpp"
#include "db/core/auth.hpp"
#include "db/core/avanzamento_da_file.hpp"
#include "db/core/entita.hpp"
#include "db/core/errore.hpp"
#include "db/core/progetti.hpp"
#include "db/piano/task/predecessori.hpp"
#include "db/piano/task/programmazione.hpp"
#include "db/piano/task/testo_predecessori.hpp"
#include "sync/chiavi_dei_testi.hpp"

namespace orvanta {
namespace {

using JsonRiga = nlohmann::json;  // members in ascending byte order of their keys
using ValoreDb = std::variant<std::nullptr_t, int64_t, double, std::string>;

// A task row is written first under this key followed by its identity, so
// that a list exchanging keys between tasks never meets itself half way.
constexpr std::string_view PREFISSO_PARCHEGGIO = "~sync~";

// What a row image carries in place of a password hash: never a value to store.
constexpr std::string_view MARCATORE_REDATTO = "<redatto>";

// Tables whose rows belong to the file's project through `project_id`.
constexpr std::array<std::string_view, 15> TABELLE_DI_PROGETTO = {
    "wbs",          "task",           "scope",          "resource",       "baseline",
    "documento",    "punch_item",     "open_point",     "kanban_board",   "daily_report",
    "kanban_column", "kanban_subtask", "kanban_subtask_note", "daily_report_field_def", "daily_report_field_value",
};

bool di_progetto(std::string_view entita) {
    return std::find(TABELLE_DI_PROGETTO.begin(), TABELLE_DI_PROGETTO.end(), entita) != TABELLE_DI_PROGETTO.end();
}

struct Colonna {
    std::string nome;
    ValoreDb valore;
    bool solo_inserimento = false;  // a redacted hash: NULL on a new row, the old value kept otherwise
};

ValoreDb valore_db(const std::string& entita, const std::string& colonna, const JsonRiga& v) {
    switch (v.type()) {
        case JsonRiga::value_t::null: return nullptr;
        case JsonRiga::value_t::boolean: return static_cast<int64_t>(v.get<bool>() ? 1 : 0);
        case JsonRiga::value_t::number_integer: return v.get<int64_t>();
        case JsonRiga::value_t::number_unsigned: {
            const auto u = v.get<uint64_t>();
            if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return static_cast<int64_t>(u);
            return static_cast<double>(u);
        }
        case JsonRiga::value_t::number_float: return v.get<double>();
        case JsonRiga::value_t::string: return v.get<std::string>();
        default:
            throw ErroreComando(entita + "." + colonna + ": valore JSON non previsto in una riga di tabella (" +
                                v.dump() + ")");
    }
}

std::string come_testo(const ValoreDb& v) {
    if (const auto* t = std::get_if<std::string>(&v)) return *t;
    if (const auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    if (const auto* r = std::get_if<double>(&v)) return JsonRiga(*r).dump();
    return "null";
}

void lega(Istruzione& st, int pos, const ValoreDb& v) {
    std::visit([&](const auto& x) { st.lega(pos, x); }, v);
}

std::string nota_riga(const RigaPackage& r) { return r.entity + " #" + std::to_string(r.entity_id); }

// The snapshot an entry lands in on this copy, as where it was made: a
// proposal in the manual snapshot of the day it was recorded, an entry a
// re-sync made in the re-sync snapshot of its date; made when missing.
std::optional<int64_t> snapshot_della_voce(Connessione& conn, int64_t progetto_id, const JsonRiga& immagine) {
    const auto quando = immagine.find("entered_at");
    if (quando == immagine.end() || !quando->is_string() || quando->get_ref<const std::string&>().size() < 10)
        return std::nullopt;
    const std::string giorno = quando->get<std::string>().substr(0, 10);
    const auto metodo = immagine.find("measure_method");
    return metodo != immagine.end() && *metodo == kMisuraRisincronizzazione
               ? snapshot_risincronizzazione(conn, progetto_id, giorno)
               : snapshot_manuale(conn, progetto_id, giorno);
}

// An entry new here leaves the snapshot of its day, as on the copy that
// made it, also when the entry itself does not land: its task deleted
// meanwhile, a later image of its package taking its place, or left out.
// That snapshot, for the entry that does land; none for any other row.
std::optional<int64_t> snapshot_di_una_voce_nuova(Connessione& conn, int64_t progetto_id, const RigaPackage& r) {
    if (r.entity != "progress_entry" || r.action == "elimina" || !r.after_json || !r.entity_global_uid ||
        conn.intero_opz("SELECT id FROM progress_entry WHERE global_uid = ?1", *r.entity_global_uid))
        return std::nullopt;
    const JsonRiga immagine = JsonRiga::parse(*r.after_json, nullptr, false);
    if (!immagine.is_object()) return std::nullopt;
    return snapshot_della_voce(conn, progetto_id, immagine);
}

class Applicatore {
public:
    Applicatore(Connessione& conn, const std::vector<RigaPackage>& righe) : conn_(conn), righe_(righe) {
        // A row is overtaken when a later row of the list writes or deletes
        // the same identity; a predecessor edit writes the links alone.
        for (std::size_t i = 0; i < righe_.size(); ++i)
            if (righe_[i].entity_global_uid && righe_[i].action != "imposta_predecessori")
                ultima_[{righe_[i].entity, *righe_[i].entity_global_uid}] = i;
        // The hub placed each package on its own, so a row is overtaken
        // only by a later row of its own package: across packages every
        // image stands in turn, as it stood on the hub.
        superate_.assign(righe_.size(), false);
        for (std::size_t i = righe_.size(); i-- > 0;) {
            const RigaPackage& r = righe_[i];
            if (r.entity_global_uid && r.action != "imposta_predecessori")
                superate_[i] = !ultima_nel_pacchetto_.try_emplace({r.pacchetto, r.entity, *r.entity_global_uid}, i).second;
        }
    }

    EsitoApplicazione esegui() {
        progetto_id_ = carica_testata_progetto(conn_).id;
        if (std::any_of(righe_.begin(), righe_.end(),
                        [](const RigaPackage& r) { return r.action == "imposta_predecessori"; }))
            nomi_nei_testi_ = identita_nei_testi(conn_, righe_, creati_qui());
        // The schema notes every row deleted here; these deletions came from
        // elsewhere and are no change of this copy's own.
        const int64_t note_prima = conn_.intero("SELECT COALESCE(MAX(rowid), 0) FROM dirty_entity");
        for (std::size_t i = 0; i < righe_.size(); ++i) applica(i);
        applica_rinviate();
        ripristina_chiavi();
        if (!predecessori_.empty()) applica_ultimi_predecessori();
        if (!spostati_.empty()) togli_spostamenti_in_ciclo();
        if (!sospesi_da_.empty()) tieni_sospesi_dell_ultima_immagine();
        conn_.modifica("DELETE FROM dirty_entity WHERE rowid > ?1", note_prima);
        return std::move(esito_);
    }

private:
    // The apply's own statements, prepared once and kept for the whole list.
    Istruzione& istruzione(const std::string& sql) {
        auto it = istruzioni_.find(sql);
        if (it == istruzioni_.end()) it = istruzioni_.try_emplace(sql, conn_.prepara_propria(sql)).first;
        return it->second;
    }

    std::optional<int64_t> rowid(std::string_view tabella, const std::string& uid) {
        // The table is a synchronised entity or a referenced table of MAPPA_FK.
        Istruzione& st = istruzione("SELECT rowid FROM " + std::string(tabella) + " WHERE global_uid = ?1");
        st.lega(1, uid);
        std::optional<int64_t> id;
        if (st.passo()) id = st.intero(0);
        st.azzera();
        return id;
    }

    const std::vector<std::string>& colonne_di(const std::string& tabella) {
        auto it = colonne_.find(tabella);
        if (it != colonne_.end()) return it->second;
        auto st = conn_.prepara_propria("SELECT * FROM " + tabella + " LIMIT 0");
        std::vector<std::string> nomi;
        for (int c = 0; c < st.colonne(); ++c) nomi.push_back(st.nome_colonna(c));
        return colonne_.emplace(tabella, std::move(nomi)).first->second;
    }

    void lascia(std::string nota) { esito_.avvisi.push_back(std::move(nota)); }

    // Rows that came before the row they hang on, which a later row of the
    // list writes (a row this copy deleted and takes back). A deferred row
    // may itself hang on another deferred one (a progress entry on a task
    // that waits for its WBS node): each round applies what it can and
    // defers again what still waits on a row of the round, until a round
    // places nothing; what is left then is applied as it stands.
    void applica_rinviate() {
        nel_rinvio_ = true;
        std::vector<std::size_t> coda = std::exchange(rinviate_, {});
        while (!coda.empty()) {
            in_attesa_.clear();
            for (std::size_t i : coda) in_attesa_.insert({righe_[i].entity, *righe_[i].entity_global_uid});
            for (std::size_t i : coda) {
                const std::size_t rinviate_prima = rinviate_.size();
                applica(i);
                if (rinviate_.size() == rinviate_prima)
                    in_attesa_.erase(in_attesa_.find({righe_[i].entity, *righe_[i].entity_global_uid}));
            }
            if (rinviate_.size() == coda.size()) rinvio_chiuso_ = true;
            coda = std::exchange(rinviate_, {});
        }
    }

    // Whether the row a deferred reference names is still to be written:
    // later in the list, or deferred itself, on the first pass; later in
    // the round after it.
    bool in_arrivo(std::string_view entita, const std::string& uid, std::size_t i) const {
        if (rinvio_chiuso_) return false;
        return in_attesa_.count({entita, uid}) > 0 || (!nel_rinvio_ && scritta_dopo(entita, uid, i));
    }

    bool superata(std::size_t i) const { return superate_[i]; }

    // Whether a later row of row i's package writes this identity and leaves it there.
    bool riscritta_nel_pacchetto(std::string_view entita, std::string_view uid, std::size_t i) const {
        const auto it = ultima_nel_pacchetto_.find({righe_[i].pacchetto, entita, uid});
        return it != ultima_nel_pacchetto_.end() && it->second > i && righe_[it->second].action != "elimina";
    }

    // Rows hanging on a row about to be deleted that a later row of the same
    // package writes again (a WBS node its sender kept over the deletion of
    // its parent) are detached first: the schema would take them away with
    // it, and what hangs on them too, which their own image cannot bring
    // back. Their image sets the column again.
    void stacca_le_riscritte(const std::string& entita, const std::string& uid, std::size_t i) {
        const auto id = rowid(entita, uid);
        if (!id) return;
        for (const VoceFk& v : MAPPA_FK) {
            if (v.riferita != entita || !entita_syncabile(v.tabella)) continue;
            if (riferimento_obbligatorio(conn_, v)) continue;
            const std::string tabella(v.tabella), colonna(v.colonna);
            Istruzione& st = istruzione("SELECT rowid, global_uid FROM " + tabella + " WHERE " + colonna + " = ?1");
            st.lega(1, *id);
            std::vector<int64_t> da_staccare;
            while (st.passo())
                if (const auto figlio = st.testo_opz(1); figlio && riscritta_nel_pacchetto(v.tabella, *figlio, i))
                    da_staccare.push_back(st.intero(0));
            st.azzera();
            for (const int64_t figlio : da_staccare)
                conn_.modifica("UPDATE " + tabella + " SET " + colonna + " = NULL WHERE rowid = ?1", figlio);
        }
    }

    // Whether a row after `i` writes this identity and leaves it there.
    bool scritta_dopo(std::string_view entita, const std::string& uid, std::size_t i) const {
        const auto it = ultima_.find({entita, uid});
        return it != ultima_.end() && it->second > i && righe_[it->second].action != "elimina";
    }

    // What the schema does to a row of the entry's table when the row its
    // column refers to is deleted: true when it sets the column to null.
    bool azzerata_alla_eliminazione(const VoceFk& voce) {
        return !riferimento_obbligatorio(conn_, voce) && !eliminata_con_la_riferita(conn_, voce);
    }

    void applica(std::size_t i) {
        const RigaPackage& r = righe_[i];
        verifica_entita_syncabile(r.entity);
        if (!r.entity_global_uid) return lascia(nota_riga(r) + ": entità non correlabile (global_uid non risolto)");
        const std::optional<int64_t> snapshot_nuovo = snapshot_di_una_voce_nuova(conn_, progetto_id_, r);
        if (r.entity == "task" && r.action == "imposta_predecessori") {
            // Its keys name tasks as they are once the whole list is written.
            predecessori_.push_back(i);
            return;
        }
        const std::string& uid = *r.entity_global_uid;
        // Each image is the whole row: only the last one of its package is
        // placed. An earlier one would put back, for a moment, values the
        // sender had since left (a parent the hub had changed), and the
        // rows placed meanwhile would meet them: a move of another task
        // then looks like a loop and is left out on one side only.
        if (r.action != "elimina" && superata(i)) {
            ++esito_.applicate;
            return;
        }
        if (r.action == "elimina") {
            // A deletion given up later in its package (the sender took the
            // row back on a pull) removes nothing: the rows that hang on the
            // row stay, as they did on the sender.
            if (superata(i)) {
                ++esito_.applicate;
                return;
            }
            // One that a later package gives up (another copy took the row
            // back) removed the rows hanging on it from the hub, as it does
            // here; the row comes back under its own local id, so that this
            // copy's pending commits still name it.
            if (ultima_.at({r.entity, uid}) > i)
                if (const auto locale = rowid(r.entity, uid)) id_ripresi_[{r.entity, uid}] = *locale;
            stacca_le_riscritte(r.entity, uid, i);
            Istruzione& st = istruzione("DELETE FROM " + r.entity + " WHERE global_uid = ?1");
            st.lega(1, uid);
            st.esegui();
            scritta(r.entity, uid, i);
            ++esito_.applicate;
            return;
        }
        if (!r.after_json)
            return lascia(nota_riga(r) + ": azione «" + r.action + "» senza after_json, nulla da applicare");
        JsonRiga immagine;
        try {
            immagine = JsonRiga::parse(*r.after_json);
        } catch (const JsonRiga::parse_error& e) {
            throw ErroreComando(nota_riga(r) + ": riga del pacchetto non valida (JSON errato al byte " +
                                std::to_string(e.byte) + ")");
        }
        if (!immagine.is_object()) return lascia(nota_riga(r) + ": after_json non è la riga di una tabella");

        std::vector<Colonna> colonne;
        if (di_progetto(r.entity)) colonne.push_back({"project_id", progetto_id_});
        std::optional<JsonRiga> ruoli;
        for (const auto& [chiave, valore] : immagine.items()) {
            if (chiave == "id" || chiave == "project_id") continue;
            if (r.entity == "user_profile" && chiave == "ruoli") {
                ruoli = valore;
                continue;
            }
            if (const VoceFk* voce = voce_fk(r.entity, chiave)) {
                if (!valore.is_string()) {
                    // The sender no longer held the row referred to when it
                    // read this image: the same rule as for one missing here.
                    if (!azzerata_alla_eliminazione(*voce) && riferimento_obbligatorio(conn_, *voce))
                        return lascia(nota_riga(r) + ": " + r.entity + "." + chiave +
                                      " senza la riga a cui si riferiva: riga non applicata");
                    colonne.push_back({chiave, nullptr});
                    continue;
                }
                const std::string riferito = valore.get<std::string>();
                const auto id = rowid(voce->riferita, riferito);
                if (id) {
                    colonne.push_back({chiave, *id});
                    continue;
                }
                // The row referred to is not here: deleted on this copy, or
                // left out of this pull. The row becomes what the schema's
                // own delete rule would have left of it.
                if (in_arrivo(voce->riferita, riferito, i)) {
                    // Placed after the list, an image that a later row of the
                    // list replaces would undo that row: it is not kept.
                    if (!nel_rinvio_ && ultima_.at({r.entity, uid}) > i) {
                        ++esito_.applicate;
                        return;
                    }
                    rinviate_.push_back(i);
                    if (!nel_rinvio_) in_attesa_.insert({r.entity, uid});
                    return;
                }
                if (azzerata_alla_eliminazione(*voce)) {
                    colonne.push_back({chiave, nullptr});
                    esito_.sospesi.push_back({r.entity, uid, chiave, std::string(voce->riferita), riferito});
                    sospesi_da_.push_back(i);
                    posta_.try_emplace({r.entity, uid}, righe_.size());  // not written yet
                    continue;
                }
                esito_.orfane.push_back({r.entity, uid, std::string(voce->riferita), riferito, *r.after_json});
                return lascia(nota_riga(r) + ": " + r.entity + "." + chiave + " si riferisce a una riga di «" +
                              std::string(voce->riferita) + "» (global_uid «" + riferito +
                              "») che su questo database non c'è più: riga non applicata");
            }
            if (r.entity == "user_profile" && chiave == "password_hash" && valore.is_string() &&
                valore.get_ref<const std::string&>() == MARCATORE_REDATTO) {
                colonne.push_back({chiave, nullptr, true});
                continue;
            }
            colonne.push_back({chiave, valore_db(r.entity, chiave, valore)});
        }

        if (r.entity == "task" || r.entity == "kanban_column") parcheggia(r.entity, uid, colonne);
        std::optional<std::string> stato_prima;
        const std::optional<int64_t> esistente = rowid(r.entity, uid);
        const bool nuova = !esistente;
        if ((r.entity == "task" || r.entity == "wbs") && esistente)
            tieni_fuori_dal_ciclo(i, r.entity, *esistente, colonne);
        if (r.entity == "progress_entry") {
            stato_prima = conn_.testo_opz("SELECT state FROM progress_entry WHERE global_uid = ?1", uid);
            if (nuova && snapshot_nuovo) colonne.push_back({"snapshot_id", *snapshot_nuovo});
        }

        const std::vector<std::string>& schema = colonne_di(r.entity);
        for (const Colonna& c : colonne) {
            if (std::find(schema.begin(), schema.end(), c.nome) == schema.end())
                return lascia(nota_riga(r) + ": riga in un formato non riconosciuto (campo «" + c.nome +
                              "» non esiste nello schema attuale di «" + r.entity +
                              "») — probabilmente un commit registrato da una versione precedente dell'app, prima "
                              "che il log dei commit portasse la riga intera");
        }

        if (!nuova)
            aggiorna(r.entity, uid, colonne);
        else
            inserisci(r.entity, colonne, id_ripreso(r.entity, uid));
        scritta(r.entity, uid, i);
        if (ruoli) imposta_ruoli(nota_riga(r), *rowid(r.entity, uid), *ruoli);
        // A decision arrives as the proposal's new state: the snapshots
        // follow it as the approval wrote them where it was made, and lose
        // an approval that another copy's decision replaced.
        if (r.entity == "progress_entry") segui_decisione(conn_, *rowid(r.entity, uid), stato_prima);
        ++esito_.applicate;
    }

    // Across packages a row may be written more than once: the references
    // an earlier image could not resolve are kept only when no later row
    // placed it again. A reference the hub's later image cleared or set
    // would otherwise come back here when its row is taken back.
    void scritta(std::string_view entita, std::string_view uid, std::size_t i) {
        if (const auto it = posta_.find({entita, uid}); it != posta_.end()) it->second = i;
    }

    void tieni_sospesi_dell_ultima_immagine() {
        std::vector<RiferimentoSospeso> tenuti;
        for (std::size_t k = 0; k < esito_.sospesi.size(); ++k) {
            RiferimentoSospeso& s = esito_.sospesi[k];
            const auto it = posta_.find({s.entita, s.global_uid});
            if (it != posta_.end() && it->second == sospesi_da_[k]) tenuti.push_back(std::move(s));
        }
        esito_.sospesi = std::move(tenuti);
    }

    // A move under one of the row's own descendants, which two copies
    // moving tasks, or re-coding WBS nodes, each other's way make together,
    // is left out where it would close the loop: the row keeps the parent
    // it has here, and takes the rest of its image. Every database applies
    // the rows in the hub's order, so each leaves out the same move. A task's
    // move that stays is kept for the check of loops with the links, once
    // they are placed.
    void tieni_fuori_dal_ciclo(std::size_t i, const std::string& entita, int64_t id, std::vector<Colonna>& colonne) {
        const bool task = entita == "task";
        // Table and column are fixed names: the task's or the WBS node's parent.
        const std::string colonna = task ? "parent_task_id" : "parent_id";
        const std::string padre_di = "SELECT " + colonna + " FROM " + entita + " WHERE id = ?1";
        for (Colonna& c : colonne) {
            if (c.nome != colonna || !std::holds_alternative<int64_t>(c.valore)) continue;
            const int64_t padre = std::get<int64_t>(c.valore);
            const auto attuale = conn_.intero_opz(padre_di, id);
            if (attuale == padre) return;
            std::optional<int64_t> su = padre;
            for (std::set<int64_t> visti; su && visti.insert(*su).second;) {
                if (*su != id) {
                    su = conn_.intero_opz(padre_di, *su);
                    continue;
                }
                const auto codice = [&](int64_t nodo) {
                    return conn_.testo_opz("SELECT code FROM wbs WHERE id = ?1", nodo).value_or("?");
                };
                lascia(task ? nota_spostamento(righe_[i], id, padre, "nella gerarchia")
                            : nota_riga(righe_[i]) + ": il nodo WBS «" + codice(id) + "» sotto «" + codice(padre) +
                                  "» chiuderebbe un ciclo nella gerarchia: spostamento non applicato");
                c.valore = attuale ? ValoreDb(*attuale) : ValoreDb(nullptr);
                return;
            }
            if (task) spostati_.try_emplace(id, Spostamento{i, attuale});
            return;
        }
    }

    std::string nota_spostamento(const RigaPackage& r, int64_t id, int64_t padre, const std::string& ciclo) {
        return nota_riga(r) + ": il task «" + conn_.testo_opz("SELECT name FROM task WHERE id = ?1", id).value_or("?") +
               "» sotto il task «" + conn_.testo_opz("SELECT name FROM task WHERE id = ?1", padre).value_or("?") +
               "» chiuderebbe un ciclo " + ciclo + ": spostamento non applicato";
    }

    // A move whose roll-up closes a loop with the links as the list leaves
    // them, which one copy moving a task and another linking tasks make
    // together, is undone: the task goes back to the parent it had before
    // the list. The walk leaves the dates on such a loop as each database
    // last had them, so the copies would never agree. Checked once the
    // links are placed, since the sender may have removed a link before it
    // moved the task.
    void togli_spostamenti_in_ciclo() {
        std::vector<std::pair<int64_t, Spostamento>> in_ordine(spostati_.begin(), spostati_.end());
        std::stable_sort(in_ordine.begin(), in_ordine.end(),
                         [](const auto& a, const auto& b) { return a.second.riga < b.second.riga; });
        std::optional<Programmazione> piano;
        for (const auto& [id, s] : in_ordine) {
            const auto padre = conn_.intero_opz("SELECT parent_task_id FROM task WHERE id = ?1", id);
            if (!padre) continue;
            if (!piano) piano.emplace(conn_, progetto_id_);
            if (!piano->contiene(id) || !piano->contiene(*padre) || !piano->padre_in_ciclo(id, *padre)) continue;
            std::optional<int64_t> prima = s.padre_prima;
            if (prima && (!piano->contiene(*prima) || piano->padre_in_ciclo(id, *prima))) prima.reset();
            conn_.modifica("UPDATE task SET parent_task_id = ?2 WHERE id = ?1", id, prima);
            piano->imposta_padre(id, prima);
            lascia(nota_spostamento(righe_[s.riga], id, *padre, "di dipendenze"));
        }
    }

    void imposta_ruoli(const std::string& nota, int64_t utente, const JsonRiga& ruoli) {
        for (const std::string& ignoto : imposta_ruoli_ricevuti(conn_, utente, Json(ruoli)))
            lascia(nota + ": ruolo sconosciuto «" + ignoto + "» non assegnato");
    }

    // Tasks created here and not yet sent: a received key that one of them
    // holds named, where it was written, a task that went to the hub with
    // that key (one this copy deleted and reused the key of).
    std::set<int64_t> creati_qui() {
        std::set<int64_t> ids;
        // Matched by identity too: a row id may since name another task.
        auto st = conn_.prepara_propria(
            "SELECT t.id FROM audit_log a JOIN task t ON t.id = a.entity_id\n"
            "   AND t.global_uid = json_extract(a.after_json, '$.global_uid')\n"
            " WHERE a.pushed_in_package IS NULL AND a.entity = 'task' AND a.action = 'crea'");
        while (st.passo()) ids.insert(st.intero(0));
        return ids;
    }

    // A predecessor edit is the task's whole text: only each task's last one
    // in the list is placed. Every task that has one starts from no links,
    // so that a text the list later replaces never stands in the way of
    // another (a link the sender removed would otherwise close a loop with
    // one it added after, and the new one would be left out).
    void applica_ultimi_predecessori() {
        std::vector<std::size_t> ultimi;
        std::set<std::string_view> visti;
        for (auto it = predecessori_.rbegin(); it != predecessori_.rend(); ++it) {
            if (visti.insert(*righe_[*it].entity_global_uid).second) ultimi.push_back(*it);
            else ++esito_.applicate;
        }
        std::reverse(ultimi.begin(), ultimi.end());
        // The plan as the list left it, each received edit mirrored in it.
        Programmazione piano(conn_, progetto_id_);
        for (std::size_t i : ultimi)
            if (const auto id = rowid("task", *righe_[i].entity_global_uid)) {
                conn_.modifica("DELETE FROM dependency WHERE succ_id = ?1", *id);
                piano.imposta_predecessori(*id, {});
            }
        for (std::size_t i : ultimi) applica_predecessori(piano, i);
    }

    void applica_predecessori(Programmazione& piano, std::size_t i) {
        const RigaPackage& r = righe_[i];
        const auto id = rowid("task", *r.entity_global_uid);
        if (!id) {
            // A task the same list deletes is gone for good; any other is noted.
            const auto ultima = ultima_.find({r.entity, *r.entity_global_uid});
            if (ultima == ultima_.end() || righe_[ultima->second].action != "elimina")
                lascia(nota_riga(r) + ": predecessori di un task che su questo database non c'è");
            return;
        }
        const std::optional<std::string> testo = predecessori_dell_immagine(r.after_json);
        if (!testo)
            return lascia(nota_riga(r) + ": azione «" + r.action + "» senza il testo dei predecessori");
        const std::string chiave = conn_.testo_opz("SELECT uid_source FROM task WHERE id = ?1", *id).value_or("?");
        try {
            // The text again with the keys its tasks hold here now; an item
            // whose task is not here is left out.
            std::vector<LegameIdentificato> legami;
            std::vector<VocePredecessore> assenti;
            // A text that reads was named, item by item, before the list.
            const std::vector<VocePredecessore> voci = analizza_testo_predecessori(*testo);
            const std::vector<std::optional<std::string>>& nomi = nomi_nei_testi_.at(i);
            for (std::size_t v = 0; v < voci.size(); ++v) {
                if (nomi[v] && rowid("task", *nomi[v]))
                    legami.push_back({*nomi[v], voci[v].tipo, voci[v].ritardo_minuti});
                else
                    assenti.push_back(voci[v]);
            }
            LegamiLasciati lasciati =
                imposta_predecessori_ricevuti(conn_, piano, progetto_id_, *id, testo_dei_legami(conn_, legami));
            lasciati.mancanti.insert(lasciati.mancanti.begin(), assenti.begin(), assenti.end());
            if (!lasciati.mancanti.empty()) esito_.legami_persi.push_back(*id);
            for (const VocePredecessore& mancante : lasciati.mancanti) {
                esito_.legami_lasciati.push_back({*r.entity_global_uid, mancante});
                lascia("task " + chiave + ": predecessore " + mancante.uid +
                       " non presente su questo database, legame non applicato");
            }
            for (const std::string& ciclo : lasciati.in_ciclo)
                lascia("task " + chiave + ": il predecessore " + ciclo +
                       " chiuderebbe un ciclo di dipendenze con i legami già presenti, legame non applicato");
        } catch (const ErroreComando& e) {
            lascia("task " + chiave + ": predecessori «" + *testo + "» non applicati: " + e.what());
        }
        ++esito_.applicate;
    }

    // A task's key and a column's place on its board are unique: each row
    // of the list takes a parking value of its own, and the values the list
    // ends with are set once every row is written, so that rows trading
    // keys or places never meet on the way.
    void parcheggia(const std::string& entita, const std::string& uid, std::vector<Colonna>& colonne) {
        const std::string_view colonna = entita == "task" ? "uid_source" : "position";
        for (Colonna& c : colonne) {
            if (c.nome != colonna) continue;
            auto [it, nuovo] = posizione_parcheggio_.try_emplace(entita + " " + uid, parcheggiate_.size());
            if (nuovo)
                parcheggiate_.push_back({entita, uid, std::move(c.valore)});
            else
                parcheggiate_[it->second].valore = std::move(c.valore);
            if (entita == "task") c.valore = std::string(PREFISSO_PARCHEGGIO) + uid;
            else c.valore = -1 - static_cast<int64_t>(it->second);
        }
    }

    void aggiorna(const std::string& entita, const std::string& uid, const std::vector<Colonna>& colonne) {
        std::string insieme;
        int pos = 0;
        for (const Colonna& c : colonne) {
            if (c.nome == "global_uid" || c.solo_inserimento) continue;
            if (pos > 0) insieme += ", ";
            insieme += c.nome + " = ?" + std::to_string(++pos);
        }
        if (pos == 0) return;
        // A row already holding these values is not written: a row the lock
        // triggers protect takes no write at all, even an identical one.
        std::string uguale;
        pos = 0;
        for (const Colonna& c : colonne) {
            if (c.nome == "global_uid" || c.solo_inserimento) continue;
            if (pos > 0) uguale += " AND ";
            uguale += c.nome + " IS ?" + std::to_string(++pos);
        }
        Istruzione& st = istruzione("UPDATE " + entita + " SET " + insieme + " WHERE global_uid = ?" +
                                    std::to_string(pos + 1) + " AND NOT (" + uguale + ")");
        pos = 0;
        for (const Colonna& c : colonne)
            if (c.nome != "global_uid" && !c.solo_inserimento) lega(st, ++pos, c.valore);
        st.lega(pos + 1, uid);
        st.esegui();
    }

    // The local id a row deleted earlier in the list had, when it is still free.
    std::optional<int64_t> id_ripreso(const std::string& entita, const std::string& uid) {
        const auto it = id_ripresi_.find({entita, uid});
        if (it == id_ripresi_.end()) return std::nullopt;
        Istruzione& st = istruzione("SELECT 1 FROM " + entita + " WHERE rowid = ?1");
        st.lega(1, it->second);
        const bool preso = st.passo();
        st.azzera();
        return preso ? std::nullopt : std::optional<int64_t>(it->second);
    }

    void inserisci(const std::string& entita, std::vector<Colonna> colonne, std::optional<int64_t> id) {
        if (id) colonne.push_back({"rowid", *id});
        std::string nomi, segnaposti;
        for (std::size_t k = 0; k < colonne.size(); ++k) {
            if (k > 0) {
                nomi += ", ";
                segnaposti += ", ";
            }
            nomi += colonne[k].nome;
            segnaposti += "?" + std::to_string(k + 1);
        }
        Istruzione& st = istruzione("INSERT INTO " + entita + " (" + nomi + ") VALUES (" + segnaposti + ")");
        for (std::size_t k = 0; k < colonne.size(); ++k) lega(st, static_cast<int>(k + 1), colonne[k].valore);
        st.esegui();
    }

    void ripristina_chiavi() {
        for (const Parcheggiata& p : parcheggiate_) {
            if (!rowid(p.entita, p.uid)) continue;
            const bool task = p.entita == "task";
            Istruzione& st = istruzione(task ? "UPDATE task SET uid_source = ?2 WHERE global_uid = ?1"
                                             : "UPDATE kanban_column SET position = ?2 WHERE global_uid = ?1");
            st.lega(1, p.uid);
            lega(st, 2, p.valore);
            try {
                st.esegui();
            } catch (const ErroreComando& e) {
                if (!task) throw;
                throw ErroreComando("il task con UID " + come_testo(p.valore) +
                                    " esiste già in questo progetto: un altro utente ha creato o riordinato i task "
                                    "in parallelo (" + e.what() + ")");
            }
        }
    }

    Connessione& conn_;
    const std::vector<RigaPackage>& righe_;
    int64_t progetto_id_ = 0;
    EsitoApplicazione esito_;
    // Keyed by views into the rows, which outlive the apply: a whole plan's
    // identities are not copied again.
    std::map<std::pair<std::string_view, std::string_view>, std::size_t> ultima_;
    struct Spostamento {
        std::size_t riga;                   // the first row of the list that moved the task
        std::optional<int64_t> padre_prima;  // its parent before the list
    };
    std::map<int64_t, Spostamento> spostati_;  // by task id
    std::map<std::pair<std::string_view, std::string_view>, int64_t> id_ripresi_;  // rows deleted, written again later
    // For rows with a kept reference only: the row of the list that last wrote or deleted it.
    std::map<std::pair<std::string_view, std::string_view>, std::size_t> posta_;
    std::vector<std::size_t> sospesi_da_;  // the row each kept reference came from
    std::vector<bool> superate_;  // a later row of the same package writes or deletes the identity
    // By package and identity, the package's last row writing or deleting it.
    std::map<std::tuple<std::size_t, std::string_view, std::string_view>, std::size_t> ultima_nel_pacchetto_;
    std::unordered_map<std::string, Istruzione> istruzioni_;
    std::unordered_map<std::string, std::vector<std::string>> colonne_;
    struct Parcheggiata {
        std::string entita, uid;
        ValoreDb valore;  // the value the list ends with
    };
    std::vector<Parcheggiata> parcheggiate_;  // in the order first parked
    std::vector<std::size_t> predecessori_;                        // predecessor edits, in list order
    std::vector<std::size_t> rinviate_;                            // rows applied again after the list
    // Per predecessor edit, the tasks its items name, read before the list.
    std::unordered_map<std::size_t, std::vector<std::optional<std::string>>> nomi_nei_testi_;
    bool nel_rinvio_ = false;     // the list is through; deferred rows in rounds
    bool rinvio_chiuso_ = false;  // a round placed nothing: the rest as it stands
    // Rows deferred on the first pass; then rows of the current round not yet placed.
    std::multiset<std::pair<std::string_view, std::string_view>> in_attesa_;
    std::unordered_map<std::string, std::size_t> posizione_parcheggio_;
};

}  // namespace

void snapshot_delle_voci(Connessione& conn, const std::vector<RigaPackage>& righe) {
    const int64_t progetto_id = carica_testata_progetto(conn).id;
    for (const RigaPackage& r : righe) snapshot_di_una_voce_nuova(conn, progetto_id, r);
}

EsitoApplicazione applica_righe_package(Connessione& conn, const std::vector<RigaPackage>& righe) {
    return Applicatore(conn, righe).esegui();
}

EsitoApplicazione applica_in_transazione(Connessione& conn, const std::vector<RigaPackage>& righe,
                                         Transazione::Modo modo, const std::function<void()>& prima_del_commit) {
    Transazione tx(conn, modo);
    EsitoApplicazione esito = applica_righe_package(conn, righe);
    assesta_piano(conn, carica_testata_progetto(conn).id);
    if (prima_del_commit) prima_del_commit();
    tx.conferma();
    return esito;
}

}  // namespace orvanta
