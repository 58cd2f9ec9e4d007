/*
 * Lists a project's resources with their assignment totals, creates new ones and changes two of
 * their rates. Each write checks its amounts first, then runs its statement and notes the row
 * through segna_modifica, so a refused amount changes nothing. The two setters share
 * annota_risorsa, which turns an update that matched no row into an error.
 */
#include "db/piano/risorse.hpp"

#include "db/core/giornale.hpp"
#include "db/core/identita.hpp"
#include "db/core/importo.hpp"
#include "db/core/numero_colonna.hpp"
#include "db/core/testo.hpp"

namespace orvanta {
namespace {

constexpr const char* kEtichettaTariffa = "la tariffa";

// An absent rate is never checked: null clears it.
void controlla_tariffa(std::optional<double> importo, std::string_view etichetta) {
    if (importo) controlla_importo_non_negativo(*importo, etichetta);
}

// `righe` is the row count of an update that has already run. The updates filter on both id and
// project, so 0 covers an unknown id as well as a resource of another project.
void annota_risorsa(Connessione& conn, int64_t righe, int64_t id) {
    if (righe == 0) throw ErroreComando("risorsa non trovata");
    segna_modifica(conn, "resource", id);
}

}  // namespace

Json risorse_elenco(Connessione& conn, int64_t progetto_id) {
    // The left join keeps resources without assignments: COUNT(a.id) skips the null and gives 0,
    // where COUNT(*) would give 1, and COALESCE turns their null sum into 0. Two assignments of
    // 0.5 and 1 units give 2 and 1.5.
    auto st = conn.prepara(
        "SELECT r.id, r.name, r.type, r.std_rate, r.overtime_rate, r.cost_per_use, r.real_hourly_cost, "
        "r.rate_source, COUNT(a.id), COALESCE(SUM(a.units), 0) "
        "FROM resource r LEFT JOIN assignment a ON a.resource_id = r.id "
        "WHERE r.project_id = ?1 GROUP BY r.id ORDER BY r.name");
    st.lega(1, progetto_id);
    Json elenco = Json::array();
    while (st.passo()) {
        elenco.push_back(Json{{"id", st.intero(0)},
                              {"nome", st.testo(1)},
                              {"tipo", valore_o_null(st.testo_opz(2))},
                              {"tariffa", valore_o_null(leggi_numero_opz(st, 3))},
                              {"tariffaStraordinario", valore_o_null(leggi_numero_opz(st, 4))},
                              {"costoPerUso", valore_o_null(leggi_numero_opz(st, 5))},
                              {"costoOrarioReale", valore_o_null(leggi_numero_opz(st, 6))},
                              {"fonte", st.testo(7)},
                              {"task", st.intero(8)},
                              {"unita", valore_o_null(leggi_numero_opz(st, 9))}});
    }
    return elenco;
}

int64_t crea_risorsa(Connessione& conn, int64_t progetto_id, const std::string& nome,
                     const std::optional<std::string>& tipo, std::optional<double> tariffa,
                     std::optional<double> tariffa_straordinario) {
    // The cleaned name is the one tested for emptiness, searched for duplicates and stored, so
    // like is compared with like.
    const std::string nome_pulito = nome_o_codice(nome, "il nome della risorsa");
    if (nome_pulito.empty()) throw ErroreComando("il nome della risorsa è obbligatorio");
    controlla_tariffa(tariffa, kEtichettaTariffa);
    controlla_tariffa(tariffa_straordinario, "la tariffa straordinaria");
    if (conn.intero("SELECT count(*) FROM resource WHERE project_id = ?1 AND name = ?2", progetto_id, nome_pulito) > 0)
        throw ErroreComando("esiste già una risorsa «" + cita(nome_pulito) + "»");
    // A blank type means none; any other text is kept as typed.
    std::optional<std::string> tipo_salvato;
    if (tipo && !rifila(*tipo).empty()) tipo_salvato = *tipo;
    // The real hourly cost and the rate source are not named here, so they take the column
    // defaults; a missing rate is stored as null.
    conn.modifica(
        "INSERT INTO resource (project_id, name, type, std_rate, overtime_rate, global_uid) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
        progetto_id, nome_pulito, tipo_salvato, tariffa, tariffa_straordinario, nuovo_global_uid());
    // Read straight after the insert, since a later insert on the same connection would replace
    // it.
    const int64_t id = conn.ultimo_id();
    segna_modifica(conn, "resource", id);
    return id;
}

void imposta_tariffa(Connessione& conn, int64_t progetto_id, int64_t id, std::optional<double> tariffa) {
    controlla_tariffa(tariffa, kEtichettaTariffa);
    // The update runs while the arguments are evaluated, and its row count decides between the
    // error and the note.
    annota_risorsa(conn,
                   conn.modifica("UPDATE resource SET std_rate = ?3 WHERE id = ?1 AND project_id = ?2", id,
                                 progetto_id, tariffa),
                   id);
}

void imposta_costo_reale(Connessione& conn, int64_t progetto_id, int64_t id, std::optional<double> costo) {
    controlla_tariffa(costo, "il costo orario reale");
    // The source follows from whether a value is present, not from its size: a cost of 0 still
    // gives "costo_reale", and only clearing goes back to "importata". Both columns change in one
    // statement, so they cannot disagree.
    const char* fonte = costo ? "costo_reale" : "importata";
    annota_risorsa(conn,
                   conn.modifica("UPDATE resource SET real_hourly_cost = ?3, rate_source = ?4 "
                                 "WHERE id = ?1 AND project_id = ?2",
                                 id, progetto_id, costo, fonte),
                   id);
}

}  // namespace orvanta
