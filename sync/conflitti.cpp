// Where the local pending commits and the incoming rows meet: each side's
// changes indexed by row identity, then compared identity by identity.
#include <algorithm>
#include <functional>
#include <set>
#include <unordered_set>

#include "db/core/json.hpp"
#include "db/core/progetti.hpp"
#include "db/piano/task/programmazione.hpp"
#include "sync/campi_calcolati.hpp"
#include "sync/campi_insieme.hpp"
#include "sync/orchestrazione.hpp"
#include "sync/righe_su_eliminate.hpp"

namespace orvanta {
namespace {

bool tabella_baseline(const std::string& entita) {
    return entita == "baseline" || entita == "baseline_task" || entita == "baseline_scope" ||
           entita == "baseline_timephased";
}

}  // namespace

JsonLibero leggi_immagine(const std::optional<std::string>& testo) {
    if (!testo) return JsonLibero(JsonLibero::value_t::discarded);
    return JsonLibero::parse(*testo, nullptr, false);
}

std::size_t HashChiaveRiga::operator()(const ChiaveRiga& k) const noexcept {
    const std::size_t a = std::hash<std::string>{}(k.entity);
    const std::size_t b = std::hash<std::string>{}(k.global_uid);
    return a ^ (b + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
}

bool json_uguali(const JsonLibero& a, const JsonLibero& b) {
    if (a.is_number() && b.is_number()) {
        // 5 and 5.0 are one value: a REAL column reads back what an integer wrote.
        if (a.is_number_float() || b.is_number_float()) return a.get<double>() == b.get<double>();
        return a == b;
    }
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
            if (ia.key() != ib.key() || !json_uguali(*ia, *ib)) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!json_uguali(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}

IndiceRighe indicizza_righe(const std::vector<RigaPackage>& righe, const IndiceRighe* solo) {
    IndiceRighe indice;
    for (const RigaPackage& r : righe) {
        if (!r.entity_global_uid) continue;
        ChiaveRiga chiave{r.entity, *r.entity_global_uid};
        if (solo && !solo->count(chiave)) continue;
        ModificaRiga& m = indice[std::move(chiave)];
        if (r.action == "elimina") {
            // What was set before the deletion went with the row.
            m.eliminata = true;
            m.immagine = false;
            m.campi.clear();
            m.calcolati.clear();
            continue;
        }
        // Written again after a deletion (a deletion given up on a pull): the row ends present.
        m.eliminata = false;
        const JsonLibero dopo = leggi_immagine(r.after_json);
        if (!dopo.is_object()) continue;
        const JsonLibero prima = leggi_immagine(r.before_json);
        if (r.action != "imposta_predecessori") {
            m.immagine = true;
            m.calcolati = campi_calcolati(r.entity, dopo);
        }
        for (const auto& [chiave, valore] : dopo.items()) {
            bool cambiato = true;
            if (prima.is_object()) {
                const auto it = prima.find(chiave);
                cambiato = it == prima.end() || !json_uguali(*it, valore);
            }
            if (cambiato) {
                m.campi[chiave] = valore;
            } else if (const auto it = m.campi.find(chiave); it != m.campi.end() && !json_uguali(it->second, valore)) {
                // Left as it was by a later commit, with another value than
                // an earlier one set: a pull wrote it since, the side given
                // up there. It is no longer this side's change.
                m.campi.erase(it);
            }
        }
    }
    return indice;
}

Json in_json(const Conflitto& c) {
    Json tipo;
    switch (c.tipo) {
        case TipoConflitto::CampoDiverso:
            tipo = {{"tipo", "campoDiverso"},
                    {"campo", c.campo},
                    {"valoreMio", Json(c.valore_mio)},
                    {"valoreLoro", Json(c.valore_loro)}};
            break;
        case TipoConflitto::EliminaVsModifica: {
            Json tornano = Json::array();
            for (const auto& [entita, quante] : c.tornano) tornano.push_back({{"entity", entita}, {"quante", quante}});
            tipo = {{"tipo", "eliminaVsModifica"},
                    {"latoElimina", c.elimina_mio ? "mio" : "loro"},
                    {"tornano", std::move(tornano)}};
            break;
        }
        case TipoConflitto::RigaIntera:
            tipo = {{"tipo", "rigaIntera"}, {"campiSovrapposti", c.campi_sovrapposti}};
            break;
    }
    return {{"entity", c.riga.entity}, {"entityGlobalUid", c.riga.global_uid}, {"tipo", std::move(tipo)}};
}

std::vector<Conflitto> rileva_conflitti(const std::vector<RigaPackage>& locali,
                                        const std::vector<RigaPackage>& entranti,
                                        const std::set<std::string>& inizio_dai_legami) {
    const IndiceRighe mio = indicizza_righe(locali);
    const IndiceRighe loro = indicizza_righe(entranti, &mio);
    std::vector<Conflitto> conflitti;
    // In the order of each row's first pending commit, so that the list is
    // the same on every look, not the order of a hash table.
    std::unordered_set<ChiaveRiga, HashChiaveRiga> viste;
    for (const RigaPackage& r : locali) {
        if (!r.entity_global_uid) continue;
        ChiaveRiga chiave{r.entity, *r.entity_global_uid};
        const auto propria = mio.find(chiave);
        if (propria == mio.end() || !viste.insert(chiave).second) continue;
        const ModificaRiga& m = propria->second;
        const auto trovata = loro.find(chiave);
        if (trovata == loro.end()) continue;
        const ModificaRiga& l = trovata->second;
        if (m.eliminata && l.eliminata) continue;
        // A predecessor edit alone holds no row to take back: the deletion
        // stands. A whole image does, even one that changes nothing: it
        // writes the row wherever it is applied. Between two rows that
        // stay, a task's links are one field like any other.
        const auto solo_predecessori = [](const ModificaRiga& x) {
            return !x.eliminata && !x.immagine && x.campi.size() == 1 && x.campi.count("predecessori");
        };
        if ((m.eliminata && solo_predecessori(l)) || (l.eliminata && solo_predecessori(m))) continue;
        if (m.eliminata || l.eliminata) {
            Conflitto c{chiave, TipoConflitto::EliminaVsModifica};
            c.elimina_mio = m.eliminata;
            conflitti.push_back(std::move(c));
            continue;
        }
        // Both sides writing the same value is agreement, not a conflict.
        std::vector<std::string> sovrapposti;
        for (const auto& [campo, valore] : m.campi) {
            if (m.calcolati.count(campo) || l.calcolati.count(campo)) continue;
            if (campo == "start_planned" && chiave.entity == "task" && inizio_dai_legami.count(chiave.global_uid))
                continue;
            const auto loro = l.campi.find(campo);
            if (loro != l.campi.end() && !json_uguali(valore, loro->second)) sovrapposti.push_back(campo);
        }
        if (sovrapposti.empty()) continue;
        if (tabella_baseline(chiave.entity)) {
            Conflitto c{chiave, TipoConflitto::RigaIntera};
            c.campi_sovrapposti = std::move(sovrapposti);
            conflitti.push_back(std::move(c));
            continue;
        }
        // Fields that go together are one choice, named after the first of
        // them both sides set apart.
        std::set<std::string> in_un_gruppo;
        for (const std::string& campo : sovrapposti)
            for (const std::string_view insieme : campi_insieme(chiave.entity, campo))
                if (std::find(sovrapposti.begin(), sovrapposti.end(), insieme) != sovrapposti.end()) {
                    if (insieme != campo) in_un_gruppo.insert(campo);
                    break;
                }
        for (const std::string& campo : sovrapposti) {
            if (in_un_gruppo.count(campo)) continue;
            Conflitto c{chiave, TipoConflitto::CampoDiverso, campo};
            c.valore_mio = m.campi.at(campo);
            c.valore_loro = l.campi.at(campo);
            conflitti.push_back(std::move(c));
        }
    }
    // A row one side adds onto, or moves onto, a row the other side deletes
    // is work the deletion would take with it.
    aggiungi_conflitti_su_eliminate(righe_su_eliminate(locali, entranti), conflitti);
    return conflitti;
}

std::vector<Conflitto> conflitti_del_pull(Connessione& conn, const ElencoPull& elenco) {
    std::set<std::string> inizio_dai_legami;
    const bool task_locali = std::any_of(elenco.righe_locali.begin(), elenco.righe_locali.end(),
                                         [](const RigaPackage& r) { return r.entity == "task"; });
    const std::set<int64_t> legati =
        task_locali ? Programmazione(conn, carica_testata_progetto(conn).id).task_legati() : std::set<int64_t>();
    if (!legati.empty()) {
        std::set<std::string> ricollegati;
        for (const RigaPackage& r : elenco.righe_entranti)
            if (r.entity == "task" && r.action == "imposta_predecessori" && r.entity_global_uid)
                ricollegati.insert(*r.entity_global_uid);
        auto st = conn.prepara("SELECT id, global_uid FROM task WHERE global_uid IS NOT NULL");
        while (st.passo())
            if (legati.count(st.intero(0)) && !ricollegati.count(st.testo(1))) inizio_dai_legami.insert(st.testo(1));
    }
    std::vector<Conflitto> conflitti = rileva_conflitti(elenco.righe_locali, elenco.righe_entranti, inizio_dai_legami);
    aggiungi_conflitti_su_eliminate(legami_su_eliminate(conn, elenco.righe_locali, elenco.righe_entranti), conflitti);
    return conflitti;
}

}  // namespace orvanta
