// Change requests: recorded against the newest locked baseline in use,
// decided once by the plan coordinator, an approval locking a new baseline.
#include <gtest/gtest.h>

#include "tests/supporto/piano_sql.hpp"
#include "tests/supporto/utenti_prova.hpp"

namespace orvanta::test {
namespace {

// Follows change requests from crea_change_request through approval or rejection, reading the
// results back with the governance and baseline_elenco commands. A request keeps the id of its
// starting baseline from the moment it is recorded; approval adds the cost change to that
// baseline's direct amount, locks the result as a new baseline and stores its id on the request.
// ConBaseline sets up the usual starting point through real commands, while PianoSql writes rows
// directly where a test needs another project, unlocked baselines or incomplete data.
const std::string kGiaDecisa = "richiesta non trovata o già decisa";

// A request with valid texts where only the cost change varies; the default null stands for no
// change in cost.
Json richiesta(Json delta_costo = nullptr) {
    return {{"richiedente", "Ugo"}, {"motivo", "variante"}, {"deltaCosto", delta_costo}};
}

// A project with a coordinator and a locked "Startup" baseline of direct 1000,
// indirect 100 and contingency 50, locked through the real command.
struct ConBaseline {
    // Must stay declared before coord: members are initialised in declaration order, and the
    // coordinator is added to this project.
    ProgettoProva p;
    int64_t coord = aggiungi_coordinatore(p);
    int64_t startup = 0;
    // The WBS budget has to be in place before the lock, which is refused when the budgets do not
    // sum to more than zero.
    ConBaseline() {
        PianoSql(p.percorso()).wbs("1", 1000.0);
        startup = esito_ok("blocca_baseline_budget", p.argomenti({{"attoreId", coord},
                                                                  {"nome", "Startup"},
                                                                  {"tipo", "startup"},
                                                                  {"bacIndiretto", 100},
                                                                  {"bacContingency", 50}}))
                      .get<int64_t>();
    }
    // Asks the command again at each call, so a test sees the state after its latest decision. The
    // tests index the list in the order the requests were made.
    Json richieste() { return esito_ok("governance", p.argomenti())["changeRequest"]; }
    // Gives null when the id is not in the list, so a missing baseline shows up as a failed
    // comparison in the caller.
    Json baseline(int64_t id) {
        for (const Json& b : esito_ok("baseline_elenco", p.argomenti()))
            if (b["id"] == id) return b;
        return nullptr;
    }
    // Approval and rejection take the same arguments, so one helper serves both, with the
    // coordinator as the actor.
    Json decidi(int64_t id) { return p.argomenti({{"attoreId", coord}, {"id", id}}); }
};

// Only the cost change moves the amounts: 1000 + 200 gives 1200 direct, indirect 100 and
// contingency 50 are carried over, and the total is 1350. The duration change of -3.5 is kept on
// the request and leaves the baseline alone.
TEST(ChangeRequest, ApprovazioneDellEsempio) {
    ConBaseline c;
    // Outer blanks, U+00A0 and U+3000 included, are cut from the texts while inner spaces stay; a
    // scope made of blanks alone is stored as null.
    const int64_t id = esito_ok("crea_change_request", c.p.argomenti({{"richiedente", "\u00a0Ugo Bassi "},
                                                                      {"motivo", " pompa in più 🚧\t"},
                                                                      {"deltaCosto", 200},
                                                                      {"deltaDurata", -3.5},
                                                                      {"deltaScope", " \u3000"}}))
                           .get<int64_t>();
    Json r = c.richieste()[0];
    EXPECT_EQ(r["id"], id);
    EXPECT_EQ(r["richiestaDa"], "Ugo Bassi");
    EXPECT_EQ(r["motivo"], "pompa in più 🚧");
    EXPECT_EQ(r["deltaDurata"], -3.5);
    EXPECT_EQ(r["deltaScope"], nullptr);
    EXPECT_EQ(r["stato"], "pending");
    EXPECT_EQ(r["baselineDaId"], c.startup);
    EXPECT_EQ(r["approvataIl"], nullptr);

    const int64_t nuova = esito_ok("approva_change_request", c.decidi(id)).get<int64_t>();
    Json b = c.baseline(nuova);
    // The creation time cannot be predicted, so it is dropped and the rest is compared whole.
    b.erase("creataIl");
    // The new baseline gets the kind "altra" even though it starts from a "startup" one.
    EXPECT_EQ(b.dump(), Json({{"id", nuova},
                              {"nome", "Startup — CR #" + std::to_string(id)},
                              {"tipo", "altra"},
                              {"creataDa", "Utente coord"},
                              {"bloccata", true},
                              {"archiviata", false},
                              {"bacDiretto", 1200.0},
                              {"bacIndiretto", 100.0},
                              {"bacContingency", 50.0},
                              {"bacTotale", 1350.0}})
                            .dump());
    // Read again after the approval; this copy is also the reference for the refused decisions
    // below.
    r = c.richieste()[0];
    EXPECT_EQ(r["stato"], "approved");
    EXPECT_EQ(r["approvataDa"], "Utente coord");
    EXPECT_EQ(r["baselineAId"], nuova);
    EXPECT_TRUE(r["approvataIl"].is_string());
    PianoSql piano(c.p.percorso());
    EXPECT_TRUE(annotata(piano.conn(), "baseline", nuova));
    EXPECT_EQ(piano.conn().intero("SELECT COUNT(*) FROM baseline_task"), 0);

    // A second decision of either kind changes nothing.
    EXPECT_EQ(esito_errore("approva_change_request", c.decidi(id)), kGiaDecisa);
    EXPECT_EQ(esito_errore("rifiuta_change_request", c.decidi(id)), kGiaDecisa);
    EXPECT_EQ(c.richieste()[0].dump(), r.dump());
    // The starting baseline and the approved one: the refused second approval must not have locked
    // a third.
    EXPECT_EQ(esito_ok("baseline_elenco", c.p.argomenti()).size(), 2u);
}

// A null cost change and a change of 0 give the same amounts. With -1500 the direct amount is 1000
// - 1500 = -500, and adding 100 + 50 gives the total of -350.
TEST(ChangeRequest, VariazioniDiCostoDallaStessaPartenza) {
    ConBaseline c;
    const struct {
        Json delta;
        double diretto, totale;
    } casi[] = {
        {nullptr, 1000, 1150},
        {-1500, -500, -350},  // a negative result is not refused
        {0, 1000, 1150},
    };
    // All recorded first, so all start from the same baseline; each is then
    // approved on its own amounts, never on another request's baseline.
    std::vector<int64_t> ids;
    for (const auto& caso : casi)
        ids.push_back(esito_ok("crea_change_request", c.p.argomenti(richiesta(caso.delta))).get<int64_t>());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const int64_t nuova = esito_ok("approva_change_request", c.decidi(ids[i])).get<int64_t>();
        const Json b = c.baseline(nuova);
        EXPECT_EQ(b["nome"], "Startup — CR #" + std::to_string(ids[i]));
        EXPECT_EQ(b["bacDiretto"], casi[i].diretto) << casi[i].delta;
        EXPECT_EQ(b["bacTotale"], casi[i].totale) << casi[i].delta;
        // The start is fixed when the request is recorded, so baselines locked by earlier rounds
        // of this loop do not move it.
        EXPECT_EQ(c.richieste()[i]["baselineDaId"], c.startup);
    }
    // The newest of them is where the next request starts.
    esito_ok("crea_change_request", c.p.argomenti(richiesta()));
    // Index 2 is the request approved last, so its baseline is the newest locked one.
    EXPECT_EQ(c.richieste().back()["baselineDaId"], c.richieste()[2]["baselineAId"]);
}

// The choice skips later baselines that are unlocked or archived, so the request starts from the
// second of the five rather than from the newest row.
TEST(ChangeRequest, BaselineDiPartenza) {
    ProgettoProva p;
    const int64_t coord = aggiungi_coordinatore(p);
    PianoSql piano(p.percorso());
    // Not locked, so it cannot serve as a start and the request is refused.
    piano.baseline("startup", 10.0);
    EXPECT_EQ(esito_errore("crea_change_request", p.argomenti(richiesta())),
              "nessuna baseline bloccata da cui partire: blocca prima una baseline di budget");
    const int64_t due = piano.baseline("stima", 20.0, false, true);
    piano.baseline("stima", 30.0);
    piano.baseline("altra", 40.0);
    piano.baseline("altra", 50.0, true, true);  // locked but archived
    const int64_t id = esito_ok("crea_change_request", p.argomenti(richiesta(5))).get<int64_t>();
    EXPECT_EQ(esito_ok("governance", p.argomenti())["changeRequest"][0]["baselineDaId"], due);

    // Archived after the request was made, it is still where the approval starts.
    esito_ok("archivia_baseline", p.argomenti({{"attoreId", coord}, {"id", due}}));
    const int64_t nuova =
        esito_ok("approva_change_request", p.argomenti({{"attoreId", coord}, {"id", id}})).get<int64_t>();
    // The name joins that of the starting baseline with the id of the request.
    EXPECT_EQ(piano.conn().testo_opz("SELECT name FROM baseline WHERE id = ?1", nuova),
              "Baseline stima — CR #" + std::to_string(id));
    EXPECT_EQ(piano.conn().intero_opz("SELECT bac_direct FROM baseline WHERE id = ?1", nuova), 5);
}

TEST(ChangeRequest, TestiObbligatoriInOrdine) {
    ProgettoProva p;  // no baseline at all: the texts are checked first
    // Each row passes one more check than the row before: with both texts blank the requester is
    // reported, then the reason, and only with both filled in the missing baseline.
    const struct {
        const char* richiedente;
        const char* motivo;
        std::string errore;
    } casi[] = {
        {" \u3000\t", "", "il richiedente della variazione è obbligatorio"},
        {"Ugo", "\u00a0 ", "il motivo della variazione è obbligatorio"},
        {"Ugo", "variante", "nessuna baseline bloccata da cui partire: blocca prima una baseline di budget"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(
            esito_errore("crea_change_request", p.argomenti({{"richiedente", c.richiedente}, {"motivo", c.motivo}})),
            c.errore);
}

TEST(ChangeRequest, DecisioniRifiutate) {
    ConBaseline c;
    // Holding several roles does not help when none of them is the coordinator's.
    const int64_t tecnico = aggiungi_utente(c.p, "tec", Json::array({"project_engineer", "supervisore"}));
    const int64_t id = esito_ok("crea_change_request", c.p.argomenti(richiesta(10))).get<int64_t>();
    int64_t estranea = 0;
    {
        PianoSql piano(c.p.percorso());
        piano.conn().esegui("INSERT INTO project (name, source_type) VALUES ('Altro', 'manuale')");
        // The foreign request points at this project's own baseline, so only its project id can
        // keep it out of reach.
        piano.conn().modifica(
            "INSERT INTO change_request (project_id, baseline_from_id, requested_at, reason)"
            " VALUES (?1, ?2, 't', 'r')",
            piano.conn().ultimo_id(), c.startup);
        estranea = piano.conn().ultimo_id();
    }
    // Unknown and foreign requests share the message of a request already decided, so a caller
    // cannot tell the three apart.
    const struct {
        Json attore;
        int64_t id;
        std::string errore;
    } casi[] = {
        {nullptr, id, "azione riservata al coordinatore del piano: seleziona l'utente attivo"},
        {424242, id, "utente attivo non trovato"},
        {tecnico, id, "Utente tec non ha il ruolo di coordinatore del piano"},
        {c.coord, 999, kGiaDecisa},
        {c.coord, estranea, kGiaDecisa},
    };
    // Both commands must refuse the same cases with the same texts; a check dropped from one of
    // them fails here.
    for (const char* comando : {"approva_change_request", "rifiuta_change_request"})
        for (const auto& caso : casi)
            EXPECT_EQ(esito_errore(comando, c.p.argomenti({{"attoreId", caso.attore}, {"id", caso.id}})), caso.errore)
                << comando << " " << caso.attore;
    EXPECT_EQ(c.richieste()[0]["stato"], "pending");
    EXPECT_EQ(esito_ok("baseline_elenco", c.p.argomenti()).size(), 1u);

    EXPECT_EQ(esito_ok("rifiuta_change_request", c.decidi(id)), nullptr);
    // A rejection fills the same fields for person and time as an approval does, so the state has
    // to be read to tell which decision was taken.
    const Json r = c.richieste()[0];
    EXPECT_EQ(r["stato"], "rejected");
    EXPECT_EQ(r["approvataDa"], "Utente coord");
    EXPECT_TRUE(r["approvataIl"].is_string());
    EXPECT_EQ(r["baselineAId"], nullptr);
    EXPECT_EQ(esito_errore("approva_change_request", c.decidi(id)), kGiaDecisa);
}

TEST(ChangeRequest, RichiesteDaSchemiPrecedenti) {
    ConBaseline c;
    {
        // Rows as files from before requester and state existed hold them.
        PianoSql piano(c.p.percorso());
        // Row 1 is pending without a starting baseline; row 2 is approved without a recorded
        // approver. The fixture makes no requests, so the fixed ids 1 and 2 are free.
        piano.conn().modifica(
            "INSERT INTO change_request (id, project_id, baseline_from_id, requested_at, approved_at, reason,"
            " requested_by, status) VALUES"
            " (1, ?1, NULL, '2024-01-01T00:00:00Z', NULL, 'vecchia', NULL, 'pending'),"
            " (2, ?1, ?2, '2024-01-02T00:00:00Z', '2024-01-03T00:00:00Z', 'decisa', NULL, 'approved')",
            piano.progetto(), c.startup);
    }
    const Json r = c.richieste();
    EXPECT_EQ(r[0]["richiestaDa"], nullptr);
    EXPECT_EQ(r[0]["baselineDaId"], nullptr);
    EXPECT_EQ(r[1]["stato"], "approved");
    EXPECT_EQ(r[1]["approvataDa"], nullptr);
    // Approval needs the amounts of a starting baseline, so it stops here and must leave the
    // request pending.
    EXPECT_EQ(esito_errore("approva_change_request", c.decidi(1)),
              "la richiesta non ha una baseline di partenza registrata");
    EXPECT_EQ(esito_errore("approva_change_request", c.decidi(2)), kGiaDecisa);
    // Rejecting uses no amounts, so it still works and is the way to close such a request.
    EXPECT_EQ(esito_ok("rifiuta_change_request", c.decidi(1)), nullptr);
}

}  // namespace
}  // namespace orvanta::test
