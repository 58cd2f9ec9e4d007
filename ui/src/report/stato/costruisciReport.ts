// The status report as one self-contained HTML document: the sections and
// their hash, inside the report frame with the watermark of a provisional
// status date and the context's header lines. The body and its hash depend
// on the dataset and the section flags only, so the screen rebuilds them
// apart from the frame, which also carries the company and the author.
import { documentoReport, escapeHtml, formatoData, formatoNumero, hashReport } from "..";
import type { DatiReport } from "./datiReport";
import { sezioniReport, type FlagSezioni } from "./sezioniReport";

export interface OpzioniReport {
  sezioni: FlagSezioni;
  nomeAzienda: string;
  /** The acting user's display name; "—" without one. */
  autore: string;
}

export interface CorpoReport {
  corpo: string;
  hash: string;
}

export async function corpoReport(d: DatiReport, sezioni: FlagSezioni): Promise<CorpoReport> {
  const corpo = await sezioniReport(d, sezioni);
  return { corpo, hash: await hashReport(corpo) };
}

const STATI: Record<string, string> = { bozza: "Draft", provvisorio: "Provisional", finale: "Final" };

export function documentoStatusReport(
  d: DatiReport,
  { corpo, hash }: CorpoReport,
  opzioni: Pick<OpzioniReport, "nomeAzienda" | "autore">,
  generatoIl: Date = new Date(),
): string {
  const percento = d.copertura * 100;
  const stato = Object.hasOwn(STATI, d.statusDateState) ? STATI[d.statusDateState] : d.statusDateState;
  return documentoReport({
    nomeProgetto: d.nomeProgetto,
    tipo: "Status Report",
    segni:
      d.statusDateState === "provvisorio" ? `<div class="provvisorio">PROVISIONAL — ${Math.round(percento)}% of BAC</div>` : "",
    righeIntestazione: [
      `Status date ${formatoData(d.statusDate)} · Scope ${escapeHtml(d.perimetro)} · Baseline ${escapeHtml(d.baseline)}`,
      `${escapeHtml(stato)} — ${formatoNumero(percento, 0)}% of BAC covered`,
    ],
    azienda: opzioni.nomeAzienda,
    autore: opzioni.autore,
    versioneApp: d.versioneApp,
    corpo,
    hash,
    generatoIl,
  });
}

export async function costruisciReport(d: DatiReport, opzioni: OpzioniReport, generatoIl: Date = new Date()): Promise<string> {
  return documentoStatusReport(d, await corpoReport(d, opzioni.sezioni), opzioni, generatoIl);
}
