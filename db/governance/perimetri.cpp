/*
 * Stores named scopes over a WBS subtree and lists them. Creation keeps the WBS code as a small
 * JSON rule and copies the leaf tasks found at that moment into scope_task, all in one
 * transaction. The listing parses the code back out of the rule and counts the copied rows, so the
 * count reflects the stored list and not a fresh walk of the subtree.
 */
#include "db/governance/perimetri.hpp"

#include <vector>

#include "db/core/auth.hpp"
#include "db/core/date.hpp"
#include "db/core/giornale.hpp"
#include "db/core/identita.hpp"
#include "db/piano/sottoalbero_wbs.hpp"
#include "db/core/testo.hpp"

namespace orvanta {
namespace {

// The WBS code of a rule {"wbs": "<code>"}; any other shape has none.
std::optional<std::string> codice_della_regola(const std::string& regola) {
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // object, so a broken rule gives no code instead of failing the whole list.
    const Json valore = Json::parse(regola, nullptr, false);
    if (!valore.is_object()) return std::nullopt;
    const auto it = valore.find("wbs");
    // The type is tested before get, which would throw on a non-string: {"wbs": 12} gives no code.
    if (it == valore.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

struct TaskCongelato {
    int64_t id;
    std::string uid_source;
};

// The leaf tasks whose WBS node lies in the subtree of `codice`.
std::vector<TaskCongelato> foglie_del_sottoalbero(Connessione& conn, int64_t progetto_id, const std::string& codice) {
    // The inner join leaves out tasks that have no WBS node, and is_summary = 0 leaves out the
    // summary rows.
    auto st = conn.prepara(
        "SELECT t.id, t.uid_source, w.code FROM task t JOIN wbs w ON w.id = t.wbs_id\n"
        " WHERE t.project_id = ?1 AND t.is_summary = 0 ORDER BY t.id");
    st.lega(1, progetto_id);
    std::vector<TaskCongelato> foglie;
    while (st.passo()) {
        // Membership is decided per row by the WBS helper and not by a LIKE in the query: as plain
        // text, 1.10 begins with 1.1 without being its child.
        if (nel_sottoalbero_wbs(st.testo(2), codice)) foglie.push_back({st.intero(0), st.testo(1)});
    }
    return foglie;
}

}  // namespace

Json perimetri_elenco(Connessione& conn, int64_t progetto_id) {
    // The left join keeps scopes without an owner, whose name is then null. The subquery gives 0
    // for a scope with no frozen tasks.
    auto st = conn.prepara(
        "SELECT s.id, s.name, s.rule_json,\n"
        "       (SELECT COUNT(*) FROM scope_task st WHERE st.scope_id = s.id), u.display_name\n"
        "  FROM scope s LEFT JOIN user_profile u ON u.id = s.owner_user_id\n"
        " WHERE s.project_id = ?1 ORDER BY s.name, s.id");
    st.lega(1, progetto_id);
    Json elenco = Json::array();
    while (st.passo()) {
        elenco.push_back(Json{{"id", st.intero(0)},
                              {"nome", st.testo(1)},
                              {"codiceWbs", valore_o_null(codice_della_regola(st.testo(2)))},
                              {"task", st.intero(3)},
                              {"proprietario", valore_o_null(st.testo_opz(4))}});
    }
    return elenco;
}

void crea_perimetro(Connessione& conn, int64_t progetto_id, const std::string& nome, const std::string& codice_wbs,
                    const std::optional<std::string>& proprietario_uid) {
    const std::string nome_pulito = nome_o_codice(nome, "il nome del perimetro");
    // Trimmed before the empty check, so a code made only of blanks is refused, and the look-up
    // and the rule both use the trimmed form.
    const std::string codice = rifila(codice_wbs);
    if (nome_pulito.empty() || codice.empty())
        throw ErroreComando("nome e codice WBS del perimetro sono obbligatori");

    // The checks, the scope, its frozen list and the journal mark stand or fall together.
    Transazione tx(conn, Transazione::Modo::Immediata);
    // The node must exist, but it need not have leaf tasks: the scope is then created with an
    // empty list.
    if (conn.intero("SELECT COUNT(*) FROM wbs WHERE project_id = ?1 AND code = ?2", progetto_id, codice) == 0)
        throw ErroreComando("il codice WBS " + cita(codice) + " non esiste nel progetto");
    std::optional<int64_t> proprietario;
    // The identifier is matched as sent; the owner need not be active.
    if (proprietario_uid && !proprietario_uid->empty()) proprietario = trova_utente_per_uid(conn, *proprietario_uid);

    // Building the rule through Json escapes quotes and backslashes in the code, so
    // codice_della_regola reads back the same text.
    const std::string regola = Json{{"wbs", codice}}.dump();
    // Read once, so the scope's resolved_at and the added_at of all its tasks are the same
    // instant.
    const std::string adesso = leggi_ora_utc();
    conn.modifica(
        "INSERT INTO scope (project_id, name, rule_kind, rule_json, owner_user_id, resolved_at, global_uid)\n"
        "     VALUES (?1, ?2, 'wbs', ?3, ?4, ?5, ?6)",
        progetto_id, nome_pulito, regola, proprietario, adesso, nuovo_global_uid());
    // Taken before the loop, because the inserts into scope_task can replace the connection's last
    // id.
    const int64_t id = conn.ultimo_id();
    for (const auto& task : foglie_del_sottoalbero(conn, progetto_id, codice)) {
        conn.modifica("INSERT INTO scope_task (scope_id, task_id, uid_source, added_at) VALUES (?1, ?2, ?3, ?4)", id,
                      task.id, task.uid_source, adesso);
    }
    segna_modifica(conn, "scope", id);
    tx.conferma();
}

}  // namespace orvanta
