#include "sync/chiavi_contese.hpp"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

#include "db/core/giornale.hpp"
#include "db/core/json.hpp"
#include "sync/json_rigoroso.hpp"

namespace orvanta {
namespace {

std::optional<int64_t> numero_chiave(const std::string& chiave) {
    int64_t n = 0;
    const auto [fine, errore] = std::from_chars(chiave.data(), chiave.data() + chiave.size(), n);
    if (errore != std::errc() || fine != chiave.data() + chiave.size()) return std::nullopt;
    return n;
}

}  // namespace

std::vector<std::string> libera_chiavi_contese(Connessione& conn, const std::vector<RigaPackage>& entranti) {
    // The key each incoming task ends with, by identity; deleted ones hold none.
    std::map<std::string, std::optional<std::string>> finali;
    for (const RigaPackage& r : entranti) {
        if (r.entity != "task" || !r.entity_global_uid) continue;
        if (r.action == "elimina") {
            finali[*r.entity_global_uid] = std::nullopt;
            continue;
        }
        if (!r.after_json) continue;
        const JsonLibero dopo = JsonLibero::parse(*r.after_json, nullptr, false);
        if (!dopo.is_object()) continue;
        const auto chiave = dopo.find("uid_source");
        if (chiave != dopo.end() && chiave->is_string()) finali[*r.entity_global_uid] = chiave->get<std::string>();
    }
    std::map<std::string, std::string> proprietari;  // key -> incoming identity
    int64_t massimo = conn.intero("SELECT COALESCE(MAX(CAST(uid_source AS INTEGER)), 0) FROM task");
    for (const auto& [uid, chiave] : finali) {
        if (!chiave) continue;
        proprietari[*chiave] = uid;
        if (const auto n = numero_chiave(*chiave)) massimo = std::max(massimo, *n);
    }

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
        const std::optional<Json> prima = riga_completa(conn, "task", id);
        conn.modifica("UPDATE task SET uid_source = ?1 WHERE id = ?2", nuova, id);
        registra_commit(conn, "locale", "task", id, "modifica", prima, riga_completa(conn, "task", id));
        note.push_back("task «" + nome + "»: l'UID " + chiave + " è di un task arrivato dall'hub, ora è " + nuova);
    }
    return note;
}

}  // namespace orvanta
