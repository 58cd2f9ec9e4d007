// Dragging cards on a board: a press on a card's grip that moves 6 px
// starts a drag; a preview follows the pointer, the column under it (or
// the nearest one) is the target, and a marker shows the gap between two of
// its cards where the card will land, worked out from the pointer against
// the cards' middles. Releasing the pointer sends exactly that place;
// Escape cancels. Nothing of the board is drawn again while the pointer
// moves: the preview and the marker float above it, each reading its own
// part of the drag's state, a pane keeps the pointer from hovering the
// board's buttons, and the cards' boxes are read only as the pointer's gap
// is searched for.
import { useCallback, useEffect, useRef, type PointerEvent as PointerEventReact, type RefObject } from "react";
import { create } from "zustand";
import { scorrimentoVerticale } from "./scorrimento";

/** Where a drop lands: a column and the index among its cards other than the dragged one. */
export interface Segno {
  colonnaId: number;
  indice: number;
  /** The marker's line in the window's coordinates; null where none is drawn (a collapsed column). */
  linea: { x: number; y: number; larghezza: number } | null;
}

/** The dragged card, null when no drag runs, and its width. */
export const cartaTrascinata = create<{ carta: number | null; larghezza: number }>()(() => ({ carta: null, larghezza: 0 }));
/** The preview's corner, in the window's coordinates. */
export const posizioneAnteprima = create<{ x: number; y: number }>()(() => ({ x: 0, y: 0 }));
/** Where the dragged card would land now. */
export const segnoRilascio = create<{ segno: Segno | null }>()(() => ({ segno: null }));

/** A drag starts only after the pointer has moved this far, so a click on the grip stays a click. */
export const DISTANZA_ATTIVAZIONE_PX = 6;
/** Half the gap between two cards: the marker sits in its middle. */
const MEZZO_INTERVALLO_PX = 3;
/** How close to a scrolling box's edge the pointer scrolls it, and by how much a frame. */
const BORDO_SCORRIMENTO_PX = 48;
const PASSO_SCORRIMENTO_PX = 16;

/** How many of `quante` items, top to bottom, have their middle above `y`: the gap the pointer is in. */
export function indiceAllaQuota(quante: number, mezzeria: (i: number) => number, y: number): number {
  let basso = 0;
  let alto = quante;
  while (basso < alto) {
    const m = (basso + alto) >> 1;
    if (mezzeria(m) < y) basso = m + 1;
    else alto = m;
  }
  return basso;
}

/** Of boxes side by side, the index of the one whose span holds `x`, else the nearest; -1 without boxes. */
export function colonnaPiuVicina(spanne: readonly { left: number; right: number }[], x: number): number {
  let migliore = -1;
  let distanza = Infinity;
  spanne.forEach((s, i) => {
    const d = x < s.left ? s.left - x : x > s.right ? x - s.right : 0;
    if (d < distanza) {
      migliore = i;
      distanza = d;
    }
  });
  return migliore;
}

export interface OpzioniTrascinamento {
  /** True while drags must not start (the previous drop is still being saved). */
  bloccato(): boolean;
  /** How many cards a column holds besides the dragged one: a collapsed column takes it at its end. */
  altreCarte(colonnaId: number, carta: number): number;
  onRilascio(carta: number, segno: Segno): void;
}

/** The step to scroll by along one axis when `p` is near either end of the box from `inizio` to `fine`. */
function passoAlBordo(p: number, inizio: number, fine: number): number {
  if (p < inizio + BORDO_SCORRIMENTO_PX) return -PASSO_SCORRIMENTO_PX;
  if (p > fine - BORDO_SCORRIMENTO_PX) return PASSO_SCORRIMENTO_PX;
  return 0;
}

/**
 * A pane over the whole page for the length of a drag: the pointer hovers
 * nothing of the board, which the browser would otherwise paint again at
 * each button crossed. A wheel turned over it scrolls the board, as it did
 * without the pane.
 */
function veloSullaPagina(riga: HTMLElement, verticale: HTMLElement): HTMLElement {
  const velo = riga.ownerDocument.createElement("div");
  velo.className = "kanban-velo-trascinamento";
  velo.addEventListener(
    "wheel",
    (e) => {
      riga.scrollLeft += e.deltaX;
      verticale.scrollTop += e.deltaY;
    },
    { passive: true },
  );
  riga.ownerDocument.body.append(velo);
  return velo;
}

/** The dragged card's column and its index there. */
export interface Origine {
  carta: number;
  colonnaId: number;
  indice: number;
}

/** The index among a column's cards but the dragged one of the card at `indice` in that column. */
export function indiceTraLeAltre(colonnaId: number, indice: number, origine: Origine): number {
  return colonnaId === origine.colonnaId && indice > origine.indice ? indice - 1 : indice;
}

/**
 * The cards a column draws now, other than the dragged one, and the index
 * of the first of them among all the column's cards but the dragged one. A
 * column draws only the cards in view and a few beyond, so they are read
 * again at each move: a scroll changes them.
 */
function altreDisegnate(sezione: HTMLElement, origine: Origine): { elementi: HTMLElement[]; primo: number } {
  const elementi = [...sezione.querySelectorAll<HTMLElement>("li.kanban-carta")].filter((e) => Number(e.dataset.id) !== origine.carta);
  if (elementi.length === 0) return { elementi, primo: 0 };
  return { elementi, primo: indiceTraLeAltre(Number(sezione.dataset.id), Number(elementi[0].dataset.index), origine) };
}

/** Where the card would land with the pointer at (x, y) over the board's columns. */
function segnoAlPuntatore(box: HTMLElement, origine: Origine, x: number, y: number, opzioni: OpzioniTrascinamento): Segno | null {
  const sezioni = [...box.querySelectorAll<HTMLElement>(":scope > section.kanban-colonna")];
  const scelta = sezioni[colonnaPiuVicina(sezioni.map((s) => s.getBoundingClientRect()), x)];
  if (!scelta) return null;
  const colonnaId = Number(scelta.dataset.id);
  if (scelta.classList.contains("collassata")) return { colonnaId, indice: opzioni.altreCarte(colonnaId, origine.carta), linea: null };
  const { elementi: altre, primo } = altreDisegnate(scelta, origine);
  const riquadri = new Map<number, DOMRect>();
  const riquadro = (i: number) => {
    let r = riquadri.get(i);
    if (!r) riquadri.set(i, (r = altre[i].getBoundingClientRect()));
    return r;
  };
  const traLeDisegnate = indiceAllaQuota(altre.length, (i) => riquadro(i).top + riquadro(i).height / 2, y);
  let lineaY: number;
  if (traLeDisegnate < altre.length) lineaY = riquadro(traLeDisegnate).top - MEZZO_INTERVALLO_PX;
  else if (altre.length > 0) lineaY = riquadro(altre.length - 1).bottom + MEZZO_INTERVALLO_PX;
  else lineaY = (scelta.querySelector(".kanban-carte, .segnaposto") ?? scelta).getBoundingClientRect().top - MEZZO_INTERVALLO_PX;
  const colonna = scelta.getBoundingClientRect();
  return {
    colonnaId,
    indice: primo + traLeDisegnate,
    linea: { x: Math.round(colonna.left + 8), y: Math.round(lineaY), larghezza: Math.round(colonna.width - 16) },
  };
}

const stessoSegno = (a: Segno | null, b: Segno | null) =>
  a === b ||
  (a !== null &&
    b !== null &&
    a.colonnaId === b.colonnaId &&
    a.indice === b.indice &&
    a.linea?.x === b.linea?.x &&
    a.linea?.y === b.linea?.y &&
    a.linea?.larghezza === b.linea?.larghezza);

/**
 * The handler for a grip's pointer press, stable across renders. `colonne`
 * is the box that holds the board's columns side by side.
 */
export function useTrascinamentoCarte(colonne: RefObject<HTMLElement | null>, opzioni: OpzioniTrascinamento) {
  const ultime = useRef(opzioni);
  ultime.current = opzioni;
  const termina = useRef<(() => void) | null>(null);
  // A board that goes away mid-drag leaves nothing behind.
  useEffect(() => () => termina.current?.(), []);

  return useCallback(
    (evento: PointerEventReact, carta: number) => {
      if (evento.button !== 0 || !evento.isPrimary || ultime.current.bloccato() || termina.current) return;
      const box = colonne.current;
      const elemento = (evento.currentTarget as HTMLElement).closest<HTMLElement>("li.kanban-carta");
      const sezione = elemento?.closest<HTMLElement>("section.kanban-colonna");
      if (!box || !elemento || !sezione) return;
      evento.preventDefault();
      const partenza = { x: evento.clientX, y: evento.clientY };
      const riquadro = elemento.getBoundingClientRect();
      const presa = { x: partenza.x - riquadro.left, y: partenza.y - riquadro.top };
      let puntatore = partenza;
      let avviato = false;
      let giro = 0;
      let verticale: HTMLElement | null = null;
      let velo: HTMLElement | null = null;
      const origine: Origine = { carta, colonnaId: Number(sezione.dataset.id), indice: Number(elemento.dataset.index) };

      const aggiornaSegno = () => {
        const segno = segnoAlPuntatore(box, origine, puntatore.x, puntatore.y, ultime.current);
        if (!stessoSegno(segnoRilascio.getState().segno, segno)) segnoRilascio.setState({ segno });
      };
      const aggiorna = () => {
        posizioneAnteprima.setState({ x: puntatore.x - presa.x, y: puntatore.y - presa.y });
        aggiornaSegno();
      };
      // While the pointer rests near an edge of the columns' row or of the
      // screen's scrolling box, they scroll a step a frame.
      const scorri = () => {
        giro = requestAnimationFrame(scorri);
        const riga = box.getBoundingClientRect();
        const orizzontale = passoAlBordo(puntatore.x, riga.left, riga.right);
        const v = verticale!.getBoundingClientRect();
        const alto = verticale === document.scrollingElement ? 0 : v.top;
        const basso = verticale === document.scrollingElement ? innerHeight : v.bottom;
        const inVerticale = passoAlBordo(puntatore.y, alto, basso);
        if (orizzontale === 0 && inVerticale === 0) return;
        box.scrollLeft += orizzontale;
        verticale!.scrollTop += inVerticale;
      };
      const muovi = (e: PointerEvent) => {
        if (e.pointerId !== evento.pointerId) return;
        puntatore = { x: e.clientX, y: e.clientY };
        if (!avviato) {
          if (Math.hypot(puntatore.x - partenza.x, puntatore.y - partenza.y) < DISTANZA_ATTIVAZIONE_PX) return;
          avviato = true;
          verticale = scorrimentoVerticale(box);
          velo = veloSullaPagina(box, verticale);
          cartaTrascinata.setState({ carta, larghezza: riquadro.width });
          giro = requestAnimationFrame(scorri);
          addEventListener("scroll", aggiornaSegno, true);
        }
        aggiorna();
      };
      const fine = (rilascia: boolean) => {
        const { segno } = segnoRilascio.getState();
        pulisci();
        if (rilascia && avviato && segno) ultime.current.onRilascio(carta, segno);
      };
      const su = (e: PointerEvent) => {
        if (e.pointerId === evento.pointerId) fine(true);
      };
      const annulla = (e: PointerEvent) => {
        if (e.pointerId === evento.pointerId) fine(false);
      };
      const tasto = (e: KeyboardEvent) => {
        if (e.key !== "Escape") return;
        e.preventDefault();
        fine(false);
      };
      const pulisci = () => {
        cancelAnimationFrame(giro);
        removeEventListener("pointermove", muovi);
        removeEventListener("pointerup", su);
        removeEventListener("pointercancel", annulla);
        removeEventListener("keydown", tasto, true);
        removeEventListener("scroll", aggiornaSegno, true);
        velo?.remove();
        cartaTrascinata.setState({ carta: null, larghezza: 0 });
        segnoRilascio.setState({ segno: null });
        termina.current = null;
      };
      addEventListener("pointermove", muovi);
      addEventListener("pointerup", su);
      addEventListener("pointercancel", annulla);
      addEventListener("keydown", tasto, true);
      termina.current = pulisci;
    },
    [colonne],
  );
}
