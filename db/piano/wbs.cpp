#include "db/piano/wbs.hpp"

#include <set>
#include <unordered_set>
#include <vector>

#include "db/core/giornale.hpp"
#include "db/core/identita.hpp"
#include "db/piano/sottoalbero_wbs.hpp"
#include "db/core/numero_colonna.hpp"
#include "db/core/testo.hpp"

namespace orvanta {
namespace {

constexpr const char* kObbligatori = "codice e nome della WBS sono obbligatori";

struct NodoWbs {
    int64_t id;
    std::string codice;
};

struct Spostamento {
    int64_t id;
    std::string nuovo_codice;
};

// The nodes strictly below the code, by the shared byte-exact subtree rule
// (SQL's LIKE would fold ASCII case and let the code "a" reach "A.1").
std::vector<NodoWbs> discendenti(Connessione& conn, int64_t progetto_id, const std::string& codice) {
    auto st = conn.prepara("SELECT id, code FROM wbs WHERE project_id = ?1 ORDER BY id");
    st.lega(1, progetto_id);
    std::vector<NodoWbs> nodi;
    while (st.passo()) {
        std::string codice_nodo = st.testo(1);
        if (codice_nodo != codice && nel_sottoalbero_wbs(codice_nodo, codice))
            nodi.push_back({st.intero(0), std::move(codice_nodo)});
    }
    return nodi;
}

[[noreturn]] void codice_esistente(const std::string& codice) {
    throw ErroreComando("il codice WBS " + cita(codice) + " esiste già");
}

std::optional<int64_t> nodo_padre(Connessione& conn, int64_t progetto_id, const std::string& codice) {
    const auto codice_padre = codice_padre_wbs(codice);
    if (!codice_padre) return std::nullopt;
    const auto padre = trova_nodo_wbs(conn, progetto_id, *codice_padre);
    if (!padre) throw ErroreComando("il nodo padre " + cita(*codice_padre) + " non esiste");
    return padre;
}

// The node first, then its descendants, each with the code it moves to:
// 1.2.3 under 1.2 becomes 4.1.3 when 1.2 moves to 4.1.
std::vector<Spostamento> elenco_spostamenti(Connessione& conn, int64_t progetto_id, int64_t id,
                                            const std::string& codice, const std::string& nuovo_codice) {
    std::vector<Spostamento> mosse{{id, nuovo_codice}};
    for (const auto& nodo : discendenti(conn, progetto_id, codice))
        mosse.push_back({nodo.id, nuovo_codice + nodo.codice.substr(codice.size())});
    return mosse;
}

// A new code may be one that a node of the move itself gives up.
void controlla_codici_liberi(Connessione& conn, int64_t progetto_id, const std::vector<Spostamento>& mosse) {
    std::unordered_set<int64_t> in_movimento;
    for (const auto& m : mosse) in_movimento.insert(m.id);
    for (const auto& m : mosse) {
        auto st = conn.prepara("SELECT id FROM wbs WHERE project_id = ?1 AND code = ?2");
        st.lega_tutti(progetto_id, m.nuovo_codice);
        while (st.passo())
            if (!in_movimento.contains(st.intero(0))) codice_esistente(m.nuovo_codice);
    }
}

void sposta_sottoalbero(Connessione& conn, int64_t progetto_id, int64_t id, const std::string& codice,
                        const std::string& nuovo_codice) {
    if (nel_sottoalbero_wbs(nuovo_codice, codice))
        throw ErroreComando("un nodo non può essere spostato sotto un suo discendente");
    const auto mosse = elenco_spostamenti(conn, progetto_id, id, codice, nuovo_codice);
    controlla_codici_liberi(conn, progetto_id, mosse);
    const auto padre = nodo_padre(conn, progetto_id, nuovo_codice);
    // Codes and parents tell the same tree, unless a synchronisation left a
    // node whose code no longer follows its parent's: the parents decide.
    std::set<int64_t> visti;
    for (std::optional<int64_t> su = padre; su && visti.insert(*su).second;
         su = conn.intero_opz("SELECT parent_id FROM wbs WHERE id = ?1 AND parent_id IS NOT NULL", *su))
        if (*su == id) throw ErroreComando("un nodo non può essere spostato sotto un suo discendente");
    // Two passes, so that a node may take a code another node of the move is leaving.
    for (const auto& m : mosse) conn.modifica("UPDATE wbs SET code = '#tmp' || id WHERE id = ?1", m.id);
    // Every node whose code changed is noted, not the named one alone: the
    // other copies learn a code only from the row that holds it.
    for (const auto& m : mosse) {
        conn.modifica("UPDATE wbs SET code = ?2 WHERE id = ?1", m.id, m.nuovo_codice);
        segna_modifica(conn, "wbs", m.id);
    }
    // The descendants keep their parents, which moved with them.
    conn.modifica("UPDATE wbs SET parent_id = ?2 WHERE id = ?1", id, padre);
}

int64_t nodo_esistente(Connessione& conn, int64_t progetto_id, const std::string& codice) {
    const auto id = trova_nodo_wbs(conn, progetto_id, codice);
    if (!id) throw ErroreComando("nodo WBS " + cita(codice) + " non trovato");
    return *id;
}

bool in_baseline_bloccata(Connessione& conn, int64_t wbs_id) {
    return conn.intero(
               "SELECT count(*) FROM baseline_scope bs JOIN baseline b ON b.id = bs.baseline_id "
               "WHERE bs.wbs_id = ?1 AND b.locked = 1",
               wbs_id) > 0;
}

}  // namespace

std::optional<std::string> codice_padre_wbs(std::string_view codice) {
    const auto punto = codice.rfind('.');
    if (punto == std::string_view::npos) return std::nullopt;
    return std::string(codice.substr(0, punto));
}

std::optional<int64_t> trova_nodo_wbs(Connessione& conn, int64_t progetto_id, std::string_view codice) {
    return conn.intero_opz("SELECT id FROM wbs WHERE project_id = ?1 AND code = ?2", progetto_id, codice);
}

Json wbs_elenco(Connessione& conn, int64_t progetto_id) {
    auto st = conn.prepara(
        "SELECT w.id, w.code, w.name, p.code, "
        "(SELECT count(*) FROM task t WHERE t.wbs_id = w.id AND t.is_summary = 0), w.bac "
        "FROM wbs w LEFT JOIN wbs p ON p.id = w.parent_id WHERE w.project_id = ?1 ORDER BY w.code");
    st.lega(1, progetto_id);
    Json elenco = Json::array();
    while (st.passo()) {
        elenco.push_back(Json{{"id", st.intero(0)},
                              {"codice", st.testo(1)},
                              {"nome", st.testo(2)},
                              {"genitore", valore_o_null(st.testo_opz(3))},
                              {"task", st.intero(4)},
                              {"budget", valore_o_null(leggi_numero_opz(st, 5))}});
    }
    return elenco;
}

void crea_wbs(Connessione& conn, int64_t progetto_id, const std::string& codice, const std::string& nome) {
    const std::string codice_pulito = nome_o_codice(codice, "il codice WBS");
    const std::string nome_pulito = nome_o_codice(nome, "il nome del nodo WBS");
    if (codice_pulito.empty() || nome_pulito.empty()) throw ErroreComando(kObbligatori);
    if (conn.intero("SELECT count(*) FROM wbs WHERE project_id = ?1 AND code = ?2", progetto_id, codice_pulito) > 0)
        codice_esistente(codice_pulito);
    const auto padre = nodo_padre(conn, progetto_id, codice_pulito);
    conn.modifica("INSERT INTO wbs (project_id, parent_id, code, name, global_uid) VALUES (?1, ?2, ?3, ?4, ?5)",
                  progetto_id, padre, codice_pulito, nome_pulito, nuovo_global_uid());
    segna_modifica(conn, "wbs", conn.ultimo_id());
}

void modifica_wbs(Connessione& conn, int64_t progetto_id, const std::string& codice,
                  const std::string& nuovo_codice, const std::string& nome) {
    const std::string nuovo_pulito = nome_o_codice(nuovo_codice, "il codice WBS");
    const std::string nome_pulito = nome_o_codice(nome, "il nome del nodo WBS");
    if (nuovo_pulito.empty() || nome_pulito.empty()) throw ErroreComando(kObbligatori);
    // One transaction: a failure halfway through the re-coding must not
    // leave temporary codes behind.
    Transazione tx(conn);
    const int64_t id = nodo_esistente(conn, progetto_id, codice);
    if (nuovo_pulito != codice) sposta_sottoalbero(conn, progetto_id, id, codice, nuovo_pulito);
    conn.modifica("UPDATE wbs SET name = ?2 WHERE id = ?1", id, nome_pulito);
    segna_modifica(conn, "wbs", id);
    tx.conferma();
}

void elimina_wbs(Connessione& conn, int64_t progetto_id, const std::string& codice) {
    Transazione tx(conn);
    std::vector<NodoWbs> sottoalbero{{nodo_esistente(conn, progetto_id, codice), codice}};
    for (auto& nodo : discendenti(conn, progetto_id, codice)) sottoalbero.push_back(std::move(nodo));
    for (const auto& nodo : sottoalbero) {
        if (in_baseline_bloccata(conn, nodo.id))
            throw ErroreComando("il nodo WBS " + cita(codice) + " fa parte di una baseline bloccata: non può essere eliminato");
    }
    // Child nodes, scope rows, control accounts and quality issues go by
    // their foreign keys; tasks stay without a node.
    for (const auto& nodo : sottoalbero) conn.modifica("DELETE FROM wbs WHERE id = ?1", nodo.id);
    segna_modifica(conn, "wbs", sottoalbero.front().id);
    tx.conferma();
}

}  // namespace orvanta
