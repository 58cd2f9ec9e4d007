// The box the board scrolls in vertically, and where a card list starts in
// it: the columns' card lists are drawn a window at a time against that
// box, and a drag scrolls it when the pointer nears its edges.
import { type RefObject, useLayoutEffect, useRef, useState } from "react";

/**
 * The nearest ancestor that scrolls vertically, or the document's. The row
 * of columns scrolls only sideways: its style keeps it out of the search.
 */
export function scorrimentoVerticale(elemento: HTMLElement): HTMLElement {
  for (let e = elemento.parentElement; e; e = e.parentElement) {
    const { overflowY } = getComputedStyle(e);
    if (overflowY === "auto" || overflowY === "scroll") return e;
  }
  return (document.scrollingElement as HTMLElement | null) ?? document.documentElement;
}

/** How far below the top of `box`'s scrolled content `elemento` starts, in pixels. */
function distanzaNelContenuto(box: HTMLElement, elemento: HTMLElement): number {
  const inizioBox = box === document.scrollingElement ? 0 : box.getBoundingClientRect().top + box.clientTop;
  return Math.round(elemento.getBoundingClientRect().top - inizioBox + box.scrollTop);
}

/**
 * The vertical scrolling box around the element `rif` holds (null until it
 * is mounted) and how far down its content the element starts, measured
 * again whenever the screen around it or the element's column changes size
 * (a task assigned above the board, a column's header wrapping).
 */
export function usePosizioneNelloScorrimento(rif: RefObject<HTMLElement | null>) {
  const box = useRef<HTMLElement | null>(null);
  const [distanza, setDistanza] = useState(0);
  useLayoutEffect(() => {
    const elemento = rif.current;
    if (!elemento) return;
    const scorrevole = (box.current = scorrimentoVerticale(elemento));
    const misura = () => setDistanza(distanzaNelContenuto(scorrevole, elemento));
    misura();
    const osservatore = new ResizeObserver(misura);
    for (const e of [elemento.closest(".schermata"), elemento.parentElement]) if (e) osservatore.observe(e);
    return () => osservatore.disconnect();
  }, [rif]);
  return { box: () => box.current, distanza };
}
