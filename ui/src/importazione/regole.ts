// What the import wizard and the re-sync dialog compute without calling
// anything: the first baseline's amounts, the options sent with the import,
// the proposed file name and the texts of their notices.
import type { FiltroFile } from "../servizi/trasporto/dialoghi";
import { leggiCampoNumerico } from "../servizi/formati/campiNumerici";
import { nomeDaPercorso } from "../servizi/stato/progetto";
import type { BacOptions, CommitOptions } from "../servizi/trasporto/protocollo";
import type { EsitoRisincronizzazione } from "../servizi/trasporto/risultati";

export const FILTRO_PIANI: FiltroFile = { nome: "MS Project plan", estensioni: ["xml", "csv", "xlsx", "xlsm", "xls"] };
export const FILTRO_PROGETTO_EVM: FiltroFile = { nome: "EVM Project", estensioni: ["orvanta"] };

export type TipoBaseline = "startup" | "stima" | "altra";

export interface ImportiBaseline {
  diretto: number;
  indiretto: number;
  contingenza: number;
  totale: number;
}

/**
 * The amounts the import will write into the first baseline, from the
 * preview's estimate (0 when the plan has no cost): the overhead on the
 * direct cost, the contingency on both. A cleared box counts as 0 whatever
 * its percent.
 */
export function importiBaseline(stima: number | null | undefined, bac: BacOptions): ImportiBaseline {
  const diretto = stima ?? 0;
  const indiretto = bac.applyOverhead ? (diretto * bac.overheadPct) / 100 : 0;
  const contingenza = bac.applyContingency ? ((diretto + indiretto) * bac.contingencyPct) / 100 : 0;
  return { diretto, indiretto, contingenza, totale: diretto + indiretto + contingenza };
}

/** The choices of the wizard's baseline and status steps, percents as typed. */
export interface SceltePiano {
  baselineKind: TipoBaseline;
  lockBaseline: boolean;
  applyOverhead: boolean;
  overheadPct: string;
  applyContingency: boolean;
  contingencyPct: string;
  statusDate: string;
}

/**
 * A percent field read as a number: an emptied field means 0, and so does
 * the text of a field whose box is cleared (it is disabled, and what it
 * holds applies to nothing); null when a ticked field holds no number.
 */
export function percentualeImport(testo: string, applica: boolean): number | null {
  const letto = leggiCampoNumerico(testo, { etichetta: "", seVuoto: 0 });
  if (letto.ok) return letto.valore;
  return applica ? null : 0;
}

/** The percents read as numbers ("10,5" is 10.5, an empty field 0); null while a ticked one is no number. */
export function opzioniBac(scelte: SceltePiano): BacOptions | null {
  const overheadPct = percentualeImport(scelte.overheadPct, scelte.applyOverhead);
  const contingencyPct = percentualeImport(scelte.contingencyPct, scelte.applyContingency);
  if (overheadPct === null || contingencyPct === null) return null;
  return { overheadPct, applyOverhead: scelte.applyOverhead, contingencyPct, applyContingency: scelte.applyContingency };
}

/** What `commit_plan_import` receives as `opzioni`; null while a percent is no number. */
export function opzioniCommit(scelte: SceltePiano): CommitOptions | null {
  const bac = opzioniBac(scelte);
  if (bac === null) return null;
  return {
    bac,
    baselineKind: scelte.baselineKind,
    lockBaseline: scelte.lockBaseline,
    statusDate: scelte.statusDate === "" ? null : scelte.statusDate,
  };
}

/** The file name the save dialog proposes for the project made from a plan file. */
export function nomeFileProgetto(pianoScelto: string): string {
  return `${nomeDaPercorso(pianoScelto)}.orvanta`;
}

/** The description of "Plan imported": the warnings with the first one, or the project's name. */
export function descrizioneImportazione(avvisi: readonly string[], nomeProgetto: string): string {
  return avvisi.length > 0 ? `${avvisi.length} warnings, for example: ${avvisi[0]}` : nomeProgetto;
}

/** The description of "Plan re-synced": how many tasks were added, removed and moved. */
export function descrizioneRisincronizzazione(esito: EsitoRisincronizzazione): string {
  return `${esito.added.length} new in the file (not added), ${esito.removed.length} removed, ${esito.moved.length} moved`;
}
