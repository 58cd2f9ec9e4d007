// Export Excel workbook…, as the File menu and the palette run it: the page
// computes the cached values from the stored inputs with its engine, the
// back end writes the file. The page never overwrites a file: the back end
// refuses an existing name and the user picks another. The workbook holds
// the project's workbook inputs, never its plan, so a project with no
// estimate activity (one made from a plan file, say) is told why its
// workbook's estimate is empty.
import { costruisciCacheExport } from "../engine";
import { nelShell } from "../servizi/trasporto/ambiente";
import { avvisa, mostraErrore } from "../servizi/stato/avvisi";
import { dialogoSalva } from "../servizi/trasporto/dialoghi";
import { NON_ANCORA_DISPONIBILE } from "../servizi/stato/progetto";
import { statoProgetto } from "../servizi/stato/statoProgetto";
import { esportaWorkbook, inputWorkbook } from "./chiamate";

export const SENZA_ATTIVITA =
  "the project has no workbook activities (only an imported workbook brings them), so the estimate is empty and its BAC is 0: the workbook is not built from the plan";

export async function esportaWorkbookDaPagina(): Promise<void> {
  if (!nelShell()) {
    avvisa("Export Excel workbook…", NON_ANCORA_DISPONIBILE);
    return;
  }
  const { percorso } = statoProgetto.getState();
  if (!percorso) {
    mostraErrore("Export not possible", "open a project before exporting it");
    return;
  }
  let destinazione: string | null;
  try {
    destinazione = await dialogoSalva({
      titolo: "Export Excel workbook",
      percorsoPredefinito: "brevalto.xlsx",
      filtri: [{ nome: "Workbook Brevalto", estensioni: ["xlsx", "xlsm"] }],
    });
  } catch (errore) {
    mostraErrore("Export failed", errore);
    return;
  }
  if (!destinazione) return;
  let senzaAttivita: boolean;
  try {
    const dati = await inputWorkbook(percorso);
    senzaAttivita = dati.attivita.length === 0;
    const cache = costruisciCacheExport(dati);
    await esportaWorkbook(percorso, {
      destinazione,
      cache,
      opzioni: { conFormule: true, dataDiStato: null },
    });
  } catch (errore) {
    mostraErrore("Export failed", errore);
    return;
  }
  avvisa("Workbook exported", senzaAttivita ? `${destinazione} — ${SENZA_ATTIVITA}` : destinazione);
}
