#include "db/piano/gantt.hpp"

#include <string>

#include "db/governance/date_baseline.hpp"
#include "db/governance/snapshot.hpp"
#include "db/piano/task/riga_task.hpp"
#include "db/piano/task/testo_predecessori.hpp"

namespace orvanta {
namespace {

constexpr int kLivelloMassimo = 20;

std::optional<int64_t> baseline_scelta(Connessione& conn, int64_t progetto_id, std::optional<int64_t> baseline_id) {
    if (baseline_id) return baseline_id;
    return conn.intero_opz(
        "SELECT id FROM baseline WHERE project_id = ?1 AND kind = 'startup' ORDER BY id DESC LIMIT 1", progetto_id);
}

// One item per link of which the task is the successor, always with its
// type: the chart draws an arrow only for items that carry one ("12FS").
std::unordered_map<int64_t, Json> predecessori_gantt(Connessione& conn, int64_t progetto_id) {
    auto st = conn.prepara(
        "SELECT d.succ_id, p.uid_source, d.type, d.lag_minutes FROM dependency d "
        "JOIN task p ON p.id = d.pred_id JOIN task s ON s.id = d.succ_id WHERE s.project_id = ?1 ORDER BY " +
        ordine_task("p"));
    st.lega(1, progetto_id);
    std::unordered_map<int64_t, Json> voci;
    while (st.passo()) {
        const int64_t ritardo = st.intero(3);
        std::string voce = st.testo(1) + st.testo(2);
        if (ritardo != 0) voce += scrivi_ritardo_predecessore(ritardo);
        voci.try_emplace(st.intero(0), Json::array()).first->second.push_back(std::move(voce));
    }
    return voci;
}

}  // namespace

std::unordered_map<int64_t, int> calcola_livelli_task(Connessione& conn, int64_t progetto_id) {
    std::unordered_map<int64_t, std::optional<int64_t>> padri;
    auto st = conn.prepara("SELECT id, parent_task_id FROM task WHERE project_id = ?1");
    st.lega(1, progetto_id);
    while (st.passo()) padri[st.intero(0)] = st.intero_opz(1);

    std::unordered_map<int64_t, int> livelli;
    livelli.reserve(padri.size());
    for (const auto& [id, padre] : padri) {
        int livello = 0;
        std::optional<int64_t> corrente = padre;
        // The cap is also what ends the walk on a cycle of parent links.
        while (corrente && livello < kLivelloMassimo) {
            ++livello;
            const auto sopra = padri.find(*corrente);
            if (sopra == padri.end()) break;
            corrente = sopra->second;
        }
        livelli[id] = livello;
    }
    return livelli;
}

Json gantt_elenco(Connessione& conn, int64_t progetto_id, std::optional<int64_t> baseline_id) {
    const auto task = elenca_task_vista(conn, progetto_id);
    const auto avanzamento = carica_avanzamento_corrente(conn, progetto_id);
    const auto baseline = date_baseline(conn, baseline_scelta(conn, progetto_id, baseline_id));
    auto predecessori = predecessori_gantt(conn, progetto_id);
    const auto livelli = calcola_livelli_task(conn, progetto_id);

    Json elenco = Json::array();
    for (const auto& t : task) {
        const auto date = baseline.find(t.id);
        const auto progresso = avanzamento.find(t.id);
        const auto voci = predecessori.find(t.id);
        const auto livello = livelli.find(t.id);
        elenco.push_back(Json{
            {"id", t.id},
            {"uid", t.uid},
            {"nome", t.nome},
            {"wbs", valore_o_null(t.wbs)},
            {"inizio", valore_o_null(t.inizio)},
            {"fine", valore_o_null(t.fine)},
            {"inizioBaseline", date != baseline.end() ? date->second.inizio : Json(nullptr)},
            {"fineBaseline", date != baseline.end() ? date->second.fine : Json(nullptr)},
            {"durataGiorni", valore_o_null(t.durata_giorni)},
            {"critico", t.critico},
            {"riepilogo", t.riepilogo},
            {"milestone", t.milestone},
            {"pct", progresso != avanzamento.end() ? progresso->second.pct * 100 : 0.0},
            {"predecessori", voci != predecessori.end() ? std::move(voci->second) : Json::array()},
            {"livello", livello != livelli.end() ? livello->second : 0},
        });
    }
    return elenco;
}

}  // namespace orvanta
