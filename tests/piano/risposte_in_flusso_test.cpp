// The big reads write their rows straight to text; on the generator's plans
// of every shape, with baselines, snapshots, checkpoints and awkward texts
// added, that text is byte for byte the dump of the tree they used to build,
// and every transport answers it in the envelope it answered before.
#include <gtest/gtest.h>

#include "app/comandi/dispatcher.hpp"
#include "bench/generatore/generatore_piano.hpp"
#include "db/analisi/monitoraggio.hpp"
#include "db/piano/gantt.hpp"
#include "db/piano/task/riga_task.hpp"
#include "db/piano/task_evm.hpp"
#include "tests/supporto/cartella_temporanea.hpp"
#include "tests/supporto/programmi.hpp"
#include "tests/supporto/risposte_albero.hpp"

namespace orvanta::test {
namespace {

using bench::FormaRete;

std::string dump(const Json& valore) { return valore.dump(-1, ' ', false, Json::error_handler_t::replace); }

// What the generator leaves out: two startup baselines (the newer one
// without some tasks, with some dates and costs NULL), three snapshots with
// fractional and NULL values, checkpoints, a workstream, a board, method
// texts, and names with quotes, controls, accents and broken UTF-8.
void arricchisci(Connessione& c, int64_t progetto) {
    Transazione tx(c);
    c.modifica(
        "INSERT INTO workstream (project_id, name, kind, measure_method) VALUES (?1, 'Civile', 'costruzione', "
        "'unita_fisiche')",
        progetto);
    c.modifica("INSERT INTO kanban_board (project_id, name) VALUES (?1, 'Cantiere \"A\"')", progetto);
    c.modifica(
        "UPDATE task SET workstream_id = CASE WHEN id % 3 = 0 THEN 1 END, kanban_board_id = CASE WHEN id % 5 = 0 "
        "THEN 1 END, ev_method = CASE WHEN id % 4 = 0 THEN '50_50' END, float_days = CASE WHEN id % 6 = 0 THEN NULL "
        "ELSE (id % 13) / 3.0 END, is_critical = id % 2 WHERE project_id = ?1",
        progetto);
    c.modifica("UPDATE task SET name = ?2 WHERE project_id = ?1 AND id % 97 = 1", progetto,
               std::string("Getto \"solaio\" \\ ø\t\x01 fine\n") + "\xe2\x82 \xff\xc0\xaf");
    c.modifica("UPDATE wbs SET bac = (id * 1234.567) / 7 WHERE id % 2 = 0 AND project_id = ?1", progetto);
    for (int b = 0; b < 2; ++b) {
        c.modifica(
            "INSERT INTO baseline (project_id, name, kind, created_at) VALUES (?1, 'B', 'startup', "
            "'2024-01-01T00:00:00Z')",
            progetto);
        c.modifica(
            "INSERT INTO baseline_task (baseline_id, task_id, start, finish, cost) SELECT ?1, id, "
            "CASE WHEN id % 17 = 0 THEN NULL ELSE start_planned END, finish_planned, "
            "CASE WHEN id % 9 = 0 THEN NULL ELSE id * 10.25 / ?2 END FROM task WHERE project_id = ?3 AND id % ?2 = 0",
            c.ultimo_id(), int64_t{b + 1}, progetto);
    }
    for (int s = 0; s < 3; ++s) {
        c.modifica(
            "INSERT INTO status_snapshot (project_id, status_date, label, source) VALUES (?1, ?2, ?3, 'manuale')",
            progetto, "2024-0" + std::to_string(3 - s) + "-01", s == 1 ? std::nullopt : std::optional<std::string>("S"));
        c.modifica(
            "INSERT INTO snapshot_task (snapshot_id, task_id, pct_complete, ac_cost) SELECT ?1, id, "
            "CASE WHEN id % 11 = 0 THEN NULL ELSE (id % 101) / 100.0 END, CASE WHEN id % 7 = 0 THEN NULL ELSE "
            "id / 3.0 + ?2 END FROM task WHERE project_id = ?3 AND (id + ?2) % 4 <> 0",
            c.ultimo_id(), int64_t{s}, progetto);
    }
    c.modifica(
        "INSERT INTO project_checkpoint (project_id, ordine, date, note, pct_planned, pct_actual, ac) VALUES "
        "(?1, 1, '2024-02-01', 'avvio', 0.1, NULL, 1e21), (?1, 2, '2024-03-01', NULL, 1.0 / 3, 0.25, 0.0001)",
        progetto);
    tx.conferma();
}

class RisposteInFlusso : public ::testing::TestWithParam<FormaRete> {
protected:
    void SetUp() override { arricchisci(conn, p); }

    CartellaTemporanea cartella;
    const std::string percorso = cartella.percorso("piano.orvanta");
    const int64_t p = bench::genera_piano(percorso, {1'000, GetParam(), 3}).progetto_id;
    Connessione conn{percorso, Creazione::Vietata};
};

TEST_P(RisposteInFlusso, TestoUgualeAlDumpDellAlbero) {
    EXPECT_EQ(elenca_task_json(conn, p), dump(elenca_task_albero(conn, p)));
    EXPECT_EQ(task_evm_elenco(conn, p), dump(task_evm_elenco_albero(conn, p)));
    EXPECT_EQ(gantt_elenco(conn, p, std::nullopt), dump(gantt_elenco_albero(conn, p, std::nullopt)));
    EXPECT_EQ(gantt_elenco(conn, p, 1), dump(gantt_elenco_albero(conn, p, 1)));
    const std::string monitoraggio = dati_monitoraggio(conn, p);
    EXPECT_EQ(monitoraggio, dump(dati_monitoraggio_albero(conn, p)));
    // The plan really holds what the comparison is about.
    for (const char* atteso : {"\\u0001", "\\\"solaio\\\"", "\xEF\xBF\xBD", "null", "e+21"})
        EXPECT_NE((monitoraggio + task_evm_elenco(conn, p)).find(atteso), std::string::npos) << atteso;
}

// What the shell, orvanta-cmd and the bridge send is what they sent when
// the handlers parsed these texts into a tree and wrote it again, also when
// the answer is handed over in blocks while it is written.
TEST_P(RisposteInFlusso, RisposteUgualiAQuelleDellAlbero) {
    struct Caso {
        const char* comando;
        Json argomenti;
        Json albero;
    };
    const Caso casi[] = {
        {"elenca_task", Json::object(), elenca_task_albero(conn, p)},
        {"task_evm_elenco", Json::object(), task_evm_elenco_albero(conn, p)},
        {"gantt_elenco", {{"baselineId", 1}}, gantt_elenco_albero(conn, p, 1)},
        {"dati_monitoraggio", Json::object(), dati_monitoraggio_albero(conn, p)},
    };
    PonteProva ponte;
    for (auto c : casi) {
        c.argomenti["percorso"] = percorso;
        const std::string argomenti = c.argomenti.dump();
        const std::string valore = dump(c.albero);
        const std::string risposta = R"({"ok":true,"valore":)" + valore + "}";
        EXPECT_EQ(testo_risposta(chiama_comando(c.comando, argomenti)), risposta) << c.comando;
        std::string consegnato;
        auto a_blocchi = chiama_comando(c.comando, argomenti, [&](std::string_view b) { consegnato += b; });
        EXPECT_FALSE(consegnato.empty()) << c.comando;
        EXPECT_EQ(consegnato + testo_valore(std::move(a_blocchi)), valore) << c.comando;
        EXPECT_EQ(esegui_programma("orvanta-cmd", {c.comando, argomenti}).standard, valore + "\n") << c.comando;
        EXPECT_EQ(ponte.posta(std::string("/invoke/") + c.comando, argomenti).corpo, risposta) << c.comando;
    }
}

INSTANTIATE_TEST_SUITE_P(Forme, RisposteInFlusso,
                         ::testing::Values(FormaRete::Catena, FormaRete::Ventaglio, FormaRete::Strati,
                                           FormaRete::Riepiloghi));

}  // namespace
}  // namespace orvanta::test
