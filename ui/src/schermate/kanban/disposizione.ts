// Where columns and cards stand on a board, and what a column move or a
// card drop asks of the back end.
import type { ColonnaKanban, SottotaskKanban } from "../../servizi/risultati";

const perPosizione = (a: { posizione: number; id: number }, b: { posizione: number; id: number }) =>
  a.posizione - b.posizione || a.id - b.id;

export function colonneInOrdine(colonne: readonly ColonnaKanban[]): ColonnaKanban[] {
  return [...colonne].sort(perPosizione);
}

/** The cards of one column in display order: by position, ties by id. */
export function carteDellaColonna(carte: readonly SottotaskKanban[], colonnaId: number): SottotaskKanban[] {
  return carte.filter((c) => c.colonnaId === colonnaId).sort(perPosizione);
}

/** Every column's cards in display order, by column id; a column without cards has no entry. */
export function cartePerColonna(carte: readonly SottotaskKanban[]): Map<number, SottotaskKanban[]> {
  const perColonna = new Map<number, SottotaskKanban[]>();
  for (const c of carte) {
    const proprie = perColonna.get(c.colonnaId);
    if (proprie) proprie.push(c);
    else perColonna.set(c.colonnaId, [c]);
  }
  for (const proprie of perColonna.values()) proprie.sort(perPosizione);
  return perColonna;
}

/**
 * The board's column ids after swapping one column with its left (-1) or
 * right (+1) neighbour; null past either end.
 */
export function ordineDopoSpostamento(colonne: readonly ColonnaKanban[], id: number, verso: -1 | 1): number[] | null {
  const ordine = colonneInOrdine(colonne).map((c) => c.id);
  const da = ordine.indexOf(id);
  const a = da + verso;
  if (da < 0 || a < 0 || a >= ordine.length) return null;
  [ordine[da], ordine[a]] = [ordine[a], ordine[da]];
  return ordine;
}

export const idTrascinamentoCarta = (id: number) => `sub-${id}`;
export const idTrascinamentoColonna = (id: number) => `col-${id}`;

function idDi(prefisso: string, testo: string): number | null {
  if (!testo.startsWith(prefisso)) return null;
  const id = Number(testo.slice(prefisso.length));
  return Number.isInteger(id) ? id : null;
}

export const cartaDaTrascinamento = (testo: string) => idDi("sub-", testo);

/**
 * The move a drop asks for, or null when it asks none: no target, the card
 * itself, or the body of the card's own column. A column's body means its
 * end (`indice` null); a card means that card's index in its column's
 * display order, the dragged card counted when it sits there too.
 */
export function spostamentoDelRilascio(
  carte: readonly SottotaskKanban[],
  trascinata: number,
  bersaglio: string | null,
): { colonnaId: number; indice: number | null } | null {
  const carta = carte.find((c) => c.id === trascinata);
  if (!carta || bersaglio === null) return null;
  const colonna = idDi("col-", bersaglio);
  if (colonna !== null) return colonna === carta.colonnaId ? null : { colonnaId: colonna, indice: null };
  const sotto = cartaDaTrascinamento(bersaglio);
  const altra = carte.find((c) => c.id === sotto);
  if (!altra || altra.id === trascinata) return null;
  return {
    colonnaId: altra.colonnaId,
    indice: carteDellaColonna(carte, altra.colonnaId).findIndex((c) => c.id === altra.id),
  };
}

/** Completed hours as a share of the total, 0 to 100; none when the total is 0. */
export function quotaCompletata(totali: number, completati: number): number | null {
  return totali === 0 ? null : (completati / totali) * 100;
}
