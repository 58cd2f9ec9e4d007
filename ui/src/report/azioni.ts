// What a report preview offers: saving the document as an HTML file through
// the back end, and printing it (which also makes PDF files) from the frame
// that shows it.
import { nelShell } from "../servizi/trasporto/ambiente";
import { avvisa, mostraErrore } from "../servizi/stato/avvisi";
import { dialogoSalva } from "../servizi/trasporto/dialoghi";
import { NON_ANCORA_DISPONIBILE } from "../servizi/stato/progetto";
import { salvaTesto } from "../servizi/trasporto/applicazione";

export const FILTRO_HTML = { nome: "HTML", estensioni: ["html"] };

/**
 * Asks where to save and writes the document there. Cancelling does
 * nothing; the back end refuses an existing file, and any failure is shown
 * as "Export failed" with its text. Success says where the file went.
 */
export async function esportaReport(
  documento: string,
  opzioni: { etichetta: string; titolo: string; nomePredefinito: string },
): Promise<void> {
  if (!nelShell()) {
    avvisa(opzioni.etichetta, NON_ANCORA_DISPONIBILE);
    return;
  }
  try {
    const percorso = await dialogoSalva({
      titolo: opzioni.titolo,
      percorsoPredefinito: opzioni.nomePredefinito,
      filtri: [FILTRO_HTML],
    });
    if (!percorso) return;
    await salvaTesto({ percorso, contenuto: documento });
    avvisa("Export saved", percorso);
  } catch (errore) {
    mostraErrore("Export failed", errore);
  }
}

/** Opens the system print dialog on the document shown in the frame. */
export function stampaAnteprima(frame: HTMLIFrameElement | null): void {
  frame?.contentWindow?.print();
}
