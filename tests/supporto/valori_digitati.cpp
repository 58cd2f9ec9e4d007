#include "tests/supporto/valori_digitati.hpp"

#include "db/core/apertura.hpp"
#include "db/core/entita.hpp"
#include "db/core/json.hpp"

namespace orvanta::test {
namespace {

// The field as stored, quoted as SQL writes a literal (so NULL and a text
// "NULL" differ); a reference as the global identity of the row it names.
// None when the row is not there. Table and field are the walk's own names.
std::optional<std::string> valore(Connessione& conn, const std::string& entita, const std::string& uid,
                                  const std::string& campo) {
    if (const VoceFk* fk = voce_fk(entita, campo)) {
        auto st = conn.prepara("SELECT x.id, quote(r.global_uid) FROM " + entita + " x LEFT JOIN " +
                               std::string(fk->riferita) + " r ON r.id = x." + campo + " WHERE x.global_uid = ?1");
        st.lega(1, uid);
        if (!st.passo()) return std::nullopt;
        return st.testo(1);
    }
    auto st = conn.prepara("SELECT quote(" + campo + ") FROM " + entita + " WHERE global_uid = ?1");
    st.lega(1, uid);
    if (!st.passo()) return std::nullopt;
    return st.testo(0);
}

std::optional<std::string> uid_di(Connessione& conn, const std::string& entita, int64_t id) {
    return conn.testo_opz("SELECT global_uid FROM " + entita + " WHERE id = ?1", id);
}

bool contiene(const std::string& trovato, const std::string& digitato) {
    // Both quoted: the typed text without its quotes inside the text found.
    return digitato.size() >= 2 && trovato.find(digitato.substr(1, digitato.size() - 2)) != std::string::npos;
}

}  // namespace

void ValoriDigitati::digita(Connessione& conn, int copia, const std::string& entita, int64_t id,
                            const std::string& campo, Confronto confronto, const std::optional<std::string>& senso) {
    const auto uid = uid_di(conn, entita, id);
    if (!uid) return;
    const auto v = valore(conn, entita, *uid, campo);
    if (!v) return;
    in_attesa_.push_back({copia, entita, *uid, campo, *v, id, confronto, senso.value_or(*uid)});
}

void ValoriDigitati::conferma(Connessione& conn, int64_t ultimo_commit) {
    for (const InAttesa& t : in_attesa_) {
        auto st = conn.prepara("SELECT before_json, after_json FROM audit_log WHERE id > ?1 AND entity = ?2\n"
                               "   AND entity_id = ?3 AND after_json IS NOT NULL ORDER BY id DESC LIMIT 1");
        st.lega(1, ultimo_commit);
        st.lega(2, t.entita);
        st.lega(3, t.id);
        if (!st.passo()) continue;
        if (const auto prima = st.testo_opz(0)) {
            const Json da = Json::parse(*prima, nullptr, false);
            const Json a = Json::parse(st.testo(1), nullptr, false);
            if (da.is_object() && a.is_object() && da.value(t.campo, Json()) == a.value(t.campo, Json())) continue;
        }
        Digitato& d = campi_[{t.entita, t.senso, t.campo}];
        d.per_copia[t.copia] = {t.uid, t.valore};
        if (const VoceFk* fk = voce_fk(t.entita, t.campo); fk && t.valore != "NULL")
            nominate_.emplace(std::string(fk->riferita), t.valore.substr(1, t.valore.size() - 2));
        d.confronto = t.confronto;
    }
    in_attesa_.clear();
}

void ValoriDigitati::cede(int copia, const std::string& entita, const std::string& uid, const std::string& campo) {
    const auto it = campi_.find({entita, uid, campo});
    if (it != campi_.end()) it->second.per_copia.erase(copia);
}

void ValoriDigitati::cede_riga(int copia, const std::string& entita, const std::string& uid) {
    for (auto it = campi_.lower_bound({entita, uid, ""});
         it != campi_.end() && std::get<0>(it->first) == entita && std::get<1>(it->first) == uid; ++it)
        it->second.per_copia.erase(copia);
}

void ValoriDigitati::elimina(Connessione& conn, const std::string& entita, int64_t id) {
    if (const auto uid = uid_di(conn, entita, id)) eliminate_.insert({entita, *uid});
}

void ValoriDigitati::eliminazione_scelta(const std::string& entita, const std::string& global_uid) {
    eliminate_.insert({entita, global_uid});
}

std::vector<std::string> ValoriDigitati::differenze(const std::vector<std::string>& percorsi) const {
    std::vector<std::string> diverse;
    if (percorsi.empty()) return diverse;
    std::vector<std::unique_ptr<Connessione>> conn;
    for (const std::string& p : percorsi) conn.push_back(apri_database(p, Creazione::Vietata));
    Connessione& hub = *conn.back();
    for (const auto& [chiave, d] : campi_) {
        if (d.per_copia.size() != 1) continue;
        const auto& [entita, senso, campo] = chiave;
        const auto& [copia, scritto] = *d.per_copia.begin();
        const auto& [uid, digitato] = scritto;
        if (eliminate_.count({entita, uid})) continue;
        if (!valore(hub, entita, uid, campo)) continue;  // gone with a row it hung on
        if (const VoceFk* fk = voce_fk(entita, campo); fk && digitato != "NULL") {
            // A row once deleted hands on what named it (a task's children
            // go to its parent), and a deletion given up does not undo that.
            const std::string riferito = digitato.substr(1, digitato.size() - 2);
            if (eliminate_.count({std::string(fk->riferita), riferito}) ||
                !hub.intero_opz("SELECT 1 FROM " + std::string(fk->riferita) + " WHERE global_uid = ?1", riferito))
                continue;
        }
        // A task made a parent on some copy took the duration its children
        // gave it, and keeps it when they leave.
        if (d.confronto == Confronto::Foglia &&
            (nominate_.count({"task", uid}) ||
             hub.intero_opz("SELECT 1 FROM task WHERE global_uid = ?1 AND is_summary = 1", uid)))
            continue;
        for (std::size_t i = 0; i < conn.size(); ++i) {
            const std::string trovato = valore(*conn[i], entita, uid, campo).value_or("(riga assente)");
            const bool tiene = d.confronto == Confronto::Contenuto ? contiene(trovato, digitato) : trovato == digitato;
            if (!tiene)
                diverse.push_back(entita + " " + uid + "." + campo + ", scritto sulla copia " + std::to_string(copia) +
                                  ": " + digitato + ", nel database " + std::to_string(i) + ": " + trovato);
        }
    }
    return diverse;
}

}  // namespace orvanta::test
