// A column's cards, top to bottom. A column may hold a thousand cards: only
// those in the screen's view (and a few beyond) are drawn, the list's
// padding standing for the rest, so that a frame of a drag lays out, paints
// and composites a few dozen cards rather than the whole board. Each card
// carries its index in the column, which the drop marker counts from.
import { measureElement, useVirtualizer } from "@tanstack/react-virtual";
import { memo, type PointerEvent, useRef } from "react";
import { VISTA_INIZIALE } from "../../componenti/tabella/righeVirtuali";
import type { SottotaskKanban } from "../../servizi/trasporto/risultati";
import { CartaLavagna } from "./CartaLavagna";
import { usePosizioneNelloScorrimento } from "./scorrimento";

/** A full card's height before it is measured. */
const ALTEZZA_CARTA = 72;
/** The gap between two cards (0.375rem). */
const INTERVALLO_CARTE = 6;
/** Cards drawn beyond the view on each side, so that a quick scroll finds them ready. */
const CARTE_IN_PIU = 3;

const nonCorreggere = () => false;

export interface PropsCarteColonna {
  nomeColonna: string;
  percorso: string;
  /** The column's cards in display order. */
  carte: readonly SottotaskKanban[];
  compatte: ReadonlySet<number>;
  onAlternaCompatta(id: number): void;
  onModifica(carta: SottotaskKanban): void;
  onNote(carta: SottotaskKanban): void;
  onPremiManiglia(evento: PointerEvent, carta: number): void;
}

export const CarteColonna = memo(function CarteColonna({ nomeColonna, carte, compatte, ...azioni }: PropsCarteColonna) {
  const lista = useRef<HTMLUListElement>(null);
  const { box, distanza } = usePosizioneNelloScorrimento(lista);
  const virtuale = useVirtualizer({
    count: carte.length,
    getScrollElement: box,
    estimateSize: () => ALTEZZA_CARTA,
    gap: INTERVALLO_CARTE,
    overscan: CARTE_IN_PIU,
    scrollMargin: distanza,
    getItemKey: (indice) => carte[indice].id,
    initialRect: VISTA_INIZIALE,
    // A card measures nothing only where nothing is laid out (the Flow tab
    // shown): it keeps its estimate, or every card would seem to fit in view.
    measureElement: (el, entry, istanza) => measureElement(el, entry, istanza) || ALTEZZA_CARTA,
    // Every column draws against the screen's one box, which only the user
    // and a drag scroll: a list that kept its own cards in place by
    // scrolling it would move the other columns' cards, and the browser
    // keeps what is in view in place already.
    scrollToFn: () => {},
  });
  virtuale.shouldAdjustScrollPositionOnItemSizeChange = nonCorreggere;
  const visibili = virtuale.getVirtualItems();
  const sopra = visibili.length > 0 ? visibili[0].start - distanza : 0;
  const sotto = visibili.length > 0 ? virtuale.getTotalSize() - (visibili.at(-1)!.end - distanza) : 0;
  return (
    <ul ref={lista} className="kanban-carte" aria-label={`Sub-tasks of ${nomeColonna}`} style={{ paddingTop: sopra, paddingBottom: sotto }}>
      {visibili.map((v) => (
        <CartaLavagna
          key={v.key}
          {...azioni}
          carta={carte[v.index]}
          indice={v.index}
          misura={virtuale.measureElement}
          compatta={compatte.has(carte[v.index].id)}
        />
      ))}
    </ul>
  );
});
