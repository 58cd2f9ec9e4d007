#include "sync/righe_tenute.hpp"

#include <set>
#include <utility>
#include <vector>

#include "db/core/entita.hpp"
#include "db/core/giornale.hpp"
#include "db/piano/task/predecessori.hpp"
#include "db/piano/task/testo_predecessori.hpp"

namespace orvanta {

void ricommetti_righe_collegate(Connessione& conn, const std::string& entita, int64_t rowid) {
    // The row itself first: its own pending commits may carry only a part of
    // it (a predecessor edit), and the others no longer hold it at all.
    registra_commit(conn, "locale", entita, rowid, "risolvi_conflitto", std::nullopt, riga_completa(conn, entita, rowid));
    std::set<std::pair<std::string, int64_t>> viste{{entita, rowid}};
    std::vector<std::pair<std::string, int64_t>> da_visitare{{entita, rowid}};
    while (!da_visitare.empty()) {
        const auto [riferita, id] = da_visitare.back();
        da_visitare.pop_back();
        for (const VoceFk& fk : MAPPA_FK) {
            if (fk.riferita != riferita) continue;
            // Table and column are the map's fixed names.
            auto st = conn.prepara("SELECT rowid FROM " + std::string(fk.tabella) + " WHERE " +
                                   std::string(fk.colonna) + " = ?1");
            st.lega(1, id);
            std::vector<int64_t> figli;
            while (st.passo()) figli.push_back(st.intero(0));
            for (int64_t figlio : figli) {
                if (!viste.emplace(std::string(fk.tabella), figlio).second) continue;
                registra_commit(conn, "locale", fk.tabella, figlio, "risolvi_conflitto", std::nullopt,
                                riga_completa(conn, fk.tabella, figlio));
                da_visitare.emplace_back(std::string(fk.tabella), figlio);
            }
        }
    }
    // The links of the tasks among them went too, on both of their ends.
    std::set<int64_t> con_legami;
    for (const auto& [tabella, id] : viste) {
        if (tabella != "task") continue;
        con_legami.insert(id);
        auto st = conn.prepara("SELECT succ_id FROM dependency WHERE pred_id = ?1");
        st.lega(1, id);
        while (st.passo()) con_legami.insert(st.intero(0));
    }
    for (int64_t id : con_legami) {
        const std::string testo = testo_predecessori_task(conn, id);
        if (!testo.empty())
            registra_commit_predecessori(conn, id, "", testo);
    }
}

}  // namespace orvanta
