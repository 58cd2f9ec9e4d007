// The live print preview: the HTML of the print model, recomputed from a
// deferred copy of the data so that typing is never held by rendering, in
// the report kit's sandboxed frame. Turning a long body into HTML takes a
// while in one piece, so data changing in quick succession (keys in a
// field) wait for a short pause in the changes: every keystroke of a 200 KB
// body would otherwise hold the next one. A change after a quiet spell, such
// as a body read once its typing paused, shows at once.
import { useDeferredValue, useEffect, useRef, useState } from "react";
import { AnteprimaReport } from "../../report/AnteprimaReport";
import { type ContestoSegnaposto, valoriStampa } from "./segnaposto";
import { anteprimaHtml, preparaStampa } from "./stampa";
import type { DatiDocumentoEditor } from "./tipi";

export const PAUSA_ANTEPRIMA_MS = 200;

export function AnteprimaStampa({
  titolo,
  dati,
  contesto,
}: {
  titolo: string;
  dati: DatiDocumentoEditor;
  contesto: ContestoSegnaposto;
}) {
  const differiti = useDeferredValue(dati);
  const { progetto, autore, azienda } = contesto;
  const [html, setHtml] = useState("");
  const ultimoCambio = useRef(-Infinity);

  useEffect(() => {
    let valido = true;
    const ora = performance.now();
    const quieto = ora - ultimoCambio.current >= PAUSA_ANTEPRIMA_MS;
    ultimoCambio.current = ora;
    const attesa = setTimeout(
      () => {
        const modello = preparaStampa(differiti, valoriStampa(differiti, { progetto, autore, azienda }));
        void anteprimaHtml(modello).then((testo) => valido && setHtml(testo));
      },
      quieto ? 0 : PAUSA_ANTEPRIMA_MS,
    );
    return () => {
      valido = false;
      clearTimeout(attesa);
    };
  }, [differiti, progetto, autore, azienda]);

  return <AnteprimaReport titolo={titolo} documento={html} scambio />;
}
