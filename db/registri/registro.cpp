/*
 * Lists, creates, edits and deletes the items of two registers with one set of functions, steered
 * by a Registro that supplies the table, the classification column, its allowed values and whether
 * a category exists. Creation and editing share one validation step, which turns the sent texts
 * into stored values and throws before anything is written. The SQL is assembled from the names in
 * the Registro, while user values are bound as parameters. Successful writes then note the row
 * with segna_modifica under the register's own table name.
 */
#include "db/registri/registro.hpp"

#include "db/core/auth.hpp"
#include "db/core/date.hpp"
#include "db/core/errore.hpp"
#include "db/core/giornale.hpp"
#include "db/core/identita.hpp"
#include "db/core/testo.hpp"
#include "db/piano/task/riga_task.hpp"

namespace orvanta {
namespace {

constexpr std::string_view kGravita[] = {"minor", "major", "critical"};
constexpr std::string_view kPriorita[] = {"low", "medium", "high"};

// An item's stored values, checked in the order their refusals are answered.
struct VoceValida {
    std::string descrizione;
    std::optional<int64_t> task_id;
    std::optional<int64_t> owner_id;
    std::optional<std::string> scadenza;
    // None when the register has no categories, when none was sent, or when the sent text comes
    // out empty.
    std::optional<std::string> categoria;
};

// The comparison is exact, and the message borrows its words from the register: "urgent" as a
// priority is refused with "low, medium, high" as the allowed values.
void controlla_classe(const Registro& r, const std::string& classe) {
    std::string ammesse;
    for (const auto c : r.classi) {
        if (c == classe) return;
        ammesse += (ammesse.empty() ? "" : ", ") + std::string(c);
    }
    throw ErroreComando(std::string(r.nome_classe) + " non valida: «" + cita(classe) + "» (ammesse: " + ammesse +
                        ")");
}

// A link sent as empty text is no link, like one not sent.
bool dato(const std::optional<std::string>& valore) { return valore && !valore->empty(); }

VoceValida valida(Connessione& conn, const Registro& r, int64_t progetto_id, const DatiVoce& dati) {
    VoceValida v;
    v.descrizione = testo_libero(dati.descrizione, "la descrizione");
    if (v.descrizione.empty()) throw ErroreComando("la descrizione è obbligatoria");
    controlla_classe(r, dati.classe);
    // Callers name tasks and users by uid, the tables link them by row id. The task is searched
    // for within the project, the user without regard to it.
    if (dato(dati.task_uid)) v.task_id = trova_task_per_uid(conn, progetto_id, *dati.task_uid);
    if (dato(dati.owner_uid)) v.owner_id = trova_utente_per_uid(conn, *dati.owner_uid);
    // An empty due date is none; any other text must name a date.
    if (dati.scadenza && !rifila_vista(*dati.scadenza).empty()) v.scadenza = richiedi_data(*dati.scadenza);
    // For a register without categories the text is not even checked, so a category sent there
    // cannot cause a refusal.
    if (r.con_categoria && dati.categoria) {
        std::string categoria = nome_o_codice(*dati.categoria, "la categoria");
        if (!categoria.empty()) v.categoria = std::move(categoria);
    }
    return v;
}

std::string non_trovato(const Registro& r) { return std::string(r.nome_voce) + " non trovato nel progetto"; }

}  // namespace

// The table and column names are pasted into SQL text, so they must stay constants of the code and
// match the schema exactly.
const Registro kPunchList{"punch_item", "severity", "gravità", kGravita, true, "punch item"};
const Registro kOpenPoint{"open_point", "priority", "priorità", kPriorita, false, "open point"};

Json registro_elenco(Connessione& conn, const Registro& r, int64_t progetto_id) {
    const std::string tabella(r.tabella);
    const std::string classe(r.colonna_classe);
    // A register without categories selects NULL in that place, so column 4 always exists and the
    // indexes read below hold for both registers. The left joins keep items that have no task,
    // owner, creator or verifier, and the id settles the order of items created at the same
    // instant.
    auto st = conn.prepara("SELECT v.id, t.uid_source, t.name, v.description, " +
                           std::string(r.con_categoria ? "v.category" : "NULL") + ", v." + classe +
                           ", o.user_uid, o.display_name, v.due_date, v.state, c.display_name, v.created_at, "
                           "v.closed_at, vb.display_name, v.verified_at FROM " +
                           tabella +
                           " v LEFT JOIN task t ON t.id = v.task_id "
                           "LEFT JOIN user_profile o ON o.id = v.owner_user_id "
                           "LEFT JOIN user_profile c ON c.id = v.created_by "
                           "LEFT JOIN user_profile vb ON vb.id = v.verified_by "
                           "WHERE v.project_id = ?1 ORDER BY v.created_at DESC, v.id DESC");
    st.lega(1, progetto_id);
    Json elenco = Json::array();
    while (st.passo()) {
        Json voce{{"id", st.intero(0)},
                  {"taskUid", valore_o_null(st.testo_opz(1))},
                  {"taskNome", valore_o_null(st.testo_opz(2))},
                  {"description", st.testo(3)}};
        // Without categories the key is left out altogether, not sent as null.
        if (r.con_categoria) voce["category"] = valore_o_null(st.testo_opz(4));
        // The key is the column's name, so it is "severity" for the punch list and "priority" for
        // the open points.
        voce[classe] = st.testo(5);
        voce["ownerUid"] = valore_o_null(st.testo_opz(6));
        voce["ownerNome"] = valore_o_null(st.testo_opz(7));
        voce["dueDate"] = valore_o_null(st.testo_opz(8));
        voce["state"] = st.testo(9);
        voce["createdByNome"] = valore_o_null(st.testo_opz(10));
        voce["createdAt"] = st.testo(11);
        voce["closedAt"] = valore_o_null(st.testo_opz(12));
        voce["verifiedByNome"] = valore_o_null(st.testo_opz(13));
        voce["verifiedAt"] = valore_o_null(st.testo_opz(14));
        elenco.push_back(std::move(voce));
    }
    return elenco;
}

int64_t registro_crea(Connessione& conn, const Registro& r, int64_t progetto_id, std::optional<int64_t> attore_id,
                      const DatiVoce& dati) {
    // All refusals happen here, before the INSERT. The state is not among the inserted columns, so
    // a new item takes the table's default.
    const VoceValida v = valida(conn, r, progetto_id, dati);
    const std::string tabella(r.tabella);
    // Numbered parameters: a register without categories leaves ?4 out of the statement.
    conn.modifica("INSERT INTO " + tabella + " (project_id, task_id, description, " +
                      (r.con_categoria ? "category, " : "") + std::string(r.colonna_classe) +
                      ", owner_user_id, due_date, created_by, created_at, global_uid) VALUES (?1, ?2, ?3, " +
                      (r.con_categoria ? "?4, " : "") + "?5, ?6, ?7, ?8, ?9, ?10)",
                  progetto_id, v.task_id, v.descrizione, v.categoria, dati.classe, v.owner_id, v.scadenza, attore_id,
                  leggi_ora_utc(), nuovo_global_uid());
    const int64_t id = conn.ultimo_id();
    segna_modifica(conn, r.tabella, id);
    return id;
}

void registro_modifica(Connessione& conn, const Registro& r, int64_t progetto_id, int64_t id, const DatiVoce& dati) {
    const VoceValida v = valida(conn, r, progetto_id, dati);
    // The arguments are the same for both registers: without categories the text skips from ?4 to
    // ?6, and ?5 is bound but unused. Renumbering the placeholders for one register would shift
    // the values of the other.
    const int64_t righe = conn.modifica(
        "UPDATE " + std::string(r.tabella) + " SET task_id = ?3, description = ?4, " +
            (r.con_categoria ? "category = ?5, " : "") + std::string(r.colonna_classe) +
            " = ?6, owner_user_id = ?7, due_date = ?8 WHERE id = ?1 AND project_id = ?2",
        id, progetto_id, v.task_id, v.descrizione, v.categoria, dati.classe, v.owner_id, v.scadenza);
    // No row changed means the id is unknown or belongs to another project, and both get the same
    // answer.
    if (righe == 0) throw ErroreComando(non_trovato(r));
    segna_modifica(conn, r.tabella, id);
}

void registro_elimina(Connessione& conn, const Registro& r, int64_t progetto_id, int64_t id) {
    if (conn.modifica("DELETE FROM " + std::string(r.tabella) + " WHERE id = ?1 AND project_id = ?2", id,
                      progetto_id) == 0)
        throw ErroreComando(non_trovato(r));
    // Noted after the row is gone, from the id alone, and only if the DELETE removed something.
    segna_modifica(conn, r.tabella, id);
}

}  // namespace orvanta
