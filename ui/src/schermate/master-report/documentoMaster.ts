// The master report as one self-contained HTML document: the period's
// daily reports, the progress entries of the period that no day took up,
// the earned-value sections of the status report and the outstanding punch
// items and open points as attachments. A pure function of its inputs but
// the generation date, which stays out of the body, so that the body's hash
// changes only when what the report says changes.
import { documentoReport, escapeHtml, formatoData, formatoNumero, hashReport, markdownSicuroTutti } from "../../report";
import { MANCANTE } from "../../servizi/formati/formato";
import { numeroDelCampo } from "../../regole/dailyReport";
import type {
  GiornoDailyReport,
  RigaStoricoProgetto,
  ValoreCampoGiorno,
  VoceOpenPoint,
  VocePunchList,
} from "../../servizi/trasporto/risultati";
import type { DatiReport } from "../../report/stato/datiReport";
import { componiSezioniReport, type FlagSezioni } from "../../report/stato/sezioniReport";
import { sezioneStoricoAvanzamento } from "../../report/stato/storicoAvanzamento";

/** One day of the period as the report reads it. */
export interface GiornoMaster {
  giorno: GiornoDailyReport;
  campi: ValoreCampoGiorno[];
}

export interface Allegati {
  punchList: boolean;
  openPoint: boolean;
}

export interface IngressiMaster {
  da: string;
  a: string;
  giorni: readonly GiornoMaster[];
  nonCollegate: readonly RigaStoricoProgetto[];
  dati: DatiReport;
  sezioni: FlagSezioni;
  allegati: Allegati;
  punch: readonly VocePunchList[];
  openPoint: readonly VoceOpenPoint[];
  azienda: string;
  /** The acting user's display name; "—" without one. */
  autore: string;
}

export const TITOLO_PUNCH = "Attachment 1 — Punch List";
export const TITOLO_OPEN_POINT = "Attachment 2 — Open Points";

const ATTIVI = new Set(["open", "in_progress"]);

/** The items still to deal with: open or in progress. */
export function inSospeso<T extends { state: string }>(voci: readonly T[]): T[] {
  return voci.filter((v) => ATTIVI.has(v.state));
}

/** "1 daily report · 2 unlinked progress entries": each count with its word in the right number. */
export function riepilogoPeriodo(giorni: number, voci: number): string {
  return `${giorni} daily ${giorni === 1 ? "report" : "reports"} · ${voci} unlinked progress ${voci === 1 ? "entry" : "entries"}`;
}

const GRAVITA: Record<string, string> = { minor: "Minor", major: "Major", critical: "Critical" };
const PRIORITA: Record<string, string> = { low: "Low", medium: "Medium", high: "High" };
const STATI: Record<string, string> = { open: "Open", in_progress: "In progress", closed: "Closed", verified: "Verified" };
const leggibile = (nomi: Record<string, string>, valore: string) => escapeHtml(Object.hasOwn(nomi, valore) ? nomi[valore] : valore);
const oNulla = (valore: string | null) => (valore ? escapeHtml(valore) : MANCANTE);

const ricco = (html: string) => `<div class="contenuto-ricco">${html}</div>`;

type ValorePieno = ValoreCampoGiorno & { valore: string };
const conValore = (campi: readonly ValoreCampoGiorno[]) =>
  campi.filter((c): c is ValorePieno => c.valore !== null && c.valore.trim() !== "");

function cellaValore(c: ValorePieno, markdown: () => string): string {
  if (c.tipo === "markdown") return ricco(markdown());
  if (c.tipo === "boolean") return c.valore === "1" ? "Yes" : "No";
  // A number as every screen shows one, with the decimals it was typed with.
  const numero = numeroDelCampo(c.tipo, c.valore);
  if (numero !== null) return formatoNumero(numero, c.valore.split(".")[1]?.length ?? 0);
  return escapeHtml(c.valore);
}

/** The Markdown texts of the days, in the order `sezioneGiorno` takes them up. */
function testiMarkdown(giorni: readonly GiornoMaster[]): string[] {
  return giorni.flatMap(({ giorno, campi }) => [
    ...(giorno.nota ? [giorno.nota] : []),
    ...conValore(campi)
      .filter((c) => c.tipo === "markdown")
      .map((c) => c.valore),
  ]);
}

/** A day's section; `markdown` hands over its rendered texts in the order of `testiMarkdown`. */
function sezioneGiorno({ giorno, campi }: GiornoMaster, markdown: () => string): string {
  const nota = giorno.nota ? ricco(markdown()) : '<p class="muto">No note recorded.</p>';
  const pieni = conValore(campi);
  const righe = pieni.map((c) => `<tr><td>${escapeHtml(c.nome)}</td><td>${cellaValore(c, markdown)}</td></tr>`).join("");
  const tabella = pieni.length > 0 ? `<table><thead><tr><th>Field</th><th>Value</th></tr></thead><tbody>${righe}</tbody></table>` : "";
  return `<section class="sezione"><h2>Daily report — ${formatoData(giorno.data)}</h2>${nota}${tabella}</section>`;
}

function allegato(titolo: string, vuoto: string, intestazioni: readonly string[], righe: readonly string[][]): string {
  const testa = `<section class="sezione allegato"><h2>${titolo}</h2>`;
  if (righe.length === 0) return `${testa}<p class="muto">${vuoto}</p></section>`;
  const th = intestazioni.map((t) => `<th>${t}</th>`).join("");
  const tr = righe.map((r) => `<tr>${r.map((c) => `<td>${c}</td>`).join("")}</tr>`).join("");
  return `${testa}<table><thead><tr>${th}</tr></thead><tbody>${tr}</tbody></table></section>`;
}

function allegatoPunch(voci: readonly VocePunchList[]): string {
  return allegato(
    TITOLO_PUNCH,
    "No punch item outstanding.",
    ["Severity", "Task", "Description", "Category", "Owner", "Due date", "State"],
    voci.map((v) => [
      leggibile(GRAVITA, v.severity),
      oNulla(v.taskUid),
      escapeHtml(v.description),
      oNulla(v.category),
      oNulla(v.ownerNome),
      formatoData(v.dueDate),
      leggibile(STATI, v.state),
    ]),
  );
}

function allegatoOpenPoint(voci: readonly VoceOpenPoint[]): string {
  return allegato(
    TITOLO_OPEN_POINT,
    "No open point outstanding.",
    ["Priority", "Task", "Description", "Owner", "Due date", "State"],
    voci.map((v) => [
      leggibile(PRIORITA, v.priority),
      oNulla(v.taskUid),
      escapeHtml(v.description),
      oNulla(v.ownerNome),
      formatoData(v.dueDate),
      leggibile(STATI, v.state),
    ]),
  );
}

/** The days' sections by date, joined by line feeds; empty without days. Their Markdown is rendered all at once. */
export async function htmlGiorni(giorni: readonly GiornoMaster[]): Promise<string> {
  const ordinati = [...giorni].sort((x, y) => (x.giorno.data < y.giorno.data ? -1 : x.giorno.data > y.giorno.data ? 1 : 0));
  const resi = await markdownSicuroTutti(testiMarkdown(ordinati));
  let prossimo = 0;
  const markdown = () => resi[prossimo++];
  return ordinati.map((g) => sezioneGiorno(g, markdown)).join("\n");
}

export function htmlNonCollegate(voci: readonly RigaStoricoProgetto[]): Promise<string> {
  return sezioneStoricoAvanzamento(voci, "Progress history (not part of a daily report)");
}

/**
 * The parts of the body that depend on the period alone, already written:
 * a screen keeps them while only a switch changes, since the days' notes and
 * values are most of the Markdown to render.
 */
export interface PartiPeriodo {
  giorni: string;
  nonCollegate: string;
}

export async function partiPeriodo(i: Pick<IngressiMaster, "giorni" | "nonCollegate">): Promise<PartiPeriodo> {
  return { giorni: await htmlGiorni(i.giorni), nonCollegate: await htmlNonCollegate(i.nonCollegate) };
}

/** The body: days by date, unlinked entries, the switched-on sections, the switched-on attachments. */
export async function corpoMaster(i: IngressiMaster, parti?: PartiPeriodo): Promise<string> {
  const periodo = parti ?? (await partiPeriodo(i));
  const corpo = periodo.giorni === "" ? [] : [periodo.giorni];
  corpo.push(periodo.nonCollegate, await componiSezioniReport(i.dati, i.sezioni));
  if (i.allegati.punchList) corpo.push(allegatoPunch(inSospeso(i.punch)));
  if (i.allegati.openPoint) corpo.push(allegatoOpenPoint(inSospeso(i.openPoint)));
  return corpo.join("\n");
}

export async function costruisciMaster(i: IngressiMaster, generatoIl: Date = new Date(), parti?: PartiPeriodo): Promise<string> {
  const corpo = await corpoMaster(i, parti);
  const nomiAllegati = [i.allegati.punchList && TITOLO_PUNCH, i.allegati.openPoint && TITOLO_OPEN_POINT].filter(Boolean);
  return documentoReport({
    nomeProgetto: i.dati.nomeProgetto,
    tipo: "Master Report",
    righeIntestazione: [
      `Master report · Period ${escapeHtml(i.da)} → ${escapeHtml(i.a)}`,
      riepilogoPeriodo(i.giorni.length, i.nonCollegate.length),
      ...(nomiAllegati.length > 0 ? [`<p>${nomiAllegati.join(" · ")}</p>`] : []),
    ],
    azienda: i.azienda,
    autore: i.autore,
    versioneApp: i.dati.versioneApp,
    corpo,
    hash: await hashReport(corpo),
    generatoIl,
  });
}
