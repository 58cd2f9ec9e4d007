// The answers as declared in the command table: every command that reads,
// run through the real dispatcher on a generated project in progress with
// a row in every list, answers each declared key with its kind and no
// other (the check lives in esito_ok, which every test's calls go through).
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "app/comandi/tabella_comandi.hpp"
#include "bench/generatore/generatore_piano.hpp"
#include "bench/generatore/piano_xml.hpp"
#include "tests/supporto/cartella_temporanea.hpp"
#include "tests/supporto/chiamata.hpp"

namespace orvanta {
namespace {

// Calls a command as the page does and remembers that it ran.
class ChiamateRegistrate {
public:
    explicit ChiamateRegistrate(std::string percorso) : percorso_(std::move(percorso)) {}

    Json operator()(const std::string& nome, Json argomenti = Json::object()) {
        if (!argomenti.contains("percorso")) argomenti["percorso"] = percorso_;
        eseguiti.insert(nome);
        return test::esito_ok(nome, argomenti);
    }

    std::set<std::string> eseguiti;

private:
    std::string percorso_;
};

TEST(RisposteDichiarate, OgniLetturaRispondeComeDichiaraSuUnProgettoInCorso) {
    test::CartellaTemporanea dir;
    const auto percorso = dir.percorso("p.orvanta");
    bench::genera_piano(percorso, {120, bench::FormaRete::Strati, 7, bench::OpzioniStatoEv{3, 10, 7}});
    bench::scrivi_piano_xml(percorso, dir.percorso("piano.xml"));
    ChiamateRegistrate cmd(percorso);

    // A row in every list the generated plan leaves empty, each write's own
    // answer checked on the way.
    const auto attore = cmd("accedi", {{"userUid", ORVANTA_ADMIN_UID}, {"password", ORVANTA_ADMIN_PASSWORD}})["id"];
    std::string foglia;
    for (const auto& t : cmd("elenca_task"))
        if (!t["riepilogo"].get<bool>()) foglia = t["uid"];
    cmd("crea_perimetro", {{"nome", "Civile"}, {"codiceWbs", "1"}, {"proprietarioUid", "admin"}});
    cmd("crea_change_request", {{"richiedente", "Direzione"}, {"motivo", "Varianti"}, {"deltaCosto", 1000}});
    const auto lavagna = cmd("kanban_crea_lavagna", {{"nome", "Cantiere"}});
    cmd("kanban_assegna_lavagna", {{"uid", foglia}, {"boardId", lavagna}});
    const auto colonna = cmd("kanban_crea_colonna", {{"boardId", lavagna}, {"nome", "Da fare"}, {"isDone", false}});
    const auto scheda = cmd("kanban_crea_sottotask",
                            {{"taskUid", foglia}, {"colonnaId", colonna}, {"nome", "Getto"}, {"puntiEffort", 3}});
    cmd("kanban_crea_nota_sottotask", {{"attoreId", attore}, {"subtaskId", scheda}, {"contenuto", "Ok"}});
    cmd("crea_periodo_flusso", {{"inizioPeriodo", "2024-01-01"}, {"finePeriodo", "2024-01-07"}, {"throughput", 4}});
    const auto campo = cmd("daily_report_crea_campo", {{"nome", "Meteo"}, {"tipo", "text"}})["id"];
    const auto giorno = cmd("daily_report_crea_giorno", {{"attoreId", attore}, {"data", "2024-01-10"}})["id"];
    cmd("daily_report_imposta_valore_campo", {{"giornoId", giorno}, {"campoId", campo}, {"valore", "sole"}});
    const auto documento = cmd("documento_crea", {{"attoreId", attore}, {"dati", {{"title", "Verbale"}}}});
    cmd("punch_list_crea", {{"attoreId", attore}, {"descrizione", "Crepa"}, {"gravita", "major"}});
    cmd("open_point_crea", {{"attoreId", attore}, {"descrizione", "Quote"}, {"priorita", "high"}});
    cmd("ricalcola_problemi", {{"source", "motore"},
                               {"problemi", {{{"code", "X1"}, {"severity", "avviso"}, {"category", "costi"},
                                              {"taskUid", foglia}, {"message", "Data mancante"}}}}});
    const auto voce = cmd("registra_avanzamento", {{"uid", foglia}, {"pct", 50}, {"nota", "metà"}});
    std::ofstream(dir.percorso("foto.txt")) << "foto";
    const auto allegato = cmd("allegato_aggiungi", {{"voceId", voce}, {"percorsoFile", dir.percorso("foto.txt")}});
    cmd("salva_versione");

    // Every read, with the files the ones outside the project read or write.
    cmd("apri_progetto");
    cmd("versione_app");
    cmd("salva_testo", {{"percorso", dir.percorso("nota.txt")}, {"contenuto", "testo"}});
    cmd("leggi_testo", {{"percorso", dir.percorso("nota.txt")}});
    cmd("salva_binario", {{"percorso", dir.percorso("dati.bin")}, {"base64", "AAE="}});
    cmd("inspect_plan_file", {{"percorso", dir.percorso("piano.xml")}});
    cmd("preview_plan_import", {{"percorso", dir.percorso("piano.xml")}});
    cmd("allegato_salva", {{"allegatoId", allegato}, {"percorsoDestinazione", dir.percorso("copia.txt")}});
    cmd("esporta_workbook", {{"destinazione", dir.percorso("analisi.xlsx")},
                             {"cache", Json::object()}, {"opzioni", Json::object()}});
    cmd("anteprima_workbook", {{"percorso", dir.percorso("analisi.xlsx")}});
    for (const char* lettura :
         {"modifiche_non_salvate", "utenti_elenco", "assegnazioni_elenco", "calendari_elenco", "elenca_task",
          "gantt_elenco", "risorse_elenco", "task_evm_elenco", "wbs_elenco", "approvazioni_elenco",
          "avanzamento_elenco", "snapshot_elenco", "storico_avanzamento_progetto", "conteggio_problemi", "dashboard",
          "dati_monitoraggio", "elenco_problemi", "baseline_elenco", "elenco_filoni", "elenco_gate", "governance",
          "perimetri_elenco", "riserve_dati", "input_workbook", "cronologia_locale", "flusso_elenco",
          "kanban_lavagne", "daily_report_elenco_campi", "daily_report_elenco_giorni", "documento_elenco",
          "open_point_elenco", "punch_list_elenco"}) {
        const Json risposta = cmd(lettura);
        if (risposta.is_array()) {
            EXPECT_FALSE(risposta.empty()) << lettura << " left its record unchecked";
        }
    }
    cmd("storico_avanzamento", {{"uid", foglia}});
    cmd("storico_avanzamento_senza_giorno", {{"da", "2020-01-01"}, {"a", "2030-12-31"}});
    cmd("allegati_elenco", {{"voceId", voce}});
    cmd("baseline_scope_elenco", {{"baselineId", 2}});
    cmd("confronta_baseline", {{"baselineA", 1}, {"baselineB", 2}});
    cmd("kanban_colonne", {{"boardId", lavagna}});
    cmd("kanban_sottotask_elenco", {{"boardId", lavagna}});
    cmd("kanban_note_sottotask", {{"subtaskId", scheda}});
    cmd("kanban_riepilogo_effort", {{"boardId", lavagna}});
    cmd("daily_report_dati_giorno", {{"id", giorno}});
    cmd("daily_report_dati_periodo", {{"da", "2024-01-01"}, {"a", "2024-01-31"}});
    cmd("documento_dettaglio", {{"id", documento}});
    // The hub last: configuring it saves the project's state as the hub's.
    cmd("sync_configura_hub", {{"cartella", dir.percorso("hub")}});
    cmd("sync_stato");
    cmd("sync_push");
    cmd("sync_anteprima_pull");
    cmd("sync_pull");
    cmd("sync_applica_pull", {{"risoluzioni", Json::array()}, {"escludi", Json::array()}});

    for (const auto& def : tabella_comandi()) {
        if (def.effetto == Effetto::Lettura) {
            EXPECT_EQ(cmd.eseguiti.count(std::string(def.nome)), 1u) << def.nome << " not run here";
        }
    }
}

// A body that writes its answer as text says so beside the answer, so the
// page knows which reads may stop half way.
TEST(RisposteDichiarate, TestoScrittoDichiaratoDaiComandiCheLoScrivono) {
    for (const auto& def : tabella_comandi())
        EXPECT_EQ(def.risposta.scritta, def.gestore.scritto != nullptr) << def.nome;
}

}  // namespace
}  // namespace orvanta
