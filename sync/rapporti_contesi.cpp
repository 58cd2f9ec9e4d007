#include "sync/rapporti_contesi.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "db/core/date.hpp"
#include "db/core/giornale.hpp"
#include "db/core/json.hpp"
#include "db/core/progetti.hpp"
#include "db/core/testo.hpp"
#include "sync/json_rigoroso.hpp"
#include "sync/orchestrazione.hpp"

namespace orvanta {
namespace {

using IdentitaDaTogliere = std::set<std::pair<std::string, std::string>>;  // table, global identity

std::optional<JsonLibero> immagine_della_riga(const RigaPackage& r) {
    if (!r.after_json) return std::nullopt;
    JsonLibero immagine = JsonLibero::parse(*r.after_json, nullptr, false);
    if (!immagine.is_object()) return std::nullopt;
    return immagine;
}

std::optional<std::string> testo_del_membro(const JsonLibero& immagine, const char* chiave) {
    const auto it = immagine.find(chiave);
    if (it == immagine.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// A value or a note holds something only when it holds more than blanks.
bool ha_testo(const std::optional<std::string>& testo) { return testo && !rifila_vista(*testo).empty(); }

// The incoming rows of a table by identity: the row holding the last image,
// or none when the list ends deleting the row.
using UltimePerIdentita = std::map<std::string, std::optional<std::size_t>>;

UltimePerIdentita ultime_per_identita(const std::vector<RigaPackage>& righe, std::string_view entita) {
    UltimePerIdentita ultime;
    for (std::size_t i = 0; i < righe.size(); ++i) {
        const RigaPackage& r = righe[i];
        if (r.entity != entita || !r.entity_global_uid) continue;
        if (r.action == "elimina") ultime[*r.entity_global_uid] = std::nullopt;
        else if (immagine_della_riga(r)) ultime[*r.entity_global_uid] = i;
    }
    return ultime;
}

// The identities of the incoming field values that name the report.
std::set<std::string> valori_del_rapporto(const std::vector<RigaPackage>& righe, const std::string& rapporto) {
    std::set<std::string> valori;
    per_immagine(righe, "daily_report_field_value", [&](const std::string& uid, const JsonLibero* dopo) {
        if (dopo && testo_del_membro(*dopo, "daily_report_id") == rapporto) valori.insert(uid);
    });
    return valori;
}

void imposta_nell_immagine(RigaPackage& r, const char* chiave, const std::optional<std::string>& valore) {
    JsonLibero immagine = *immagine_della_riga(r);
    immagine[chiave] = valore ? JsonLibero(*valore) : JsonLibero(nullptr);
    r.after_json = immagine.dump();
}

struct ValoreDelRapporto {
    int64_t id = 0;
    int64_t campo = 0;
    std::string campo_uid, nome, tipo;
    std::optional<std::string> valore;
};

// What becomes of one field value of the local report.
struct ValoreUnito {
    ValoreDelRapporto locale;
    std::optional<std::size_t> riga_arrivata;  // the last image of the hub's value for the field, if any
    std::optional<std::string> arrivato, unito;
};

// Both reports hold a value for the field: nothing typed on either side is
// lost. Texts are joined, the hub's first; a number or a yes/no keeps this
// copy's value, the hub's one going into the note.
std::optional<std::string> valore_unito(const ValoreDelRapporto& locale, const std::optional<std::string>& arrivato,
                                        std::vector<std::string>& nota) {
    if (!ha_testo(locale.valore)) return arrivato;
    if (!ha_testo(arrivato) || *arrivato == *locale.valore) return locale.valore;
    if (locale.tipo == "markdown") return *arrivato + "\n\n" + *locale.valore;
    // A plain text field is one line on the page.
    if (locale.tipo == "text") return *arrivato + " / " + *locale.valore;
    nota.push_back(locale.nome + ": " + *arrivato + " (valore del rapporto arrivato dall'hub)");
    return locale.valore;
}

// The hub's value row takes the place of this copy's for the field of the
// report: this copy's row goes, the hub's is written here ahead of the list
// and, when the merge changed it, holds the merged value in its last image
// too. Each step is committed.
void sostituisci_valore(Connessione& conn, RigaPackage& arrivata, int64_t progetto_id, int64_t rapporto_id,
                        const ValoreDelRapporto& locale, const std::optional<std::string>& arrivato,
                        const std::optional<std::string>& unito) {
    const std::optional<Json> prima = riga_completa(conn, "daily_report_field_value", locale.id);
    conn.modifica("DELETE FROM daily_report_field_value WHERE id = ?1", locale.id);
    registra_commit(conn, "locale", "daily_report_field_value", locale.id, "elimina", prima, std::nullopt);
    conn.modifica(
        "INSERT INTO daily_report_field_value (project_id, daily_report_id, field_id, value, global_uid) "
        "VALUES (?1, ?2, ?3, ?4, ?5)",
        progetto_id, rapporto_id, locale.campo, arrivato, *arrivata.entity_global_uid);
    const int64_t id = conn.ultimo_id();
    if (unito == arrivato) return;
    const std::optional<Json> scritta = riga_completa(conn, "daily_report_field_value", id);
    conn.modifica("UPDATE daily_report_field_value SET value = ?2 WHERE id = ?1", id, unito);
    registra_commit(conn, "locale", "daily_report_field_value", id, "modifica", scritta,
                    riga_completa(conn, "daily_report_field_value", id));
    imposta_nell_immagine(arrivata, "value", unito);
}

// Merges the local report into the incoming one of the same day, written
// here ahead of the list: the list then finds it and only updates it.
void unisci_rapporto(Connessione& conn, std::vector<RigaPackage>& entranti, const UltimePerIdentita& ultimi_valori,
                     int64_t progetto_id, int64_t locale_id, const std::string& arrivato_uid, std::size_t riga,
                     IdentitaDaTogliere& da_togliere) {
    const JsonLibero immagine = *immagine_della_riga(entranti[riga]);
    const Json prima_locale = *riga_completa(conn, "daily_report", locale_id);

    std::map<std::string, std::size_t> valori_arrivati;  // field identity -> row of the value's last image
    for (const std::string& uid : valori_del_rapporto(entranti, arrivato_uid)) {
        const std::optional<std::size_t> ultima = ultimi_valori.at(uid);
        // Gone at the end of the list with nothing hanging on it: written on
        // the way, it would meet the value moved here.
        if (!ultima) da_togliere.insert({"daily_report_field_value", uid});
        else if (const auto campo = testo_del_membro(*immagine_della_riga(entranti[*ultima]), "field_id"))
            valori_arrivati[*campo] = *ultima;
    }

    std::vector<std::string> nota;
    const auto aggiungi = [&](const std::optional<std::string>& testo) {
        if (ha_testo(testo) && std::find(nota.begin(), nota.end(), *testo) == nota.end()) nota.push_back(*testo);
    };
    const std::optional<std::string> nota_arrivata = testo_del_membro(immagine, "note");
    aggiungi(nota_arrivata);
    aggiungi(prima_locale.at("note").is_string() ? std::optional(prima_locale.at("note").get<std::string>())
                                                 : std::nullopt);

    std::vector<ValoreUnito> valori;
    {
        auto st = conn.prepara(
            "SELECT v.id, v.field_id, d.global_uid, d.name, d.field_type, v.value FROM daily_report_field_value v "
            "JOIN daily_report_field_def d ON d.id = v.field_id WHERE v.daily_report_id = ?1 ORDER BY d.name");
        st.lega(1, locale_id);
        while (st.passo())
            valori.push_back({{st.intero(0), st.intero(1), st.testo(2), st.testo(3), st.testo(4), st.testo_opz(5)}});
    }
    for (ValoreUnito& v : valori) {
        const auto it = valori_arrivati.find(v.locale.campo_uid);
        if (it == valori_arrivati.end()) continue;
        v.riga_arrivata = it->second;
        v.arrivato = testo_del_membro(*immagine_della_riga(entranti[it->second]), "value");
        v.unito = valore_unito(v.locale, v.arrivato, nota);
    }
    std::optional<std::string> nota_unita;
    for (const std::string& parte : nota) nota_unita = nota_unita ? *nota_unita + "\n\n" + parte : parte;

    // The day is one: the local report's date stands aside until it goes.
    conn.modifica("UPDATE daily_report SET report_date = '~' || global_uid WHERE id = ?1", locale_id);
    const std::optional<std::string> autore_uid = testo_del_membro(immagine, "created_by");
    const std::optional<int64_t> autore =
        autore_uid ? conn.intero_opz("SELECT id FROM user_profile WHERE global_uid = ?1", *autore_uid) : std::nullopt;
    conn.modifica(
        "INSERT INTO daily_report (project_id, report_date, note, created_by, created_at, global_uid) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
        progetto_id, prima_locale.at("report_date").get<std::string>(), nota_unita, autore,
        testo_del_membro(immagine, "created_at").value_or(leggi_ora_utc()), arrivato_uid);
    const int64_t arrivato_id = conn.ultimo_id();

    for (const ValoreUnito& v : valori) {
        if (!v.riga_arrivata) {
            const std::optional<Json> prima = riga_completa(conn, "daily_report_field_value", v.locale.id);
            conn.modifica("UPDATE daily_report_field_value SET daily_report_id = ?2 WHERE id = ?1", v.locale.id,
                          arrivato_id);
            registra_commit(conn, "locale", "daily_report_field_value", v.locale.id, "modifica", prima,
                            riga_completa(conn, "daily_report_field_value", v.locale.id));
            continue;
        }
        sostituisci_valore(conn, entranti[*v.riga_arrivata], progetto_id, arrivato_id, v.locale, v.arrivato, v.unito);
    }

    std::vector<int64_t> voci;
    {
        auto st = conn.prepara("SELECT id FROM progress_entry WHERE daily_report_id = ?1 ORDER BY id");
        st.lega(1, locale_id);
        while (st.passo()) voci.push_back(st.intero(0));
    }
    for (const int64_t voce : voci) {
        const std::optional<Json> prima = riga_completa(conn, "progress_entry", voce);
        conn.modifica("UPDATE progress_entry SET daily_report_id = ?2 WHERE id = ?1", voce, arrivato_id);
        registra_commit(conn, "locale", "progress_entry", voce, "modifica", prima,
                        riga_completa(conn, "progress_entry", voce));
    }

    conn.modifica("DELETE FROM daily_report WHERE id = ?1", locale_id);
    registra_commit(conn, "locale", "daily_report", locale_id, "elimina", prima_locale, std::nullopt);

    if (nota_unita == nota_arrivata) return;
    Json dopo = *riga_completa(conn, "daily_report", arrivato_id);
    Json prima = dopo;
    prima["note"] = valore_o_null(nota_arrivata);
    // A creator not yet here comes with the list: the others keep theirs.
    if (autore_uid && !autore) {
        prima.erase("created_by");
        dopo.erase("created_by");
    }
    registra_commit(conn, "locale", "daily_report", arrivato_id, "modifica", prima, dopo);
    imposta_nell_immagine(entranti[riga], "note", nota_unita);
}

}  // namespace

std::vector<std::string> unisci_rapporti_contesi(Connessione& conn, std::vector<RigaPackage>& entranti) {
    // The incoming reports by the dates their images give them.
    std::map<std::string, std::set<std::string>> per_data;
    per_immagine(entranti, "daily_report", [&](const std::string& uid, const JsonLibero* dopo) {
        if (!dopo) return;
        if (const auto data = testo_del_membro(*dopo, "report_date")) per_data[*data].insert(uid);
    });
    if (per_data.empty()) return {};
    const auto ultime = ultime_per_identita(entranti, "daily_report");
    const int64_t progetto_id = carica_testata_progetto(conn).id;

    IdentitaDaTogliere da_togliere;
    // Read once, at the first merge: a merge edits images but moves no row.
    std::optional<UltimePerIdentita> ultimi_valori;
    std::vector<std::string> note;
    for (const auto& [data, arrivati] : per_data) {
        auto st = conn.prepara("SELECT id, global_uid FROM daily_report WHERE project_id = ?1 AND report_date = ?2");
        st.lega_tutti(progetto_id, data);
        if (!st.passo()) continue;
        const int64_t locale_id = st.intero(0);
        const std::string locale_uid = st.testo(1);
        st.azzera();
        // A report the incoming rows write or delete is theirs to settle.
        if (ultime.count(locale_uid)) continue;
        std::optional<std::pair<std::string, std::size_t>> erede;
        for (const std::string& uid : arrivati) {
            if (const std::optional<std::size_t> ultima = ultime.at(uid)) {
                erede.emplace(uid, *ultima);
                continue;
            }
            // Deleted where it was made: the local report keeps the day, and
            // the incoming one, gone at the end with its values, never
            // meets it on the way.
            da_togliere.insert({"daily_report", uid});
            for (const std::string& valore : valori_del_rapporto(entranti, uid))
                da_togliere.insert({"daily_report_field_value", valore});
        }
        if (!erede) continue;
        if (!ultimi_valori) ultimi_valori = ultime_per_identita(entranti, "daily_report_field_value");
        unisci_rapporto(conn, entranti, *ultimi_valori, progetto_id, locale_id, erede->first, erede->second,
                        da_togliere);
        note.push_back("rapporto giornaliero del " + data + ": unito a quello arrivato dall'hub");
    }
    if (!da_togliere.empty())
        std::erase_if(entranti, [&](const RigaPackage& r) {
            return r.entity_global_uid && da_togliere.count({r.entity, *r.entity_global_uid});
        });
    return note;
}

std::vector<std::string> unisci_valori_contesi(Connessione& conn, std::vector<RigaPackage>& entranti,
                                               const std::set<std::string>& note_proprie) {
    const auto ultimi = ultime_per_identita(entranti, "daily_report_field_value");
    if (ultimi.empty()) return {};
    const auto rapporti = ultime_per_identita(entranti, "daily_report");
    const int64_t progetto_id = carica_testata_progetto(conn).id;
    std::vector<std::string> note;
    for (const auto& [uid, ultima] : ultimi) {
        if (!ultima) continue;
        RigaPackage& r = entranti[*ultima];
        const JsonLibero immagine = *immagine_della_riga(r);
        const auto rapporto_uid = testo_del_membro(immagine, "daily_report_id");
        const auto campo_uid = testo_del_membro(immagine, "field_id");
        if (!rapporto_uid || !campo_uid) continue;
        auto st = conn.prepara(
            "SELECT v.id, v.field_id, d.global_uid, d.name, d.field_type, v.value, v.global_uid, r.id, r.report_date "
            "FROM daily_report_field_value v JOIN daily_report r ON r.id = v.daily_report_id "
            "JOIN daily_report_field_def d ON d.id = v.field_id "
            "WHERE r.global_uid = ?1 AND d.global_uid = ?2 AND v.global_uid <> ?3");
        st.lega_tutti(*rapporto_uid, *campo_uid, uid);
        if (!st.passo()) continue;
        const ValoreDelRapporto locale{st.intero(0), st.intero(1), st.testo(2), st.testo(3), st.testo(4), st.testo_opz(5)};
        const std::string locale_uid = st.testo(6), data = st.testo(8);
        const int64_t rapporto_id = st.intero(7);
        st.azzera();
        // A value the incoming rows write or delete is theirs to settle.
        if (ultimi.count(locale_uid)) continue;

        std::vector<std::string> nota;
        const std::optional<std::string> arrivato = testo_del_membro(immagine, "value");
        const std::optional<std::string> unito = valore_unito(locale, arrivato, nota);
        sostituisci_valore(conn, r, progetto_id, rapporto_id, locale, arrivato, unito);
        if (!nota.empty()) {
            // The hub's number or yes/no is added to the note the report
            // keeps: the one written here when it stands over the list's,
            // else as the list brings it, else as it stands here. The list's
            // image and this copy's row both take it, so that neither the
            // apply nor the local values put back afterwards drop the line
            // or the note chosen.
            const auto riga_rapporto = rapporti.find(*rapporto_uid);
            const bool nella_lista = riga_rapporto != rapporti.end() && riga_rapporto->second;
            const Json prima_rapporto = *riga_completa(conn, "daily_report", rapporto_id);
            std::optional<std::string> nota_unita =
                nella_lista && !note_proprie.count(*rapporto_uid)
                    ? testo_del_membro(*immagine_della_riga(entranti[*riga_rapporto->second]), "note")
                : prima_rapporto.at("note").is_string() ? std::optional(prima_rapporto.at("note").get<std::string>())
                                                        : std::nullopt;
            for (const std::string& parte : nota) nota_unita = ha_testo(nota_unita) ? *nota_unita + "\n\n" + parte : parte;
            conn.modifica("UPDATE daily_report SET note = ?2 WHERE id = ?1", rapporto_id, nota_unita);
            registra_commit(conn, "locale", "daily_report", rapporto_id, "modifica", prima_rapporto,
                            riga_completa(conn, "daily_report", rapporto_id));
            if (nella_lista) imposta_nell_immagine(entranti[*riga_rapporto->second], "note", nota_unita);
        }
        if (locale.valore != arrivato)
            note.push_back("rapporto giornaliero del " + data + ", campo «" + locale.nome +
                           "»: il valore scritto qui e quello arrivato dall'hub sono uniti");
    }
    return note;
}

}  // namespace orvanta
