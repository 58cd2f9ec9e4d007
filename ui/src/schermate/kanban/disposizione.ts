// Where columns and cards stand on a board, and what a column move or a
// card drop asks of the back end.
import type { ColonnaKanban, SottotaskKanban } from "../../servizi/trasporto/risultati";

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

/**
 * The move a drop at `segno` asks for, or null when the card would stay
 * where it is. The index counts the column's other cards, as the back end
 * does; their end is sent as no index.
 */
export function spostamentoAlSegno(
  carte: readonly SottotaskKanban[],
  trascinata: number,
  segno: { colonnaId: number; indice: number },
): { colonnaId: number; indice: number | null } | null {
  const carta = carte.find((c) => c.id === trascinata);
  if (!carta) return null;
  const altre = carteDellaColonna(carte, segno.colonnaId).filter((c) => c.id !== trascinata);
  const indice = Math.min(Math.max(segno.indice, 0), altre.length);
  if (segno.colonnaId === carta.colonnaId && indice === carteDellaColonna(carte, carta.colonnaId).indexOf(carta)) return null;
  return { colonnaId: segno.colonnaId, indice: indice === altre.length ? null : indice };
}

/** Completed hours as a share of the total, 0 to 100; none when the total is 0. */
export function quotaCompletata(totali: number, completati: number): number | null {
  return totali === 0 ? null : (completati / totali) * 100;
}
