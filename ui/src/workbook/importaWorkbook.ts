// Import Excel workbook…: the file is previewed by the back end, compared
// with the page's engine, and shown in the "Import result" dialog, from
// which it becomes a new project or a CSV log of its findings.
import { avvisiPagina, csvAvvisi, nomeProgettoDaFile } from "./avvisiPagina";
import { nelShell } from "../servizi/trasporto/ambiente";
import { avvisa, mostraErrore } from "../servizi/stato/avvisi";
import { dialogoApri, dialogoSalva } from "../servizi/trasporto/dialoghi";
import { NON_ANCORA_DISPONIBILE } from "../servizi/stato/progetto";
import { statoImportWorkbook } from "./statoImportWorkbook";
import { apriInfoProgetto } from "../servizi/stato/statoProgetto";
import { salvaTesto } from "../servizi/trasporto/applicazione";
import { anteprimaWorkbook, importaWorkbook } from "./chiamate";

export async function importaWorkbookDaPagina(): Promise<void> {
  if (!nelShell()) {
    avvisa("Import Excel workbook…", NON_ANCORA_DISPONIBILE);
    return;
  }
  try {
    const origine = await dialogoApri({
      titolo: "Import Excel workbook",
      filtri: [{ nome: "Workbook Brevalto", estensioni: ["xlsx", "xlsm"] }],
    });
    if (!origine) return;
    const dati = await anteprimaWorkbook({ percorso: origine });
    statoImportWorkbook.getState().apri(origine, { ...dati, avvisi: [...dati.avvisi, ...avvisiPagina(dati)] });
  } catch (errore) {
    mostraErrore("Workbook preview failed", errore);
  }
}

/** "Import anyway": a new project from the previewed file, which then becomes the open one. */
export async function confermaImportWorkbook(): Promise<void> {
  const { origine, dati, chiudi } = statoImportWorkbook.getState();
  if (!origine || !dati) return;
  const nome = nomeProgettoDaFile(origine);
  try {
    const destinazione = await dialogoSalva({
      titolo: "Save the new project",
      percorsoPredefinito: `${nome}.orvanta`,
      filtri: [{ nome: "EVM Project", estensioni: ["orvanta"] }],
    });
    if (!destinazione) return;
    const esito = await importaWorkbook({ origine, destinazione, nome });
    apriInfoProgetto(esito.progetto);
    chiudi();
    avvisa("Workbook imported", `${dati.avvisi.length} warnings`);
  } catch (errore) {
    mostraErrore("Import failed", errore);
  }
}

/** "Export log (CSV)": every finding, whatever the dialog's filter. */
export async function esportaLogWorkbook(): Promise<void> {
  const { dati } = statoImportWorkbook.getState();
  if (!dati) return;
  try {
    const percorso = await dialogoSalva({
      titolo: "Export import log",
      percorsoPredefinito: "log-importazione.csv",
      filtri: [{ nome: "CSV", estensioni: ["csv"] }],
    });
    if (!percorso) return;
    await salvaTesto({ percorso, contenuto: csvAvvisi(dati.avvisi) });
  } catch (errore) {
    mostraErrore("Export failed", errore);
  }
}
