// Rows kept from one answer to the next: a reloaded list gives new objects
// for every row, though after one edit only a few differ. A row equal to
// the one shown before is replaced by it, so the memoised rows of the table
// redraw only where the data changed, and an unchanged list stays the same
// array.
import { useState } from "react";

function stessoValore(a: unknown, b: unknown): boolean {
  if (Object.is(a, b)) return true;
  return Array.isArray(a) && Array.isArray(b) && a.length === b.length && a.every((v, i) => Object.is(v, b[i]));
}

/** Whether two rows hold the same values (arrays compared item by item). */
function stessaRiga(a: object, b: object): boolean {
  const chiavi = Object.keys(a);
  if (chiavi.length !== Object.keys(b).length) return false;
  return chiavi.every((k) => stessoValore((a as Record<string, unknown>)[k], (b as Record<string, unknown>)[k]));
}

/** The new rows with each one equal to a previous row replaced by that row; the previous list when all are. */
export function conservaUguali<R extends { id: unknown }>(precedenti: R[], nuove: R[]): R[] {
  const perId = new Map(precedenti.map((r) => [r.id, r]));
  let tutteUguali = precedenti.length === nuove.length;
  const righe = nuove.map((r, i) => {
    const prima = perId.get(r.id);
    const stessa = prima === r || (prima !== undefined && stessaRiga(prima, r));
    if (!stessa || precedenti[i] !== prima) tutteUguali = false;
    return stessa ? prima : r;
  });
  return tutteUguali ? precedenti : righe;
}

/** The rows to show, sharing every unchanged row with the previous render. */
export function useRigheStabili<R extends { id: unknown }>(righe: R[]): R[] {
  const [stato, setStato] = useState({ ingresso: righe, uscita: righe });
  if (stato.ingresso === righe) return stato.uscita;
  // Remembered during the render, as React allows for state derived from a changed prop.
  const uscita = conservaUguali(stato.uscita, righe);
  setStato({ ingresso: righe, uscita });
  return uscita;
}
