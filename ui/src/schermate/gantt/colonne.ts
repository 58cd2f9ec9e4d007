// The task table's columns and their widths, which the user drags and the
// webview keeps under "orvanta.gantt-colonne" with the screen's other
// settings (the zoom level).
import { leggiJson, scriviJson } from "../../servizi/stato/archivioLocale";

export type IdColonna = "wbs" | "nome" | "inizio" | "fine" | "pred" | "pct";

export interface ColonnaGantt {
  id: IdColonna;
  intestazione: string;
  larghezza: number;
  minimo: number;
}

export const COLONNE_GANTT: readonly ColonnaGantt[] = [
  { id: "wbs", intestazione: "WBS", larghezza: 56, minimo: 40 },
  { id: "nome", intestazione: "Name", larghezza: 230, minimo: 120 },
  { id: "inizio", intestazione: "Start", larghezza: 80, minimo: 56 },
  { id: "fine", intestazione: "Finish", larghezza: 80, minimo: 56 },
  { id: "pred", intestazione: "Predecessors", larghezza: 110, minimo: 60 },
  { id: "pct", intestazione: "%", larghezza: 48, minimo: 36 },
];

export const CHIAVE_COLONNE = "orvanta.gantt-colonne";

export type LarghezzeColonne = Record<IdColonna, number>;

const oggetto = (v: unknown): v is Record<string, unknown> => typeof v === "object" && v !== null && !Array.isArray(v);
const larghezzaValida = (v: unknown): v is number => typeof v === "number" && Number.isFinite(v) && v > 0;

/** The screen's stored settings; an unreadable store reads as none. */
export function leggiImpostazioni(): Record<string, unknown> {
  const salvate = leggiJson(CHIAVE_COLONNE);
  return oggetto(salvate) ? salvate : {};
}

/** Stores some settings, keeping whatever else the stored object holds. */
export function scriviImpostazioni(impostazioni: Record<string, unknown>): void {
  scriviJson(CHIAVE_COLONNE, { ...leggiImpostazioni(), ...impostazioni });
}

/** The stored widths laid over the defaults; missing or unreadable entries keep the defaults. */
export function leggiLarghezzeColonne(): LarghezzeColonne {
  const salvate = leggiImpostazioni();
  const larghezze = Object.fromEntries(COLONNE_GANTT.map((c) => [c.id, c.larghezza])) as LarghezzeColonne;
  for (const c of COLONNE_GANTT) {
    const v = salvate[c.id];
    if (larghezzaValida(v)) larghezze[c.id] = v;
  }
  return larghezze;
}

export function scriviLarghezzeColonne(larghezze: LarghezzeColonne): void {
  scriviImpostazioni(larghezze);
}

/** The widths' sum: how wide the table is. */
export function larghezzaTabella(larghezze: LarghezzeColonne): number {
  return COLONNE_GANTT.reduce((somma, c) => somma + larghezze[c.id], 0);
}

/**
 * The widths drawn in a pane `vista` pixels wide: where the pane is narrower
 * than the table, the name gives up width first, down to its minimum, so
 * that Start, Finish and Predecessors stay in view. The stored widths are
 * left as they are.
 */
export function larghezzeInVista(larghezze: LarghezzeColonne, vista: number): LarghezzeColonne {
  const eccesso = larghezzaTabella(larghezze) - vista;
  if (vista <= 0 || eccesso <= 0) return larghezze;
  const minimoNome = COLONNE_GANTT.find((c) => c.id === "nome")!.minimo;
  return { ...larghezze, nome: Math.max(minimoNome, larghezze.nome - eccesso) };
}

/** The width a drag gives: the width at its start plus the movement, never below the minimum. */
export function larghezzaTrascinata(colonna: ColonnaGantt, allInizio: number, spostamento: number): number {
  return Math.max(colonna.minimo, allInizio + spostamento);
}
