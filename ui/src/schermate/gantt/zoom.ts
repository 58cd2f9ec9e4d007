// The four zoom levels of the time line, finest first, and the level the
// screen was left at, kept with its other settings.
import { leggiImpostazioni, scriviImpostazioni } from "./colonne";

export type IdZoom = "giorno" | "settimana" | "mese" | "trimestre";

export interface LivelloZoom {
  id: IdZoom;
  etichetta: string;
  pxGiorno: number;
}

export const LIVELLI_ZOOM: readonly LivelloZoom[] = [
  { id: "giorno", etichetta: "Day", pxGiorno: 18 },
  { id: "settimana", etichetta: "Week", pxGiorno: 6 },
  { id: "mese", etichetta: "Month", pxGiorno: 2.2 },
  { id: "trimestre", etichetta: "Quarter", pxGiorno: 0.8 },
];

export const ZOOM_PREDEFINITO: IdZoom = "giorno";

export function pxGiorno(id: IdZoom): number {
  return LIVELLI_ZOOM.find((l) => l.id === id)!.pxGiorno;
}

/** The next level towards finer (-1) or coarser (+1); unchanged past either end. */
export function zoomAccanto(id: IdZoom, verso: -1 | 1): IdZoom {
  const i = LIVELLI_ZOOM.findIndex((l) => l.id === id);
  return LIVELLI_ZOOM[Math.min(LIVELLI_ZOOM.length - 1, Math.max(0, i + verso))].id;
}

/** The stored zoom level; the default when none or an unknown one is stored. */
export function leggiZoomSalvato(): IdZoom {
  const salvato = leggiImpostazioni().zoom;
  return LIVELLI_ZOOM.find((l) => l.id === salvato)?.id ?? ZOOM_PREDEFINITO;
}

export function salvaZoom(id: IdZoom): void {
  scriviImpostazioni({ zoom: id });
}
