/*
 * Imports a plan file into a new project and lays a newer plan over the open one. The import works
 * from paths and does not use the context's connection; the resync parses and checks the plan
 * first, then hands it to risincronizza_piano with the connection.
 */
#include "app/gestori/import/piano.hpp"

#include <filesystem>

#include "db/core/testo.hpp"
#include "db/import/commit_piano.hpp"
#include "db/import/data_di_stato.hpp"
#include "db/import/risincronizza.hpp"
#include "formati/piani/date_piano.hpp"
#include "formati/piani/leggi_piano.hpp"

namespace orvanta::comandi {
namespace {

// Every key of the options may be absent: its default stands.
OpzioniCommit opzioni_commit(const Json& valori) {
    OpzioniCommit o;
    // bac is taken as a group: when it is not null, all four of its values are read.
    if (const auto& bac = valori.at("bac"); !bac.is_null()) {
        o.bac = {bac.at("overheadPct").get<double>(), bac.at("applyOverhead").get<bool>(),
                 bac.at("contingencyPct").get<double>(), bac.at("applyContingency").get<bool>()};
    }
    // Null leaves the default that OpzioniCommit sets, here and for the next two keys.
    if (const auto& tipo = valori.at("baselineKind"); !tipo.is_null()) o.tipo_baseline = tipo.get<std::string>();
    if (const auto& blocca = valori.at("lockBaseline"); !blocca.is_null()) o.blocca_baseline = blocca.get<bool>();
    if (const auto& data = valori.at("statusDate"); !data.is_null()) o.data_di_stato = data.get<std::string>();
    return o;
}

}  // namespace

Json commit_plan_import(ContestoComando& ctx) {
    const std::string destinazione = ctx.arg.testo("destinazione");
    const std::string nome = ctx.arg.testo("nome");
    // Refused before the import is called, so a bad name creates nothing.
    rifiuta_caratteri_di_controllo(nome, "il nome del progetto");
    const auto esito = importa_piano_in_progetto(ctx.arg.testo("origine"), destinazione, nome,
                                                 opzioni_commit(ctx.arg.valore("opzioni")));
    return Json{{"progetto", info_progetto(destinazione, esito.progetto)}, {"avvisi", esito.avvisi}};
}

Json resync_plan(ContestoComando& ctx) {
    const std::string origine = ctx.arg.testo("origine");
    const PianoImportato piano = leggi_piano(origine);
    // The commit's own refusal: a span of centuries is no plan to lay over a project.
    controlla_arco_del_piano(piano);
    // Resolved outside the try, so an error about the date keeps its own text without the prefix.
    const std::string data = data_di_stato(ctx.arg.testo_opz("dataDiStato"));
    try {
        // Only the file name is passed, so /piani/nuovo.xml becomes nuovo.xml.
        return risincronizza_piano(ctx.conn(), ctx.progetto_id, piano,
                                   std::filesystem::path(origine).filename().string(), data);
    } catch (const ErroreComando& e) {
        throw ErroreComando("ri-sincronizzazione: " + std::string(e.what()));
    }
}

}  // namespace orvanta::comandi
