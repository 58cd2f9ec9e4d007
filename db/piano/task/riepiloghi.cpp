#include "db/piano/task/riepiloghi.hpp"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "db/piano/calendario.hpp"
#include "db/core/date.hpp"
#include "db/piano/task/campi.hpp"
#include "db/piano/task/propagazione.hpp"
#include "db/core/testo.hpp"

namespace orvanta {
namespace {

struct RigaGerarchia {
    std::optional<int64_t> padre;
    std::optional<std::string> inizio;
    std::optional<std::string> fine;
    std::string uid;
};

using Gerarchia = std::unordered_map<int64_t, RigaGerarchia>;

// Parent links are kept a forest here, but a copy of the project may bring
// a loop in; it is reported with a task on it rather than walked forever.
[[noreturn]] void ciclo_di_padri(const Gerarchia& righe, int64_t id) {
    const auto it = righe.find(id);
    const std::string uid = it != righe.end() ? it->second.uid : std::to_string(id);
    throw ErroreComando("la gerarchia dei task contiene un ciclo (task " + uid +
                        "): togli il padre a uno dei task del ciclo");
}

Gerarchia leggi_gerarchia(Connessione& conn, int64_t progetto_id, std::vector<int64_t>* genitori = nullptr) {
    Gerarchia righe;
    std::unordered_set<int64_t> visti;
    auto st = conn.prepara(
        "SELECT id, parent_task_id, start_planned, finish_planned, uid_source FROM task WHERE project_id = ?1");
    st.lega(1, progetto_id);
    while (st.passo()) {
        const auto padre = st.intero_opz(1);
        righe[st.intero(0)] = {padre, st.testo_opz(2), st.testo_opz(3), st.testo(4)};
        if (genitori && padre && visti.insert(*padre).second) genitori->push_back(*padre);
    }
    return righe;
}

// Links followed upwards from each task until one without a parent; every
// task is walked once.
std::unordered_map<int64_t, int64_t> profondita(const Gerarchia& righe, const std::vector<int64_t>& ids) {
    std::unordered_map<int64_t, int64_t> note;
    for (int64_t inizio : ids) {
        std::vector<int64_t> percorso;
        std::unordered_set<int64_t> sul_percorso;
        int64_t corrente = inizio;
        int64_t base = 0;
        while (true) {
            if (auto n = note.find(corrente); n != note.end()) {
                base = n->second;
                break;
            }
            const auto it = righe.find(corrente);
            if (it == righe.end() || !it->second.padre) {
                note[corrente] = 0;
                break;
            }
            if (!sul_percorso.insert(corrente).second) ciclo_di_padri(righe, corrente);
            percorso.push_back(corrente);
            corrente = *it->second.padre;
        }
        for (auto p = percorso.rbegin(); p != percorso.rend(); ++p) note[*p] = ++base;
    }
    return note;
}

std::vector<int64_t> ordina_per_profondita(const Gerarchia& righe, std::vector<int64_t> genitori) {
    const auto p = profondita(righe, genitori);
    std::stable_sort(genitori.begin(), genitori.end(), [&](int64_t a, int64_t b) { return p.at(a) > p.at(b); });
    return genitori;
}

}  // namespace

void ricalcola_riepiloghi(Connessione& conn, int64_t progetto_id) {
    std::vector<int64_t> genitori;
    Gerarchia righe = leggi_gerarchia(conn, progetto_id, &genitori);
    if (genitori.empty()) return;
    genitori = ordina_per_profondita(righe, std::move(genitori));
    std::unordered_map<int64_t, std::vector<int64_t>> figli;
    for (const auto& [id, riga] : righe)
        if (riga.padre) figli[*riga.padre].push_back(id);
    const CalendarioLavorativo cal = carica_calendario_predefinito(conn, progetto_id);

    std::vector<int64_t> cambiati;
    for (int64_t padre : genitori) {
        std::optional<std::string> inizio, fine;
        for (int64_t figlio : figli[padre]) {
            const auto& r = righe.at(figlio);
            if (r.inizio && (!inizio || *r.inizio < *inizio)) inizio = r.inizio;
            if (r.fine && (!fine || *r.fine > *fine)) fine = r.fine;
        }
        std::optional<double> durata;
        if (inizio && fine) {
            const auto primo = converti_data_in_giorno(*inizio);
            const auto ultimo = converti_data_in_giorno(*fine);
            if (primo && ultimo) durata = static_cast<double>(conta_giorni_lavorativi(cal, *primo, *ultimo));
        }
        conn.modifica(
            "UPDATE task SET is_summary = 1, start_planned = ?2, finish_planned = ?3, duration_planned_days = ?4 "
            "WHERE id = ?1",
            padre, inizio, fine, durata);
        auto& attuale = righe[padre];
        if (attuale.inizio != inizio || attuale.fine != fine) cambiati.push_back(padre);
        attuale.inizio = inizio;
        attuale.fine = fine;
    }
    if (cambiati.empty()) return;
    // One reading of the plan serves every run: each run keeps it in step.
    Propagatore propagatore(conn, progetto_id);
    for (int64_t padre : cambiati) propagatore.propaga(padre, false);
}

void task_imposta_padre(Connessione& conn, int64_t progetto_id, int64_t id,
                        const std::optional<std::string>& padre_uid) {
    Transazione tx(conn);
    std::optional<int64_t> vecchio;
    {
        auto st = conn.prepara("SELECT parent_task_id FROM task WHERE id = ?1 AND project_id = ?2");
        st.lega_tutti(id, progetto_id);
        if (!st.passo()) throw ErroreComando("task non trovato");
        vecchio = st.intero_opz(0);
    }
    std::optional<int64_t> nuovo;
    const std::string uid = padre_uid ? rifila(*padre_uid) : std::string();
    if (!uid.empty()) {
        nuovo = conn.intero_opz("SELECT id FROM task WHERE project_id = ?1 AND uid_source = ?2", progetto_id, uid);
        if (!nuovo) throw ErroreComando("task padre " + uid + " non presente nel progetto");
        // Up from the new parent: meeting the task means it would be its own ancestor.
        const Gerarchia righe = leggi_gerarchia(conn, progetto_id);
        int64_t corrente = *nuovo;
        for (std::size_t passi = 0;; ++passi) {
            if (corrente == id) throw ErroreComando("un task non può essere padre di se stesso o di un suo antenato");
            if (passi > righe.size()) ciclo_di_padri(righe, corrente);
            const auto it = righe.find(corrente);
            if (it == righe.end() || !it->second.padre) break;
            corrente = *it->second.padre;
        }
    }
    conn.modifica("UPDATE task SET parent_task_id = ?3 WHERE id = ?1 AND project_id = ?2", id, progetto_id, nuovo);
    segna_task_modificato(conn, id);
    if (vecchio && vecchio != nuovo &&
        conn.intero("SELECT count(*) FROM task WHERE parent_task_id = ?1", *vecchio) == 0)
        conn.modifica("UPDATE task SET is_summary = 0 WHERE id = ?1", *vecchio);
    ricalcola_riepiloghi(conn, progetto_id);
    tx.conferma();
}

}  // namespace orvanta
