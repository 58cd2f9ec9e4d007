#pragma once
// The records the commands answer, by subsystem, each key with its kind (see
// risposte.hpp). Included by the command table only; the page's types of the
// same names are generated from here.
#include "app/comandi/risposte.hpp"

namespace orvanta::risposte {

using namespace forme;

// 1. Application core
inline const RecordRisposta rInfoProgetto{"InfoProgetto",
    {{"percorso", testo}, {"nome", testo}, {"origine", testo}, {"dataInizio", testo_n},
     {"dataFinePrevista", testo_n}, {"dataDiStato", testo_n}}};
inline const RecordRisposta rUtenteAutenticato{"UtenteAutenticato",
    {{"id", intero}, {"uid", testo}, {"nome", testo}, {"ruoli", testi}}};
// senzaPassword: a user that came from another copy and has no password on this computer yet.
inline const RecordRisposta rRigaUtente{"RigaUtente",
    {{"id", intero}, {"uid", testo}, {"nome", testo}, {"ruoli", testi}, {"attivo", booleano},
     {"senzaPassword", booleano}}};

// 2. Plan model
inline const RecordRisposta rRigaTask{"RigaTask",
    {{"id", intero}, {"uid", testo}, {"nome", testo}, {"wbs", testo_n}, {"inizio", testo_n}, {"fine", testo_n},
     {"durataGiorni", numero_n}, {"milestone", booleano}, {"riepilogo", booleano}}};
inline const RecordRisposta rRigaTaskEvm{"RigaTaskEvm",
    {{"id", intero}, {"uid", testo}, {"nome", testo}, {"wbs", testo_n}, {"filone", testo_n}, {"metodoEv", testo_n},
     {"inizioPianificato", testo_n}, {"finePianificata", testo_n}, {"inizioBaseline", testo_n},
     {"fineBaseline", testo_n}, {"pctReale", numero_n}, {"floatDays", numero_n}, {"critico", booleano},
     {"riepilogo", booleano}, {"milestone", booleano}, {"kanbanBoardId", intero_n}, {"kanbanBoardNome", testo_n},
     {"predecessori", testo}, {"durataGiorni", numero_n}, {"padreUid", testo_n}}};
// pct: current progress, 0 to 100; predecessori: one text per link with its type ("12FS", "7SS+1.5g");
// livello: parent links above the task.
inline const RecordRisposta rRigaGantt{"RigaGantt",
    {{"id", intero}, {"uid", testo}, {"nome", testo}, {"wbs", testo_n}, {"inizio", testo_n}, {"fine", testo_n},
     {"inizioBaseline", testo_n}, {"fineBaseline", testo_n}, {"durataGiorni", numero_n}, {"critico", booleano},
     {"riepilogo", booleano}, {"milestone", booleano}, {"pct", numero}, {"predecessori", testi},
     {"livello", intero}}};
inline const RecordRisposta rSchemaCalendario{"SchemaCalendario",
    {{"id", intero}, {"nome", testo}, {"predefinito", booleano}, {"maschera", intero}, {"festivi", testi}}};
inline const RecordRisposta rRigaRisorsa{"RigaRisorsa",
    {{"id", intero}, {"nome", testo}, {"tipo", testo_n}, {"tariffa", numero_n}, {"tariffaStraordinario", numero_n},
     {"costoPerUso", numero_n}, {"costoOrarioReale", numero_n}, {"fonte", testo}, {"task", intero},
     {"unita", numero}}};
inline const RecordRisposta rRigaAssegnazione{"RigaAssegnazione",
    {{"id", intero}, {"taskUid", testo}, {"taskNome", testo}, {"risorsaId", intero}, {"risorsaNome", testo},
     {"unita", numero}}};
inline const RecordRisposta rNodoWbs{"NodoWbs",
    {{"id", intero}, {"codice", testo}, {"nome", testo}, {"genitore", testo_n}, {"task", intero},
     {"budget", numero_n}}};

// 3. Plan import
inline const std::vector<std::string_view> pFormatoPiano{"xml_mspdi", "excel", "csv"};
inline const RecordRisposta rEsitoIspezionePiano{"EsitoIspezionePiano",
    {{"format", parola(pFormatoPiano)}, {"sizeBytes", intero}, {"estimatedTaskCount", intero},
     {"detectedColumns", testi}}};
// bacEstimate: the direct cost of the leaf tasks; null when none has a cost.
// refusal: what the commit will refuse the plan with (its dates span centuries); null when it takes it.
inline const RecordRisposta rAnteprimaPiano{"AnteprimaPiano",
    {{"taskCount", intero}, {"resourceCount", intero}, {"assignmentCount", intero}, {"warnings", testi},
     {"bacEstimate", numero_n}, {"refusal", testo_n}}};
inline const RecordRisposta rEsitoImportPiano{"EsitoImportPiano",
    {{"progetto", record(rInfoProgetto)}, {"avvisi", testi}}};
inline const RecordRisposta rEsitoRisincronizzazione{"EsitoRisincronizzazione",
    {{"added", testi}, {"removed", testi}, {"moved", testi}, {"baselineChangedLocked", booleano},
     {"warnings", testi}}};

// 4. Progress and approvals
inline const std::vector<std::string_view> pStatoSnapshot{"bozza", "provvisorio", "finale"};
inline const RecordRisposta rVoceSnapshot{"VoceSnapshot",
    {{"id", intero}, {"statusDate", testo}, {"label", testo_n}, {"source", testo}, {"state", parola(pStatoSnapshot)},
     {"finalOverrideBy", testo_n}, {"finalOverrideReason", testo_n}}};
inline const std::vector<std::string_view> pStatoVoce{"bozza", "inviato", "approvato", "applicato", "respinto"};
// pct: 0 to 100; notaUltimaVoce: the rejection reason of the latest proposal, not its author's note.
inline const RecordRisposta rRigaAvanzamento{"RigaAvanzamento",
    {{"uid", testo}, {"nome", testo}, {"pct", numero}, {"inizioEffettivo", testo_n}, {"fineEffettiva", testo_n},
     {"statoUltimaVoce", parola_n(pStatoVoce)}, {"notaUltimaVoce", testo_n}, {"ac", numero}}};
inline const RecordRisposta rVoceInAttesa{"VoceInAttesa",
    {{"id", intero}, {"uid", testo}, {"nome", testo}, {"pct", numero}, {"inizioEffettivo", testo_n},
     {"fineEffettiva", testo_n}, {"inviatoIl", testo}, {"ac", numero_n}}};
// allegati: how many attachments the proposal has; allegatiAltrove: none here in a synchronised
// project, where attachments added on another copy stay on that computer.
inline const RecordRisposta rRigaStorico{"RigaStorico",
    {{"id", intero}, {"statusDate", testo}, {"registratoIl", testo}, {"stato", testo}, {"pct", numero},
     {"inizioEffettivo", testo_n}, {"fineEffettiva", testo_n}, {"ac", numero_n}, {"ore", numero_n},
     {"notaAutore", testo_n}, {"notaRifiuto", testo_n}, {"allegati", intero}, {"allegatiAltrove", booleano}}};
// allegati: the names of its attachments, in attaching order.
inline const RecordRisposta rRigaStoricoProgetto{"RigaStoricoProgetto",
    {{"taskUid", testo}, {"taskNome", testo}, {"id", intero}, {"statusDate", testo}, {"registratoIl", testo},
     {"stato", testo}, {"pct", numero}, {"inizioEffettivo", testo_n}, {"fineEffettiva", testo_n},
     {"ac", numero_n}, {"ore", numero_n}, {"notaAutore", testo_n}, {"notaRifiuto", testo_n}, {"allegati", testi}}};
inline const RecordRisposta rAllegatoVoce{"AllegatoVoce",
    {{"id", intero}, {"nomeFile", testo}, {"mime", testo_n}, {"dimensione", intero}, {"caricatoIl", testo}}};

// 5. Earned-value analysis
inline const RecordRisposta rConteggioProblemi{"ConteggioProblemi",
    {{"critici", intero}, {"avvisi", intero}, {"info", intero}}};
inline const RecordRisposta rProblema{"Problema",
    {{"id", intero}, {"snapshotId", intero_n}, {"code", testo}, {"severity", testo}, {"category", testo},
     {"taskUid", testo_n}, {"wbsCodice", testo_n}, {"scopeId", intero_n}, {"message", testo},
     {"suggestion", testo_n}, {"state", testo}, {"acceptedBy", testo_n}, {"acceptedReason", testo_n},
     {"acceptedAt", testo_n}, {"resolvedAt", testo_n}, {"source", testo}, {"createdAt", testo}}};
inline const RecordRisposta rEsitoRicalcoloProblemi{"EsitoRicalcoloProblemi",
    {{"nuove", intero}, {"riaperte", intero}, {"risolte", intero}}};
inline const RecordRisposta rAnomaliaDashboard{"AnomaliaDashboard",
    {{"uid", testo}, {"nome", testo}, {"messaggio", testo}}};
// avanzamentoMedioPct: mean progress of the tasks, 0 to 100; null without tasks.
inline const RecordRisposta rRiepilogoDashboard{"RiepilogoDashboard",
    {{"taskTotali", intero}, {"taskCritici", intero}, {"milestone", intero}, {"bacTotale", numero_n},
     {"avanzamentoMedioPct", numero_n}, {"dataDiStato", testo_n}, {"anomalie", lista(rAnomaliaDashboard)}}};
inline const RecordRisposta rWbsMonitoraggio{"WbsMonitoraggio", {{"codice", testo}, {"budget", numero_n}}};
inline const RecordRisposta rTaskMonitoraggio{"TaskMonitoraggio",
    {{"uid", testo}, {"wbs", testo_n}, {"filone", testo_n}, {"riepilogo", booleano}, {"inizio", testo_n},
     {"fine", testo_n}, {"costoBaseline", numero}}};
// pct: a fraction 0 to 1.
inline const RecordRisposta rRigaSnapshotMonitoraggio{"RigaSnapshotMonitoraggio",
    {{"uid", testo}, {"pct", numero}, {"ac", numero}}};
inline const RecordRisposta rSnapshotMonitoraggio{"SnapshotMonitoraggio",
    {{"data", testo}, {"etichetta", testo_n}, {"sorgente", testo}, {"righe", lista(rRigaSnapshotMonitoraggio)}}};
inline const RecordRisposta rCheckpointMonitoraggio{"CheckpointMonitoraggio",
    {{"data", testo}, {"nota", testo_n}, {"pctPianificato", numero_n}, {"pctReale", numero_n}, {"ac", numero_n}}};
inline const RecordRisposta rDatiMonitoraggio{"DatiMonitoraggio",
    {{"wbs", lista(rWbsMonitoraggio)}, {"task", lista(rTaskMonitoraggio)}, {"snapshot", lista(rSnapshotMonitoraggio)},
     {"checkpoint", lista(rCheckpointMonitoraggio)}}};

// 6. Project governance
inline const RecordRisposta rPerimetro{"Perimetro",
    {{"id", intero}, {"nome", testo}, {"codiceWbs", testo_n}, {"task", intero}, {"proprietario", testo_n}}};
inline const RecordRisposta rVoceBaseline{"VoceBaseline",
    {{"id", intero}, {"nome", testo}, {"tipo", testo}, {"creataIl", testo}, {"creataDa", testo_n},
     {"bloccata", booleano}, {"archiviata", booleano}, {"bacDiretto", numero_n}, {"bacIndiretto", numero_n},
     {"bacContingency", numero_n}, {"bacTotale", numero_n}}};
inline const std::vector<std::string_view> pStatoChangeRequest{"pending", "approved", "rejected"};
inline const RecordRisposta rVoceChangeRequest{"VoceChangeRequest",
    {{"id", intero}, {"richiestaIl", testo}, {"richiestaDa", testo_n}, {"motivo", testo}, {"deltaCosto", numero_n},
     {"deltaDurata", numero_n}, {"deltaScope", testo_n}, {"stato", parola(pStatoChangeRequest)},
     {"approvataIl", testo_n}, {"approvataDa", testo_n}, {"baselineDaId", intero_n}, {"baselineAId", intero_n}}};
// importo: euro for the two reserves, days for the time buffer.
inline const RecordRisposta rConsumoGovernance{"ConsumoGovernance",
    {{"id", intero}, {"tipo", testo}, {"importo", numero}, {"data", testo}, {"nota", testo_n}}};
// The reserves in euro are budget × percentage / 100.
inline const RecordRisposta rDatiGovernance{"DatiGovernance",
    {{"budgetTotale", numero}, {"wbsConBudget", intero}, {"contingencyPct", numero},
     {"contingencyStanziata", numero}, {"contingencyUsata", numero}, {"riservaGestionePct", numero},
     {"riservaGestioneUsata", numero}, {"consumi", lista(rConsumoGovernance)}, {"baseline", lista(rVoceBaseline)},
     {"changeRequest", lista(rVoceChangeRequest)}}};
// Baseline A against baseline B, durations in calendar days; deltaCostoPct null when costoA is 0.
inline const RecordRisposta rRigaConfrontoBaseline{"RigaConfrontoBaseline",
    {{"codice", testo}, {"nome", testo}, {"costoA", numero}, {"costoB", numero}, {"deltaCosto", numero},
     {"deltaCostoPct", numero_n}, {"durataA", numero_n}, {"durataB", numero_n}, {"deltaDurata", numero_n},
     {"inizioA", testo_n}, {"inizioB", testo_n}, {"fineA", testo_n}, {"fineB", testo_n}, {"deltaInizio", numero_n},
     {"deltaFine", numero_n}}};
inline const RecordRisposta rVoceScopeBaseline{"VoceScopeBaseline",
    {{"wbsId", intero}, {"codice", testo}, {"nome", testo}, {"incluso", booleano}, {"nota", testo_n}}};
inline const RecordRisposta rFilone{"Filone",
    {{"id", intero}, {"nome", testo}, {"tipo", testo}, {"metodoMisura", testo}, {"plannedUnitValue", numero_n},
     {"scopeVariabile", booleano}}};
// dataGate: as it was typed, not a checked date.
inline const RecordRisposta rGateFiloni{"GateFiloni",
    {{"id", intero}, {"daFiloneId", intero}, {"daFilone", testo}, {"aFiloneId", intero}, {"aFilone", testo},
     {"descrizione", testo_n}, {"dataGate", testo_n}, {"bufferGiorni", numero}}};
inline const RecordRisposta rRischio{"Rischio",
    {{"id", intero}, {"descrizione", testo}, {"probabilitaPct", numero_n}, {"impatto", numero_n},
     {"contingenza", numero_n}, {"utilizzato", numero_n}, {"dataUtilizzo", testo_n}, {"stato", testo}}};
inline const RecordRisposta rConsumoRiserva{"ConsumoRiserva",
    {{"id", intero}, {"tipo", testo}, {"importo", numero}, {"data", testo}, {"nota", testo_n},
     {"approvato", booleano}}};
inline const RecordRisposta rDatiRiserve{"DatiRiserve",
    {{"contingencyPct", numero}, {"mgmtReservePct", numero}, {"timeBufferDays", numero}, {"bacTotale", numero_n},
     {"contingenzaAllocata", numero}, {"rischi", lista(rRischio)}, {"consumi", lista(rConsumoRiserva)}}};

// 7. Analysis workbook
// projectFingerprint: null in workbooks written before the export carried it.
inline const RecordRisposta rMetaWorkbook{"MetaWorkbook",
    {{"schemaVersion", intero_n}, {"projectId", intero_n}, {"exportedAt", testo_n}, {"appVersion", testo_n},
     {"projectFingerprint", testo_n}}};
// Whole percents.
inline const RecordRisposta rParametriWorkbook{"ParametriWorkbook",
    {{"overhead", numero_n}, {"contingency", numero_n}, {"riservaGestione", numero_n}, {"sogliaVerde", numero_n},
     {"sogliaGialla", numero_n}, {"inizio", testo_n}, {"fine", testo_n}, {"bufferGiorni", numero_n},
     {"baseEv", testo_n}}};
inline const RecordRisposta rAttivitaWorkbook{"AttivitaWorkbook",
    {{"id", testo}, {"attivita", testo_n}, {"fase", testo_n}, {"risorsa", testo_n}, {"costoOrario", numero_n},
     {"o", numero_n}, {"m", numero_n}, {"p", numero_n}, {"oreGiorno", numero_n}, {"materiali", numero_n},
     {"serviziEsterni", numero_n}, {"dataInizio", testo_n}, {"filone", testo_n}}};
// Percentages are fractions 0 to 1.
inline const RecordRisposta rCheckpointWorkbook{"CheckpointWorkbook",
    {{"date", testo}, {"note", testo_n}, {"pctPlanned", numero_n}, {"pctActual", numero_n}, {"ac", numero_n}}};
inline const RecordRisposta rRischioWorkbook{"RischioWorkbook",
    {{"descrizione", testo}, {"probabilita", numero_n}, {"impatto", numero_n}, {"contingenza", numero_n},
     {"dataUtilizzo", testo_n}, {"importoUtilizzato", numero_n}}};
// The engine's values as a workbook stored them, read back as found.
inline const RecordRisposta rCacheWorkbook{"CacheWorkbook", {{"totali", mappa}, {"checkpoint", mappe}}};
inline const std::vector<std::string_view> pGravitaAvviso{"info", "avviso", "critico"};
inline const RecordRisposta rAvvisoWorkbook{"AvvisoWorkbook",
    {{"gravita", parola(pGravitaAvviso)}, {"foglio", testo}, {"cella", testo}, {"codice", testo},
     {"messaggio", testo}, {"suggerimento", testo}}};
inline const RecordRisposta rDatiWorkbook{"DatiWorkbook",
    {{"meta", record_n(rMetaWorkbook)}, {"parametri", record(rParametriWorkbook)},
     {"attivita", lista(rAttivitaWorkbook)}, {"checkpoint", lista(rCheckpointWorkbook)},
     {"rischi", lista(rRischioWorkbook)}, {"cache", record(rCacheWorkbook)}, {"avvisi", lista(rAvvisoWorkbook)}}};
// The project the workbook was written into, and the dataset written with every finding.
inline const RecordRisposta rEsitoImportWorkbook{"EsitoImportWorkbook",
    {{"progetto", record(rInfoProgetto)}, {"dati", record(rDatiWorkbook)}}};

// 8. Hub synchronisation
// prima, dopo: the row's images as JSON texts.
inline const RecordRisposta rVoceCronologia{"VoceCronologia",
    {{"id", intero}, {"localSeq", intero}, {"ts", testo}, {"utente", testo}, {"entity", testo},
     {"entityId", intero}, {"action", testo}, {"prima", testo_n}, {"dopo", testo_n}}};
inline const RecordRisposta rEsitoVersione{"EsitoVersione",
    {{"entitaVersionate", intero}, {"entitaSenzaModificheNette", intero}}};
// hubDiAltroProgetto: the folder's hub belongs to another project, so pushes and pulls are refused.
// revisioneMancante: the first revision above the known one that applied/ lacks while the hub has a
// later one; a pull stops before it. pacchettoFuoriNome: the file of applied/ that holds that
// revision's package under another name, and the name to give it back.
inline const RecordRisposta rPacchettoFuoriNome{"PacchettoFuoriNome", {{"file", testo}, {"nome", testo}}};
inline const RecordRisposta rStatoSync{"StatoSync",
    {{"hubConfigurato", booleano}, {"cartella", testo_n}, {"commitLocaliInAttesa", intero},
     {"modificheNonSalvate", intero}, {"revisioneNota", intero_n}, {"revisioneHub", intero_n},
     {"ultimoPush", testo_n}, {"ultimoPull", testo_n}, {"hubDiAltroProgetto", booleano},
     {"revisioneMancante", intero_n}, {"pacchettoFuoriNome", record_n(rPacchettoFuoriNome)}}};
inline const RecordRisposta rEsitoPush{"EsitoPush", {{"inviato", booleano}, {"nuovaRevisione", intero_n}}};
inline const std::vector<std::string_view> pCampoDiverso{"campoDiverso"};
inline const std::vector<std::string_view> pEliminaVsModifica{"eliminaVsModifica"};
inline const std::vector<std::string_view> pRigaIntera{"rigaIntera"};
// A conflict's side, as the pull reports it and as a resolution picks it.
inline const std::vector<std::string_view> pLatoConflitto{"mio", "loro"};
inline const RecordRisposta rConflittoCampoDiverso{"ConflittoCampoDiverso",
    {{"tipo", parola(pCampoDiverso)}, {"campo", testo}, {"valoreMio", libero}, {"valoreLoro", libero}}};
// tornano: the rows that come back with the row when the side that changed it is kept, by table.
inline const RecordRisposta rRigheCheTornano{"RigheCheTornano", {{"entity", testo}, {"quante", intero}}};
inline const RecordRisposta rConflittoEliminaVsModifica{"ConflittoEliminaVsModifica",
    {{"tipo", parola(pEliminaVsModifica)}, {"latoElimina", parola(pLatoConflitto)},
     {"tornano", lista(rRigheCheTornano)}}};
inline const RecordRisposta rConflittoRigaIntera{"ConflittoRigaIntera",
    {{"tipo", parola(pRigaIntera)}, {"campiSovrapposti", testi}}};
inline const std::vector<const RecordRisposta*> uTipoConflitto{&rConflittoCampoDiverso,
                                                               &rConflittoEliminaVsModifica, &rConflittoRigaIntera};
inline const RecordRisposta rConflitto{"Conflitto",
    {{"entity", testo}, {"entityGlobalUid", testo}, {"tipo", unione(uTipoConflitto)}}};
// avvisi: one note per incoming row the pull left out or changed on the way.
inline const RecordRisposta rEsitoPull{"EsitoPull",
    {{"pacchettiApplicati", intero}, {"nuovaRevisione", intero_n}, {"conflitti", lista(rConflitto)},
     {"avvisi", testi}}};
inline const RecordRisposta rCampoAnteprima{"CampoAnteprima",
    {{"campo", testo}, {"valorePrima", libero}, {"valoreDopo", libero}}};
inline const RecordRisposta rRigaSeguita{"RigaSeguita", {{"entity", testo}, {"entityGlobalUid", testo}}};
// etichetta: the row as users know it (a task's key and name, a card's board, column and name …);
// empty when unknown here.
// segue: the row in conflict whose side this row follows (deleted with it there, or naming it), or null.
inline const RecordRisposta rRigaAnteprima{"RigaAnteprima",
    {{"entity", testo}, {"entityGlobalUid", testo}, {"etichetta", testo}, {"eNuova", booleano},
     {"eliminata", booleano}, {"campi", lista(rCampoAnteprima)}, {"inConflitto", booleano},
     {"segue", record_n(rRigaSeguita)}}};
// avvisi: what the pull would not reach (a revision missing from the hub folder), in the back end's words.
inline const RecordRisposta rAnteprimaPull{"AnteprimaPull",
    {{"pacchetti", intero}, {"righe", lista(rRigaAnteprima)}, {"conflitti", lista(rConflitto)}, {"avvisi", testi}}};

// 9. Kanban boards
inline const RecordRisposta rLavagnaKanban{"LavagnaKanban", {{"id", intero}, {"nome", testo}}};
inline const RecordRisposta rColonnaKanban{"ColonnaKanban",
    {{"id", intero}, {"nome", testo}, {"posizione", intero}, {"isDone", booleano}, {"colore", testo_n},
     {"wipLimit", intero_n}}};
inline const RecordRisposta rSottotaskKanban{"SottotaskKanban",
    {{"id", intero}, {"taskUid", testo}, {"taskNome", testo}, {"colonnaId", intero}, {"nome", testo},
     {"puntiEffort", numero}, {"posizione", intero}, {"colore", testo_n}, {"numeroNote", intero}}};
inline const RecordRisposta rNotaSottotask{"NotaSottotask",
    {{"id", intero}, {"contenuto", testo}, {"creatoDaNome", testo_n}, {"creatoIl", testo},
     {"modificatoIl", testo_n}}};
inline const RecordRisposta rEffortTask{"EffortTask",
    {{"taskUid", testo}, {"taskNome", testo}, {"puntiTotali", numero}, {"puntiCompletati", numero}}};
inline const RecordRisposta rPeriodoFlusso{"PeriodoFlusso",
    {{"id", intero}, {"inizioPeriodo", testo}, {"finePeriodo", testo}, {"throughput", numero_n},
     {"cycleTimeGiorni", numero_n}, {"wipOsservato", numero_n}}};

// 10. Site records
inline const RecordRisposta rGiornoDailyReport{"GiornoDailyReport",
    {{"id", intero}, {"data", testo}, {"nota", testo_n}}};
// valore: null when the day has none.
inline const RecordRisposta rValoreCampoGiorno{"ValoreCampoGiorno",
    {{"campoId", intero}, {"nome", testo}, {"tipo", testo}, {"valore", testo_n}}};
inline const RecordRisposta rDatiGiorno{"DatiGiorno",
    {{"giorno", record(rGiornoDailyReport)}, {"campi", lista(rValoreCampoGiorno)},
     {"avanzamentiCollegati", intero}}};
inline const RecordRisposta rCampoDailyReport{"CampoDailyReport",
    {{"id", intero}, {"nome", testo}, {"tipo", testo}, {"attivo", booleano}}};
// The list's columns, never body or logo.
inline const RecordRisposta rRigaDocumento{"RigaDocumento",
    {{"id", intero}, {"title", testo}, {"docCode", testo_n}, {"revision", testo}, {"category", testo},
     {"state", testo}, {"templateKey", testo_n}, {"createdByNome", testo_n}, {"createdAt", testo},
     {"updatedAt", testo}}};
inline const RecordRisposta rFirmaDocumento{"FirmaDocumento", {{"role", testo}, {"name", testo}, {"date", testo}}};
// category: a category key; another copy may have written one outside the list.
inline const RecordRisposta rDettaglioDocumento{"DettaglioDocumento",
    {{"id", intero}, {"title", testo}, {"docCode", testo_n}, {"revision", testo}, {"category", testo},
     {"state", testo}, {"bodyMd", testo}, {"headerText", testo}, {"footerText", testo},
     {"signatures", lista(rFirmaDocumento)}, {"signaturesPosition", testo}, {"logoDataUrl", testo_n},
     {"showLogo", booleano}, {"templateKey", testo_n}, {"createdByNome", testo_n}, {"createdAt", testo},
     {"updatedAt", testo}}};
inline const RecordRisposta rVocePunchList{"VocePunchList",
    {{"id", intero}, {"taskUid", testo_n}, {"taskNome", testo_n}, {"description", testo}, {"category", testo_n},
     {"severity", testo}, {"ownerUid", testo_n}, {"ownerNome", testo_n}, {"dueDate", testo_n}, {"state", testo},
     {"createdByNome", testo_n}, {"createdAt", testo}, {"closedAt", testo_n}, {"verifiedByNome", testo_n},
     {"verifiedAt", testo_n}}};
inline const RecordRisposta rVoceOpenPoint{"VoceOpenPoint",
    {{"id", intero}, {"taskUid", testo_n}, {"taskNome", testo_n}, {"description", testo}, {"priority", testo},
     {"ownerUid", testo_n}, {"ownerNome", testo_n}, {"dueDate", testo_n}, {"state", testo},
     {"createdByNome", testo_n}, {"createdAt", testo}, {"closedAt", testo_n}, {"verifiedByNome", testo_n},
     {"verifiedAt", testo_n}}};

}  // namespace orvanta::risposte
