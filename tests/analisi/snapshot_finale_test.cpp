// Marking a status snapshot final: open critical issues of that snapshot
// ask for a reason first and the plan coordinator second; without them
// nobody is asked and no override is kept.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/piano_sql.hpp"
#include "tests/supporto/utenti_prova.hpp"

namespace orvanta::test {
namespace {

// One row to insert into data_quality_issue. The flag defaults to true so a case can name just
// severity and state; false writes a NULL snapshot_id, which leaves the issue in the project but
// outside any snapshot.
struct Problema {
    const char* gravita;
    const char* stato;
    bool dello_snapshot = true;  // else tied to no snapshot
};

// Chooses which attoreId goes into the call. Nessuno leaves the key out altogether, while
// Sconosciuto sends an id that no user has.
enum class Attore { Nessuno, Coordinatore, SenzaRuolo, Sconosciuto };

// Reads the row straight from the table, bypassing the command, and returns it as [state, by,
// reason] so it compares directly with a case's dopo.
Json stato_snapshot(Connessione& conn, int64_t id) {
    auto st = conn.prepara(
        "SELECT state, final_override_by, final_override_reason FROM status_snapshot WHERE id = ?1");
    st.lega(1, id);
    EXPECT_TRUE(st.passo());
    // SQL NULL becomes JSON null and stays distinct from an empty text, so an override stored as
    // "" would fail the comparison.
    auto opz = [&](int c) { return st.nullo(c) ? Json(nullptr) : Json(st.testo(c)); };
    return Json::array({opz(0), opz(1), opz(2)});
}

// Each case gets its own snapshot in one shared project, runs the command, then checks both the
// answer and the stored row. The table fixes the order of the checks: with two open critical
// issues and no reason, a user without the role still gets the message about the reason, not the
// one about the role.
TEST(MarcaSnapshotFinale, AnomalieCriticheApertePrimaIlMotivoPoiIlCoordinatore) {
    ProgettoProva p;
    PianoSql sql(p.percorso());
    const int64_t coordinatore = aggiungi_coordinatore(p);
    const int64_t supervisore = aggiungi_utente(p, "sup", Json::array({"supervisore"}));
    // Shared by two cases that each insert two open critical issues. Issues left open by earlier
    // cases stay in the project, including the one tied to no snapshot, so a count of 2 also shows
    // that only this snapshot's issues are counted.
    const std::string due_aperte = "2 anomalie critiche aperte: indica un motivo per forzare lo stato finale";
    const struct {
        const char* caso;
        std::vector<Problema> problemi;
        bool forzato_prima;
        Attore attore;
        Json motivo;
        // Empty means the command must succeed.
        std::string errore;
        Json dopo;  // state, by, reason
    } casi[] = {
        {"nessuna anomalia: il motivo non si conserva", {}, false, Attore::Nessuno, "perché sì", "",
         {"finale", nullptr, nullptr}},
        {"critiche solo accettate o risolte, non critiche aperte",
         {{"critico", "accettata"}, {"critico", "risolta"}, {"avviso", "aperta"}, {"info", "aperta"}}, false,
         Attore::Nessuno, nullptr, "", {"finale", nullptr, nullptr}},
        {"una critica aperta senza snapshot non blocca", {{"critico", "aperta", false}}, false, Attore::Nessuno,
         nullptr, "", {"finale", nullptr, nullptr}},
        {"due critiche aperte e un motivo di spazi: il ruolo non si guarda",
         {{"critico", "aperta"}, {"critico", "aperta"}}, false, Attore::Nessuno, " \u2003\n", due_aperte,
         {"provvisorio", nullptr, nullptr}},
        {"il motivo prima del ruolo", {{"critico", "aperta"}, {"critico", "aperta"}}, false, Attore::SenzaRuolo,
         nullptr, due_aperte, {"provvisorio", nullptr, nullptr}},
        {"forzare senza utente attivo", {{"critico", "aperta"}}, false, Attore::Nessuno, "chiusura",
         "azione riservata al coordinatore del piano: seleziona l'utente attivo", {"provvisorio", nullptr, nullptr}},
        {"forzare da utente sconosciuto", {{"critico", "aperta"}}, false, Attore::Sconosciuto, "chiusura",
         "utente attivo non trovato", {"provvisorio", nullptr, nullptr}},
        {"forzare senza il ruolo", {{"critico", "aperta"}}, false, Attore::SenzaRuolo, "chiusura",
         "Utente sup non ha il ruolo di coordinatore del piano", {"provvisorio", nullptr, nullptr}},
        {"il coordinatore forza con un motivo", {{"critico", "aperta"}, {"avviso", "aperta"}}, false,
         Attore::Coordinatore, "\u00a0 chiusura di marzo \t", "", {"finale", "Utente coord", "chiusura di marzo"}},
        {"forzato e poi rimarcato a anomalie risolte", {{"critico", "risolta"}}, true, Attore::Nessuno, nullptr, "",
         {"finale", nullptr, nullptr}},
    };
    auto& conn = sql.conn();
    for (const auto& c : casi) {
        const int64_t snapshot = sql.snapshot("2025-03-04", "Avanzamento manuale");
        // Starts the snapshot as already final with an override by Ada. Since its only critical
        // issue is resolved, marking it again must succeed and set both override columns back to
        // NULL.
        if (c.forzato_prima)
            conn.modifica(
                "UPDATE status_snapshot SET state = 'finale', final_override_by = 'Ada', "
                "final_override_reason = 'vecchio' WHERE id = ?1",
                snapshot);
        for (const auto& pr : c.problemi) {
            // Only severity, state and the snapshot link vary between cases; the other columns
            // hold fixed values.
            conn.modifica(
                "INSERT INTO data_quality_issue (project_id, snapshot_id, code, severity, category, message, state, "
                "source, created_at) VALUES (?1, ?2, 'WBS_NO_BUDGET', ?3, 'costi', 'manca', ?4, 'motore', "
                "'2025-03-04T00:00:00Z')",
                sql.progetto(), pr.dello_snapshot ? std::optional(snapshot) : std::nullopt, pr.gravita, pr.stato);
        }
        // The motivoOverride key is present even when its value is null, whereas attoreId is added
        // below only if the case has an actor.
        Json argomenti = {{"snapshotId", snapshot}, {"motivoOverride", c.motivo}};
        switch (c.attore) {
            case Attore::Nessuno: break;
            case Attore::Coordinatore: argomenti["attoreId"] = coordinatore; break;
            case Attore::SenzaRuolo: argomenti["attoreId"] = supervisore; break;
            case Attore::Sconosciuto: argomenti["attoreId"] = 999; break;
        }
        if (c.errore.empty()) {
            EXPECT_EQ(esito_ok("marca_snapshot_finale", p.argomenti(argomenti)), nullptr) << c.caso;
        } else {
            EXPECT_EQ(esito_errore("marca_snapshot_finale", p.argomenti(argomenti)), c.errore) << c.caso;
        }
        // Checked after refusals as well: a refused call must leave the state at "provvisorio"
        // with neither override column filled.
        EXPECT_EQ(stato_snapshot(conn, snapshot), c.dopo) << c.caso;
    }
}

TEST(MarcaSnapshotFinale, UnoSnapshotCheNonEDelProgettoNonRiesce) {
    ProgettoProva p;
    PianoSql sql(p.percorso());
    const int64_t snapshot = sql.snapshot("2025-03-04", "Avanzamento manuale");
    // The id is one above the only snapshot created here, so the lookup finds nothing.
    EXPECT_EQ(esito_errore("marca_snapshot_finale", p.argomenti({{"snapshotId", snapshot + 1}})),
              "snapshot non trovato nel progetto");
    // The snapshot that does exist must not have been marked in its place.
    EXPECT_EQ(stato_snapshot(sql.conn(), snapshot), Json::array({"provvisorio", nullptr, nullptr}));
}

}  // namespace
}  // namespace orvanta::test
