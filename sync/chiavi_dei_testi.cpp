/*
 * Finds which task each key in a received predecessor text meant when its package was written.
 * Starting from the keys held here, it replays the rows package by package: key changes gather in
 * `finali`, texts wait in `in_attesa`, and both are settled at the package's end. It only reads
 * the task table, so it must run before the incoming rows change it.
 */
#include "sync/chiavi_dei_testi.hpp"

#include "db/core/errore.hpp"
#include "db/piano/task/predecessori.hpp"
#include "db/piano/task/testo_predecessori.hpp"
#include "sync/json_rigoroso.hpp"

namespace orvanta {
namespace {

// Who holds each key, followed row by row.
class Chiavi {
public:
    // Keeps the two maps inverse to each other. If the previous holder kept its reverse entry, a
    // later togli of it would erase the key from its new owner.
    void assegna(const std::string& chiave, const std::string& uid) {
        togli(uid);
        if (const auto it = proprietario_.find(chiave); it != proprietario_.end()) chiave_di_.erase(it->second);
        proprietario_[chiave] = uid;
        chiave_di_[uid] = chiave;
    }
    void togli(const std::string& uid) {
        const auto it = chiave_di_.find(uid);
        if (it == chiave_di_.end()) return;
        proprietario_.erase(it->second);
        chiave_di_.erase(it);
    }
    std::optional<std::string> di(const std::string& chiave) const {
        const auto it = proprietario_.find(chiave);
        if (it == proprietario_.end()) return std::nullopt;
        return it->second;
    }

private:
    std::unordered_map<std::string, std::string> proprietario_;  // key -> identity
    std::unordered_map<std::string, std::string> chiave_di_;     // identity -> key
};

}  // namespace

std::unordered_map<std::size_t, std::vector<std::optional<std::string>>>
identita_nei_testi(Connessione& conn, const std::vector<RigaPackage>& righe, const std::set<int64_t>& ignoti) {
    std::unordered_map<std::size_t, std::vector<std::optional<std::string>>> identita;
    Chiavi chiavi;
    {
        auto st = conn.prepara("SELECT id, uid_source, global_uid FROM task");
        while (st.passo())
            if (!ignoti.count(st.intero(0))) chiavi.assegna(st.testo(1), st.testo(2));
    }
    std::vector<std::size_t> in_attesa;  // texts of the package being read
    // The key each task of the package ends with, none when deleted: rows
    // in between may hold a key only for a while (a task created with a
    // key that a pull then moved).
    std::unordered_map<std::string, std::optional<std::string>> finali;
    const auto leggi_in_attesa = [&] {
        // If task A held 7 and is deleted while task B ends with 7, A gives the key up first and
        // the texts then read 7 as B.
        for (const auto& [uid, chiave] : finali) chiavi.togli(uid);
        for (const auto& [uid, chiave] : finali)
            if (chiave) chiavi.assegna(*chiave, uid);
        finali.clear();
        for (std::size_t i : in_attesa) {
            const auto testo = predecessori_dell_immagine(righe[i].after_json);
            if (!testo) continue;
            std::vector<VocePredecessore> voci;
            try {
                voci = analizza_testo_predecessori(*testo);
            } catch (const ErroreComando&) {
                continue;  // the apply notes the text it cannot read
            }
            // Made only after the text has parsed, so an unreadable text has no entry in the
            // result.
            auto& nomi = identita[i];
            for (const VocePredecessore& v : voci) nomi.push_back(chiavi.di(v.uid));
        }
        in_attesa.clear();
    };
    for (std::size_t i = 0; i < righe.size(); ++i) {
        const RigaPackage& r = righe[i];
        // Tested before the filters below, since a package may open with a row that is not a
        // task's. Rows of one package must be adjacent.
        if (i > 0 && r.pacchetto != righe[i - 1].pacchetto) leggi_in_attesa();
        if (r.entity != "task" || !r.entity_global_uid) continue;
        if (r.action == "imposta_predecessori") {
            in_attesa.push_back(i);
        } else if (r.action == "elimina") {
            finali[*r.entity_global_uid] = std::nullopt;
        } else if (r.after_json) {
            // Malformed JSON gives a discarded value instead of throwing, and the task's earlier
            // final key, if any, stands.
            const JsonLibero dopo = JsonLibero::parse(*r.after_json, nullptr, false);
            const auto chiave = dopo.is_object() ? dopo.find("uid_source") : dopo.end();
            if (dopo.is_object() && chiave != dopo.end() && chiave->is_string())
                finali[*r.entity_global_uid] = chiave->get<std::string>();
        }
    }
    // No later row closes the last package, so it is settled here.
    leggi_in_attesa();
    return identita;
}

}  // namespace orvanta
