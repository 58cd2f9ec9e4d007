#include "db/piano/gantt.hpp"

#include <string>
#include <vector>

#include "db/core/scrittore_json.hpp"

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
// Each task's list is kept as its JSON text, the items quoted and separated.
std::unordered_map<int64_t, std::string> predecessori_gantt(Connessione& conn, int64_t progetto_id) {
    auto st = conn.prepara(
        "SELECT d.succ_id, p.uid_source, d.type, d.lag_minutes FROM dependency d "
        "JOIN task p ON p.id = d.pred_id JOIN task s ON s.id = d.succ_id WHERE s.project_id = ?1 ORDER BY " +
        ordine_task("p"));
    st.lega(1, progetto_id);
    std::unordered_map<int64_t, std::string> voci;
    while (st.passo()) {
        const int64_t ritardo = st.intero(3);
        std::string voce = st.testo(1) + st.testo(2);
        if (ritardo != 0) voce += scrivi_ritardo_predecessore(ritardo);
        std::string& testo = voci[st.intero(0)];
        if (!testo.empty()) testo += ',';
        scrivi_stringa_json(testo, voce);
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

std::string gantt_elenco(Connessione& conn, int64_t progetto_id, std::optional<int64_t> baseline_id) {
    const auto avanzamento = carica_avanzamento_corrente(conn, progetto_id);
    const auto baseline = date_baseline(conn, baseline_scelta(conn, progetto_id, baseline_id));
    const auto predecessori = predecessori_gantt(conn, progetto_id);
    const auto livelli = calcola_livelli_task(conn, progetto_id);
    const DateBaseline senza_baseline;

    ScrittoreJson json;
    json.riserva_righe(numero_task(conn, progetto_id), 1024);
    json.apri_lista();
    // Rows written as they are read: the task list is never held whole.
    per_ogni_task_vista(conn, progetto_id, [&](const TaskVista& t) {
        const auto date = baseline.find(t.id);
        const auto& date_task = date != baseline.end() ? date->second : senza_baseline;
        const auto progresso = avanzamento.find(t.id);
        const auto voci = predecessori.find(t.id);
        const auto livello = livelli.find(t.id);
        json.apri_oggetto()
            .campo("id", t.id)
            .campo("uid", t.uid)
            .campo("nome", t.nome)
            .campo("wbs", t.wbs)
            .campo("inizio", t.inizio)
            .campo("fine", t.fine)
            .campo("inizioBaseline", date_task.inizio)
            .campo("fineBaseline", date_task.fine)
            .campo("durataGiorni", t.durata_giorni)
            .campo("critico", t.critico)
            .campo("riepilogo", t.riepilogo)
            .campo("milestone", t.milestone)
            .campo("pct", progresso != avanzamento.end() ? progresso->second.pct * 100 : 0.0)
            .chiave("predecessori")
            .valore_scritto(voci != predecessori.end() ? "[" + voci->second + "]" : "[]")
            .campo("livello", livello != livelli.end() ? livello->second : 0)
            .chiudi_oggetto();
    });
    return json.chiudi_lista().prendi();
}

}  // namespace orvanta
