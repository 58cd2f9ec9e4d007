// What each analysis chart draws, as plain data: series and their order,
// colours, dashes, markers, bands and margins. The chart panel only hands
// a description to the chart library, so every look that binds is decided
// (and tested) here.
import type { EvmMeasures, PuntoMonitoraggio } from "../../engine";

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
  serie: SerieGrafico[];
  linee: LineaRiferimento[];
  bande: Banda[];
  margini: { top: number; right: number; bottom: number; left: number };
  colori: ColoriGrafico;
}

const MARGINI = { top: 64, right: 24, bottom: 40, left: 56 };

/** PV dashed, EV with a marker at the shown point, AC with the BAC dotted. */
export function graficoCurvaS(
  punti: readonly PuntoMonitoraggio[],
  bac: number,
  dataMostrata: string,
  colori: ColoriGrafico,
): DescrizioneGrafico {
  return {
    categorie: punti.map((p) => p.data),
    serie: [
      { chiave: "pv", nome: "PV", tipo: "linea", colore: colori.pv, tratteggio: TRATTEGGIO, valori: punti.map((p) => p.pv) },
      { chiave: "ev", nome: "EV", tipo: "linea", colore: colori.ev, valori: punti.map((p) => p.ev) },
      { chiave: "ac", nome: "AC", tipo: "linea", colore: colori.ac, valori: punti.map((p) => p.ac) },
    ],
    linee: [
      { asse: "x", valore: dataMostrata, colore: colori.ev },
      { asse: "y", valore: bac, colore: colori.ac, tratteggio: PUNTEGGIATO, etichetta: "BAC" },
    ],
    bande: [],
    margini: MARGINI,
    colori,
  };
}

/** CPI and SPI per point over the green, yellow and red bands. */
export function graficoIndici(punti: readonly PuntoMonitoraggio[], colori: ColoriGrafico): DescrizioneGrafico {
  const indice = (f: (m: EvmMeasures) => number | null) => punti.map((p) => f(p.evm));
  return {
    categorie: punti.map((p) => p.data),
    serie: [
      { chiave: "cpi", nome: "CPI", tipo: "linea", colore: colori.ev, valori: indice((m) => m.cpi) },
      { chiave: "spi", nome: "SPI", tipo: "linea", colore: colori.ac, valori: indice((m) => m.spi) },
    ],
    linee: [],
    bande: [
      { da: 0.95, a: 10, colore: colori.verde, opacita: 0.08 },
      { da: 0.85, a: 0.95, colore: colori.giallo, opacita: 0.08 },
      { da: 0, a: 0.85, colore: colori.rosso, opacita: 0.08 },
    ],
    margini: { ...MARGINI, left: 48 },
    colori,
  };
}

/** Per point the base and the optimistic EAC as bars, the BAC dotted across. */
export function graficoEacBac(punti: readonly PuntoMonitoraggio[], bac: number, colori: ColoriGrafico): DescrizioneGrafico {
  return {
    categorie: punti.map((p) => p.data),
    serie: [
      { chiave: "eac", nome: "EAC (base)", tipo: "barre", colore: colori.ac, valori: punti.map((p) => p.evm.eac) },
      {
        chiave: "eacOttimistica",
        nome: "EAC (optimistic)",
        tipo: "barre",
        colore: colori.ev,
        valori: punti.map((p) => p.evm.eacOptimistic),
      },
    ],
    linee: [{ asse: "y", valore: bac, colore: colori.ac, tratteggio: PUNTEGGIATO, etichetta: "BAC" }],
    bande: [],
    margini: MARGINI,
    colori,
  };
}

/**
 * The point nearest to the earned schedule, in days from the start; the
 * earlier one on a tie. Undefined without points.
 */
export function puntoPiuVicino(giorni: readonly number[], es: number): number | undefined {
  let migliore: number | undefined;
  giorni.forEach((g, i) => {
    if (migliore === undefined || Math.abs(g - es) < Math.abs(giorni[migliore] - es)) migliore = i;
  });
  return migliore;
}

/** PV dashed and EV, the EV line marked "ES" at the point nearest to ES. */
export function graficoEarnedSchedule(
  punti: readonly PuntoMonitoraggio[],
  giorniDallInizio: readonly number[],
  es: number,
  colori: ColoriGrafico,
): DescrizioneGrafico {
  const vicino = puntoPiuVicino(giorniDallInizio, es);
  return {
    categorie: punti.map((p) => p.data),
    serie: [
      { chiave: "pv", nome: "PV", tipo: "linea", colore: colori.pv, tratteggio: TRATTEGGIO, valori: punti.map((p) => p.pv) },
      { chiave: "ev", nome: "EV", tipo: "linea", colore: colori.ev, valori: punti.map((p) => p.ev) },
    ],
    linee:
      vicino === undefined
        ? []
        : [{ asse: "x", valore: punti[vicino].data, colore: colori.ev, tratteggio: TRATTEGGIO, etichetta: "ES" }],
    bande: [],
    margini: MARGINI,
    colori,
  };
}
