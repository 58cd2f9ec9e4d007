// The pull preview: for each row identity the incoming rows touch, the
// earliest before image against the latest after image. Nothing is applied.
// A pull of a whole plan previews tens of thousands of rows: they are
// written straight to text, never built as a tree of values first.
#include <unordered_set>

#include "db/core/apertura.hpp"
#include "db/core/errore.hpp"
#include "db/core/scrittore_json.hpp"
#include "db/versioni/impostazioni.hpp"
#include "sync/cartella_hub.hpp"
#include "sync/etichette.hpp"
#include "sync/hub.hpp"
#include "sync/orchestrazione.hpp"
#include "sync/righe_tenute.hpp"
#include "sync/trasporto.hpp"

namespace orvanta {
namespace {

struct VoceAnteprima {
    ChiaveRiga riga;
    std::optional<JsonLibero> prima, dopo;
    bool eliminata = false;
    bool solo_conflitto = false;  // no incoming row: a row deleted here that incoming work names
};

std::optional<JsonLibero> leggi(const std::optional<std::string>& testo) {
    if (!testo) return std::nullopt;
    JsonLibero v = JsonLibero::parse(*testo, nullptr, false);
    if (v.is_discarded()) return std::nullopt;
    return v;
}

void scrivi_valore(ScrittoreJson& json, const JsonLibero* v) {
    if (v) json.valore_scritto(v->dump());
    else json.valore(nullptr);
}

void scrivi_campi(ScrittoreJson& json, const VoceAnteprima& v) {
    json.apri_lista();
    if (v.eliminata || v.solo_conflitto) {
        json.chiudi_lista();
        return;
    }
    static const JsonLibero vuoto = JsonLibero::object();
    const JsonLibero& prima = v.prima && v.prima->is_object() ? *v.prima : vuoto;
    const JsonLibero& dopo = v.dopo && v.dopo->is_object() ? *v.dopo : vuoto;
    // Both objects keep their keys in ascending byte order: one merge walk.
    auto a = prima.items().begin(), b = dopo.items().begin();
    const auto fine_a = prima.items().end(), fine_b = dopo.items().end();
    while (a != fine_a || b != fine_b) {
        const std::string* campo = nullptr;
        const JsonLibero *valore_prima = nullptr, *valore_dopo = nullptr;
        if (b == fine_b || (a != fine_a && a.key() < b.key())) {
            campo = &a.key();
            valore_prima = &a.value();
            ++a;
        } else if (a == fine_a || b.key() < a.key()) {
            campo = &b.key();
            valore_dopo = &b.value();
            ++b;
        } else {
            campo = &a.key();
            valore_prima = &a.value();
            valore_dopo = &b.value();
            ++a;
            ++b;
        }
        if (valore_prima && valore_dopo && json_uguali(*valore_prima, *valore_dopo)) continue;
        json.apri_oggetto().campo("campo", *campo).chiave("valorePrima");
        scrivi_valore(json, valore_prima);
        json.chiave("valoreDopo");
        scrivi_valore(json, valore_dopo);
        json.chiudi_oggetto();
    }
    json.chiudi_lista();
}

// The row as users know it: by its latest image, else as this database
// holds it (a row deleted), else by its earliest image.
std::string etichetta(EtichetteRighe& etichette, const VoceAnteprima& v) {
    std::string testo;
    if (v.dopo) testo = etichette.di(v.riga.entity, *v.dopo);
    if (testo.empty()) testo = etichette.locale(v.riga.entity, v.riga.global_uid);
    if (testo.empty() && v.prima) testo = etichette.di(v.riga.entity, *v.prima);
    return testo;
}

}  // namespace

std::string sync_anteprima_pull(const std::string& percorso) {
    auto conn = apri_database(percorso, Creazione::Vietata);
    const auto cartella = leggi_hub_folder(*conn);
    if (!cartella) throw ErroreComando("nessuna cartella di sync configurata");
    // The hub's record set right after a push that died before writing it:
    // the screen's Pull starts here.
    riallinea_stato_hub(*cartella, leggi_sync_fingerprint(*conn));
    // This file's own push, accepted by the hub but not yet known here, is
    // completed first: its rows are not news.
    completa_push_in_sospeso(*conn, *cartella);
    const ElencoPull elenco = elenca_package_hub(*conn, *cartella);
    std::vector<Conflitto> conflitti = conflitti_del_pull(*conn, elenco);
    const auto seguono = conta_righe_che_tornano(*conn, conflitti, elenco.righe_entranti);
    std::unordered_set<ChiaveRiga, HashChiaveRiga> in_conflitto;
    for (const Conflitto& c : conflitti) in_conflitto.insert(c.riga);

    std::vector<VoceAnteprima> voci;
    std::unordered_map<ChiaveRiga, std::size_t, HashChiaveRiga> posizione;
    for (const RigaPackage& r : elenco.righe_entranti) {
        if (!r.entity_global_uid) continue;
        ChiaveRiga k{r.entity, *r.entity_global_uid};
        const auto [it, nuova] = posizione.try_emplace(k, voci.size());
        if (nuova) voci.push_back({std::move(k)});
        VoceAnteprima& v = voci[it->second];
        if (r.action == "elimina") {
            v.eliminata = true;
            continue;
        }
        if (!v.prima) v.prima = leggi(r.before_json);
        if (auto dopo = leggi(r.after_json)) {
            v.dopo = std::move(dopo);
            v.eliminata = false;
        }
    }

    // A row deleted here that only incoming work names has no incoming row
    // of its own: it is listed, as this copy deleted it, for its conflict.
    for (const Conflitto& c : conflitti) {
        if (posizione.count(c.riga)) continue;
        VoceAnteprima v{c.riga};
        v.solo_conflitto = true;
        for (const RigaPackage& r : elenco.righe_locali)
            if (r.action == "elimina" && r.entity == c.riga.entity && r.entity_global_uid == c.riga.global_uid)
                v.prima = leggi(r.before_json);
        posizione.emplace(c.riga, voci.size());
        voci.push_back(std::move(v));
    }

    EtichetteRighe etichette(*conn, [&](const std::string& entita, const std::string& uid) -> const JsonLibero* {
        const auto it = posizione.find({entita, uid});
        if (it == posizione.end()) return nullptr;
        const auto& dopo = voci[it->second].dopo;
        return dopo && dopo->is_object() ? &*dopo : nullptr;
    });

    ScrittoreJson json;
    json.apri_oggetto().campo("pacchetti", static_cast<int64_t>(elenco.pacchetti.size())).chiave("righe").apri_lista();
    for (const VoceAnteprima& v : voci) {
        json.apri_oggetto()
            .campo("entity", v.riga.entity)
            .campo("entityGlobalUid", v.riga.global_uid)
            .campo("etichetta", etichetta(etichette, v))
            .campo("eNuova", !v.prima && !v.eliminata)
            .campo("eliminata", v.eliminata)
            .chiave("campi");
        scrivi_campi(json, v);
        const bool conflitto = in_conflitto.count(v.riga) > 0;
        json.campo("inConflitto", conflitto).chiave("segue");
        // A row in conflict itself goes by the side chosen for it.
        if (const auto seguita = seguono.find(v.riga); seguita != seguono.end() && !conflitto)
            json.apri_oggetto()
                .campo("entity", seguita->second.entity)
                .campo("entityGlobalUid", seguita->second.global_uid)
                .chiudi_oggetto();
        else
            json.valore(nullptr);
        json.chiudi_oggetto();
    }
    json.chiudi_lista().chiave("conflitti").apri_lista();
    for (const Conflitto& c : conflitti) json.valore_scritto(in_json(c).dump());
    json.chiudi_lista().chiave("avvisi").apri_lista();
    if (elenco.revisione_mancante) json.valore(messaggio_revisione_mancante(*cartella, *elenco.revisione_mancante));
    return json.chiudi_lista().chiudi_oggetto().prendi();
}

}  // namespace orvanta
