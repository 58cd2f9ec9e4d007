#include "sync/chiavi_contese.hpp"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

#include "db/core/giornale.hpp"
#include "db/core/json.hpp"
#include "db/piano/sottoalbero_wbs.hpp"
#include "sync/json_rigoroso.hpp"
#include "sync/orchestrazione.hpp"

namespace orvanta {
namespace {

std::optional<int64_t> numero_chiave(const std::string& chiave) {
    int64_t n = 0;
    const auto [fine, errore] = std::from_chars(chiave.data(), chiave.data() + chiave.size(), n);
    if (errore != std::errc() || fine != chiave.data() + chiave.size()) return std::nullopt;
    return n;
}

// The text `campo` each incoming row of `entita` ends with, by identity
// (deleted ones hold none), and the identity that ends with each text.
struct ValoriEntranti {
    std::map<std::string, std::optional<std::string>> finali;
    std::map<std::string, std::string> proprietari;
};

ValoriEntranti valori_entranti(const std::vector<RigaPackage>& entranti, std::string_view entita,
                               const char* campo) {
    ValoriEntranti valori;
    per_immagine(entranti, entita, [&](const std::string& uid, const JsonLibero* dopo) {
        if (!dopo) {
            valori.finali[uid] = std::nullopt;
            return;
        }
        const auto valore = dopo->find(campo);
        if (valore != dopo->end() && valore->is_string()) valori.finali[uid] = valore->get<std::string>();
    });
    for (const auto& [uid, valore] : valori.finali)
        if (valore) valori.proprietari[*valore] = uid;
    return valori;
}

// Gives this copy's row a new value in one column and commits the move, so
// the hub and the other copies learn it with the row. Table and column are
// fixed names from the callers below.
template <typename Valore>
void riscrivi_registrando(Connessione& conn, const std::string& entita, const std::string& colonna, int64_t id,
                          const Valore& valore) {
    const std::optional<Json> prima = riga_completa(conn, entita, id);
    conn.modifica("UPDATE " + entita + " SET " + colonna + " = ?1 WHERE id = ?2", valore, id);
    registra_commit(conn, "locale", entita, id, "modifica", prima, riga_completa(conn, entita, id));
}

}  // namespace

namespace {

// The highest number a task key here or arriving holds.
int64_t chiave_massima(Connessione& conn, const std::map<std::string, std::optional<std::string>>& finali) {
    int64_t massimo = conn.intero("SELECT COALESCE(MAX(CAST(uid_source AS INTEGER)), 0) FROM task");
    for (const auto& [uid, chiave] : finali)
        if (const auto n = chiave ? numero_chiave(*chiave) : std::nullopt) massimo = std::max(massimo, *n);
    return massimo;
}

}  // namespace

ChiaviDeiTask::ChiaviDeiTask(Connessione& conn, const std::vector<RigaPackage>& entranti)
    : finali_(valori_entranti(entranti, "task", "uid_source").finali), massimo_(chiave_massima(conn, finali_)) {}

std::string ChiaviDeiTask::per(Connessione& conn, const std::string& uid, const std::string& chiave) {
    bool presa = std::any_of(finali_.begin(), finali_.end(),
                             [&](const auto& f) { return f.first != uid && f.second == chiave; });
    auto st = conn.prepara("SELECT global_uid FROM task WHERE uid_source = ?1 AND global_uid <> ?2");
    st.lega_tutti(chiave, uid);
    while (!presa && st.passo())
        if (!finali_.count(st.testo(0))) presa = true;
    const std::string scelta = presa ? std::to_string(++massimo_) : chiave;
    if (const auto n = numero_chiave(scelta)) massimo_ = std::max(massimo_, *n);
    finali_[uid] = scelta;
    return scelta;
}

std::vector<std::string> libera_chiavi_contese(Connessione& conn, const std::vector<RigaPackage>& entranti) {
    const auto [finali, proprietari] = valori_entranti(entranti, "task", "uid_source");
    int64_t massimo = chiave_massima(conn, finali);

    std::vector<std::string> note;
    for (const auto& [chiave, proprietario] : proprietari) {
        auto st = conn.prepara("SELECT id, global_uid, name FROM task WHERE uid_source = ?1 AND global_uid <> ?2");
        st.lega_tutti(chiave, proprietario);
        if (!st.passo()) continue;
        const int64_t id = st.intero(0);
        const std::string uid = st.testo(1), nome = st.testo(2);
        st.azzera();
        // A task the incoming rows move to another key keeps its place there.
        if (const auto it = finali.find(uid); it != finali.end()) continue;
        const std::string nuova = std::to_string(++massimo);
        riscrivi_registrando(conn, "task", "uid_source", id, nuova);
        note.push_back("task «" + nome + "»: l'UID " + chiave + " è di un task arrivato dall'hub, ora è " + nuova);
    }
    return note;
}

std::vector<std::string> libera_posizioni_contese(Connessione& conn, const std::vector<RigaPackage>& entranti) {
    using Posto = std::pair<std::string, int64_t>;  // board identity, position
    // The place each incoming column ends with, by identity; deleted ones hold none.
    std::map<std::string, std::optional<Posto>> finali;
    per_immagine(entranti, "kanban_column", [&](const std::string& uid, const JsonLibero* dopo) {
        if (!dopo) {
            finali[uid] = std::nullopt;
            return;
        }
        const auto lavagna = dopo->find("board_id");
        const auto posizione = dopo->find("position");
        if (lavagna != dopo->end() && lavagna->is_string() && posizione != dopo->end() && posizione->is_number_integer())
            finali[uid] = Posto{lavagna->get<std::string>(), posizione->get<int64_t>()};
    });
    std::map<Posto, std::string> proprietari;  // place -> incoming identity
    std::map<std::string, int64_t> ultime;     // board identity -> last incoming position
    for (const auto& [uid, posto] : finali) {
        if (!posto) continue;
        proprietari[*posto] = uid;
        ultime[posto->first] = std::max(ultime[posto->first], posto->second);
    }

    std::vector<std::string> note;
    for (const auto& [posto, proprietario] : proprietari) {
        const auto lavagna = conn.intero_opz("SELECT id FROM kanban_board WHERE global_uid = ?1", posto.first);
        if (!lavagna) continue;
        auto st = conn.prepara(
            "SELECT id, global_uid, name FROM kanban_column WHERE board_id = ?1 AND position = ?2 AND global_uid <> ?3");
        st.lega_tutti(*lavagna, posto.second, proprietario);
        if (!st.passo()) continue;
        const int64_t id = st.intero(0);
        const std::string uid = st.testo(1), nome = st.testo(2);
        st.azzera();
        // A column the incoming rows move keeps the place they give it.
        if (finali.count(uid)) continue;
        const int64_t nuova =
            std::max(conn.intero("SELECT MAX(position) FROM kanban_column WHERE board_id = ?1", *lavagna),
                     ultime[posto.first]) +
            1;
        riscrivi_registrando(conn, "kanban_column", "position", id, nuova);
        note.push_back("colonna «" + nome + "»: il posto " + std::to_string(posto.second + 1) +
                       " della bacheca è di una colonna arrivata dall'hub, ora è " + std::to_string(nuova + 1));
    }
    return note;
}

namespace {

// The names of a table's rows, unique in the project by the commands that
// make them: this copy's row takes the name with " (2)", " (3)" … that is
// free. `di` names a row in a note, `arrivata` the incoming one.
std::vector<std::string> libera_nomi(Connessione& conn, const std::vector<RigaPackage>& entranti,
                                     const std::string& entita, const std::string& di, const std::string& arrivata) {
    // Named references, not bindings: the lambda below captures them.
    const ValoriEntranti valori = valori_entranti(entranti, entita, "name");
    const auto& finali = valori.finali;
    const auto& proprietari = valori.proprietari;

    // The table is one of the two fixed names the functions below give.
    const auto preso = [&](const std::string& nome) {
        return proprietari.count(nome) || conn.intero("SELECT COUNT(*) FROM " + entita + " WHERE name = ?1", nome);
    };
    std::vector<std::string> note;
    for (const auto& [nome, proprietario] : proprietari) {
        auto st = conn.prepara("SELECT id, global_uid FROM " + entita + " WHERE name = ?1 AND global_uid <> ?2");
        st.lega_tutti(nome, proprietario);
        if (!st.passo()) continue;
        const int64_t id = st.intero(0);
        const std::string uid = st.testo(1);
        st.azzera();
        // A row the incoming rows rename keeps the name they give it.
        if (finali.count(uid)) continue;
        std::string nuovo;
        for (int n = 2; nuovo.empty() || preso(nuovo); ++n) nuovo = nome + " (" + std::to_string(n) + ")";
        riscrivi_registrando(conn, entita, "name", id, nuovo);
        note.push_back(di + " «" + nome + "»: il nome è " + arrivata + " dall'hub, ora è «" + nuovo + "»");
    }
    return note;
}

// The code after `codice` at its own level: the last part counted on when
// it is a number (9 → 10, 1.4.5 → 1.4.6), otherwise followed by -2, -3 …
std::string codice_seguente(const std::string& codice, int passo) {
    const std::size_t punto = codice.rfind('.');
    const std::string prefisso = punto == std::string::npos ? "" : codice.substr(0, punto + 1);
    const std::string ultima = codice.substr(prefisso.size());
    if (const auto n = numero_chiave(ultima); n && !ultima.empty() && ultima.front() != '-' && ultima.front() != '+')
        return prefisso + std::to_string(*n + passo);
    return codice + "-" + std::to_string(passo + 1);
}

}  // namespace

std::vector<std::string> libera_nomi_campi_contesi(Connessione& conn, const std::vector<RigaPackage>& entranti) {
    return libera_nomi(conn, entranti, "daily_report_field_def", "campo dei rapporti giornalieri",
                       "di un campo arrivato");
}

std::vector<std::string> libera_nomi_risorse_contesi(Connessione& conn, const std::vector<RigaPackage>& entranti) {
    return libera_nomi(conn, entranti, "resource", "risorsa", "di una risorsa arrivata");
}

std::vector<std::string> libera_codici_wbs_contesi(Connessione& conn, const std::vector<RigaPackage>& entranti) {
    const ValoriEntranti valori = valori_entranti(entranti, "wbs", "code");
    const auto& finali = valori.finali;
    const auto& proprietari = valori.proprietari;
    if (proprietari.empty()) return {};

    struct Nodo {
        int64_t id;
        std::string uid, codice, nome;
    };
    std::vector<std::string> note;
    std::vector<Nodo> locali;
    bool da_leggere = true;  // the nodes here are read again only after some moved
    // In code order, so that a node moves before the nodes below it.
    for (const auto& voce : proprietari) {
        // Named references, not bindings: the lambdas below capture them.
        const std::string& codice = voce.first;
        const std::string& proprietario = voce.second;
        if (da_leggere) {
            locali.clear();
            auto st = conn.prepara("SELECT id, global_uid, code, name FROM wbs ORDER BY code, id");
            while (st.passo()) locali.push_back({st.intero(0), st.testo(1), st.testo(2), st.testo(3)});
            da_leggere = false;
        }
        const auto nodo = std::find_if(locali.begin(), locali.end(), [&](const Nodo& n) {
            return n.codice == codice && n.uid != proprietario;
        });
        // A node the incoming rows re-code keeps the code they give it.
        if (nodo == locali.end() || finali.count(nodo->uid)) continue;
        // A code is free when no node here or arriving holds it or a code below it.
        const auto libero = [&](const std::string& candidato) {
            for (const Nodo& n : locali)
                if (nel_sottoalbero_wbs(n.codice, candidato)) return false;
            for (const auto& [altro, uid] : proprietari)
                if (nel_sottoalbero_wbs(altro, candidato)) return false;
            return true;
        };
        std::string nuovo;
        for (int passo = 1; nuovo.empty() || !libero(nuovo); ++passo) nuovo = codice_seguente(codice, passo);
        // The nodes below it go with it, as a re-code moves them.
        int spostati = 0;
        for (const Nodo& n : locali) {
            if (!nel_sottoalbero_wbs(n.codice, codice) || finali.count(n.uid)) continue;
            if (n.codice == codice && n.id != nodo->id) continue;
            riscrivi_registrando(conn, "wbs", "code", n.id, nuovo + n.codice.substr(codice.size()));
            ++spostati;
        }
        note.push_back("nodo WBS «" + nodo->nome + "»: il codice " + codice +
                       " è di un nodo arrivato dall'hub, ora è " + nuovo +
                       (spostati > 1 ? " con i nodi sotto di lui" : ""));
        da_leggere = true;
    }
    return note;
}

}  // namespace orvanta
