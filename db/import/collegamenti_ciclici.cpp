#include "db/import/collegamenti_ciclici.hpp"

namespace orvanta {
namespace {

struct Arco {
    std::size_t task;  // the successor
    std::size_t posizione;  // among its predecessors
    std::size_t pred;
};

}  // namespace

std::vector<std::vector<bool>> collegamenti_ciclici(const PianoImportato& piano,
                                                    const std::unordered_map<std::string, std::size_t>& indice_per_uid) {
    const std::size_t n = piano.task.size();
    std::vector<std::vector<bool>> ciclici(n);
    std::vector<Arco> archi;
    std::vector<std::size_t> entranti(n, 0);
    std::vector<std::vector<std::size_t>> successori(n);
    for (std::size_t s = 0; s < n; ++s) {
        const auto& predecessori = piano.task[s].predecessori;
        ciclici[s].assign(predecessori.size(), false);
        for (std::size_t k = 0; k < predecessori.size(); ++k) {
            const auto it = indice_per_uid.find(predecessori[k].uid);
            if (it == indice_per_uid.end()) continue;
            archi.push_back({s, k, it->second});
            successori[it->second].push_back(s);
            ++entranti[s];
        }
    }

    // Peel off every task no cycle reaches: a link touching one of them lies
    // on no cycle. An acyclic plan ends here with nothing left.
    std::vector<std::size_t> pronti;
    for (std::size_t i = 0; i < n; ++i)
        if (entranti[i] == 0) pronti.push_back(i);
    std::vector<bool> restante(n, true);
    while (!pronti.empty()) {
        const std::size_t i = pronti.back();
        pronti.pop_back();
        restante[i] = false;
        for (const std::size_t s : successori[i])
            if (--entranti[s] == 0) pronti.push_back(s);
    }

    // Among the rest, links are taken in the plan's order and one is refused
    // when its successor already reaches its predecessor.
    std::vector<std::vector<std::size_t>> accettati(n);
    std::vector<std::size_t> visita(n, 0);
    std::size_t giro = 0;
    std::vector<std::size_t> pila;
    for (const Arco& a : archi) {
        if (!restante[a.task] || !restante[a.pred]) continue;
        bool chiude = a.pred == a.task;
        if (!chiude) {
            ++giro;
            pila.assign(1, a.task);
            visita[a.task] = giro;
            while (!pila.empty() && !chiude) {
                const std::size_t i = pila.back();
                pila.pop_back();
                for (const std::size_t s : accettati[i]) {
                    if (s == a.pred) {
                        chiude = true;
                        break;
                    }
                    if (visita[s] != giro) {
                        visita[s] = giro;
                        pila.push_back(s);
                    }
                }
            }
        }
        if (chiude) {
            ciclici[a.task][a.posizione] = true;
        } else {
            accettati[a.pred].push_back(a.task);
        }
    }
    return ciclici;
}

}  // namespace orvanta
