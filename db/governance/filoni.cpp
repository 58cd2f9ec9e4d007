/*
 * Keeps a project's workstreams, the assignment of tasks to them and the gates that link one to
 * another. The creating functions validate their input first, then run a single INSERT and answer
 * the new id. Workstream ids received from the caller pass through richiedi_filone, which ties
 * them to the project before they are written to a task or a gate. The two listings build JSON
 * arrays, empty when the project has no rows.
 */
#include "db/governance/filoni.hpp"

#include <cmath>
#include <string_view>

#include "db/core/numero_colonna.hpp"
#include "db/core/testo.hpp"

namespace orvanta {
namespace {

// These texts are stored as they stand in kind and measure_method and listed back unchanged, so
// renaming one here would leave existing rows with a value that crea_filone no longer accepts.
constexpr std::string_view kTipi[] = {"costruzione", "automazione", "software", "altro"};
constexpr std::string_view kMetodi[] = {"unita_fisiche", "milestone_pesate", "story_point", "flusso"};


// Matching id and project together stops a task or gate from being linked to a workstream of
// another project.
void richiedi_filone(Connessione& conn, int64_t progetto_id, int64_t id) {
    if (!conn.intero_opz("SELECT id FROM workstream WHERE id = ?1 AND project_id = ?2", id, progetto_id))
        throw ErroreComando("filone non trovato nel progetto");
}

}  // namespace

Json elenco_filoni(Connessione& conn, int64_t progetto_id) {
    auto st = conn.prepara(
        "SELECT id, name, kind, measure_method, planned_unit_value, variable_scope\n"
        "  FROM workstream WHERE project_id = ?1 ORDER BY name, id");
    st.lega(1, progetto_id);
    Json filoni = Json::array();
    while (st.passo()) {
        // A null plannedUnitValue means that none was given, which differs from zero; crea_filone
        // accepts both.
        filoni.push_back(Json{{"id", st.intero(0)},
                              {"nome", st.testo(1)},
                              {"tipo", st.testo(2)},
                              {"metodoMisura", st.testo(3)},
                              {"plannedUnitValue", valore_o_null(leggi_numero_opz(st, 4))},
                              {"scopeVariabile", st.intero(5) != 0}});
    }
    return filoni;
}

int64_t crea_filone(Connessione& conn, int64_t progetto_id, const std::string& nome, const std::string& tipo,
                    const std::string& metodo_misura, std::optional<double> valore_unitario, bool scope_variabile) {
    // The cleaned name serves the emptiness test, the duplicate check and the insert alike, so
    // what is compared is exactly what is stored.
    const std::string nome_pulito = nome_o_codice(nome, "il nome del filone");
    if (nome_pulito.empty()) throw ErroreComando("il nome del filone è obbligatorio");
    if (!tra_ammessi(tipo, kTipi)) throw ErroreComando("tipo di filone non valido: " + cita(tipo));
    if (!tra_ammessi(metodo_misura, kMetodi)) throw ErroreComando("metodo di misura non valido: " + cita(metodo_misura));
    // The finiteness test is needed beside the sign test, because neither NaN nor positive
    // infinity is less than zero. An absent value skips both and is stored as NULL.
    if (valore_unitario && (!std::isfinite(*valore_unitario) || *valore_unitario < 0))
        throw ErroreComando("il valore pianificato per unità deve essere positivo o zero");
    // Names are unique per project by this check alone, letter case counting.
    if (conn.intero_opz("SELECT id FROM workstream WHERE project_id = ?1 AND name = ?2", progetto_id, nome_pulito))
        throw ErroreComando("esiste già un filone chiamato «" + cita(nome_pulito) + "»");
    conn.modifica(
        "INSERT INTO workstream (project_id, name, kind, measure_method, planned_unit_value, variable_scope)\n"
        "     VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
        progetto_id, nome_pulito, tipo, metodo_misura, valore_unitario, scope_variabile);
    return conn.ultimo_id();
}

void assegna_task_a_filone(Connessione& conn, int64_t progetto_id, const std::string& task_uid,
                           std::optional<int64_t> filone_id) {
    // Without an id there is nothing to look up, and the update below writes NULL, which takes the
    // task out of its workstream.
    if (filone_id) richiedi_filone(conn, progetto_id, *filone_id);
    // The task is found by uid_source within the project, not by its row id. The database counts
    // matched rows even when the value stays the same, so repeating an assignment is no error and
    // zero means that the task was not found.
    if (conn.modifica("UPDATE task SET workstream_id = ?3 WHERE project_id = ?1 AND uid_source = ?2", progetto_id,
                      task_uid, filone_id) == 0)
        throw ErroreComando("task non trovato nel progetto");
}

Json elenco_gate(Connessione& conn, int64_t progetto_id) {
    // `due_date IS NULL` is 0 for dated gates and 1 for the others, which puts undated ones last;
    // sorting by the date alone would put them first. An empty text is not NULL, so it sorts ahead
    // of the real dates.
    auto st = conn.prepara(
        "SELECT g.id, g.from_workstream_id, da.name, g.to_workstream_id, a.name, g.description, g.due_date,\n"
        "       g.buffer_days\n"
        "  FROM workstream_gate g\n"
        "  JOIN workstream da ON da.id = g.from_workstream_id\n"
        "  JOIN workstream a ON a.id = g.to_workstream_id\n"
        " WHERE g.project_id = ?1\n"
        " ORDER BY g.due_date IS NULL, g.due_date, g.id");
    st.lega(1, progetto_id);
    Json gate = Json::array();
    while (st.passo()) {
        // A NULL buffer is listed as zero, while a missing description or date stays null.
        gate.push_back(Json{{"id", st.intero(0)},
                            {"daFiloneId", st.intero(1)},
                            {"daFilone", st.testo(2)},
                            {"aFiloneId", st.intero(3)},
                            {"aFilone", st.testo(4)},
                            {"descrizione", valore_o_null(st.testo_opz(5))},
                            {"dataGate", valore_o_null(st.testo_opz(6))},
                            {"bufferGiorni", leggi_numero_o_zero(st, 7)}});
    }
    return gate;
}

int64_t crea_gate(Connessione& conn, int64_t progetto_id, int64_t da_filone, int64_t a_filone,
                  const std::optional<std::string>& descrizione, const std::optional<std::string>& data_gate,
                  double buffer_giorni) {
    // Compared before either id is looked up, so two equal ids get this message even when the
    // project has no such workstream.
    if (da_filone == a_filone) throw ErroreComando("un gate deve collegare due filoni diversi");
    // Direction counts: a gate from 3 to 5 is a different one from 5 to 3.
    richiedi_filone(conn, progetto_id, da_filone);
    richiedi_filone(conn, progetto_id, a_filone);
    // Zero is a valid buffer and fractions of a day are accepted; NaN and infinity are refused
    // here, as for the unit value in crea_filone.
    if (!std::isfinite(buffer_giorni) || buffer_giorni < 0)
        throw ErroreComando("il buffer del gate deve essere positivo o zero");
    const std::optional<std::string> testo = testo_facoltativo(descrizione);
    // The due date is kept exactly as sent, an empty text included.
    conn.modifica(
        "INSERT INTO workstream_gate (project_id, from_workstream_id, to_workstream_id, description, buffer_days,\n"
        "                             due_date)\n"
        "     VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
        progetto_id, da_filone, a_filone, testo, buffer_giorni, data_gate);
    return conn.ultimo_id();
}

}  // namespace orvanta
