// The lines of a bar's tooltip, under the task name.
import { pvLineare } from "../../engine";
import { formatoNumero2 } from "../../servizi/formati/formato";
import type { RigaGantt } from "../../servizi/trasporto/risultati";
import { parteData } from "./tipi";

const DATA = /^\d{4}-\d{2}-\d{2}$/;

/** The status date when it is one (the context shows "—" without one). */
export function dataDiStatoValida(statusDate: string): string | null {
  return DATA.test(statusDate) ? statusDate : null;
}

/**
 * Planned, baseline, duration, planned against actual progress and, when
 * the status point measured the task, its SPI (null when undefined).
 */
export function righeSuggerimento(riga: RigaGantt, statusDate: string, spi: number | null | undefined): string[] {
  const inizio = parteData(riga.inizio);
  const fine = parteData(riga.fine);
  const righe = [`Planned: ${inizio ?? "—"} → ${fine ?? "—"}`];
  if (riga.inizioBaseline && riga.fineBaseline) {
    righe.push(`Baseline: ${parteData(riga.inizioBaseline)} → ${parteData(riga.fineBaseline)}`);
  }
  righe.push(`Duration: ${riga.durataGiorni === null ? "—" : riga.durataGiorni.toLocaleString("it-IT", { useGrouping: "always" })} d`);
  const stato = dataDiStatoValida(statusDate);
  const pianificato = inizio && fine && stato ? formatoNumero2(pvLineare(1, inizio, fine, stato) * 100) : "—";
  righe.push(`% planned vs actual: ${pianificato} / ${formatoNumero2(riga.pct)}`);
  if (spi !== undefined) righe.push(`SPI: ${formatoNumero2(spi)}`);
  return righe;
}
