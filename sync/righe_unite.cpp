#include "sync/righe_unite.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "db/core/auth.hpp"
#include "db/core/entita.hpp"
#include "db/core/giornale.hpp"
#include "db/core/json.hpp"
#include "sync/json_rigoroso.hpp"
#include "sync/orchestrazione.hpp"

namespace orvanta {
namespace {

// A table whose rows are one by the values of their key columns.
struct ChiaveUnica {
    std::string_view entita;
    std::vector<std::string_view> colonne;
};

const std::array<ChiaveUnica, 3> CHIAVI_UNICHE = {{
    {"user_profile", {"user_uid"}},
    {"baseline_scope", {"baseline_id", "wbs_id"}},
    {"assignment", {"task_id", "resource_id"}},
}};

// Never merged: the row's own identity and local keys, the key itself, the
// rows it names, and what never travels (a password hash) or goes apart (roles).
bool da_unire(const ChiaveUnica& chiave, const std::string& colonna) {
    if (colonna == "id" || colonna == "global_uid" || colonna == "project_id" || colonna == "password_hash" ||
        colonna == "ruoli")
        return false;
    if (std::find(chiave.colonne.begin(), chiave.colonne.end(), colonna) != chiave.colonne.end()) return false;
    return !voce_fk(chiave.entita, colonna);
}

// This copy's row of the key, not the incoming one: the local id and identity.
std::optional<std::pair<int64_t, std::string>> riga_locale(Connessione& conn, const ChiaveUnica& chiave,
                                                           const std::vector<std::string>& valori,
                                                           const std::string& arrivata) {
    // Table, columns and referenced tables are the fixed names above and of MAPPA_FK.
    std::string sql = "SELECT x.rowid, x.global_uid FROM " + std::string(chiave.entita) + " x WHERE ";
    for (std::size_t k = 0; k < chiave.colonne.size(); ++k) {
        const std::string colonna(chiave.colonne[k]), segnaposto = "?" + std::to_string(k + 1);
        const VoceFk* fk = voce_fk(chiave.entita, colonna);
        sql += "x." + colonna + " = " +
               (fk ? "(SELECT rowid FROM " + std::string(fk->riferita) + " WHERE global_uid = " + segnaposto + ")"
                   : segnaposto) +
               " AND ";
    }
    sql += "x.global_uid IS NOT ?" + std::to_string(chiave.colonne.size() + 1);
    auto st = conn.prepara(sql);
    int pos = 1;
    for (const std::string& v : valori) st.lega(pos++, v);
    st.lega(pos, arrivata);
    if (!st.passo()) return std::nullopt;
    return std::make_pair(st.intero(0), st.testo(1));
}

// Made here and never sent: the first commit that names the identity is a
// pending one that brings the row in (a local id freed by a row gone since
// may have lent its earlier image as that commit's before image), and no
// pull wrote it. The row the hub holds under the key is then another.
bool mai_inviata(Connessione& conn, std::string_view entita, const std::string& uid) {
    const auto prima = conn.intero_opz(
        "SELECT pushed_in_package IS NULL AND json_extract(before_json, '$.global_uid') IS NOT ?2 FROM audit_log\n"
        " WHERE entity = ?1 AND (json_extract(after_json, '$.global_uid') = ?2\n"
        "                        OR json_extract(before_json, '$.global_uid') = ?2)\n"
        " ORDER BY local_seq LIMIT 1",
        std::string(entita), uid);
    return prima == 1 && !conn.intero_opz("SELECT 1 FROM sync_row_image WHERE entity = ?1 AND "
                                          "json_extract(image_json, '$.global_uid') = ?2",
                                          std::string(entita), uid);
}

// An assignment in a note: its resource and its task's key.
std::string assegnazione_descritta(Connessione& conn, int64_t id) {
    return "assegnazione di «" +
           conn.testo_opz("SELECT r.name || '» al task ' || t.uid_source FROM assignment a "
                          "JOIN resource r ON r.id = a.resource_id JOIN task t ON t.id = a.task_id WHERE a.id = ?1",
                          id)
               .value_or("?");
}

std::string descrizione(Connessione& conn, std::string_view entita, int64_t id) {
    if (entita == "user_profile")
        return "utente «" + conn.testo_opz("SELECT user_uid FROM user_profile WHERE id = ?1", id).value_or("?") +
               "»: aggiunto anche da un'altra copia, ora è uno solo";
    if (entita == "baseline_scope")
        return "ambito della baseline «" +
               conn.testo_opz("SELECT b.name || "
                              "'» per il nodo WBS «' || w.code FROM baseline_scope s JOIN baseline b ON b.id = "
                              "s.baseline_id JOIN wbs w ON w.id = s.wbs_id WHERE s.rowid = ?1",
                              id)
                   .value_or("?") +
               "»: impostato anche da un'altra copia, ora è uno solo";
    return assegnazione_descritta(conn, id) + ": fatta anche da un'altra copia, ora è una sola";
}

// This copy's row becomes the incoming one: see the header.
std::string unisci(Connessione& conn, const ChiaveUnica& chiave, int64_t id, const std::string& uid_arrivata,
                   RigaPackage& ultima, bool lasciata) {
    const std::string entita(chiave.entita);
    const Json locale = *riga_completa(conn, entita, id);
    JsonLibero immagine = JsonLibero::parse(*ultima.after_json);
    conn.modifica("UPDATE " + entita + " SET global_uid = ?2 WHERE rowid = ?1", id, uid_arrivata);
    // This copy's identity goes: its commits, never sent, are overtaken by
    // this deletion in the package that carries them, and the row travels
    // as the hub's.
    registra_commit(conn, "locale", entita, id, "elimina", locale, std::nullopt);

    Json prima_hub = locale;  // the row as the hub holds it, in this copy's terms
    prima_hub["global_uid"] = uid_arrivata;
    std::vector<std::string> messi_da_parte;  // this copy's values the hub's replace, or the hub's left out
    for (auto& [colonna, arrivato] : immagine.items()) {
        if (!da_unire(chiave, colonna) || !locale.contains(colonna)) continue;
        const JsonLibero mio = JsonLibero::parse(locale.at(colonna).dump());
        prima_hub[colonna] = Json::parse(arrivato.dump());
        if (lasciata || arrivato.is_null() || json_uguali(mio, arrivato)) {
            if (lasciata && !arrivato.is_null() && !json_uguali(mio, arrivato))
                messi_da_parte.push_back(colonna + " " + arrivato.dump());
            arrivato = mio;
            continue;
        }
        if (!mio.is_null()) messi_da_parte.push_back(colonna + " " + mio.dump());
        // The table and the column are a synchronised table's own; the value
        // goes in as the scalar its JSON text reads as.
        conn.modifica("UPDATE " + entita + " SET " + colonna + " = json_extract(?2, '$') WHERE rowid = ?1", id,
                      arrivato.dump());
    }
    if (entita == "user_profile") {
        std::set<std::string> ruoli;
        for (const Json& r : locale.at("ruoli")) ruoli.insert(r.get<std::string>());
        if (const auto it = immagine.find("ruoli"); it != immagine.end() && it->is_array()) {
            prima_hub["ruoli"] = Json::parse(it->dump());
            for (const JsonLibero& r : *it)
                if (r.is_string() && !lasciata) ruoli.insert(r.get<std::string>());
        }
        const Json tutti(std::vector<std::string>(ruoli.begin(), ruoli.end()));
        imposta_ruoli_ricevuti(conn, id, tutti);
        immagine["ruoli"] = JsonLibero::parse(tutti.dump());
    }
    registra_commit(conn, "locale", entita, id, "modifica", prima_hub, riga_completa(conn, entita, id));
    ultima.after_json = immagine.dump();

    std::string nota = descrizione(conn, chiave.entita, id);
    if (!messi_da_parte.empty()) {
        nota += lasciata ? " con i valori di questa copia (quelli dell'hub, lasciati fuori:"
                         : " con i valori arrivati dall'hub (quelli di questa copia, messi da parte:";
        for (const std::string& v : messi_da_parte) nota += " " + v;
        nota += ")";
    }
    return nota;
}

// Each incoming row of the table whose key one of this copy's rows, never
// sent, holds: that row becomes it.
void unisci_per_chiave(Connessione& conn, const ChiaveUnica& chiave, std::vector<RigaPackage>& righe, bool lasciata,
                       std::vector<std::string>& note) {
    // The row holding each incoming identity's last image; none when the list ends deleting it.
    std::map<std::string, std::optional<std::size_t>> ultime;
    for (std::size_t i = 0; i < righe.size(); ++i) {
        const RigaPackage& r = righe[i];
        if (r.entity != chiave.entita || !r.entity_global_uid) continue;
        if (r.action == "elimina") ultime[*r.entity_global_uid] = std::nullopt;
        else if (r.after_json) ultime[*r.entity_global_uid] = i;
    }
    for (const auto& [uid, ultima] : ultime) {
        if (!ultima) continue;
        const JsonLibero immagine = JsonLibero::parse(*righe[*ultima].after_json, nullptr, false);
        if (!immagine.is_object()) continue;
        std::vector<std::string> valori;
        for (std::string_view colonna : chiave.colonne) {
            const auto v = immagine.find(std::string(colonna));
            if (v == immagine.end() || !v->is_string()) break;
            valori.push_back(v->get<std::string>());
        }
        if (valori.size() != chiave.colonne.size()) continue;
        const auto locale = riga_locale(conn, chiave, valori, uid);
        // A row the incoming rows write or delete is theirs to settle.
        if (!locale || ultime.count(locale->second)) continue;
        if (!mai_inviata(conn, chiave.entita, locale->second)) continue;
        note.push_back(unisci(conn, chiave, locale->first, uid, righe[*ultima], lasciata));
    }
}

}  // namespace

std::vector<std::string> unisci_righe_contese(Connessione& conn, std::vector<RigaPackage>& entranti,
                                              std::vector<RigaPackage>& lasciate) {
    std::vector<std::string> note;
    for (const ChiaveUnica& chiave : CHIAVI_UNICHE)
        for (const bool lasciata : {false, true})
            unisci_per_chiave(conn, chiave, lasciata ? lasciate : entranti, lasciata, note);
    return note;
}

std::vector<std::string> togli_assegnazioni_doppie(Connessione& conn) {
    std::vector<int64_t> doppie;
    {
        auto st = conn.prepara(
            "SELECT a.id FROM assignment a WHERE EXISTS (SELECT 1 FROM assignment b WHERE b.task_id = a.task_id\n"
            "   AND b.resource_id = a.resource_id AND b.global_uid < a.global_uid) ORDER BY a.id");
        while (st.passo()) doppie.push_back(st.intero(0));
    }
    std::vector<std::string> note;
    for (const int64_t id : doppie) {
        const std::optional<Json> prima = riga_completa(conn, "assignment", id);
        note.push_back(assegnazione_descritta(conn, id) +
                       ": tornata accanto a un'altra della stessa risorsa, ne resta una sola");
        conn.modifica("DELETE FROM assignment WHERE id = ?1", id);
        registra_commit(conn, "locale", "assignment", id, "elimina", prima, std::nullopt);
    }
    return note;
}

}  // namespace orvanta
