import type { DatiMonitoraggio } from "./dati";
import { nelPerimetro } from "./perimetro";

/**
 * Share of the baseline cost that the latest status snapshot reports on:
 * the baseline cost of the non-summary tasks with a WBS code that have a row
 * in it, over that of all of them (inside `codiceWbs`'s subtree when given).
 * Below 1 the screens mark their figures as provisional.
 */
export function coperturaBaseline(dati: DatiMonitoraggio, codiceWbs?: string | null): number {
  // The latest snapshot: greatest date text, the last in dataset order among equals.
  const ultimo = dati.snapshot.reduce<(typeof dati.snapshot)[number] | undefined>(
    (scelto, s) => (scelto === undefined || s.data >= scelto.data ? s : scelto),
    undefined,
  );
  if (!ultimo) return 0;
  const candidati = dati.task.filter(
    (t) => !t.riepilogo && t.wbs != null && (codiceWbs == null || nelPerimetro(t.wbs, codiceWbs)),
  );
  const totale = candidati.reduce((s, t) => s + t.costoBaseline, 0);
  if (totale <= 0) return 0;
  const conRiga = new Set(ultimo.righe.map((r) => r.uid));
  const coperto = candidati.filter((t) => conRiga.has(t.uid)).reduce((s, t) => s + t.costoBaseline, 0);
  return coperto / totale;
}
