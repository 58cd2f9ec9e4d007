// Exporting a document from the editor: the save dialog with the proposed
// name, the print model of the current data (saved or not), the writer of
// the format loaded on first use, and the bytes written by the back end.
import { avvisa, mostraErrore } from "../../../servizi/stato/avvisi";
import { dialogoSalva } from "../../../servizi/trasporto/dialoghi";
import { type ContestoSegnaposto, valoriStampa } from "../segnaposto";
import { preparaStampa } from "../stampa";
import type { DatiDocumentoEditor } from "../tipi";
import { nomeProposto } from "./nomeFile";
import { salvaBinario } from "../../../servizi/trasporto/applicazione";

export type FormatoEsportazione = "DOCX" | "PDF";

const FORMATI = {
  DOCX: { estensione: "docx", filtro: "Word document", scrivi: () => import("./scriviDocx").then((m) => m.scriviDocx) },
  PDF: { estensione: "pdf", filtro: "PDF", scrivi: () => import("./scriviPdf").then((m) => m.scriviPdf) },
} as const;

/**
 * Runs one export; `inCorso` is told when writing starts (a path was
 * chosen) and when it ends, whatever the outcome.
 */
export async function esportaDocumento(
  formato: FormatoEsportazione,
  dati: DatiDocumentoEditor,
  contesto: ContestoSegnaposto,
  inCorso: (attivo: boolean) => void,
): Promise<void> {
  const { estensione, filtro, scrivi } = FORMATI[formato];
  const percorso = await dialogoSalva({
    titolo: `Export ${formato}`,
    percorsoPredefinito: `${nomeProposto(dati)}.${estensione}`,
    filtri: [{ nome: filtro, estensioni: [estensione] }],
  });
  if (!percorso) return;
  inCorso(true);
  try {
    const modello = preparaStampa(dati, valoriStampa(dati, contesto));
    const base64 = await (await scrivi())(modello);
    await salvaBinario({ percorso, base64 });
    avvisa(`${formato} exported`, percorso);
  } catch (e) {
    mostraErrore(`${formato} export failed`, e);
  } finally {
    inCorso(false);
  }
}
