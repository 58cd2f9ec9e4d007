/*
 * Declares, as data, the commands the application answers: for each name, the arguments with their
 * kinds, the shape of the answer, an access mode, the handler that does the work and, for some, an
 * effect. Record arguments are described first by the constants in the anonymous namespace, and
 * the table entries point at them. tabella_comandi builds the list once and hands out a reference
 * to it; trova_comando builds a name index over that same list on its first call and returns
 * pointers into it. Both results therefore depend on the table staying in place, unchanged, for
 * the life of the program. Adding a command means adding one entry; the index picks it up without
 * further work.
 */
#include "app/comandi/tabella_comandi.hpp"

#include <unordered_map>

#include "app/comandi/record_risposte.hpp"
#include "app/gestori/piano/calendari.hpp"
#include "app/gestori/core/file.hpp"
#include "app/gestori/governance/change_request.hpp"
#include "app/gestori/governance/filoni.hpp"
#include "app/gestori/governance/governance.hpp"
#include "app/gestori/governance/riserve.hpp"
#include "app/gestori/analisi/monitoraggio.hpp"
#include "app/gestori/core/progetti.hpp"
#include "app/gestori/analisi/qualita.hpp"
#include "app/gestori/analisi/snapshot_finale.hpp"
#include "app/gestori/analisi/workbook.hpp"
#include "app/gestori/avanzamento/allegati.hpp"
#include "app/gestori/avanzamento/avanzamento.hpp"
#include "app/gestori/avanzamento/storico.hpp"
#include "app/gestori/piano/risorse.hpp"
#include "app/gestori/governance/snapshot.hpp"
#include "app/gestori/import/ispezione.hpp"
#include "app/gestori/import/piano.hpp"
#include "app/gestori/kanban/flusso.hpp"
#include "app/gestori/kanban/kanban.hpp"
#include "app/gestori/piano/task.hpp"
#include "app/gestori/piano/viste_piano.hpp"
#include "app/gestori/piano/wbs.hpp"
#include "app/gestori/registri/registri.hpp"
#include "app/gestori/rapporti/daily_report.hpp"
#include "app/gestori/documenti/documenti.hpp"
#include "app/gestori/sync/hub.hpp"
#include "app/gestori/sync/pull.hpp"
#include "app/gestori/sync/push.hpp"
#include "app/gestori/sync/versioni.hpp"

namespace orvanta {
namespace {

using T = TipoArgomento;
using A = Accesso;
using E = Effetto;
using namespace risposte;

// Record arguments, with their fields in the order a positional array gives them.
const DescrittoreRecord rNuovoTaskInput{"NuovoTaskInput",
    {{"nome", T::Testo}, {"codiceWbs", T::TestoOpz}, {"inizio", T::TestoOpz}, {"fine", T::TestoOpz},
     {"durataGiorni", T::NumeroOpz}, {"milestone", T::BooleanoOpz}}};
// All four fields are of kinds without the Opz suffix, while rCommitOptions takes the whole record
// as RecordOpz: a caller either leaves bac out or gives it in full, percentages and switches
// together. Order matters when the record comes as a positional array: [10, true, 5, false] reads
// as overheadPct 10, applyOverhead true, contingencyPct 5 and applyContingency false. Swapping the
// two pairs here would still pass the kinds, number and boolean alike, and would quietly exchange
// the two percentages. It stands before rCommitOptions because that descriptor takes its address.
const DescrittoreRecord rBacOptions{"BacOptions",
    {{"overheadPct", T::Numero}, {"applyOverhead", T::Booleano}, {"contingencyPct", T::Numero},
     {"applyContingency", T::Booleano}}};
// Every option may be absent: the plan commit applies its defaults.
const DescrittoreRecord rCommitOptions{"CommitOptions",
    {{"bac", T::RecordOpz, &rBacOptions}, {"baselineKind", T::TestoOpz}, {"lockBaseline", T::BooleanoOpz},
     {"statusDate", T::TestoOpz}}};
// The engine's values: every one a number, any key of a map or the whole map may be absent.
const DescrittoreRecord rCacheExport{"CacheExport",
    {{"righe", T::ListaMappeNumeriOpz}, {"sintesi", T::MappaNumeriOpz}, {"checkpoint", T::ListaMappeNumeriOpz},
     {"buffer", T::MappaNumeriOpz}}};
// Both fields are optional, but esporta_workbook declares its opzioni argument as Record and not
// RecordOpz, so the object itself is expected even when it has nothing to say: an empty object is
// a full answer, a left out argument is not. The cache argument beside it works the same way with
// rCacheExport, whose four fields are all optional too. dataDiStato is declared as text only; the
// form of the date is not part of this declaration, so it is up to the handler that reads it.
const DescrittoreRecord rOpzioniEsportazione{"OpzioniEsportazione",
    {{"conFormule", T::BooleanoOpz}, {"dataDiStato", T::TestoOpz}}};
// One element of the problemi list that ricalcola_problemi receives. The snapshotId and source of
// that command are arguments beside the list and not fields here, so one call carries a single
// source for all its problems. Only code, severity, category and message are required. In a
// positional array message is the seventh place, after three optional ones, so those must still be
// filled: code, severity, category, null, null, null, message. severity and category are plain
// text and not Parola, so this declaration accepts any wording for them. Inserting a field before
// message shifts the positional form.
const DescrittoreRecord rNuovoProblema{"NuovoProblema",
    {{"code", T::Testo}, {"severity", T::Testo}, {"category", T::Testo}, {"taskUid", T::TestoOpz},
     {"wbsCodice", T::TestoOpz}, {"scopeId", T::InteroOpz}, {"message", T::Testo}, {"suggestion", T::TestoOpz}}};
// One element of the risoluzioni list of sync_applica_pull: which entity, which field of it, and
// the side chosen. campo is optional, so a resolution can name an entity without naming a field.
// lato is a Parola, which needs its list of admitted words: the third initialiser of a field is
// the nested record, as with bac in rCommitOptions, and the fourth is the word list. The nullptr
// only fills the record's place so that pLatoConflitto lands in the right one; dropping it would
// offer a word list where a record descriptor is expected.
const DescrittoreRecord rRisoluzione{"Risoluzione",
    {{"entity", T::Testo}, {"entityGlobalUid", T::Testo}, {"campo", T::TestoOpz}, {"lato", T::Parola, nullptr, &pLatoConflitto}}};
// One element of the escludi list of sync_applica_pull. It names an entity by the same two keys as
// rRisoluzione, entity and entityGlobalUid, so a caller can carry the pair from one list to the
// other; keep the spelling equal in both if either changes. There is no campo here: an exclusion
// is stated for an entity and cannot be narrowed to one of its fields. Both keys are required,
// since neither kind is optional.
const DescrittoreRecord rEntitaEsclusa{"EntitaEsclusa", {{"entity", T::Testo}, {"entityGlobalUid", T::Testo}}};
// One signature of a document, used as the element of the signatures list in rDatiDocumento and
// declared before it because that descriptor takes its address. Only role is required, so a place
// for a signature can exist before anyone has signed: an object holding just a role is accepted,
// with name and date absent. The list itself is ListaRecordOpz, so a document may also come with
// no signatures key at all; that case and an empty list are two different inputs for the handler.
const DescrittoreRecord rFirma{"Firma", {{"role", T::Testo}, {"name", T::TestoOpz}, {"date", T::TestoOpz}}};
// Fields with a default read absent or null; the document register fills the defaults.
const DescrittoreRecord rDatiDocumento{"DatiDocumento",
    {{"title", T::Testo}, {"docCode", T::TestoOpz}, {"revision", T::TestoOpz}, {"category", T::TestoOpz},
     {"state", T::TestoOpz}, {"bodyMd", T::TestoOpz}, {"headerText", T::TestoOpz}, {"footerText", T::TestoOpz},
     {"signatures", T::ListaRecordOpz, &rFirma}, {"logoDataUrl", T::TestoOpz}, {"showLogo", T::BooleanoOpz},
     {"templateKey", T::TestoOpz}, {"signaturesPosition", T::TestoOpz}}};

}  // namespace

// The list is a static local, so it is built on the first call, and C++ guarantees a single
// construction even when several threads arrive together; later calls only return the reference.
// It is const and lives until the program ends, which is what lets callers keep references and
// pointers to its entries. The entries hold the addresses of the record descriptors, not copies of
// them, so a descriptor used here must have static lifetime, as the constants above do; the
// address of a local one would be left dangling.
const std::vector<DefinizioneComando>& tabella_comandi() {
    // In each entry the order is name, arguments, answer, access, handler, effect. A plain shape
    // such as lista(rRigaUtente) becomes a Risposta with scritta false; scritta(lista(rRigaTask))
    // sets it true and goes with a handler that writes JSON text, so the wrapper and the handler's
    // kind change together. An entry with no effect takes the default; salva_testo and
    // sync_applica_pull do so just like the listings, so look at the handler before taking that
    // default to mean reading only. Entries with A::Opener all take percorso as their first
    // argument; keep that in new ones.
    static const std::vector<DefinizioneComando> tabella = {        // 1. Application core
        {"accedi", {{"percorso", T::Testo}, {"userUid", T::Testo}, {"password", T::Testo}}, record(rUtenteAutenticato), A::Opener, comandi::accedi},
        {"apri_progetto", {{"percorso", T::Testo}}, record(rInfoProgetto), A::Esistente, comandi::apri_progetto},
        {"cambia_password", {{"percorso", T::Testo}, {"userId", T::Intero}, {"attuale", T::Testo}, {"nuova", T::Testo}}, nulla, A::Opener, comandi::cambia_password, E::Scrittura},
        {"crea_utente", {{"percorso", T::Testo}, {"attoreId", T::InteroOpz}, {"uid", T::Testo}, {"nome", T::Testo}, {"password", T::Testo}, {"ruoli", T::ListaTesti}}, nulla, A::Opener, comandi::crea_utente, E::Scrittura},
        {"leggi_testo", {{"percorso", T::Testo}}, testo, A::Nessuna, comandi::leggi_testo},
        {"modifiche_non_salvate", {{"percorso", T::Testo}}, intero, A::Opener, comandi::modifiche_non_salvate},
        {"nuovo_progetto", {{"percorso", T::Testo}, {"nome", T::Testo}}, record(rInfoProgetto), A::Propria, comandi::nuovo_progetto, E::Creazione},
        {"reimposta_password", {{"percorso", T::Testo}, {"attoreId", T::InteroOpz}, {"userId", T::Intero}, {"nuova", T::Testo}}, nulla, A::Opener, comandi::reimposta_password, E::Scrittura},
        {"salva_binario", {{"percorso", T::Testo}, {"base64", T::Testo}}, nulla, A::Nessuna, comandi::salva_binario},
        {"salva_testo", {{"percorso", T::Testo}, {"contenuto", T::Testo}}, nulla, A::Nessuna, comandi::salva_testo},
        {"utenti_elenco", {{"percorso", T::Testo}}, lista(rRigaUtente), A::Opener, comandi::utenti_elenco},
        {"versione_app", {}, testo, A::Nessuna, comandi::versione_app},

        // 2. Plan model
        {"assegnazioni_elenco", {{"percorso", T::Testo}}, lista(rRigaAssegnazione), A::Opener, comandi::assegnazioni_elenco},
        {"calendari_elenco", {{"percorso", T::Testo}}, lista(rSchemaCalendario), A::Opener, comandi::calendari_elenco},
        {"crea_assegnazione", {{"percorso", T::Testo}, {"taskUid", T::Testo}, {"risorsaId", T::Intero}, {"unita", T::Numero}}, intero, A::Opener, comandi::crea_assegnazione, E::Scrittura},
        {"crea_calendario", {{"percorso", T::Testo}, {"nome", T::Testo}, {"maschera", T::Intero}, {"festivi", T::ListaTesti}}, intero, A::Opener, comandi::crea_calendario, E::Scrittura},
        {"crea_risorsa", {{"percorso", T::Testo}, {"nome", T::Testo}, {"tipo", T::TestoOpz}, {"tariffa", T::NumeroOpz}, {"tariffaStraordinario", T::NumeroOpz}}, intero, A::Opener, comandi::crea_risorsa, E::Scrittura},
        {"crea_task", {{"percorso", T::Testo}, {"input", T::Record, &rNuovoTaskInput}}, record(rRigaTask), A::Opener, comandi::crea_task, E::Scrittura},
        {"crea_wbs", {{"percorso", T::Testo}, {"codice", T::Testo}, {"nome", T::Testo}}, nulla, A::Opener, comandi::crea_wbs, E::Scrittura},
        {"elenca_task", {{"percorso", T::Testo}}, scritta(lista(rRigaTask)), A::Opener, comandi::elenca_task},
        {"elimina_assegnazione", {{"percorso", T::Testo}, {"id", T::Intero}}, nulla, A::Opener, comandi::elimina_assegnazione, E::Scrittura},
        {"elimina_wbs", {{"percorso", T::Testo}, {"codice", T::Testo}}, nulla, A::Opener, comandi::elimina_wbs, E::Scrittura},
        {"gantt_elenco", {{"percorso", T::Testo}, {"baselineId", T::InteroOpz}}, scritta(lista(rRigaGantt)), A::Opener, comandi::gantt_elenco},
        {"imposta_calendario_predefinito", {{"percorso", T::Testo}, {"calendarioId", T::Intero}}, nulla, A::Opener, comandi::imposta_calendario_predefinito, E::Scrittura},
        {"imposta_costo_reale", {{"percorso", T::Testo}, {"id", T::Intero}, {"costo", T::NumeroOpz}}, nulla, A::Opener, comandi::imposta_costo_reale, E::Scrittura},
        {"imposta_tariffa", {{"percorso", T::Testo}, {"id", T::Intero}, {"tariffa", T::NumeroOpz}}, nulla, A::Opener, comandi::imposta_tariffa, E::Scrittura},
        {"imposta_unita_assegnazione", {{"percorso", T::Testo}, {"id", T::Intero}, {"unita", T::Numero}}, nulla, A::Opener, comandi::imposta_unita_assegnazione, E::Scrittura},
        {"modifica_wbs", {{"percorso", T::Testo}, {"codice", T::Testo}, {"nuovoCodice", T::Testo}, {"nome", T::Testo}}, nulla, A::Opener, comandi::modifica_wbs, E::Scrittura},
        {"ricalcola_durate", {{"percorso", T::Testo}}, intero, A::Opener, comandi::ricalcola_durate, E::Scrittura},
        {"risorse_elenco", {{"percorso", T::Testo}}, lista(rRigaRisorsa), A::Opener, comandi::risorse_elenco},
        {"task_elimina", {{"percorso", T::Testo}, {"id", T::Intero}}, nulla, A::Opener, comandi::task_elimina, E::Scrittura},
        {"task_evm_elenco", {{"percorso", T::Testo}}, scritta(lista(rRigaTaskEvm)), A::Opener, comandi::task_evm_elenco},
        {"task_imposta_critico", {{"percorso", T::Testo}, {"id", T::Intero}, {"critico", T::Booleano}}, nulla, A::Opener, comandi::task_imposta_critico, E::Scrittura},
        {"task_imposta_durata", {{"percorso", T::Testo}, {"id", T::Intero}, {"durata", T::NumeroOpz}}, nulla, A::Opener, comandi::task_imposta_durata, E::Scrittura},
        {"task_imposta_metodo_ev", {{"percorso", T::Testo}, {"id", T::Intero}, {"metodoEv", T::TestoOpz}}, nulla, A::Opener, comandi::task_imposta_metodo_ev, E::Scrittura},
        {"task_imposta_milestone", {{"percorso", T::Testo}, {"id", T::Intero}, {"milestone", T::Booleano}}, nulla, A::Opener, comandi::task_imposta_milestone, E::Scrittura},
        {"task_imposta_nome", {{"percorso", T::Testo}, {"id", T::Intero}, {"nome", T::Testo}}, nulla, A::Opener, comandi::task_imposta_nome, E::Scrittura},
        {"task_imposta_padre", {{"percorso", T::Testo}, {"id", T::Intero}, {"padreUid", T::TestoOpz}}, nulla, A::Opener, comandi::task_imposta_padre, E::Scrittura},
        {"task_imposta_pianificazione", {{"percorso", T::Testo}, {"id", T::Intero}, {"inizio", T::TestoOpz}, {"fine", T::TestoOpz}}, nulla, A::Opener, comandi::task_imposta_pianificazione, E::Scrittura},
        {"task_imposta_predecessori", {{"percorso", T::Testo}, {"id", T::Intero}, {"predecessori", T::Testo}}, nulla, A::Opener, comandi::task_imposta_predecessori, E::Scrittura},
        {"task_imposta_wbs", {{"percorso", T::Testo}, {"id", T::Intero}, {"codiceWbs", T::TestoOpz}}, nulla, A::Opener, comandi::task_imposta_wbs, E::Scrittura},
        {"task_rinumera", {{"percorso", T::Testo}, {"ordine", T::ListaInteri}}, intero, A::Opener, comandi::task_rinumera, E::Scrittura},
        {"wbs_elenco", {{"percorso", T::Testo}}, lista(rNodoWbs), A::Opener, comandi::wbs_elenco},

        // 3. Plan import
        {"commit_plan_import", {{"origine", T::Testo}, {"destinazione", T::Testo}, {"nome", T::Testo}, {"opzioni", T::Record, &rCommitOptions}}, record(rEsitoImportPiano), A::Propria, comandi::commit_plan_import, E::Creazione},
        {"inspect_plan_file", {{"percorso", T::Testo}}, record(rEsitoIspezionePiano), A::Nessuna, comandi::inspect_plan_file},
        {"preview_plan_import", {{"percorso", T::Testo}}, record(rAnteprimaPiano), A::Nessuna, comandi::preview_plan_import},
        {"resync_plan", {{"percorso", T::Testo}, {"origine", T::Testo}, {"dataDiStato", T::TestoOpz}}, record(rEsitoRisincronizzazione), A::Opener, comandi::resync_plan, E::Scrittura},

        // 4. Progress and approvals
        {"allegati_elenco", {{"percorso", T::Testo}, {"voceId", T::Intero}}, scritta(lista(rAllegatoVoce)), A::Opener, comandi::allegati_elenco},
        {"allegato_aggiungi", {{"percorso", T::Testo}, {"voceId", T::Intero}, {"percorsoFile", T::Testo}}, intero, A::Opener, comandi::allegato_aggiungi, E::Scrittura},
        {"allegato_rimuovi", {{"percorso", T::Testo}, {"allegatoId", T::Intero}}, nulla, A::Opener, comandi::allegato_rimuovi, E::Scrittura},
        {"allegato_salva", {{"percorso", T::Testo}, {"allegatoId", T::Intero}, {"percorsoDestinazione", T::Testo}}, nulla, A::Opener, comandi::allegato_salva},
        {"approva_voce", {{"percorso", T::Testo}, {"voceId", T::Intero}}, nulla, A::Opener, comandi::approva_voce, E::Scrittura},
        {"approvazioni_elenco", {{"percorso", T::Testo}}, lista(rVoceInAttesa), A::Opener, comandi::approvazioni_elenco},
        {"avanzamento_elenco", {{"percorso", T::Testo}}, scritta(lista(rRigaAvanzamento)), A::Opener, comandi::avanzamento_elenco},
        {"registra_avanzamento", {{"percorso", T::Testo}, {"uid", T::Testo}, {"pct", T::Numero}, {"inizio", T::TestoOpz}, {"fine", T::TestoOpz}, {"ac", T::NumeroOpz}, {"ore", T::NumeroOpz}, {"nota", T::TestoOpz}}, intero, A::Opener, comandi::registra_avanzamento, E::Scrittura},
        {"respingi_voce", {{"percorso", T::Testo}, {"voceId", T::Intero}, {"nota", T::Testo}}, nulla, A::Opener, comandi::respingi_voce, E::Scrittura},
        {"snapshot_elenco", {{"percorso", T::Testo}}, lista(rVoceSnapshot), A::Opener, comandi::snapshot_elenco},
        {"storico_avanzamento", {{"percorso", T::Testo}, {"uid", T::Testo}}, scritta(lista(rRigaStorico)), A::Opener, comandi::storico_avanzamento},
        {"storico_avanzamento_progetto", {{"percorso", T::Testo}}, scritta(lista(rRigaStoricoProgetto)), A::Opener, comandi::storico_avanzamento_progetto},
        {"storico_avanzamento_senza_giorno", {{"percorso", T::Testo}, {"da", T::Testo}, {"a", T::Testo}}, scritta(lista(rRigaStoricoProgetto)), A::Opener, comandi::storico_avanzamento_senza_giorno},

        // 5. Earned-value analysis
        {"accetta_problema", {{"percorso", T::Testo}, {"attoreId", T::InteroOpz}, {"id", T::Intero}, {"motivo", T::Testo}}, nulla, A::Opener, comandi::accetta_problema, E::Scrittura},
        {"conteggio_problemi", {{"percorso", T::Testo}}, record(rConteggioProblemi), A::Opener, comandi::conteggio_problemi},
        {"dashboard", {{"percorso", T::Testo}}, record(rRiepilogoDashboard), A::Opener, comandi::dashboard},
        {"dati_monitoraggio", {{"percorso", T::Testo}}, scritta(record(rDatiMonitoraggio)), A::Opener, comandi::dati_monitoraggio},
        {"elenco_problemi", {{"percorso", T::Testo}}, lista(rProblema), A::Opener, comandi::elenco_problemi},
        {"marca_snapshot_finale", {{"percorso", T::Testo}, {"attoreId", T::InteroOpz}, {"snapshotId", T::Intero}, {"motivoOverride", T::TestoOpz}}, nulla, A::Opener, comandi::marca_snapshot_finale, E::Scrittura},
        {"riapri_problema", {{"percorso", T::Testo}, {"id", T::Intero}}, nulla, A::Opener, comandi::riapri_problema, E::Scrittura},
        {"ricalcola_problemi", {{"percorso", T::Testo}, {"snapshotId", T::InteroOpz}, {"source", T::Testo}, {"problemi", T::ListaRecord, &rNuovoProblema}}, record(rEsitoRicalcoloProblemi), A::Opener, comandi::ricalcola_problemi, E::Scrittura},

        // 6. Project governance
        {"aggiorna_parametri", {{"percorso", T::Testo}, {"contingencyPct", T::Intero}, {"mgmtReservePct", T::Intero}, {"timeBufferDays", T::Numero}}, nulla, A::Opener, comandi::aggiorna_parametri, E::Scrittura},
        {"approva_change_request", {{"percorso", T::Testo}, {"attoreId", T::InteroOpz}, {"id", T::Intero}}, intero, A::Opener, comandi::approva_change_request, E::Scrittura},
        {"approva_consumo_riserva", {{"percorso", T::Testo}, {"attoreId", T::InteroOpz}, {"id", T::Intero}}, nulla, A::Opener, comandi::approva_consumo_riserva, E::Scrittura},
        {"archivia_baseline", {{"percorso", T::Testo}, {"attoreId", T::InteroOpz}, {"id", T::Intero}}, nulla, A::Opener, comandi::archivia_baseline, E::Scrittura},
        {"assegna_task_a_filone", {{"percorso", T::Testo}, {"taskUid", T::Testo}, {"filoneId", T::InteroOpz}}, nulla, A::Opener, comandi::assegna_task_a_filone, E::Scrittura},
        {"baseline_elenco", {{"percorso", T::Testo}}, lista(rVoceBaseline), A::Opener, comandi::baseline_elenco},
        {"baseline_scope_elenco", {{"percorso", T::Testo}, {"baselineId", T::Intero}}, scritta(lista(rVoceScopeBaseline)), A::Opener, comandi::baseline_scope_elenco},
        {"blocca_baseline_budget", {{"percorso", T::Testo}, {"attoreId", T::InteroOpz}, {"nome", T::Testo}, {"tipo", T::Testo}, {"bacIndiretto", T::Numero}, {"bacContingency", T::Numero}}, intero, A::Opener, comandi::blocca_baseline_budget, E::Scrittura},
        {"confronta_baseline", {{"percorso", T::Testo}, {"baselineA", T::Intero}, {"baselineB", T::Intero}}, scritta(lista(rRigaConfrontoBaseline)), A::Opener, comandi::confronta_baseline},
        {"crea_change_request", {{"percorso", T::Testo}, {"richiedente", T::Testo}, {"motivo", T::Testo}, {"deltaCosto", T::NumeroOpz}, {"deltaDurata", T::NumeroOpz}, {"deltaScope", T::TestoOpz}}, intero, A::Opener, comandi::crea_change_request, E::Scrittura},
        {"crea_filone", {{"percorso", T::Testo}, {"nome", T::Testo}, {"tipo", T::Testo}, {"metodoMisura", T::Testo}, {"plannedUnitValue", T::NumeroOpz}, {"scopeVariabile", T::Booleano}}, intero, A::Opener, comandi::crea_filone, E::Scrittura},
        {"crea_gate", {{"percorso", T::Testo}, {"daFiloneId", T::Intero}, {"aFiloneId", T::Intero}, {"descrizione", T::TestoOpz}, {"dataGate", T::TestoOpz}, {"bufferGiorni", T::Numero}}, intero, A::Opener, comandi::crea_gate, E::Scrittura},
        {"crea_perimetro", {{"percorso", T::Testo}, {"nome", T::Testo}, {"codiceWbs", T::Testo}, {"proprietarioUid", T::TestoOpz}}, nulla, A::Opener, comandi::crea_perimetro, E::Scrittura},
        {"crea_rischio", {{"percorso", T::Testo}, {"descrizione", T::Testo}, {"probabilitaPct", T::InteroOpz}, {"impatto", T::NumeroOpz}, {"contingenza", T::NumeroOpz}}, nulla, A::Opener, comandi::crea_rischio, E::Scrittura},
        {"elenco_filoni", {{"percorso", T::Testo}}, lista(rFilone), A::Opener, comandi::elenco_filoni},
        {"elenco_gate", {{"percorso", T::Testo}}, lista(rGateFiloni), A::Opener, comandi::elenco_gate},
        {"governance", {{"percorso", T::Testo}}, record(rDatiGovernance), A::Opener, comandi::governance},
        {"imposta_baseline_scope", {{"percorso", T::Testo}, {"attoreId", T::InteroOpz}, {"baselineId", T::Intero}, {"wbsId", T::Intero}, {"incluso", T::Booleano}, {"nota", T::TestoOpz}}, nulla, A::Opener, comandi::imposta_baseline_scope, E::Scrittura},
        {"imposta_budget_wbs", {{"percorso", T::Testo}, {"codice", T::Testo}, {"budget", T::NumeroOpz}}, nulla, A::Opener, comandi::imposta_budget_wbs, E::Scrittura},
        {"perimetri_elenco", {{"percorso", T::Testo}}, lista(rPerimetro), A::Opener, comandi::perimetri_elenco},
        {"registra_consumo", {{"percorso", T::Testo}, {"tipo", T::Testo}, {"importo", T::Numero}, {"data", T::Testo}, {"nota", T::TestoOpz}}, nulla, A::Opener, comandi::registra_consumo, E::Scrittura},
        {"rifiuta_change_request", {{"percorso", T::Testo}, {"attoreId", T::InteroOpz}, {"id", T::Intero}}, nulla, A::Opener, comandi::rifiuta_change_request, E::Scrittura},
        {"riserve_dati", {{"percorso", T::Testo}}, record(rDatiRiserve), A::Opener, comandi::riserve_dati},

        // 7. Analysis workbook
        {"aggiorna_workbook", {{"origine", T::Testo}, {"progetto", T::Testo}}, record(rEsitoImportWorkbook), A::Propria, comandi::aggiorna_workbook, E::Scrittura},
        {"anteprima_workbook", {{"percorso", T::Testo}}, record(rDatiWorkbook), A::Nessuna, comandi::anteprima_workbook},
        {"esporta_workbook", {{"percorso", T::Testo}, {"destinazione", T::Testo}, {"cache", T::Record, &rCacheExport}, {"opzioni", T::Record, &rOpzioniEsportazione}}, nulla, A::Opener, comandi::esporta_workbook},
        {"importa_workbook", {{"origine", T::Testo}, {"destinazione", T::Testo}, {"nome", T::Testo}}, record(rEsitoImportWorkbook), A::Propria, comandi::importa_workbook, E::Creazione},
        {"input_workbook", {{"percorso", T::Testo}}, record(rDatiWorkbook), A::Opener, comandi::input_workbook},

        // 8. Hub synchronisation
        {"cronologia_locale", {{"percorso", T::Testo}, {"limite", T::InteroOpz}}, lista(rVoceCronologia), A::Opener, comandi::cronologia_locale},
        {"salva_versione", {{"percorso", T::Testo}}, record(rEsitoVersione), A::Opener, comandi::salva_versione, E::Scrittura},
        {"sync_anteprima_pull", {{"percorso", T::Testo}}, scritta(record(rAnteprimaPull)), A::Propria, comandi::sync_anteprima_pull},
        {"sync_applica_pull", {{"percorso", T::Testo}, {"risoluzioni", T::ListaRecord, &rRisoluzione}, {"escludi", T::ListaRecord, &rEntitaEsclusa}}, record(rEsitoPull), A::Propria, comandi::sync_applica_pull},
        {"sync_configura_hub", {{"percorso", T::Testo}, {"cartella", T::Testo}}, nulla, A::Propria, comandi::sync_configura_hub},
        {"sync_pull", {{"percorso", T::Testo}}, record(rEsitoPull), A::Propria, comandi::sync_pull},
        {"sync_push", {{"percorso", T::Testo}}, record(rEsitoPush), A::Propria, comandi::sync_push},
        {"sync_stato", {{"percorso", T::Testo}}, record(rStatoSync), A::Database, comandi::sync_stato},

        // 9. Kanban boards
        {"crea_periodo_flusso", {{"percorso", T::Testo}, {"inizioPeriodo", T::Testo}, {"finePeriodo", T::Testo}, {"throughput", T::NumeroOpz}, {"cycleTimeGiorni", T::NumeroOpz}, {"wipOsservato", T::NumeroOpz}}, intero, A::Opener, comandi::crea_periodo_flusso, E::Scrittura},
        {"elimina_periodo_flusso", {{"percorso", T::Testo}, {"id", T::Intero}}, nulla, A::Opener, comandi::elimina_periodo_flusso, E::Scrittura},
        {"flusso_elenco", {{"percorso", T::Testo}}, lista(rPeriodoFlusso), A::Opener, comandi::flusso_elenco},
        {"kanban_assegna_lavagna", {{"percorso", T::Testo}, {"uid", T::Testo}, {"boardId", T::InteroOpz}}, nulla, A::Opener, comandi::kanban_assegna_lavagna, E::Scrittura},
        {"kanban_colonne", {{"percorso", T::Testo}, {"boardId", T::Intero}}, lista(rColonnaKanban), A::Opener, comandi::kanban_colonne},
        {"kanban_crea_colonna", {{"percorso", T::Testo}, {"boardId", T::Intero}, {"nome", T::Testo}, {"isDone", T::Booleano}}, intero, A::Opener, comandi::kanban_crea_colonna, E::Scrittura},
        {"kanban_crea_lavagna", {{"percorso", T::Testo}, {"nome", T::Testo}}, intero, A::Opener, comandi::kanban_crea_lavagna, E::Scrittura},
        {"kanban_crea_nota_sottotask", {{"percorso", T::Testo}, {"attoreId", T::InteroOpz}, {"subtaskId", T::Intero}, {"contenuto", T::Testo}}, intero, A::Opener, comandi::kanban_crea_nota_sottotask, E::Scrittura},
        {"kanban_crea_sottotask", {{"percorso", T::Testo}, {"taskUid", T::Testo}, {"colonnaId", T::Intero}, {"nome", T::Testo}, {"puntiEffort", T::Numero}}, intero, A::Opener, comandi::kanban_crea_sottotask, E::Scrittura},
        {"kanban_elimina_colonna", {{"percorso", T::Testo}, {"id", T::Intero}}, nulla, A::Opener, comandi::kanban_elimina_colonna, E::Scrittura},
        {"kanban_elimina_lavagna", {{"percorso", T::Testo}, {"id", T::Intero}}, nulla, A::Opener, comandi::kanban_elimina_lavagna, E::Scrittura},
        {"kanban_elimina_nota_sottotask", {{"percorso", T::Testo}, {"id", T::Intero}}, nulla, A::Opener, comandi::kanban_elimina_nota_sottotask, E::Scrittura},
        {"kanban_elimina_sottotask", {{"percorso", T::Testo}, {"id", T::Intero}}, nulla, A::Opener, comandi::kanban_elimina_sottotask, E::Scrittura},
        {"kanban_imposta_colore_colonna", {{"percorso", T::Testo}, {"id", T::Intero}, {"colore", T::TestoOpz}}, nulla, A::Opener, comandi::kanban_imposta_colore_colonna, E::Scrittura},
        {"kanban_imposta_colore_sottotask", {{"percorso", T::Testo}, {"id", T::Intero}, {"colore", T::TestoOpz}}, nulla, A::Opener, comandi::kanban_imposta_colore_sottotask, E::Scrittura},
        {"kanban_lavagne", {{"percorso", T::Testo}}, lista(rLavagnaKanban), A::Opener, comandi::kanban_lavagne},
        {"kanban_modifica_nota_sottotask", {{"percorso", T::Testo}, {"id", T::Intero}, {"contenuto", T::Testo}}, nulla, A::Opener, comandi::kanban_modifica_nota_sottotask, E::Scrittura},
        {"kanban_modifica_sottotask", {{"percorso", T::Testo}, {"id", T::Intero}, {"nome", T::Testo}, {"puntiEffort", T::Numero}}, nulla, A::Opener, comandi::kanban_modifica_sottotask, E::Scrittura},
        {"kanban_note_sottotask", {{"percorso", T::Testo}, {"subtaskId", T::Intero}}, lista(rNotaSottotask), A::Opener, comandi::kanban_note_sottotask},
        {"kanban_riepilogo_effort", {{"percorso", T::Testo}, {"boardId", T::Intero}}, lista(rEffortTask), A::Opener, comandi::kanban_riepilogo_effort},
        {"kanban_rinomina_colonna", {{"percorso", T::Testo}, {"id", T::Intero}, {"nome", T::Testo}, {"isDone", T::Booleano}, {"wipLimit", T::InteroOpz}}, nulla, A::Opener, comandi::kanban_rinomina_colonna, E::Scrittura},
        {"kanban_rinomina_lavagna", {{"percorso", T::Testo}, {"id", T::Intero}, {"nome", T::Testo}}, nulla, A::Opener, comandi::kanban_rinomina_lavagna, E::Scrittura},
        {"kanban_riordina_colonne", {{"percorso", T::Testo}, {"boardId", T::Intero}, {"ordine", T::ListaInteri}}, nulla, A::Opener, comandi::kanban_riordina_colonne, E::Scrittura},
        {"kanban_sottotask_elenco", {{"percorso", T::Testo}, {"boardId", T::Intero}}, lista(rSottotaskKanban), A::Opener, comandi::kanban_sottotask_elenco},
        {"kanban_sposta_sottotask", {{"percorso", T::Testo}, {"id", T::Intero}, {"colonnaId", T::Intero}, {"indice", T::IndiceOpz}}, nulla, A::Opener, comandi::kanban_sposta_sottotask, E::Scrittura},

        // 10. Site records
        {"daily_report_aggancia_avanzamenti", {{"percorso", T::Testo}, {"id", T::Intero}}, intero, A::Opener, comandi::daily_report_aggancia_avanzamenti, E::Scrittura},
        {"daily_report_crea_campo", {{"percorso", T::Testo}, {"nome", T::Testo}, {"tipo", T::Testo}}, record(rCampoDailyReport), A::Opener, comandi::daily_report_crea_campo, E::Scrittura},
        {"daily_report_crea_giorno", {{"percorso", T::Testo}, {"attoreId", T::InteroOpz}, {"data", T::Testo}, {"nota", T::TestoOpz}}, record(rGiornoDailyReport), A::Opener, comandi::daily_report_crea_giorno, E::Scrittura},
        {"daily_report_dati_giorno", {{"percorso", T::Testo}, {"id", T::Intero}}, record(rDatiGiorno), A::Opener, comandi::daily_report_dati_giorno},
        {"daily_report_dati_periodo", {{"percorso", T::Testo}, {"da", T::Testo}, {"a", T::Testo}}, lista(rDatiGiorno), A::Opener, comandi::daily_report_dati_periodo},
        {"daily_report_elenco_campi", {{"percorso", T::Testo}}, lista(rCampoDailyReport), A::Opener, comandi::daily_report_elenco_campi},
        {"daily_report_elenco_giorni", {{"percorso", T::Testo}}, lista(rGiornoDailyReport), A::Opener, comandi::daily_report_elenco_giorni},
        {"daily_report_elimina_giorno", {{"percorso", T::Testo}, {"id", T::Intero}}, nulla, A::Opener, comandi::daily_report_elimina_giorno, E::Scrittura},
        {"daily_report_imposta_attivo_campo", {{"percorso", T::Testo}, {"id", T::Intero}, {"attivo", T::Booleano}}, nulla, A::Opener, comandi::daily_report_imposta_attivo_campo, E::Scrittura},
        {"daily_report_imposta_valore_campo", {{"percorso", T::Testo}, {"giornoId", T::Intero}, {"campoId", T::Intero}, {"valore", T::TestoOpz}}, nulla, A::Opener, comandi::daily_report_imposta_valore_campo, E::Scrittura},
        {"daily_report_modifica_nota", {{"percorso", T::Testo}, {"id", T::Intero}, {"nota", T::TestoOpz}}, nulla, A::Opener, comandi::daily_report_modifica_nota, E::Scrittura},
        {"documento_crea", {{"percorso", T::Testo}, {"attoreId", T::InteroOpz}, {"dati", T::Record, &rDatiDocumento}}, intero, A::Opener, comandi::documento_crea, E::Scrittura},
        {"documento_dettaglio", {{"percorso", T::Testo}, {"id", T::Intero}}, record(rDettaglioDocumento), A::Opener, comandi::documento_dettaglio},
        {"documento_duplica", {{"percorso", T::Testo}, {"attoreId", T::InteroOpz}, {"id", T::Intero}}, intero, A::Opener, comandi::documento_duplica, E::Scrittura},
        {"documento_elenco", {{"percorso", T::Testo}}, lista(rRigaDocumento), A::Opener, comandi::documento_elenco},
        {"documento_elimina", {{"percorso", T::Testo}, {"id", T::Intero}}, nulla, A::Opener, comandi::documento_elimina, E::Scrittura},
        {"documento_salva", {{"percorso", T::Testo}, {"id", T::Intero}, {"dati", T::Record, &rDatiDocumento}}, nulla, A::Opener, comandi::documento_salva, E::Scrittura},
        {"open_point_avvia", {{"percorso", T::Testo}, {"id", T::Intero}}, nulla, A::Opener, comandi::open_point_avvia, E::Scrittura},
        {"open_point_chiudi", {{"percorso", T::Testo}, {"id", T::Intero}}, nulla, A::Opener, comandi::open_point_chiudi, E::Scrittura},
        {"open_point_crea", {{"percorso", T::Testo}, {"attoreId", T::InteroOpz}, {"descrizione", T::Testo}, {"taskUid", T::TestoOpz}, {"priorita", T::Testo}, {"ownerUid", T::TestoOpz}, {"scadenza", T::TestoOpz}}, intero, A::Opener, comandi::open_point_crea, E::Scrittura},
        {"open_point_elenco", {{"percorso", T::Testo}}, lista(rVoceOpenPoint), A::Opener, comandi::open_point_elenco},
        {"open_point_elimina", {{"percorso", T::Testo}, {"id", T::Intero}}, nulla, A::Opener, comandi::open_point_elimina, E::Scrittura},
        {"open_point_modifica", {{"percorso", T::Testo}, {"id", T::Intero}, {"descrizione", T::Testo}, {"taskUid", T::TestoOpz}, {"priorita", T::Testo}, {"ownerUid", T::TestoOpz}, {"scadenza", T::TestoOpz}}, nulla, A::Opener, comandi::open_point_modifica, E::Scrittura},
        {"open_point_riapri", {{"percorso", T::Testo}, {"id", T::Intero}}, nulla, A::Opener, comandi::open_point_riapri, E::Scrittura},
        {"open_point_verifica", {{"percorso", T::Testo}, {"attoreId", T::InteroOpz}, {"id", T::Intero}}, nulla, A::Opener, comandi::open_point_verifica, E::Scrittura},
        {"punch_list_avvia", {{"percorso", T::Testo}, {"id", T::Intero}}, nulla, A::Opener, comandi::punch_list_avvia, E::Scrittura},
        {"punch_list_chiudi", {{"percorso", T::Testo}, {"id", T::Intero}}, nulla, A::Opener, comandi::punch_list_chiudi, E::Scrittura},
        {"punch_list_crea", {{"percorso", T::Testo}, {"attoreId", T::InteroOpz}, {"descrizione", T::Testo}, {"taskUid", T::TestoOpz}, {"categoria", T::TestoOpz}, {"gravita", T::Testo}, {"ownerUid", T::TestoOpz}, {"scadenza", T::TestoOpz}}, intero, A::Opener, comandi::punch_list_crea, E::Scrittura},
        {"punch_list_elenco", {{"percorso", T::Testo}}, lista(rVocePunchList), A::Opener, comandi::punch_list_elenco},
        {"punch_list_elimina", {{"percorso", T::Testo}, {"id", T::Intero}}, nulla, A::Opener, comandi::punch_list_elimina, E::Scrittura},
        {"punch_list_modifica", {{"percorso", T::Testo}, {"id", T::Intero}, {"descrizione", T::Testo}, {"taskUid", T::TestoOpz}, {"categoria", T::TestoOpz}, {"gravita", T::Testo}, {"ownerUid", T::TestoOpz}, {"scadenza", T::TestoOpz}}, nulla, A::Opener, comandi::punch_list_modifica, E::Scrittura},
        {"punch_list_riapri", {{"percorso", T::Testo}, {"id", T::Intero}}, nulla, A::Opener, comandi::punch_list_riapri, E::Scrittura},
        {"punch_list_verifica", {{"percorso", T::Testo}, {"attoreId", T::InteroOpz}, {"id", T::Intero}}, nulla, A::Opener, comandi::punch_list_verifica, E::Scrittura},
    };
    // Returned by reference and never by value: trova_comando stores the address of each element
    // it finds here, and with a copy those addresses would belong to a temporary that is gone once
    // its loop ends. The sections above are numbered by area and alphabetical inside each, which
    // helps a reader find an entry and shows where a new one goes; the lookup goes through a hash
    // index and does not depend on that order.
    return tabella;
}

// Finds a command by its name and answers null when there is none, so the caller must test the
// result before using it. The match is exact and case-sensitive: "accedi" is found, "Accedi" and
// the empty string are not. The pointer leads into the static table; the caller does not own it,
// must not delete it and may keep it as long as the program runs. nome is read only during the
// call, so it can view a short-lived buffer.
const DefinizioneComando* trova_comando(std::string_view nome) {
    // The lambda is called on the spot, so the index is filled once, on the first lookup, and is
    // const from then on; later calls only read it and need no lock, whichever thread they come
    // from. A static local gives the one-time construction under concurrent first calls too. The
    // initialiser calls tabella_comandi, so the table is complete before the index is, and since
    // statics are destroyed in reverse order the index goes first at exit and never outlives the
    // entries it points at.
    static const auto indice = [] {
        // The keys are views and the values are pointers, so the map copies neither names nor
        // entries. This holds only because the table is const and static: the characters behind
        // each name and the address of each entry stay put. Building a name or an entry on the fly
        // and indexing it here would leave the map pointing at freed memory. With over a hundred
        // commands, a hash lookup also spares each request a walk through the list.
        std::unordered_map<std::string_view, const DefinizioneComando*> m;
        // c must stay a reference: with a plain auto, &c would be the address of the loop's own
        // copy, and all the values in the map would dangle after the loop. emplace does nothing
        // when the key is already there, so of two entries with the same name the first in table
        // order wins. A second "accedi" added further down would compile and raise no error here,
        // yet its handler could not be reached through this lookup; names therefore have to be
        // unique across all the sections.
        for (const auto& c : tabella_comandi()) m.emplace(c.nome, &c);
        return m;
    }();
    // The hash and the comparison work on the characters of the view and not on its address, so a
    // name parsed from a request matches the literal in the table. find leaves the index as it is
    // when the name is unknown; operator[] would add an empty entry for it, and does not compile
    // on a const map anyway.
    auto it = indice.find(nome);
    // The end test comes first because dereferencing the end iterator is undefined. For
    // "sync_stato" the iterator holds that name and the address of its entry, and second, the
    // address, is returned; for "sync_status" find gives end and the answer is null. Null here
    // means only that the name is not in the table: arguments and access are not looked at, so
    // checking them against the entry is left to whoever asked.
    return it == indice.end() ? nullptr : it->second;
}

}  // namespace orvanta
