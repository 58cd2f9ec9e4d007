// Only the rows in view, and a margin of rows around them, are drawn: a
// plan of ten thousand tasks costs what its visible part costs.
import type { FrecciaGantt } from "./layout";

export const ALTEZZA_RIGA = 28;
export const ALTEZZA_TESTATA = 46;
export const RIGHE_EXTRA = 12;

export interface IntervalloRighe {
  /** First row drawn. */
  primo: number;
  /** One past the last row drawn. */
  fine: number;
}

export function righeDaDisegnare(scrollTop: number, altezzaVista: number, totale: number): IntervalloRighe {
  const primaVisibile = Math.floor(Math.max(0, scrollTop) / ALTEZZA_RIGA);
  const dopoUltimaVisibile = Math.ceil((Math.max(0, scrollTop) + Math.max(0, altezzaVista)) / ALTEZZA_RIGA);
  return {
    primo: Math.max(0, primaVisibile - RIGHE_EXTRA),
    fine: Math.min(totale, dopoUltimaVisibile + RIGHE_EXTRA),
  };
}

/** The arrows both of whose rows lie within one row of the drawn ones. */
export function frecceDaDisegnare(frecce: readonly FrecciaGantt[], righe: IntervalloRighe): FrecciaGantt[] {
  const dentro = (i: number) => i >= righe.primo - 1 && i <= righe.fine;
  return frecce.filter((f) => dentro(f.da) && dentro(f.a));
}

const mezzaRiga = (i: number) => i * ALTEZZA_RIGA + ALTEZZA_RIGA / 2;

/** Out of the predecessor sideways by half a day, down or up to the successor's row, across to it. */
export function percorsoFreccia(f: FrecciaGantt, p: number): string {
  return `M${f.xDa},${mezzaRiga(f.da)} H${f.xDa + p / 2} V${mezzaRiga(f.a)} H${f.xA}`;
}

/** Day columns are drawn in blocks of this many, so a short sideways scroll redraws nothing. */
const BLOCCO_GIORNI = 64;

export interface IntervalloGiorni {
  /** First day drawn (index into the layout's days). */
  primo: number;
  /** One past the last day drawn. */
  fine: number;
}

/**
 * The days in view and one view's width either side, widened to whole
 * blocks: a plan spanning decades keeps a few hundred day columns built.
 */
export function giorniDaDisegnare(scrollLeft: number, larghezzaVista: number, p: number, totale: number): IntervalloGiorni {
  const margine = Math.max(0, larghezzaVista);
  const primo = Math.floor(Math.max(0, scrollLeft - margine) / p / BLOCCO_GIORNI) * BLOCCO_GIORNI;
  const fine = Math.ceil((Math.max(0, scrollLeft) + larghezzaVista + margine) / p / BLOCCO_GIORNI) * BLOCCO_GIORNI;
  return { primo: Math.min(primo, totale), fine: Math.min(fine, totale) };
}
