// A chart as plain data, for the chart panel to hand to the chart library:
// categories, series, reference lines, bands, margins, the theme's colours
// and how the values read.
/** Colours read from the page's theme when a description is built. */
export interface ColoriGrafico {
  testo: string;
  bordo: string;
  pv: string;
  ev: string;
  ac: string;
  verde: string;
  giallo: string;
  rosso: string;
}

export const COLORE_EV = "#0d9488";
export const COLORE_AC = "#ea580c";

/** The theme's colours, from the CSS variables the rest of the page reads. */
export function coloriDalTema(variabile: (nome: string) => string): ColoriGrafico {
  const tenue = variabile("--testo-tenue").trim();
  return {
    testo: tenue,
    bordo: variabile("--bordo").trim(),
    pv: tenue,
    ev: COLORE_EV,
    ac: COLORE_AC,
    verde: variabile("--successo").trim(),
    giallo: variabile("--giallo-luce").trim(),
    rosso: variabile("--pericolo").trim(),
  };
}

export const TRATTEGGIO = "6 4";
export const PUNTEGGIATO = "2 3";

export interface SerieGrafico {
  chiave: string;
  nome: string;
  tipo: "linea" | "barre";
  colore: string;
  /** SVG dash pattern; none for a solid line. */
  tratteggio?: string;
  /** One value per category; null leaves a gap. */
  valori: (number | null)[];
}

export interface LineaRiferimento {
  /** A category for a vertical line, a value for a horizontal one. */
  asse: "x" | "y";
  valore: string | number;
  colore: string;
  tratteggio?: string;
  etichetta?: string;
}

export interface Banda {
  da: number;
  a: number;
  colore: string;
  opacita: number;
}

export interface DescrizioneGrafico {
  /** The category axis: the points' dates. */
  categorie: string[];
  /** How the values read in the axis and the tooltip: amounts in euro or indices. */
  unita: "euro" | "indice";
  serie: SerieGrafico[];
  linee: LineaRiferimento[];
  bande: Banda[];
  margini: { top: number; right: number; bottom: number; left: number };
  colori: ColoriGrafico;
}

