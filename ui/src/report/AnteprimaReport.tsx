// The frame a report is previewed in. Its document can run nothing (no
// scripts, so no way to the command bridge, no forms, no pop-ups); the page
// keeps access to it to write the document in and to open the print dialog
// on it. The document goes in a slice at a time, one slice a frame: a
// report of megabytes shows as it arrives instead of holding the page while
// it is read and laid out whole.
import { useEffect, useImperativeHandle, useRef, type Ref } from "react";
import "./anteprima.css";

export const SANDBOX_ANTEPRIMA = "allow-modals allow-same-origin";

/** Characters written at a time; a slice ends before a "<", never inside a character. */
const FETTA = 96 * 1024;

/** The slices of the document, each ending where the next tag begins. */
export function fetteDocumento(documento: string, fetta = FETTA): string[] {
  const fette: string[] = [];
  let da = 0;
  while (da < documento.length) {
    const taglio = documento.indexOf("<", da + fetta);
    const a = taglio < 0 ? documento.length : taglio;
    fette.push(documento.slice(da, a));
    da = a;
  }
  return fette;
}

const prossimoFotogramma = () => new Promise<void>((ok) => requestAnimationFrame(() => setTimeout(ok)));

export function AnteprimaReport({
  titolo,
  documento,
  ref,
}: {
  titolo: string;
  documento: string;
  ref?: Ref<HTMLIFrameElement>;
}) {
  const frame = useRef<HTMLIFrameElement>(null);
  useImperativeHandle(ref, () => frame.current!, []);

  useEffect(() => {
    const doc = frame.current?.contentDocument;
    if (!doc) return;
    // A newer document, or the frame going, stops the writing.
    let attivo = true;
    void (async () => {
      doc.open();
      for (const fetta of fetteDocumento(documento)) {
        if (!attivo) return;
        doc.write(fetta);
        await prossimoFotogramma();
      }
      if (attivo) doc.close();
    })();
    return () => {
      attivo = false;
    };
  }, [documento]);

  return <iframe ref={frame} className="anteprima-report" title={titolo} sandbox={SANDBOX_ANTEPRIMA} />;
}
