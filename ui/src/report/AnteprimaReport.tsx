// The frame a report is previewed in. Its document can run nothing (no
// scripts, so no way to the command bridge, no forms, no pop-ups); the page
// keeps access to it to write the document in and to open the print dialog
// on it. A new document goes into a second, hidden frame a slice at a time,
// one slice a frame, while the shown one stays: a report of megabytes is
// read without holding the page, and laid out once, when the finished
// document takes the other's place, instead of again at every slice.
import { useEffect, useImperativeHandle, useRef, useState, type Ref } from "react";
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
  const primo = useRef<HTMLIFrameElement>(null);
  const secondo = useRef<HTMLIFrameElement>(null);
  const [mostrato, setMostrato] = useState(0);
  // Read by the writing, which outlives the render that started it.
  const inVista = useRef(0);
  useImperativeHandle(ref, () => (mostrato === 0 ? primo : secondo).current!, [mostrato]);

  useEffect(() => {
    const nascosto = 1 - inVista.current;
    const doc = (nascosto === 0 ? primo : secondo).current?.contentDocument;
    if (!doc) return;
    // A newer document, or the frames going, stops the writing.
    let attivo = true;
    void (async () => {
      doc.open();
      for (const fetta of fetteDocumento(documento)) {
        if (!attivo) return;
        doc.write(fetta);
        await prossimoFotogramma();
      }
      if (!attivo) return;
      doc.close();
      inVista.current = nascosto;
      setMostrato(nascosto);
    })();
    return () => {
      attivo = false;
    };
  }, [documento]);

  return (
    <>
      {[primo, secondo].map((frame, i) => (
        <iframe
          key={i}
          ref={frame}
          className="anteprima-report"
          title={i === mostrato ? titolo : undefined}
          hidden={i !== mostrato}
          aria-hidden={i !== mostrato || undefined}
          sandbox={SANDBOX_ANTEPRIMA}
        />
      ))}
    </>
  );
}
