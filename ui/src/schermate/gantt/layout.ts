// The Gantt chart's geometry, computed from the rows alone so the screen and
// the printed export draw the same chart: one column per calendar day, a
// bar per dated task, an arrow per dependency that both ends can show.
import { dataDaGiorno, giornoDaData } from "../../engine";
import type { RigaGantt, SchemaCalendario } from "../../servizi/trasporto/risultati";

export interface GiornoGantt {
  /** Days since 1970-01-01. */
  giorno: number;
  iso: string;
  /** 0 = Monday … 6 = Sunday. */
  settimana: number;
  weekend: boolean;
  festivo: boolean;
}

export interface BarraGantt {
  id: number;
  x: number;
  larghezza: number;
  pct: number;
  critico: boolean;
  riepilogo: boolean;
  milestone: boolean;
  xInizio: number;
  xFine: number;
  baseline: { x: number; larghezza: number } | null;
}

export type TipoDipendenza = "FS" | "SS" | "FF" | "SF";

export interface FrecciaGantt {
  /** Row index of the predecessor. */
  da: number;
  /** Row index of the successor. */
  a: number;
  xDa: number;
  xA: number;
  tipo: TipoDipendenza;
}

export interface LayoutGantt {
  giorni: GiornoGantt[];
  larghezzaPx: number;
  barre: BarraGantt[];
  frecce: FrecciaGantt[];
  conDate: number;
  inizio: string | null;
  fine: string | null;
}

export interface FasciaMese {
  etichetta: string;
  left: number;
  width: number;
}

/** Days shown before the earliest and after the latest date. */
const GIORNI_MARGINE = 3;
const MASCHERA_LUN_VEN = 31;
const MESI = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"];
// Only the predecessor's UID and the type count; the lag and anything after it do not.
const DIPENDENZA = /^(\d+)(FS|SS|FF|SF)/;

/** Day numbers of stored dates (only their date part is read), each date read once. */
function lettoreGiorni(): (data: string) => number {
  const letti = new Map<string, number>();
  return (data) => {
    const testo = data.slice(0, 10);
    let numero = letti.get(testo);
    if (numero === undefined) {
      numero = giornoDaData(testo);
      letti.set(testo, numero);
    }
    return numero;
  };
}

const datata = (r: RigaGantt) => Boolean(r.inizio) && Boolean(r.fine);

export function calcolaLayoutGantt(
  righe: readonly RigaGantt[],
  calendario: SchemaCalendario | null,
  p = 18,
): LayoutGantt {
  const datate = righe.filter(datata);
  if (datate.length === 0) return { giorni: [], larghezzaPx: 0, barre: [], frecce: [], conDate: 0, inizio: null, fine: null };
  const giorno = lettoreGiorni();

  // The earliest start and latest finish name the plan's span; the drawn
  // range also holds every other planned date and the baseline dates.
  let minInizio = Infinity;
  let maxFine = -Infinity;
  let minimo = Infinity;
  let massimo = -Infinity;
  for (const r of datate) {
    const a = giorno(r.inizio!);
    const b = giorno(r.fine!);
    minInizio = Math.min(minInizio, a);
    maxFine = Math.max(maxFine, b);
    minimo = Math.min(minimo, a, b);
    massimo = Math.max(massimo, a, b);
  }
  for (const r of righe) {
    if (!r.inizioBaseline || !r.fineBaseline) continue;
    const a = giorno(r.inizioBaseline);
    const b = giorno(r.fineBaseline);
    minimo = Math.min(minimo, a, b);
    massimo = Math.max(massimo, a, b);
  }
  const primo = minimo - GIORNI_MARGINE;
  const ultimo = massimo + GIORNI_MARGINE;
  const x = (d: number) => (d - primo) * p;

  const maschera = calendario?.maschera ?? MASCHERA_LUN_VEN;
  const festivi = new Set(calendario?.festivi ?? []);
  const giorni: GiornoGantt[] = [];
  for (let d = primo; d <= ultimo; d++) {
    const settimana = (((d + 3) % 7) + 7) % 7;
    const iso = dataDaGiorno(d);
    giorni.push({ giorno: d, iso, settimana, weekend: ((maschera >> settimana) & 1) === 0, festivo: festivi.has(iso) });
  }

  const barre: BarraGantt[] = [];
  const barraDi = new Map<number, BarraGantt>();
  for (const r of datate) {
    const i = x(giorno(r.inizio!));
    const a = x(giorno(r.fine!)) + p;
    let baseline: BarraGantt["baseline"] = null;
    if (r.inizioBaseline && r.fineBaseline) {
      const bx = x(giorno(r.inizioBaseline));
      baseline = { x: bx, larghezza: Math.max(x(giorno(r.fineBaseline)) + p - bx, p / 2) };
    }
    const barra: BarraGantt = {
      id: r.id,
      x: r.milestone ? i + p / 2 : i,
      larghezza: r.milestone ? 0 : Math.max(a - i, p / 2),
      pct: r.pct,
      critico: r.critico,
      riepilogo: r.riepilogo,
      milestone: r.milestone,
      xInizio: i,
      xFine: r.milestone ? i + p / 2 : a,
      baseline,
    };
    barre.push(barra);
    barraDi.set(r.id, barra);
  }

  const posizione = new Map<string, number>();
  const idDi = new Map<string, number>();
  righe.forEach((r, indice) => {
    posizione.set(r.uid, indice);
    idDi.set(r.uid, r.id);
  });
  const frecce: FrecciaGantt[] = [];
  righe.forEach((r, indice) => {
    const successore = barraDi.get(r.id);
    if (!successore) return;
    for (const testo of r.predecessori) {
      const m = DIPENDENZA.exec(testo);
      if (!m) continue;
      const predecessore = barraDi.get(idDi.get(m[1]) ?? Number.NaN);
      if (!predecessore) continue;
      const tipo = m[2] as TipoDipendenza;
      frecce.push({
        da: posizione.get(m[1])!,
        a: indice,
        xDa: tipo === "SS" || tipo === "SF" ? predecessore.xInizio : predecessore.xFine,
        xA: tipo === "SS" || tipo === "FS" ? successore.xInizio : successore.xFine,
        tipo,
      });
    }
  });

  return {
    giorni,
    larghezzaPx: giorni.length * p,
    barre,
    frecce,
    conDate: datate.length,
    inizio: dataDaGiorno(minInizio),
    fine: dataDaGiorno(maxFine),
  };
}

/** A span of time the header can name: its key for a day, its full name and its short names. */
interface UnitaTestata {
  chiave(iso: string): string;
  nome(iso: string): string;
  /** Shorter names, longest first, for the lower row. */
  brevi: ((iso: string) => string)[];
  /** The fewest days the unit has. */
  giorniMinimi: number;
}

const trimestre = (iso: string) => Math.floor((Number(iso.slice(5, 7)) - 1) / 3) + 1;
const MESE: UnitaTestata = {
  chiave: (iso) => iso.slice(0, 7),
  nome: (iso) => `${MESI[Number(iso.slice(5, 7)) - 1]} ${iso.slice(0, 4)}`,
  brevi: [(iso) => MESI[Number(iso.slice(5, 7)) - 1], (iso) => MESI[Number(iso.slice(5, 7)) - 1][0]],
  giorniMinimi: 28,
};
const TRIMESTRE: UnitaTestata = {
  chiave: (iso) => `${iso.slice(0, 4)}-${trimestre(iso)}`,
  nome: (iso) => `Q${trimestre(iso)} ${iso.slice(0, 4)}`,
  brevi: [(iso) => `Q${trimestre(iso)}`],
  giorniMinimi: 90,
};
const ANNO: UnitaTestata = { chiave: (iso) => iso.slice(0, 4), nome: (iso) => iso.slice(0, 4), brevi: [], giorniMinimi: 365 };

/** Pixels a header label of this many characters needs, with its padding (bold 12 px text). */
const larghezzaEtichetta = (caratteri: number) => caratteri * 6.8 + 5;

/** Whether a band is wide enough for its name: the partial bands at the ends of a plan may not be. */
export const etichettaEntra = (f: FasciaMese) => f.width >= larghezzaEtichetta(f.etichetta.length);

/** Consecutive days of one unit form one band, named by `etichetta`. */
function fasce(giorni: readonly GiornoGantt[], p: number, chiave: (iso: string) => string, etichetta: (iso: string) => string): FasciaMese[] {
  const risultato: FasciaMese[] = [];
  let inizio = 0;
  giorni.forEach((g, i) => {
    const successivo = giorni[i + 1];
    if (successivo && chiave(successivo.iso) === chiave(g.iso)) return;
    risultato.push({ etichetta: etichetta(g.iso), left: inizio * p, width: (i + 1 - inizio) * p });
    inizio = i + 1;
  });
  return risultato;
}

export interface FasceTestata {
  /** Months, quarters or years, each named with its year. */
  alto: FasciaMese[];
  /** The unit below the upper one, by a short name, when the upper one is not the month and the names fit. */
  basso: FasciaMese[];
}

/**
 * The time line's header bands: the finest unit whose full name fits its
 * narrowest band (month, then quarter, then year) on top, so the year always
 * shows; below it the next finer unit by the longest short name that fits.
 */
export function fasceTestata(giorni: readonly GiornoGantt[], p: number): FasceTestata {
  const unita = [MESE, TRIMESTRE, ANNO];
  const campione = "2026-12-31";
  const indice = unita.findIndex((u) => u === ANNO || u.giorniMinimi * p >= larghezzaEtichetta(u.nome(campione).length));
  const alta = unita[indice];
  const alto = fasce(giorni, p, alta.chiave, alta.nome);
  if (indice === 0) return { alto, basso: [] };
  const bassa = unita[indice - 1];
  const breve = bassa.brevi.find((b) => bassa.giorniMinimi * p >= larghezzaEtichetta(b(campione).length));
  return { alto, basso: breve ? fasce(giorni, p, bassa.chiave, breve) : [] };
}
