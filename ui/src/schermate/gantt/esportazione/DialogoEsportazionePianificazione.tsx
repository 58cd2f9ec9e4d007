// The planning export dialog: the document in a preview frame, saved as an
// HTML file or printed (and so turned into a PDF) from the frame. While the
// document is written the dialog shows how far it has got and can be
// cancelled; the page stays usable.
import * as Dialog from "@radix-ui/react-dialog";
import { useEffect, useRef, useState } from "react";
import { Pulsante } from "../../../componenti/Pulsante";
import { AnteprimaReport, esportaReport, stampaAnteprima } from "../../../report";
import { mostraErrore } from "../../../servizi/stato/avvisi";
import type { RigaGantt, SchemaCalendario } from "../../../servizi/trasporto/risultati";
import type { RigaAssegnazione } from "../tipi";
import { documentoPianificazione } from "./documentoPianificazione";
import { versioneApp } from "../../../servizi/trasporto/applicazione";

export interface PropsDialogoEsportazione {
  aperto: boolean;
  onApertoChange(aperto: boolean): void;
  righe: readonly RigaGantt[];
  calendario: SchemaCalendario | null;
  assegnazioni: readonly RigaAssegnazione[];
  nomeProgetto: string;
  baseline: string;
  perimetro: string;
  autore: string;
}

async function versioneMostrata(): Promise<string> {
  try {
    return await versioneApp();
  } catch {
    return "—";
  }
}

export function DialogoEsportazionePianificazione(props: PropsDialogoEsportazione) {
  const { aperto, onApertoChange, righe, calendario, assegnazioni, nomeProgetto, baseline, perimetro, autore } = props;
  const [documento, setDocumento] = useState<string | null>(null);
  const [avanzamento, setAvanzamento] = useState(0);
  const frame = useRef<HTMLIFrameElement>(null);

  useEffect(() => {
    if (!aperto) return;
    // Only the build for the latest inputs reaches the preview; closing the
    // dialog or new inputs stop the one under way.
    const interruzione = new AbortController();
    setDocumento(null);
    setAvanzamento(0);
    void (async () => {
      try {
        const html = await documentoPianificazione(
          righe,
          calendario,
          assegnazioni,
          { nomeProgetto, baseline, perimetro, calendarioNome: calendario?.nome ?? null, autore, versioneApp: await versioneMostrata() },
          { onAvanzamento: (f) => !interruzione.signal.aborted && setAvanzamento(f), segnale: interruzione.signal },
        );
        if (!interruzione.signal.aborted) setDocumento(html);
      } catch (errore) {
        if (!interruzione.signal.aborted) mostraErrore("Export failed", errore);
      }
    })();
    return () => interruzione.abort();
  }, [aperto, righe, calendario, assegnazioni, nomeProgetto, baseline, perimetro, autore]);

  return (
    <Dialog.Root open={aperto} onOpenChange={onApertoChange}>
      <Dialog.Portal>
        <Dialog.Overlay className="dialogo-velo" />
        <Dialog.Content className="dialogo dialogo-anteprima" aria-describedby={undefined}>
          <div className="dialogo-anteprima-testata">
            <Dialog.Title className="dialogo-titolo">Planning export — Gantt, task list and assignments</Dialog.Title>
            <Pulsante
              variante="outline"
              dimensione="sm"
              disabled={documento === null}
              onClick={() =>
                documento !== null &&
                void esportaReport(documento, { etichetta: "Export HTML", titolo: "Export planning", nomePredefinito: "planning.html" })
              }
            >
              Export HTML
            </Pulsante>
            <Pulsante dimensione="sm" disabled={documento === null} onClick={() => stampaAnteprima(frame.current)}>
              Print / Export PDF
            </Pulsante>
            <Dialog.Close asChild>
              <Pulsante variante="ghost" dimensione="sm">
                Close
              </Pulsante>
            </Dialog.Close>
          </div>
          {documento === null ? (
            <div className="anteprima-in-costruzione">
              <p role="status">Generating… {Math.round(avanzamento * 100)}%</p>
              <progress aria-label="Generating the preview" max={1} value={avanzamento} />
              <Pulsante variante="outline" dimensione="sm" onClick={() => onApertoChange(false)}>
                Cancel
              </Pulsante>
            </div>
          ) : (
            <AnteprimaReport ref={frame} titolo="Planning preview" documento={documento} />
          )}
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
