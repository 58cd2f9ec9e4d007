// The planning export dialog: the document in a preview frame, saved as an
// HTML file or printed (and so turned into a PDF) from the frame.
import * as Dialog from "@radix-ui/react-dialog";
import { useEffect, useRef, useState } from "react";
import { Pulsante } from "../../../componenti/Pulsante";
import { PannelloVuoto } from "../../../componenti/pezzi";
import { AnteprimaReport, esportaReport, stampaAnteprima } from "../../../report";
import { invocaComando } from "../../../servizi/comandi";
import type { RigaGantt, SchemaCalendario } from "../../../servizi/risultati";
import type { RigaAssegnazione } from "../tipi";
import { documentoPianificazione } from "./documentoPianificazione";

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

async function versioneApp(): Promise<string> {
  try {
    return await invocaComando("versione_app");
  } catch {
    return "—";
  }
}

export function DialogoEsportazionePianificazione(props: PropsDialogoEsportazione) {
  const { aperto, onApertoChange, righe, calendario, assegnazioni, nomeProgetto, baseline, perimetro, autore } = props;
  const [documento, setDocumento] = useState<string | null>(null);
  const frame = useRef<HTMLIFrameElement>(null);

  useEffect(() => {
    if (!aperto) return;
    // Only the build for the latest inputs reaches the preview.
    let valido = true;
    setDocumento(null);
    void (async () => {
      const html = await documentoPianificazione(righe, calendario, assegnazioni, {
        nomeProgetto,
        baseline,
        perimetro,
        calendarioNome: calendario?.nome ?? null,
        autore,
        versioneApp: await versioneApp(),
      });
      if (valido) setDocumento(html);
    })();
    return () => {
      valido = false;
    };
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
            <PannelloVuoto>Generating…</PannelloVuoto>
          ) : (
            <AnteprimaReport ref={frame} titolo="Planning preview" documento={documento} />
          )}
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
