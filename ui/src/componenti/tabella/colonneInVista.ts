// Which columns the body builds: the pinned ones always, and of the others
// those that meet the part of the rows in view, with a margin either side.
// With twenty-odd columns and a grid showing a third of them, a row costs a
// third of its cells to build, lay out and paint.
import { useCallback, useEffect, useState, type RefObject } from "react";

/** Pixels built beyond each side of the view. */
const MARGINE_COLONNE = 200;

/** A column as the body lays it out: its width, its offset in the row, and its pinned offset when pinned. */
export interface ColonnaInRiga {
  larghezza: number;
  inizio: number;
  sinistra?: number;
}

/** The first and last index of the unpinned columns meeting [da, a); [0, -1] when none does. */
export function intervalloColonne(colonne: readonly ColonnaInRiga[], da: number, a: number): [number, number] {
  let primo = -1;
  let ultimo = -1;
  colonne.forEach((c, i) => {
    if (c.sinistra !== undefined || c.inizio + c.larghezza <= da || c.inizio >= a) return;
    if (primo < 0) primo = i;
    ultimo = i;
  });
  return primo < 0 ? [0, -1] : [primo, ultimo];
}

/**
 * The range of columns to build for what the scrolling element shows
 * sideways; it changes only when a column enters or leaves the range, so a
 * vertical scroll redraws nothing. `aggiorna` reads the element again (on
 * its scroll events).
 */
export function useColonneInVista(elemento: RefObject<HTMLElement | null>, colonne: readonly ColonnaInRiga[]) {
  const intervallo = useCallback(
    (sinistra: number, larghezza: number) => intervalloColonne(colonne, sinistra - MARGINE_COLONNE, sinistra + larghezza + MARGINE_COLONNE),
    [colonne],
  );
  const [finestra, setFinestra] = useState<[number, number]>(() => intervallo(0, globalThis.innerWidth ?? 1200));

  const aggiorna = useCallback(() => {
    const e = elemento.current;
    if (!e) return;
    const [primo, ultimo] = intervallo(e.scrollLeft, e.clientWidth);
    setFinestra((f) => (f[0] === primo && f[1] === ultimo ? f : [primo, ultimo]));
  }, [elemento, intervallo]);

  useEffect(() => {
    aggiorna();
    const e = elemento.current;
    if (!e || typeof ResizeObserver === "undefined") return;
    const osservatore = new ResizeObserver(aggiorna);
    osservatore.observe(e);
    return () => osservatore.disconnect();
  }, [elemento, aggiorna]);

  return { finestra, aggiorna };
}
