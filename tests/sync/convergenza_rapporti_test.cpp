// Copies of one project that each write the daily report of the same day:
// a day holds one report, the one that reached the hub first, holding what
// every copy typed into it; every copy ends as the hub.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "db/avanzamento/registrazione.hpp"
#include "db/core/apertura.hpp"
#include "db/core/auth.hpp"
#include "db/core/date.hpp"
#include "db/core/entita.hpp"
#include "db/core/errore.hpp"
#include "db/core/giornale.hpp"
#include "db/core/progetti.hpp"
#include "db/rapporti/campi_daily_report.hpp"
#include "db/rapporti/daily_report.hpp"
#include "db/versioni/commit_log.hpp"
#include "sync/orchestrazione.hpp"
#include "tests/supporto/orologio_fisso.hpp"
#include "tests/supporto/sync_prova.hpp"

namespace orvanta {
namespace {

constexpr const char* kGiornoConteso = "2026-03-04";

struct ReteRapporti : test::ReteSync {
    ReteRapporti() : ReteSync(3) {
        // The fields every copy knows before the day.
        sul_progetto(0, [](Connessione& c, int64_t p) {
            for (const auto& [nome, tipo] : std::map<std::string, std::string>{
                     {"Operai", "number"}, {"Meteo", "text"}, {"Lavori", "markdown"}, {"Gru", "boolean"}})
                daily_report_crea_campo(c, p, nome, tipo);
        });
        push(0);
        pull(1);
        pull(2);
    }

    void push(int copia) const { EXPECT_TRUE(sync_push(copie.at(copia)).inviato) << copia; }
    std::vector<std::string> pull(int copia, const std::vector<Risoluzione>& risoluzioni = {}) const {
        try {
            return sync_applica_pull(copie.at(copia), risoluzioni, {}).avvisi;
        } catch (const ErroreComando& e) {
            ADD_FAILURE() << "pull della copia " << copia << ": " << e.what();
            return {};
        }
    }

    // The day's report made on the copy with its note and field values.
    void rapporto(int copia, const std::string& nota, const std::map<std::string, std::string>& valori) const {
        sul_progetto(copia, [&](Connessione& c, int64_t p) {
            const int64_t giorno = daily_report_crea_giorno(c, p, std::nullopt, kGiornoConteso, nota)["id"];
            for (const auto& [nome, valore] : valori)
                daily_report_imposta_valore_campo(
                    c, p, giorno, *c.intero_opz("SELECT id FROM daily_report_field_def WHERE name = ?1", nome), valore);
        });
    }
    // The identity of the copy's report, empty when it has none.
    std::string uid_del_rapporto(int copia) const {
        return test::colonna(*apri_database(copie.at(copia), Creazione::Vietata), "SELECT global_uid FROM daily_report");
    }
};

// The daily-report rows and the progress entries, by identity, as images
// with references as identities.
std::map<std::string, std::string> righe_dei_rapporti(const std::string& percorso) {
    return test::righe_sincronizzate(percorso, {"daily_report", "daily_report_field_value", "progress_entry"});
}

// The reports of the copy, each as its identity, date, author, note, values by field name
// and number of linked progress entries.
std::string rapporti_di(const std::string& percorso) {
    auto conn = apri_database(percorso, Creazione::Vietata);
    return test::colonna(
        *conn,
        "SELECT r.global_uid || ' | ' || r.report_date || ' | ' ||"
        " ifnull((SELECT user_uid FROM user_profile WHERE id = r.created_by), '-') || ' | ' ||"
        " ifnull(r.note, '-') || ' | ' ||"
        " ifnull((SELECT group_concat(campo, '; ') FROM (SELECT d.name || '=' || ifnull(v.value, '-') AS campo"
        "   FROM daily_report_field_value v JOIN daily_report_field_def d ON d.id = v.field_id"
        "   WHERE v.daily_report_id = r.id ORDER BY d.name)), '') || ' | ' ||"
        " (SELECT COUNT(*) FROM progress_entry WHERE daily_report_id = r.id)"
        " FROM daily_report r ORDER BY r.report_date");
}

struct StoriaRapporti {
    const char* nome;
    // Copies 0 and 1 write, copy 1 pulls: the notes of that pull expected.
    std::function<void(const ReteRapporti&)> passi;
    std::vector<std::string> avvisi;
    // The report every copy ends with, from the identities of the reports
    // copies 0 and 1 held before that pull.
    std::function<std::string(const std::string& uid0, const std::string& uid1)> atteso;
};

TEST(ConvergenzaRapporti, UnGiornoUnRapporto) {
    // The site day the stories are written on: progress recorded then lands in its report.
    const test::OrologioFisso giorno("2026-03-04T09:00:00Z");
    const std::string unito = std::string("rapporto giornaliero del ") + kGiornoConteso +
                              ": unito a quello arrivato dall'hub";
    const auto da_copia_1 = [](const ReteRapporti& r) {
        r.rapporto(1, "Pioggia al mattino", {{"Operai", "14"}, {"Meteo", "Pioggia"}, {"Lavori", "Ferri"}});
        r.sul_progetto(1, [](Connessione& c, int64_t p) { registra_avanzamento(c, p, {.uid = "1", .pct = 40}); });
    };
    const std::vector<StoriaRapporti> storie = {
        {"both copies write the day: one report holding both, the hub's keeping the date",
         [&](const ReteRapporti& r) {
             r.rapporto(0, "Getto del solaio", {{"Operai", "12"}, {"Meteo", "Sole"}, {"Lavori", "Casseri"}, {"Gru", "1"}});
             r.push(0);
             da_copia_1(r);
         },
         {unito},
         [](const std::string& uid0, const std::string&) {
             return uid0 + " | 2026-03-04 | - | Getto del solaio\n\nPioggia al mattino\n\n"
                           "Operai: 12 (valore del rapporto arrivato dall'hub) | "
                           "Gru=1; Lavori=Casseri\n\nFerri; Meteo=Sole / Pioggia; Operai=14 | 1";
         }},
        {"the same note and value typed on both copies are kept once",
         [&](const ReteRapporti& r) {
             r.rapporto(0, "Pioggia al mattino", {{"Operai", "14"}});
             r.push(0);
             da_copia_1(r);
         },
         {unito},
         [](const std::string& uid0, const std::string&) {
             return uid0 + " | 2026-03-04 | - | Pioggia al mattino | Lavori=Ferri; Meteo=Pioggia; Operai=14 | 1";
         }},
        {"the hub's report deleted where it was made: this copy's report keeps the day",
         [&](const ReteRapporti& r) {
             r.rapporto(0, "Getto del solaio", {{"Operai", "12"}});
             r.push(0);
             r.sul_progetto(0, [](Connessione& c, int64_t p) {
                 daily_report_elimina_giorno(c, p, c.intero("SELECT id FROM daily_report"));
             });
             r.push(0);
             da_copia_1(r);
         },
         {},
         [](const std::string&, const std::string& uid1) {
             return uid1 + " | 2026-03-04 | - | Pioggia al mattino | Lavori=Ferri; Meteo=Pioggia; Operai=14 | 1";
         }},
        {"the hub's report made by a user this copy learns in the same pull: its author stays everywhere",
         [&](const ReteRapporti& r) {
             r.sul_progetto(0, [](Connessione& c, int64_t p) {
                 const int64_t admin = c.intero("SELECT id FROM user_profile WHERE user_uid = ?1", ORVANTA_ADMIN_UID);
                 crea_utente(c, admin, "capocantiere", "Capocantiere", "segreta", {"supervisore"});
                 daily_report_crea_giorno(c, p, c.intero("SELECT id FROM user_profile WHERE user_uid = 'capocantiere'"),
                                          kGiornoConteso, "Getto del solaio");
             });
             r.push(0);
             da_copia_1(r);
         },
         {unito},
         [](const std::string& uid0, const std::string&) {
             return uid0 + " | 2026-03-04 | capocantiere | Getto del solaio\n\nPioggia al mattino | "
                           "Lavori=Ferri; Meteo=Pioggia; Operai=14 | 1";
         }},
        {"this copy's report deleted before the pull: the hub's report alone",
         [&](const ReteRapporti& r) {
             r.rapporto(0, "Getto del solaio", {{"Operai", "12"}});
             r.push(0);
             r.rapporto(1, "Pioggia al mattino", {{"Operai", "14"}});
             r.sul_progetto(1, [](Connessione& c, int64_t p) {
                 daily_report_elimina_giorno(c, p, c.intero("SELECT id FROM daily_report"));
             });
         },
         {},
         [](const std::string& uid0, const std::string&) {
             return uid0 + " | 2026-03-04 | - | Getto del solaio | Operai=12 | 0";
         }},
    };
    for (const StoriaRapporti& s : storie) {
        SCOPED_TRACE(s.nome);
        ReteRapporti r;
        s.passi(r);
        const std::string uid0 = r.uid_del_rapporto(0), uid1 = r.uid_del_rapporto(1);
        EXPECT_EQ(r.pull(1), s.avvisi);
        r.push(1);
        for (int copia : {2, 0}) r.pull(copia);
        const auto attese = righe_dei_rapporti(r.hub());
        for (int copia = 0; copia < 3; ++copia) {
            EXPECT_EQ(righe_dei_rapporti(r.copie[copia]), attese) << copia;
            EXPECT_EQ(rapporti_di(r.copie[copia]), s.atteso(uid0, uid1)) << copia;
        }
        EXPECT_EQ(rapporti_di(r.hub()), s.atteso(uid0, uid1));
    }
}

// Three copies write the day, one after the other through the hub: the
// report holds what each typed, in the order they reached the hub.
TEST(ConvergenzaRapporti, TreCopieLoStessoGiorno) {
    // The site day the stories are written on: progress recorded then lands in its report.
    const test::OrologioFisso giorno("2026-03-04T09:00:00Z");
    ReteRapporti r;
    r.rapporto(0, "Prima squadra", {{"Meteo", "Sole"}});
    r.rapporto(1, "Seconda squadra", {{"Meteo", "Vento"}, {"Operai", "8"}});
    r.rapporto(2, "Terza squadra", {{"Meteo", "Pioggia"}, {"Operai", "9"}});
    const std::string uid0 = r.uid_del_rapporto(0);
    r.push(0);
    r.pull(1);
    r.push(1);
    EXPECT_EQ(r.pull(2).size(), 1u);
    r.push(2);
    for (int copia = 0; copia < 3; ++copia) r.pull(copia);
    const auto attese = righe_dei_rapporti(r.hub());
    for (int copia = 0; copia < 3; ++copia) {
        EXPECT_EQ(righe_dei_rapporti(r.copie[copia]), attese) << copia;
        EXPECT_EQ(rapporti_di(r.copie[copia]),
                  uid0 + " | 2026-03-04 | - | Prima squadra\n\nSeconda squadra\n\nTerza squadra\n\n"
                         "Operai: 8 (valore del rapporto arrivato dall'hub) | Meteo=Sole / Vento / Pioggia; Operai=9 | 0")
            << copia;
    }
}

// A report every copy holds: two copies fill the same fields of it, and
// each adds a field of one name. The values merge as the reports do, and
// the field that reached the hub second takes a free name.
TEST(ConvergenzaRapporti, StessiCampiDiUnRapportoCondiviso) {
    // The site day the stories are written on: progress recorded then lands in its report.
    const test::OrologioFisso giorno("2026-03-04T09:00:00Z");
    ReteRapporti r;
    r.rapporto(0, "Getto", {});
    r.push(0);
    r.pull(1);
    const auto compila = [&](int copia, const std::map<std::string, std::string>& valori, const char* tipo_nuovo) {
        r.sul_progetto(copia, [&](Connessione& c, int64_t p) {
            daily_report_crea_campo(c, p, "Mezzi", tipo_nuovo);
            const int64_t giorno_id = *c.intero_opz("SELECT id FROM daily_report");
            for (const auto& [nome, valore] : valori)
                daily_report_imposta_valore_campo(
                    c, p, giorno_id, *c.intero_opz("SELECT id FROM daily_report_field_def WHERE name = ?1", nome), valore);
        });
    };
    compila(0, {{"Operai", "12"}, {"Meteo", "Sole"}, {"Mezzi", "2"}}, "number");
    compila(1, {{"Operai", "14"}, {"Meteo", "Pioggia"}, {"Gru", "1"}, {"Mezzi", "Escavatore"}}, "text");
    r.push(0);
    EXPECT_EQ(r.pull(1), (std::vector<std::string>{
                             "campo dei rapporti giornalieri «Mezzi»: il nome è di un campo arrivato dall'hub, ora è "
                             "«Mezzi (2)»",
                             "rapporto giornaliero del 2026-03-04, campo «Meteo»: il valore scritto qui e quello "
                             "arrivato dall'hub sono uniti",
                             "rapporto giornaliero del 2026-03-04, campo «Operai»: il valore scritto qui e quello "
                             "arrivato dall'hub sono uniti"}));
    r.push(1);
    for (int copia = 0; copia < 3; ++copia) r.pull(copia);
    const auto attese = righe_dei_rapporti(r.hub());
    for (int copia = 0; copia < 3; ++copia) {
        EXPECT_EQ(righe_dei_rapporti(r.copie[copia]), attese) << copia;
        EXPECT_EQ(rapporti_di(r.copie[copia]),
                  r.uid_del_rapporto(0) +
                      " | 2026-03-04 | - | Getto\n\nOperai: 12 (valore del rapporto arrivato dall'hub) | "
                      "Gru=1; Meteo=Sole / Pioggia; Mezzi=2; Mezzi (2)=Escavatore; Operai=14 | 0")
            << copia;
        EXPECT_EQ(test::colonna(*apri_database(r.copie[copia], Creazione::Vietata),
                                "SELECT name || ' ' || field_type FROM daily_report_field_def WHERE name LIKE 'Mezzi%' "
                                "ORDER BY name"),
                  "Mezzi number,Mezzi (2) text")
            << copia;
    }
}

// Two copies change the note of a report they share and fill the same
// number field of it; the second to pull is offered the note. Whichever
// note the user keeps stays on every copy, with the line about the hub's
// number added to it; what the other copy typed goes only by that choice.
TEST(ConvergenzaRapporti, LaNotaSceltaRestaConIlNumeroDellHub) {
    const test::OrologioFisso giorno("2026-03-04T09:00:00Z");
    const std::string riga_operai = "\n\nOperai: 7 (valore del rapporto arrivato dall'hub)";
    struct Caso {
        const char* nome;
        std::optional<Lato> lato;  // none: copy 0 leaves the note alone, no conflict
        std::string nota_attesa;
    };
    const std::vector<Caso> casi = {
        {"keep mine", Lato::Mio, "Nota della copia 1" + riga_operai},
        {"keep theirs", Lato::Loro, "Nota della copia 0" + riga_operai},
        {"only this copy changed the note", std::nullopt, "Nota della copia 1" + riga_operai},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ReteRapporti r;
        r.rapporto(0, "Getto", {});
        r.push(0);
        r.pull(1);
        r.pull(2);
        const std::string uid = r.uid_del_rapporto(0);
        const auto compila = [&](int copia, const std::optional<std::string>& nota, const std::string& operai) {
            r.sul_progetto(copia, [&](Connessione& c, int64_t p) {
                const int64_t giorno_id = *c.intero_opz("SELECT id FROM daily_report");
                if (nota) daily_report_modifica_nota(c, p, giorno_id, *nota);
                daily_report_imposta_valore_campo(
                    c, p, giorno_id, *c.intero_opz("SELECT id FROM daily_report_field_def WHERE name = 'Operai'"),
                    operai);
            });
        };
        compila(0, caso.lato ? std::optional<std::string>("Nota della copia 0") : std::nullopt, "7");
        compila(1, "Nota della copia 1", "9");
        r.push(0);

        const std::vector<Conflitto> offerti = sync_pull(r.copie[1]).conflitti;
        std::vector<Risoluzione> scelte;
        if (caso.lato) {
            ASSERT_EQ(offerti.size(), 1u);
            EXPECT_EQ(offerti[0].riga, (ChiaveRiga{"daily_report", uid}));
            EXPECT_EQ(offerti[0].campo, "note");
            scelte.push_back({offerti[0].riga, std::string("note"), *caso.lato});
        } else {
            EXPECT_TRUE(offerti.empty());
        }
        r.pull(1, scelte);
        r.push(1);
        for (int copia : {2, 0}) r.pull(copia);
        const auto attese = righe_dei_rapporti(r.hub());
        for (int copia = 0; copia < 3; ++copia) {
            EXPECT_EQ(righe_dei_rapporti(r.copie[copia]), attese) << copia;
            EXPECT_EQ(rapporti_di(r.copie[copia]), uid + " | 2026-03-04 | - | " + caso.nota_attesa + " | Operai=9 | 0")
                << copia;
        }
    }
}

}  // namespace
}  // namespace orvanta
