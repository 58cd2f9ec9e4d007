// Moving over the table's cells, and where pasted and filled-down values
// go. Rows count as sorted and filtered; columns count in their current
// order, hidden ones included.
import type { Cella } from "./tipi";

export type Direzione = "su" | "giu" | "sinistra" | "destra";

/** The columns in their current order: pinned ones first, then the stored order, then the rest. */
export function ordineColonne(tutte: string[], ordine: string[], fissate: string[]): string[] {
  const note = new Set(tutte);
  const inOrdine = [...ordine.filter((id) => note.has(id)), ...tutte.filter((id) => !ordine.includes(id))];
  const fisse = fissate.filter((id) => note.has(id));
  return [...fisse, ...inOrdine.filter((id) => !fisse.includes(id))];
}

/** The neighbouring cell; at an edge the cell itself. */
export function cellaVicina(cella: Cella, direzione: Direzione, righe: string[], colonne: string[]): Cella {
  const r = righe.indexOf(cella.rowId);
  const c = colonne.indexOf(cella.columnId);
  if (r < 0 || c < 0) return cella;
  const [dr, dc] = { su: [-1, 0], giu: [1, 0], sinistra: [0, -1], destra: [0, 1] }[direzione];
  const nr = Math.min(righe.length - 1, Math.max(0, r + dr));
  const nc = Math.min(colonne.length - 1, Math.max(0, c + dc));
  return { rowId: righe[nr], columnId: colonne[nc] };
}

export interface ValoreCella extends Cella {
  testo: string;
}

/**
 * Clipboard text spread from the active cell: lines go down, tab-separated
 * values go right; empty lines are dropped, and values beyond the last row
 * or column are dropped.
 */
export function valoriIncollati(testo: string, da: Cella, righe: string[], colonne: string[]): ValoreCella[] {
  const r0 = righe.indexOf(da.rowId);
  const c0 = colonne.indexOf(da.columnId);
  if (r0 < 0 || c0 < 0) return [];
  const linee = testo.replace(/\r/g, "").split("\n").filter((l) => l !== "");
  const valori: ValoreCella[] = [];
  linee.forEach((linea, i) => {
    if (r0 + i >= righe.length) return;
    linea.split("\t").forEach((v, j) => {
      if (c0 + j < colonne.length) valori.push({ rowId: righe[r0 + i], columnId: colonne[c0 + j], testo: v });
    });
  });
  return valori;
}

/** The cell below, for a fill-down; null on the last row. */
export function cellaSotto(cella: Cella, righe: string[]): Cella | null {
  const r = righe.indexOf(cella.rowId);
  return r < 0 || r + 1 >= righe.length ? null : { rowId: righe[r + 1], columnId: cella.columnId };
}
