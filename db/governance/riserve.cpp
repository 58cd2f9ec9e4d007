/*
 * Keeps the project's reserves: their parameters, the risks that hold contingency, and the
 * recorded usages with their approval. Each writer checks its input first and then runs a single
 * statement, so a refused value changes nothing. The approval also requires the plan coordinator.
 * The reader assembles everything into one record, and its usage list is shared with the
 * governance figures, which leave the approval flag out.
 */
#include "db/governance/riserve.hpp"

#include <cmath>

#include "db/core/date.hpp"
#include "db/core/numero_colonna.hpp"
#include "db/core/ruoli.hpp"
#include "db/core/testo.hpp"
#include "db/piano/baseline_recenti.hpp"

namespace orvanta {
namespace {

// Both ends are allowed: 0 and 100 pass, −1 and 101 throw. The name follows the article "la" in
// the message, so it has to be a feminine noun.
void controlla_percentuale(int64_t valore, const char* nome) {
    if (valore < 0 || valore > 100)
        throw ErroreComando(std::string("la ") + nome + " deve essere un intero tra 0 e 100 %");
}

// `Rischio` records by id, with the sum of the contingency they were allocated.
Json rischi(Connessione& conn, int64_t progetto_id, double& contingenza_allocata) {
    auto st = conn.prepara(
        "SELECT id, description, probability_pct, impact_estimated, contingency_allocated, usage_amount,\n"
        "       usage_date, status\n"
        "  FROM risk WHERE project_id = ?1 ORDER BY id");
    st.lega(1, progetto_id);
    Json elenco = Json::array();
    // Reset here so that the sum does not depend on what the caller's variable held.
    contingenza_allocata = 0;
    while (st.passo()) {
        // A risk without contingency adds nothing to the sum but still shows null in its record:
        // 500, none and 250 give 750.
        const auto contingenza = leggi_numero_opz(st, 4);
        if (contingenza) contingenza_allocata += *contingenza;
        elenco.push_back(Json{{"id", st.intero(0)},
                              {"descrizione", st.testo(1)},
                              {"probabilitaPct", valore_o_null(leggi_numero_opz(st, 2))},
                              {"impatto", valore_o_null(leggi_numero_opz(st, 3))},
                              {"contingenza", valore_o_null(contingenza)},
                              {"utilizzato", valore_o_null(leggi_numero_opz(st, 5))},
                              {"dataUtilizzo", valore_o_null(st.testo_opz(6))},
                              {"stato", st.testo(7)}});
    }
    return elenco;
}

}  // namespace

Json consumi_riserva(Connessione& conn, int64_t progetto_id, bool con_approvato) {
    // The id settles the order of usages that share a date, so the list comes out the same on
    // every read.
    auto st = conn.prepara(
        "SELECT id, kind, amount, date, note, approved FROM reserve_usage WHERE project_id = ?1 ORDER BY date, id");
    st.lega(1, progetto_id);
    Json elenco = Json::array();
    while (st.passo()) {
        Json consumo = {{"id", st.intero(0)},
                        {"tipo", st.testo(1)},
                        {"importo", leggi_numero_o_zero(st, 2)},
                        {"data", st.testo(3)},
                        {"nota", valore_o_null(st.testo_opz(4))}};
        // When the flag is not asked for, the key is absent from the record, not false.
        if (con_approvato) consumo["approvato"] = st.intero(5) != 0;
        elenco.push_back(std::move(consumo));
    }
    return elenco;
}

Json riserve_dati(Connessione& conn, int64_t progetto_id) {
    auto parametri = conn.prepara(
        "SELECT contingency_pct, mgmt_reserve_pct, time_buffer_days FROM project_params WHERE project_id = ?1");
    parametri.lega(1, progetto_id);
    // The project's parameters row is required: without it the whole read fails here, before the
    // risks and usages are queried.
    if (!parametri.passo()) throw ErroreComando("Query returned no rows");
    Json dati = Json::object();
    dati["contingencyPct"] = leggi_numero_o_zero(parametri, 0);
    dati["mgmtReservePct"] = leggi_numero_o_zero(parametri, 1);
    dati["timeBufferDays"] = leggi_numero_o_zero(parametri, 2);

    // Null when the project has no baseline to take a BAC from, which keeps that case apart from a
    // BAC of zero.
    dati["bacTotale"] = valore_o_null(bac_del_progetto(conn, progetto_id));

    double contingenza_allocata = 0;
    // This call fills contingenza_allocata by reference, so it must come before the line that
    // stores the sum.
    Json elenco_rischi = rischi(conn, progetto_id, contingenza_allocata);
    dati["contingenzaAllocata"] = contingenza_allocata;
    dati["rischi"] = std::move(elenco_rischi);
    dati["consumi"] = consumi_riserva(conn, progetto_id, true);
    return dati;
}

// All three values are checked before the one update that writes them, so a bad buffer does not
// leave new percentages behind.
void aggiorna_parametri(Connessione& conn, int64_t progetto_id, int64_t contingency_pct, int64_t riserva_gestione_pct,
                        double buffer_giorni) {
    controlla_percentuale(contingency_pct, "contingency");
    controlla_percentuale(riserva_gestione_pct, "riserva di gestione");
    // Fractions of a day are fine; −0 is not below zero.
    if (!(buffer_giorni >= 0) || !std::isfinite(buffer_giorni))
        throw ErroreComando("il buffer di tempo non può essere negativo");
    // A file without its parameters row has nothing to update: answered as
    // the readers of that row answer it, never as a success.
    if (conn.modifica("UPDATE project_params SET contingency_pct = ?2, mgmt_reserve_pct = ?3, time_buffer_days = ?4\n"
                      " WHERE project_id = ?1",
                      progetto_id, contingency_pct, riserva_gestione_pct, buffer_giorni) == 0)
        throw ErroreComando("Query returned no rows");
}

void crea_rischio(Connessione& conn, int64_t progetto_id, const std::string& descrizione,
                  std::optional<int64_t> probabilita_pct, std::optional<double> impatto,
                  std::optional<double> contingenza) {
    // The trimmed text is both what is checked and what is stored, so a description of blanks
    // alone is refused.
    const std::string testo = rifila(descrizione);
    if (testo.empty()) throw ErroreComando("la descrizione del rischio è obbligatoria");
    // The range applies only to a probability that was given; an absent one is accepted.
    if (probabilita_pct && (*probabilita_pct < 0 || *probabilita_pct > 100))
        throw ErroreComando("la probabilità deve essere un intero tra 0 e 100");
    // The status is not among the inserted columns, so a new risk takes the table's default for
    // it.
    conn.modifica(
        "INSERT INTO risk (project_id, description, probability_pct, impact_estimated, contingency_allocated)\n"
        "     VALUES (?1, ?2, ?3, ?4, ?5)",
        progetto_id, testo, probabilita_pct, impatto, contingenza);
}

void registra_consumo(Connessione& conn, int64_t progetto_id, const std::string& tipo, double importo,
                      const std::string& data, const std::optional<std::string>& nota) {
    // Written as a negation so that NaN is refused too, since every comparison with NaN is false.
    // Zero is refused as well, and infinity falls to the second test.
    if (!(importo > 0) || !std::isfinite(importo)) throw ErroreComando("l'importo del consumo deve essere positivo");
    // The normalized date is what gets stored, while the error quotes the text as it was typed.
    const auto giorno = normalizza_data(data);
    if (!giorno) throw ErroreComando("data non valida: " + cita(data));
    // A note is kept as typed, blanks around it included; only a blank one is none.
    const std::optional<std::string> testo_nota = nota && !rifila(*nota).empty() ? nota : std::optional<std::string>();
    // The kind is the table's to check: its three values are a CHECK constraint.
    conn.modifica("INSERT INTO reserve_usage (project_id, kind, amount, date, note) VALUES (?1, ?2, ?3, ?4, ?5)",
                  progetto_id, tipo, importo, *giorno, testo_nota);
}

void approva_consumo_riserva(Connessione& conn, int64_t progetto_id, std::optional<int64_t> attore_id, int64_t id) {
    // The role comes first, so an actor without it gets that error whatever id was sent.
    richiedi_coordinatore_piano(conn, attore_id);
    // One statement both tests and changes the row, with no gap between the two. An unknown id, a
    // usage of another project and one already approved all touch zero rows and get the same
    // answer, so approving twice throws the second time.
    if (conn.modifica("UPDATE reserve_usage SET approved = 1 WHERE id = ?1 AND project_id = ?2 AND approved = 0", id,
                      progetto_id) == 0)
        throw ErroreComando("consumo non trovato o già approvato");
}

}  // namespace orvanta
