import type { DatiMonitoraggio } from "./dati";
import { type Dizionario, nuovoDizionario } from "./dizionario";
import { computeEvm, type EvmInput, type EvmMeasures, sumEvmInputs } from "./misure";
import { PARAMETRI_SERIE } from "./parametri";
import type { MisureDelPunto } from "./serie";

/** True when a WBS code is the scope code itself or lies below it ("1.2" holds "1.2.3", not "1.20"). */
export function nelPerimetro(codice: string | null, codicePerimetro: string): boolean {
  return codice != null && (codice === codicePerimetro || codice.startsWith(`${codicePerimetro}.`));
}

/** The name the WBS and Gantt screens call. */
export const inSottoalberoWbs = nelPerimetro;

/**
 * The dataset restricted to a WBS subtree: its nodes and its tasks (tasks
 * without a WBS code drop out). Snapshots and checkpoints stay whole; the
 * series ignores rows of tasks it no longer has.
 */
export function filtraPerimetro(dati: DatiMonitoraggio, codicePerimetro: string | null): DatiMonitoraggio {
  if (codicePerimetro == null) return dati;
  return {
    ...dati,
    wbs: dati.wbs.filter((n) => nelPerimetro(n.codice, codicePerimetro)),
    task: dati.task.filter((t) => nelPerimetro(t.wbs, codicePerimetro)),
  };
}

export interface MisureNodoWbs {
  input: EvmInput;
  output: EvmMeasures;
}

/** For each code, the sums and measures of the point's WBS nodes in that code's subtree. */
export function aggregaWbs(
  punto: Pick<MisureDelPunto, "perWbsMisure">,
  codici: readonly string[],
): Dizionario<MisureNodoWbs> {
  const risultato = nuovoDizionario<MisureNodoWbs>();
  const voci = Object.entries(punto.perWbsMisure);
  for (const codice of codici) {
    const input = sumEvmInputs(voci.filter(([k]) => nelPerimetro(k, codice)).map(([, somme]) => somme));
    risultato[codice] = { input, output: computeEvm(input, PARAMETRI_SERIE) };
  }
  return risultato;
}

/** The name the WBS screen calls. */
export const misurePerNodoWbs = aggregaWbs;
