// The frame a report is previewed in. Its document can run nothing (no
// scripts, so no way to the command bridge, no forms, no pop-ups); the page
// keeps access to it to write the document in and to open the print dialog
// on it. The document goes in a slice at a time, one slice a frame: a
// report of megabytes shows as it arrives instead of holding the page while
// it is read and laid out whole. With `scambio` it goes instead into a
// second, hidden frame while the shown one stays, and takes its place once
// whole: it is laid out once, not again at every slice (a document of big
// tables), and a preview refreshed as the user types never shows empty.
// Since nothing in the hidden frame is laid out, slices go into it until a
// few milliseconds are spent before the page gets its next frame, rather
// than one a frame.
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

/** Milliseconds of writing into the hidden frame between two frames of the page. */
const TEMPO_PER_FOTOGRAMMA = 8;

export function AnteprimaReport({
  titolo,
  documento,
  scambio = false,
  ref,
}: {
  titolo: string;
  documento: string;
  scambio?: boolean;
  ref?: Ref<HTMLIFrameElement>;
}) {
  const primo = useRef<HTMLIFrameElement>(null);
  const secondo = useRef<HTMLIFrameElement>(null);
  const [mostrato, setMostrato] = useState(0);
  // Read by the writing, which outlives the render that started it.
  const inVista = useRef(0);
  useImperativeHandle(ref, () => (mostrato === 0 ? primo : secondo).current!, [mostrato]);

  useEffect(() => {
    const bersaglio = scambio ? 1 - inVista.current : inVista.current;
    const doc = (bersaglio === 0 ? primo : secondo).current?.contentDocument;
    if (!doc) return;
    // A newer document, or the frames going, stops the writing.
    let attivo = true;
    const tempo = scambio ? TEMPO_PER_FOTOGRAMMA : 0;
    void (async () => {
      doc.open();
      let inizio = performance.now();
      for (const fetta of fetteDocumento(documento)) {
        if (!attivo) return;
        doc.write(fetta);
        if (performance.now() - inizio >= tempo) {
          await prossimoFotogramma();
          inizio = performance.now();
        }
      }
      if (!attivo) return;
      doc.close();
      inVista.current = bersaglio;
      setMostrato(bersaglio);
    })();
    return () => {
      attivo = false;
    };
  }, [documento, scambio]);

  return (
    <>
      {(scambio ? [primo, secondo] : [primo]).map((frame, i) => (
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
