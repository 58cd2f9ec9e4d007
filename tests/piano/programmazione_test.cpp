// The schedule settles: links that cannot hold are refused with nothing
// written, one command leaves every link holding and every summary spanning
// its children, and repeating an edit changes nothing.
#include "db/piano/task/programmazione.hpp"

#include <gtest/gtest.h>

#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/contatore_query.hpp"
#include "tests/supporto/istantanea.hpp"
#include "tests/supporto/piano_prova.hpp"

namespace orvanta::test {
namespace {

// Everything a scheduling command may write: the plan, the commit log and the change journal.
std::string scritture_del_piano(const std::string& percorso) {
    Connessione conn(percorso, Creazione::Vietata);
    return istantanea(conn, {"task", "dependency", "audit_log", "dirty_entity"});
}

class Assestamento : public ::testing::Test {
protected:
    void predecessori(int64_t id, const std::string& testo) const {
        esito_ok("task_imposta_predecessori", p.argomenti({{"id", id}, {"predecessori", testo}}));
    }
    void padre(int64_t id, const std::string& uid) const {
        esito_ok("task_imposta_padre", p.argomenti({{"id", id}, {"padreUid", uid}}));
    }
    std::string periodo(int64_t id) const {
        const Json r = p.riga(id);
        return r["inizio"].get<std::string>() + " " + r["fine"].get<std::string>();
    }
    int64_t task(const char* nome, const char* inizio, double durata) const {
        return p.task(nome, {{"inizio", inizio}, {"durataGiorni", durata}});
    }
    PianoProva p;
};

// S (1) holds A (2) and B (3), and B holds G (5); X (4) and Y (6) follow S,
// Z (7) follows X.
TEST_F(Assestamento, LegamiCheNonPossonoValereRifiutatiSenzaScrivere) {
    const int64_t s = p.task("S"), a = task("A", "2024-03-04", 2), b = p.task("B");
    const int64_t x = task("X", "2024-03-04", 1), g = task("G", "2024-03-06", 1), y = task("Y", "2024-03-04", 1);
    const int64_t z = task("Z", "2024-03-04", 1);
    padre(a, "1");
    padre(b, "1");
    padre(g, "3");
    predecessori(x, "1");
    predecessori(y, "1");
    predecessori(z, "4");
    const std::string prima = scritture_del_piano(p.percorso());

    const std::string contiene = ": tra i due non può esserci una dipendenza";
    const std::vector<std::tuple<const char*, Json, std::string>> casi = {
        {"task_imposta_predecessori", {{"id", a}, {"predecessori", "1"}},
         "il task 1 è un riepilogo che contiene il task 2" + contiene},
        {"task_imposta_predecessori", {{"id", g}, {"predecessori", "2, 1"}},
         "il task 1 è un riepilogo che contiene il task 5" + contiene},
        {"task_imposta_predecessori", {{"id", s}, {"predecessori", "5FF+1"}},
         "il task 1 è un riepilogo che contiene il task 5" + contiene},
        {"task_imposta_predecessori", {{"id", b}, {"predecessori", "5SS"}},
         "il task 3 è un riepilogo che contiene il task 5" + contiene},
        // S before X, X before a task inside S: a loop through the summary.
        {"task_imposta_predecessori", {{"id", g}, {"predecessori", "4"}}, "il predecessore 4 crea un ciclo di dipendenze"},
        {"task_imposta_predecessori", {{"id", a}, {"predecessori", "7SS"}}, "il predecessore 7 crea un ciclo di dipendenze"},
        {"task_imposta_predecessori", {{"id", a}, {"predecessori", "2"}}, "un task non può essere predecessore di se stesso"},
        // Moving a task under a summary it is linked with.
        {"task_imposta_padre", {{"id", y}, {"padreUid", "1"}},
         "il task 6 dipende dal task 1: il task 6 non può stare sotto il task 1, perché uno dei due conterrebbe l'altro"},
        {"task_imposta_padre", {{"id", x}, {"padreUid", "5"}},
         "il task 4 dipende dal task 1: il task 4 non può stare sotto il task 5, perché uno dei due conterrebbe l'altro"},
        {"task_imposta_padre", {{"id", z}, {"padreUid", "1"}}, "il task 7 sotto il task 1 chiuderebbe un ciclo di dipendenze"},
        {"task_imposta_padre", {{"id", s}, {"padreUid", "5"}},
         "un task non può essere padre di se stesso o di un suo antenato"},
    };
    for (const auto& [comando, argomenti, messaggio] : casi) {
        EXPECT_EQ(esito_errore(comando, p.argomenti(argomenti)), messaggio) << argomenti.dump();
        EXPECT_EQ(scritture_del_piano(p.percorso()), prima) << argomenti.dump();
    }
    // Links between tasks that do not contain each other are fine.
    predecessori(g, "2");
    padre(a, "3");
    EXPECT_EQ(p.riga(a)["padre"], b);
}

// A link from a summary to its own task that came from elsewhere can never
// hold: it moves nothing, and edits elsewhere stop pushing the branch later.
TEST_F(Assestamento, LegameDaFuoriTraRiepilogoESuoTaskNonSpostaNulla) {
    const int64_t s = p.task("S"), a = task("A", "2024-03-04", 2), altro = task("Altro", "2024-03-04", 1);
    padre(a, "1");
    p.sql("INSERT INTO dependency (pred_id, succ_id, type) VALUES (" + std::to_string(s) + ", " + std::to_string(a) +
          ", 'FS')");
    const std::string prima = periodo(s) + " " + periodo(a);
    for (int volta = 0; volta < 3; ++volta)
        esito_ok("task_imposta_durata", p.argomenti({{"id", altro}, {"durata", 2 + volta}}));
    esito_ok("task_imposta_durata", p.argomenti({{"id", a}, {"durata", 2}}));
    EXPECT_EQ(periodo(s) + " " + periodo(a), prima);
}

// Such a link binds once the task leaves the summary: a move that would
// close a loop through it is refused.
TEST_F(Assestamento, LegameDaFuoriConIlRiepilogoLegaDopoLoSpostamento) {
    const int64_t s = p.task("S"), a = task("A", "2024-03-04", 2);
    task("Altro", "2024-03-04", 1);
    padre(a, "1");
    predecessori(s, "3");
    p.sql("INSERT INTO dependency (pred_id, succ_id, type) VALUES (" + std::to_string(s) + ", " + std::to_string(a) +
          ", 'FS')");
    const std::string prima = scritture_del_piano(p.percorso());
    EXPECT_EQ(esito_errore("task_imposta_padre", p.argomenti({{"id", a}, {"padreUid", "3"}})),
              "il task 2 sotto il task 3 chiuderebbe un ciclo di dipendenze");
    EXPECT_EQ(scritture_del_piano(p.percorso()), prima);
}

// Each block's summary is the predecessor of the next block: one edit moves
// every block and every summary at once, and repeating it changes nothing.
TEST_F(Assestamento, RiepiloghiPredecessoriSiAssestanoInUnComando) {
    std::vector<int64_t> riepiloghi, primi, secondi;
    for (int blocco = 0; blocco < 4; ++blocco) {
        riepiloghi.push_back(p.task("Blocco"));
        primi.push_back(task("Primo", "2024-03-04", 1));
        secondi.push_back(task("Secondo", "2024-03-04", 1));
    }
    for (int blocco = 0; blocco < 4; ++blocco) {
        const std::string uid = p.riga(riepiloghi[blocco])["uid"];
        padre(primi[blocco], uid);
        padre(secondi[blocco], uid);
        predecessori(secondi[blocco], p.riga(primi[blocco])["uid"]);
        if (blocco > 0) predecessori(primi[blocco], p.riga(riepiloghi[blocco - 1])["uid"]);
    }
    esito_ok("task_imposta_durata", p.argomenti({{"id", primi[0]}, {"durata", 3}}));
    // The first block runs from Monday 4 to Thursday 7 March; each block
    // after it starts on the working day after the one before ends.
    EXPECT_EQ(periodo(riepiloghi[0]), "2024-03-04 2024-03-07");
    EXPECT_EQ(periodo(primi[1]), "2024-03-08 2024-03-08");
    EXPECT_EQ(periodo(riepiloghi[3]), "2024-03-14 2024-03-15");
    const std::string dopo = scritture_del_piano(p.percorso());
    esito_ok("task_imposta_durata", p.argomenti({{"id", primi[0]}, {"durata", 3}}));
    EXPECT_EQ(scritture_del_piano(p.percorso()), dopo);
}

TEST_F(Assestamento, MilestoneSenzaDurataDuraZeroGiorni) {
    task("A", "2024-03-04", 2);
    const int64_t m = p.task("Consegna", {{"milestone", true}, {"inizio", "2024-03-01"}});
    EXPECT_EQ(p.riga(m)["durata"], 0.0);
    EXPECT_EQ(periodo(m), "2024-03-01 2024-03-01");
    predecessori(m, "1");
    EXPECT_EQ(periodo(m), "2024-03-06 2024-03-06");
    const int64_t dopo = task("Dopo", "2024-01-01", 1);
    predecessori(dopo, "2");
    EXPECT_EQ(periodo(dopo), "2024-03-07 2024-03-07");
    // Without any date it is scheduled from its predecessor all the same.
    const int64_t senza_date = p.task("Collaudo", {{"milestone", true}});
    predecessori(senza_date, "1FS+1");
    EXPECT_EQ(periodo(senza_date), "2024-03-07 2024-03-07");
}

TEST_F(Assestamento, DateFuoriDalLIntervalloRifiutate) {
    const int64_t fine_secolo = task("Ultimo", "9999-12-20", 5);
    const int64_t dopo = task("Dopo", "9999-12-01", 3);
    task("Primo", "0001-01-01", 1);
    const int64_t prima_era = task("Prima", "0001-03-01", 2);
    const std::string prima = scritture_del_piano(p.percorso());
    const std::string fuori = ", fuori dall'intervallo 0001-01-01 … 9999-12-31";
    const std::vector<std::tuple<const char*, Json, std::string>> casi = {
        {"crea_task", {{"input", {{"nome", "N"}, {"inizio", "9999-12-28"}, {"durataGiorni", 5}}}},
         "la fine calcolata cadrebbe il 10000-01-03" + fuori},
        {"crea_task", {{"input", {{"nome", "N"}, {"inizio", "0000-12-28"}}}}, "data di inizio non valida: 0000-12-28"},
        {"task_imposta_durata", {{"id", fine_secolo}, {"durata", 12}}, "la fine calcolata cadrebbe il 10000-01-04" + fuori},
        {"task_imposta_pianificazione", {{"id", dopo}, {"inizio", nullptr}, {"fine", "0000-02-01"}},
         "data di fine non valida: 0000-02-01"},
        {"task_imposta_predecessori", {{"id", dopo}, {"predecessori", "1FS+4"}},
         "la fine del task 2 cadrebbe il 10000-01-04" + fuori},
        {"task_imposta_predecessori", {{"id", dopo}, {"predecessori", "1FS+5"}},
         "l'inizio del task 2 cadrebbe il 10000-01-03" + fuori},
        {"task_imposta_predecessori", {{"id", prima_era}, {"predecessori", "3SS-2"}},
         "l'inizio del task 4 cadrebbe il 0000-12-28" + fuori},
    };
    for (const auto& [comando, argomenti, messaggio] : casi) {
        EXPECT_EQ(esito_errore(comando, p.argomenti(argomenti)), messaggio) << argomenti.dump();
        EXPECT_EQ(scritture_del_piano(p.percorso()), prima) << argomenti.dump();
    }
}

// A plan of `blocchi` summaries of three one-day tasks in a row, the first
// task of each block after the summary before; its leaves in order.
std::vector<int64_t> blocchi_in_fila(const PianoProva& p, int blocchi) {
    auto conn = p.apri();
    Transazione tx(*conn);
    std::vector<int64_t> foglie;
    int uid = 0;
    int64_t riepilogo_prima = 0;
    for (int b = 0; b < blocchi; ++b) {
        conn->modifica("INSERT INTO task (project_id, uid_source, name) VALUES (1, ?1, 'Blocco')",
                       std::to_string(++uid));
        const int64_t riepilogo = conn->ultimo_id();
        int64_t prima = riepilogo_prima;
        for (int k = 0; k < 3; ++k) {
            conn->modifica(
                "INSERT INTO task (project_id, uid_source, name, parent_task_id, start_planned, finish_planned, "
                "duration_planned_days) VALUES (1, ?1, 'Foglia', ?2, '2024-03-04', '2024-03-04', 1)",
                std::to_string(++uid), riepilogo);
            const int64_t foglia = conn->ultimo_id();
            if (prima)
                conn->modifica("INSERT INTO dependency (pred_id, succ_id, type) VALUES (?1, ?2, 'FS')", prima, foglia);
            prima = foglia;
            foglie.push_back(foglia);
        }
        riepilogo_prima = riepilogo;
    }
    orvanta::Programmazione(*conn, 1).ripianifica();
    tx.conferma();
    return foglie;
}

// One edit that moves every task: the statements it runs are its fixed
// reads and one UPDATE per task whose dates change, however many summaries
// stand between the tasks.
TEST(ProgrammazioneIstruzioni, CresconoConITaskRaggiunti) {
    struct Misura {
        int64_t altre = 0;
        int64_t scritture = 0;
        int64_t cambiati = 0;
    };
    auto misura = [](int blocchi) {
        PianoProva p;
        const auto foglie = blocchi_in_fila(p, blocchi);
        auto righe = [&] {
            std::vector<std::string> r;
            auto conn = p.apri();
            auto st = conn->prepara("SELECT start_planned || finish_planned FROM task ORDER BY id");
            while (st.passo()) r.push_back(st.testo(0));
            return r;
        };
        const auto prima = righe();
        Misura m;
        {
            ContatoreQuery contatore;
            esito_ok("task_imposta_durata", p.argomenti({{"id", foglie.front()}, {"durata", 2}}));
            for (const auto& sql : contatore.testi()) (sql.starts_with("UPDATE task ") ? m.scritture : m.altre)++;
        }
        const auto dopo = righe();
        for (std::size_t i = 0; i < prima.size(); ++i) m.cambiati += prima[i] != dopo[i];
        return m;
    };
    const Misura piccolo = misura(5), grande = misura(40);
    EXPECT_EQ(grande.cambiati, 160);
    EXPECT_EQ(piccolo.scritture, piccolo.cambiati);
    EXPECT_EQ(grande.scritture, grande.cambiati);
    EXPECT_EQ(piccolo.altre, grande.altre);
}

}  // namespace
}  // namespace orvanta::test
