import { useVirtualizer, type VirtualizerOptions } from "@tanstack/react-virtual";
import { useCallback, useRef, useState, type Key } from "react";

/**
 * The window's size, for a list's scrolling box until it is measured, so
 * that the first rows are drawn in the first render rather than in a second.
 */
export const VISTA_INIZIALE = { width: globalThis.innerWidth ?? 0, height: globalThis.innerHeight ?? 0 };

/** Rows drawn beyond the view on each side, so that a quick scroll finds them ready. */
const RIGHE_IN_PIU = 8;

type AltreOpzioni = Partial<
  Omit<VirtualizerOptions<HTMLDivElement, Element>, "count" | "getScrollElement" | "estimateSize" | "scrollMargin" | "getItemKey">
>;

/**
 * The rows of a table that scrolls in its own box under its own header: only
 * those in view are drawn, with a spacer row of height `sopra` above them and
 * one of `sotto` below standing for the rest. The box takes `scorrimento`,
 * the table's header `misuraTestata`, and each drawn row
 * `virtuale.measureElement`.
 */
export function useRigheVirtuali(conteggio: number, chiave: (indice: number) => Key, altezzaRiga: number, altre: AltreOpzioni = {}) {
  const scorrimento = useRef<HTMLDivElement>(null);
  const [testata, setTestata] = useState(0);
  const misuraTestata = useCallback((e: HTMLTableSectionElement | null) => setTestata(e?.offsetHeight ?? 0), []);
  const virtuale = useVirtualizer({
    count: conteggio,
    getScrollElement: () => scorrimento.current,
    estimateSize: () => altezzaRiga,
    overscan: RIGHE_IN_PIU,
    scrollMargin: testata,
    getItemKey: chiave,
    ...altre,
  });
  const visibili = virtuale.getVirtualItems();
  const sopra = visibili.length > 0 ? visibili[0].start - testata : 0;
  const sotto = visibili.length > 0 ? virtuale.getTotalSize() - (visibili.at(-1)!.end - testata) : 0;
  return { scorrimento, misuraTestata, virtuale, visibili, sopra, sotto };
}
