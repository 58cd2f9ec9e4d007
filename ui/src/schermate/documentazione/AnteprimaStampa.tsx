// The live print preview: the HTML of the print model, recomputed from a
// deferred copy of the data so that typing is never held by rendering, in
// the report kit's sandboxed frame. Turning a long body into HTML takes a
// while in one piece, so it waits for a short pause in the typing: every
// keystroke of a 200 KB body would otherwise hold the next one.
import { useDeferredValue, useEffect, useState } from "react";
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

  useEffect(() => {
    let valido = true;
    const attesa = setTimeout(() => {
      const modello = preparaStampa(differiti, valoriStampa(differiti, { progetto, autore, azienda }));
      void anteprimaHtml(modello).then((testo) => valido && setHtml(testo));
    }, PAUSA_ANTEPRIMA_MS);
    return () => {
      valido = false;
      clearTimeout(attesa);
    };
  }, [differiti, progetto, autore, azienda]);

  return <AnteprimaReport titolo={titolo} documento={html} scambio />;
}
