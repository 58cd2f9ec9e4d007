// What each analysis chart draws, as plain data: series and their order,
// colours, dashes, markers, bands and margins. The chart panel only hands
// a description to the chart library, so every look that binds is decided
// (and tested) here.
import {
  type ColoriGrafico,
  type DescrizioneGrafico,
  PUNTEGGIATO,
  TRATTEGGIO,
} from "../../componenti/grafici/descrizione";
import type { EvmMeasures, PuntoMonitoraggio } from "../../engine";

const MARGINI = { top: 64, right: 24, bottom: 40, left: 56 };

/** PV dashed, EV and AC, the BAC dotted; `conPuntoMostrato` adds the marker of the shown point. */
export function graficoCurvaS(punti: readonly PuntoMonitoraggio[], bac: number, colori: ColoriGrafico): DescrizioneGrafico {
  return {
    categorie: punti.map((p) => p.data),
    unita: "euro",
    serie: [
      { chiave: "pv", nome: "PV", tipo: "linea", colore: colori.pv, tratteggio: TRATTEGGIO, valori: punti.map((p) => p.pv) },
      { chiave: "ev", nome: "EV", tipo: "linea", colore: colori.ev, valori: punti.map((p) => p.ev) },
      { chiave: "ac", nome: "AC", tipo: "linea", colore: colori.ac, valori: punti.map((p) => p.ac) },
    ],
    linee: [{ asse: "y", valore: bac, colore: colori.ac, tratteggio: PUNTEGGIATO, etichetta: "BAC" }],
    bande: [],
    margini: MARGINI,
    colori,
  };
}

/**
 * The S-curve with the EV marker at the shown point's date. Only the lines
 * are new: the categories and series are the curve's own, so a new status
 * date leaves the chart's data as it was.
 */
export function conPuntoMostrato(curvaS: DescrizioneGrafico, dataMostrata: string): DescrizioneGrafico {
  return { ...curvaS, linee: [{ asse: "x", valore: dataMostrata, colore: curvaS.colori.ev }, ...curvaS.linee] };
}

/** CPI and SPI per point over the green, yellow and red bands. */
export function graficoIndici(punti: readonly PuntoMonitoraggio[], colori: ColoriGrafico): DescrizioneGrafico {
  const indice = (f: (m: EvmMeasures) => number | null) => punti.map((p) => f(p.evm));
  return {
    categorie: punti.map((p) => p.data),
    unita: "indice",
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
    unita: "euro",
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
    unita: "euro",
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
