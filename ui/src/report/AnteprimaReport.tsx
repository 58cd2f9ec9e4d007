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
//
// A document may mark the parts that change alone (a long body's pieces)
// with `SEGNO_PEZZO` between them: a new document that differs from the
// one shown only inside such parts goes into the shown frame part by part,
// and only the parts that changed are parsed and laid out again.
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

/** Placed before each part that may change alone, and after the last; never found in cleaned HTML, where a comment cannot stay. */
export const SEGNO_PEZZO = "<!--pezzo-->";
/** The mark as the parsed document holds it: a comment with this text. */
const TESTO_SEGNO = SEGNO_PEZZO.slice("<!--".length, -"-->".length);

/**
 * Turns the frame's document, written from `prima`, into `dopo` by putting
 * in the marked parts from the first that differs to the last that differs
 * (parts added or gone included); false, touching nothing, when the two
 * differ outside the parts, either has none, or the document does not hold
 * the marks as written.
 */
export function aggiornaAPezzi(doc: Document, prima: string, dopo: string): boolean {
  const vecchi = prima.split(SEGNO_PEZZO);
  const nuovi = dopo.split(SEGNO_PEZZO);
  if (vecchi.length < 3 || nuovi.length < 3 || vecchi[0] !== nuovi[0] || vecchi.at(-1) !== nuovi.at(-1)) return false;
  const segni: Comment[] = [];
  const giro = doc.createTreeWalker(doc.documentElement, NodeFilter.SHOW_COMMENT);
  for (let n = giro.nextNode(); n; n = giro.nextNode()) if ((n as Comment).data === TESTO_SEGNO) segni.push(n as Comment);
  if (segni.length !== vecchi.length - 1 || segni.some((s) => s.parentNode !== segni[0].parentNode)) return false;
  if (prima === dopo) return true;
  // Part i (1 … n) lies between marks i - 1 and i. The same parts at either
  // end stay, leaving at least one part of each text between them to swap.
  const [n, m] = [vecchi.length - 2, nuovi.length - 2];
  let uguali = 0;
  while (uguali < Math.min(n, m) - 1 && vecchi[uguali + 1] === nuovi[uguali + 1]) uguali++;
  let inCoda = 0;
  while (inCoda < Math.min(n, m) - uguali - 1 && vecchi[n - inCoda] === nuovi[m - inCoda]) inCoda++;
  const [da, a] = [segni[uguali], segni[n - inCoda]];
  while (da.nextSibling !== a) da.nextSibling!.remove();
  const modello = doc.createElement("template");
  modello.innerHTML = nuovi.slice(uguali + 1, m + 1 - inCoda).join(SEGNO_PEZZO);
  a.before(modello.content);
  return true;
}

const prossimoFotogramma = () => new Promise<void>((ok) => requestAnimationFrame(() => setTimeout(ok)));

/** Milliseconds of writing into the hidden frame between two frames of the page: a couple of frames, since only its parsing runs. */
const TEMPO_PER_FOTOGRAMMA = 32;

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
  // The document the shown frame holds whole; null while it is being written.
  const scritto = useRef<string | null>(null);
  useImperativeHandle(ref, () => (mostrato === 0 ? primo : secondo).current!, [mostrato]);

  useEffect(() => {
    const inMostra = (inVista.current === 0 ? primo : secondo).current?.contentDocument;
    if (inMostra && scritto.current !== null && aggiornaAPezzi(inMostra, scritto.current, documento)) {
      scritto.current = documento;
      return;
    }
    const bersaglio = scambio ? 1 - inVista.current : inVista.current;
    const doc = (bersaglio === 0 ? primo : secondo).current?.contentDocument;
    if (!doc) return;
    // A newer document, or the frames going, stops the writing.
    let attivo = true;
    const tempo = scambio ? TEMPO_PER_FOTOGRAMMA : 0;
    if (!scambio) scritto.current = null;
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
      scritto.current = documento;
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
