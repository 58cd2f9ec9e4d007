// Recording progress proposals: the checks before any write, the values as
// stored, and the day's manual snapshot that the first proposal of a UTC
// day creates from the latest snapshot.
#include <gtest/gtest.h>

#include <string>

#include "db/piano/snapshot.hpp"
#include "tests/supporto/avanzamento_prova.hpp"
#include "tests/supporto/orologio_fisso.hpp"
#include "tests/supporto/piano_sql.hpp"

namespace orvanta::test {
namespace {

// The proposal as stored, every column this command writes.
Json voce_salvata(Connessione& conn, int64_t id) {
    auto st = conn.prepara(
        "SELECT pct_complete, actual_start, actual_finish, actual_cost, actual_work_h, author_note, state, note "
        "FROM progress_entry WHERE id = ?1");
    st.lega(1, id);
    if (!st.passo()) return nullptr;
    auto opz = [&](int c) -> Json {
        if (st.nullo(c)) return nullptr;
        return st.tipo(c) == SQLITE_TEXT ? Json(st.testo(c)) : Json(st.reale(c));
    };
    return Json{{"pct", opz(0)}, {"inizio", opz(1)}, {"fine", opz(2)}, {"ac", opz(3)},
                {"ore", opz(4)}, {"nota", opz(5)},   {"stato", opz(6)}, {"rifiuto", opz(7)}};
}

// Every row of a snapshot as task id → its five copied columns and the three never written.
std::string righe_snapshot(Connessione& conn, int64_t snapshot) {
    auto st = conn.prepara(
        "SELECT task_id, actual_start, actual_finish, pct_complete, ac_cost, physical_pct, remaining_work, "
        "ev_override FROM snapshot_task WHERE snapshot_id = ?1 ORDER BY task_id");
    st.lega(1, snapshot);
    std::string testo;
    while (st.passo()) {
        for (int c = 0; c < st.colonne(); ++c) testo += (st.nullo(c) ? "NULL" : st.testo(c)) + "|";
        testo += "\n";
    }
    return testo;
}

struct Piano {
    ProgettoProva p;
    PianoSql sql{p.percorso()};
    int64_t uno = sql.task({.uid = "1"});
    int64_t due = sql.task({.uid = "2"});
    int64_t riepilogo = sql.task({.uid = "9", .riepilogo = true});
};

TEST(RegistraAvanzamento, ValoriControllatiPrimaDiScrivereESalvatiComeInviati) {
    OrologioFisso orologio("2025-03-04T10:00:00Z");
    Piano piano;
    const struct {
        Json argomenti;  // beside uid "1" and pct 50 unless given
        std::string errore;
        Json salvata;  // the stored pct, inizio, fine, ac, ore, nota when recorded
    } casi[] = {
        // The checks in their order: hours, percent, AC, start, finish; the task inside the transaction.
        {{{"ore", -1}, {"pct", 150}}, "le ore consuntive devono essere un numero positivo o zero", {}},
        {{{"pct", 150}, {"ac", -1}}, "l'avanzamento deve essere tra 0 e 100", {}},
        {{{"pct", 100.5}}, "l'avanzamento deve essere tra 0 e 100", {}},
        {{{"pct", -1}}, "l'avanzamento deve essere tra 0 e 100", {}},
        {{{"ac", -0.01}, {"inizio", "2024-13-01"}},
         "il costo consuntivo (AC) deve essere un importo positivo o zero", {}},
        {{{"inizio", "2024-13-01"}, {"fine", "ieri"}}, "data non valida: 2024-13-01", {}},
        {{{"fine", "31/02/2024"}}, "data non valida: 31/02/2024", {}},
        {{{"inizio", "   "}}, "data non valida:    ", {}},
        {{{"uid", "9"}, {"inizio", "2024-12-31"}}, "task UID 9 non trovato o di riepilogo", {}},
        {{{"uid", "1 "}}, "task UID 1  non trovato o di riepilogo", {}},
        // Values as stored: the percent as a fraction, dates as Italy and other tools type them.
        {{{"pct", 0}}, "", {{"pct", 0.0}}},
        {{{"pct", 100}}, "", {{"pct", 1.0}}},
        {{{"pct", 42}, {"ac", 1250.5}, {"ore", 0}}, "", {{"pct", 0.42}, {"ac", 1250.5}, {"ore", 0.0}}},
        {{{"inizio", "31/12/2024"}, {"fine", "31.12.2024"}}, "", {{"inizio", "2024-12-31"}, {"fine", "2024-12-31"}}},
        {{{"inizio", "20241231"}, {"fine", "2024-12-31T08:00:00"}}, "",
         {{"inizio", "2024-12-31"}, {"fine", "2024-12-31"}}},
        {{{"inizio", ""}, {"fine", nullptr}}, "", {}},
        // The author's note as written, or none when it is blank.
        {{{"nota", " \t\u3000\r\n"}}, "", {}},
        {{{"nota", "  fatto  "}}, "", {{"nota", "  fatto  "}}},
        {{{"nota", "## Getto\r\n\r\n| pilastro | m³ |\r\n| --- | --- |\r\n| P1 | 4,5 |\r\n\r\nok 👷\u200d♀️ "}}, "",
         {{"nota", "## Getto\r\n\r\n| pilastro | m³ |\r\n| --- | --- |\r\n| P1 | 4,5 |\r\n\r\nok 👷\u200d♀️ "}}},
    };
    auto& conn = piano.sql.conn();
    for (const auto& c : casi) {
        Json argomenti = {{"uid", "1"}, {"pct", 50}};
        argomenti.update(c.argomenti);
        const int64_t snapshot_prima = conn.intero("SELECT COUNT(*) FROM status_snapshot");
        const int64_t voci_prima = conn.intero("SELECT COUNT(*) FROM progress_entry");
        if (!c.errore.empty()) {
            EXPECT_EQ(esito_errore("registra_avanzamento", piano.p.argomenti(argomenti)), c.errore) << argomenti;
            EXPECT_EQ(conn.intero("SELECT COUNT(*) FROM status_snapshot"), snapshot_prima) << argomenti;
            EXPECT_EQ(conn.intero("SELECT COUNT(*) FROM progress_entry"), voci_prima) << argomenti;
            continue;
        }
        const int64_t id = esito_ok("registra_avanzamento", piano.p.argomenti(argomenti)).get<int64_t>();
        Json atteso = {{"pct", 0.5}, {"inizio", nullptr}, {"fine", nullptr}, {"ac", nullptr},
                       {"ore", nullptr}, {"nota", nullptr}, {"stato", "inviato"}, {"rifiuto", nullptr}};
        if (c.salvata.is_object()) atteso.update(c.salvata);
        EXPECT_EQ(voce_salvata(conn, id), atteso) << argomenti;
        EXPECT_TRUE(annotata(conn, "progress_entry", id)) << argomenti;
    }
}

TEST(RegistraAvanzamento, LaPrimaDelGiornoCreaLoSnapshotManualeCopiandoLUltimo) {
    OrologioFisso orologio("2025-03-04T10:15:30Z");
    Piano piano;
    auto& conn = piano.sql.conn();
    const int64_t vecchio = piano.sql.snapshot("2025-01-31", "Import piano", "import_piano");
    const int64_t importato = piano.sql.snapshot("2025-02-28", "Import piano", "import_piano");
    piano.sql.riga_snapshot(vecchio, piano.due, 0.9, 900);
    piano.sql.riga_snapshot(importato, piano.uno, 0.4, 1200, "2025-01-02");
    piano.sql.riga_snapshot(importato, piano.due, std::nullopt, std::nullopt, "2025-01-10", "2025-02-20");
    conn.modifica("UPDATE snapshot_task SET physical_pct = 0.5, remaining_work = 8, ev_override = 100");

    const int64_t prima = proponi(piano.p, "1", 60);
    const int64_t manuale = *trova_ultimo_snapshot(conn, piano.sql.progetto());
    EXPECT_EQ(esito_ok("snapshot_elenco", piano.p.argomenti())[0],
              (Json{{"id", manuale}, {"statusDate", "2025-03-04"}, {"label", "Avanzamento manuale"},
                    {"source", "manuale"}, {"state", "provvisorio"}, {"finalOverrideBy", nullptr},
                    {"finalOverrideReason", nullptr}}));
    const std::string copia = std::to_string(piano.uno) + "|2025-01-02|NULL|0.4|1200.0|NULL|NULL|NULL|\n" +
                              std::to_string(piano.due) + "|2025-01-10|2025-02-20|NULL|NULL|NULL|NULL|NULL|\n";
    EXPECT_EQ(righe_snapshot(conn, manuale), copia);
    EXPECT_EQ(conn.intero("SELECT snapshot_id FROM progress_entry WHERE id = ?1", prima), manuale);
    EXPECT_EQ(*conn.testo_opz("SELECT entered_at FROM progress_entry WHERE id = ?1", prima), "2025-03-04T10:15:30Z");
    EXPECT_EQ(conn.intero("SELECT COUNT(*) FROM progress_entry WHERE id = ?1 AND global_uid LIKE '________-____-7___-"
                          "____-____________'",
                          prima),
              1);
    // The snapshot is the day's own: only the proposal was noted in the journal.
    EXPECT_EQ(conn.intero("SELECT COUNT(*) FROM dirty_entity WHERE entity IN ('status_snapshot', 'snapshot_task')"), 0);

    // Later the same day, for another task: the same snapshot, nothing copied again.
    conn.modifica("UPDATE snapshot_task SET pct_complete = 0.99 WHERE snapshot_id = ?1", importato);
    orologio.imposta("2025-03-04T23:59:59Z");
    const int64_t seconda = proponi(piano.p, "2", 10);
    EXPECT_EQ(conn.intero("SELECT snapshot_id FROM progress_entry WHERE id = ?1", seconda), manuale);
    EXPECT_EQ(righe_snapshot(conn, manuale), copia);
    EXPECT_EQ(conn.intero("SELECT COUNT(*) FROM status_snapshot"), 3);
}

TEST(RegistraAvanzamento, IlGiornoELoSnapshotSonoQuelliUtc) {
    Piano piano;
    auto& conn = piano.sql.conn();
    auto giorno_di = [&](int64_t voce) {
        return *conn.testo_opz(
            "SELECT s.status_date || ' ' || pe.entered_at FROM progress_entry pe "
            "JOIN status_snapshot s ON s.id = pe.snapshot_id WHERE pe.id = ?1",
            voce);
    };
    // Without any snapshot the day's manual one starts empty.
    OrologioFisso orologio("2025-03-04T09:00:00Z");
    const int64_t senza = proponi(piano.p, "1", 20);
    EXPECT_EQ(giorno_di(senza), "2025-03-04 2025-03-04T09:00:00Z");
    EXPECT_EQ(conn.intero("SELECT COUNT(*) FROM snapshot_task"), 0);
    esito_ok("approva_voce", piano.p.argomenti({{"voceId", senza}}));

    // 00:30 of 5 March in Rome is still 4 March in UTC: the same snapshot.
    orologio.imposta("2025-03-04T23:30:00Z");
    EXPECT_EQ(giorno_di(proponi(piano.p, "2", 30)), "2025-03-04 2025-03-04T23:30:00Z");
    // An hour later UTC turns: a new snapshot, seeded from the latest.
    orologio.imposta("2025-03-05T00:30:00Z");
    const int64_t dopo = proponi(piano.p, "2", 40);
    EXPECT_EQ(giorno_di(dopo), "2025-03-05 2025-03-05T00:30:00Z");
    const int64_t cinque = conn.intero("SELECT snapshot_id FROM progress_entry WHERE id = ?1", dopo);
    EXPECT_EQ(righe_snapshot(conn, cinque), std::to_string(piano.uno) + "|NULL|NULL|0.2|NULL|NULL|NULL|NULL|\n");

    // A re-synchronised snapshot dated after today stays the latest; the
    // next day's manual snapshot is seeded from the latest one up to its
    // own date, never from a later one.
    const int64_t futuro = piano.sql.snapshot("2025-06-30", "Ri-sincronizzazione", "resync");
    piano.sql.riga_snapshot(futuro, piano.due, 0.75, 300);
    orologio.imposta("2025-03-06T08:00:00Z");
    const int64_t sei = conn.intero("SELECT snapshot_id FROM progress_entry WHERE id = ?1", proponi(piano.p, "1", 50));
    EXPECT_EQ(trova_ultimo_snapshot(conn, piano.sql.progetto()), futuro);
    EXPECT_EQ(righe_snapshot(conn, sei), std::to_string(piano.uno) + "|NULL|NULL|0.2|NULL|NULL|NULL|NULL|\n");
}

TEST(RegistraAvanzamento, CollegataAlDailyReportDelGiornoSeEsiste) {
    OrologioFisso orologio("2025-03-04T12:00:00Z");
    Piano piano;
    auto& conn = piano.sql.conn();
    auto daily_report = [&](const std::string& data) {
        conn.modifica(
            "INSERT INTO daily_report (project_id, report_date, created_at, global_uid) VALUES (?1, ?2, ?3, ?4)",
            piano.sql.progetto(), data, "2025-03-01T00:00:00Z", "dr-" + data);
        return conn.ultimo_id();
    };
    auto collegato = [&](int64_t voce) {
        return conn.intero_opz("SELECT daily_report_id FROM progress_entry WHERE id = ?1", voce);
    };
    EXPECT_EQ(collegato(proponi(piano.p, "1", 10)), std::nullopt);
    daily_report("2025-03-03");
    EXPECT_EQ(collegato(proponi(piano.p, "1", 20)), std::nullopt);
    const int64_t oggi = daily_report("2025-03-04");
    EXPECT_EQ(collegato(proponi(piano.p, "1", 30)), oggi);
    EXPECT_EQ(conn.intero("SELECT COUNT(*) FROM daily_report"), 2);
}

}  // namespace
}  // namespace orvanta::test
