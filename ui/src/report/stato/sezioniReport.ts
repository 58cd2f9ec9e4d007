// The sections of the status report, in document order, as HTML. Every text
// taken from the data is escaped; numbers, money and dates are formatted by
// the report kit; indices carry their traffic-light colour.
import {
  bufferTempoResiduo,
  bufferTempoUsato,
  saluteBuffer,
  statoContingency,
  statoRiservaGestione,
  type EvmMeasures,
  type TrafficLight,
} from "../../engine";
import { coloriSemaforo, escapeHtml, formatoEuro, formatoNumero, graficoSvg } from "..";
import { MANCANTE } from "../../servizi/formati/formato";
import { GLOSSARIO_KPI, voceGlossario } from "../../regole/glossario";
import { scostamentiMaggiori } from "../../regole/scostamenti";
import type { DatiReport } from "./datiReport";
import { sezioneStoricoAvanzamento } from "./storicoAvanzamento";

export type ChiaveSezione =
  | "riepilogo"
  | "curvaS"
  | "trendIndici"
  | "topScostamenti"
  | "wbs"
  | "anomalie"
  | "riserve"
  | "filoni"
  | "storicoAvanzamento"
  | "glossario";

/** The sections in the order the screen lists their check boxes, with their labels. */
export const SEZIONI_REPORT: readonly { chiave: ChiaveSezione; etichetta: string }[] = [
  { chiave: "riepilogo", etichetta: "Executive summary" },
  { chiave: "curvaS", etichetta: "S-curve" },
  { chiave: "trendIndici", etichetta: "CPI/SPI trend" },
  { chiave: "topScostamenti", etichetta: "Top deviations" },
  { chiave: "wbs", etichetta: "WBS" },
  { chiave: "anomalie", etichetta: "Data quality" },
  { chiave: "riserve", etichetta: "Reserves and buffers" },
  { chiave: "filoni", etichetta: "Workstreams and program" },
  { chiave: "storicoAvanzamento", etichetta: "Progress history" },
  { chiave: "glossario", etichetta: "KPI glossary" },
];

export type FlagSezioni = Record<ChiaveSezione, boolean>;

/** Every section on. */
export const SEZIONI_PREDEFINITE: FlagSezioni = Object.fromEntries(SEZIONI_REPORT.map((s) => [s.chiave, true])) as FlagSezioni;

const sezione = (titolo: string, contenuto: string) => `<section class="sezione"><h2>${titolo}</h2>${contenuto}</section>`;

const indice = (valore: number | null, luce?: TrafficLight) =>
  luce === undefined ? formatoNumero(valore) : `<span style="color:${coloriSemaforo[luce]}">${formatoNumero(valore)}</span>`;

function tabella(intestazioni: readonly string[], numeriche: number, righe: readonly string[]): string {
  const th = intestazioni.map((t, i) => `<th${i >= intestazioni.length - numeriche ? ' class="num"' : ""}>${t}</th>`).join("");
  return `<table><thead><tr>${th}</tr></thead><tbody>${righe.join("")}</tbody></table>`;
}

const td = (contenuto: string) => `<td>${contenuto}</td>`;
const tdNum = (contenuto: string) => `<td class="num">${contenuto}</td>`;

function riepilogo(d: DatiReport): string {
  const p = d.testata;
  if (!p) return "";
  const m = p.evm;
  const carte: [string, string][] = [
    ["BAC", formatoEuro(d.vista.bac)],
    ["PV", formatoEuro(p.pv)],
    ["EV", formatoEuro(p.ev)],
    ["AC", formatoEuro(p.ac)],
    ["CV", formatoEuro(m.cv)],
    ["SV", formatoEuro(m.sv)],
    ["CPI", indice(m.cpi, m.cpiLight)],
    ["SPI", indice(m.spi, m.spiLight)],
    ["ETC", formatoEuro(m.etc)],
    ["EAC", formatoEuro(m.eac)],
    ["VAC", formatoEuro(m.vac)],
    ["TCPI", indice(m.tcpi)],
  ];
  const griglia = carte
    .map(
      ([sigla, valore]) =>
        `<div class="kpi-card"><p class="kpi-sigla">${sigla}</p><p class="kpi-valore">${valore}</p>` +
        `<p class="kpi-lettura">${escapeHtml(voceGlossario(sigla)?.lettura ?? "")}</p></div>`,
    )
    .join("");
  return sezione("Executive summary", `<div class="kpi-grid">${griglia}</div>`);
}

const NERO = "#111827";
const grafico = (svg: string) => `<div class="grafico">${svg}</div>`;

function curvaS(d: DatiReport): string {
  const punti = d.vista.punti;
  if (punti.length === 0) return "";
  const svg = graficoSvg({
    categorie: punti.map((p) => p.data),
    serie: [
      { nome: "PV", colore: "#6b7280", tratto: "tratteggiato", valori: punti.map((p) => p.pv) },
      { nome: "EV", colore: "#0d9488", tratto: "continuo", valori: punti.map((p) => p.ev) },
      { nome: "AC", colore: "#ea580c", tratto: "punteggiato", valori: punti.map((p) => p.ac) },
    ],
    marcatoriVerticali: [{ categoria: d.testata?.data ?? d.statusDate, colore: NERO }],
    marcatoriOrizzontali: [{ valore: d.vista.bac, colore: NERO, etichetta: "BAC", tratto: "tratteggiato" }],
    margini: { sinistra: 56, destra: 16, alto: 24, basso: 32 },
    legenda: true,
  });
  return sezione("S-curve", grafico(svg));
}

function trendIndici(d: DatiReport): string {
  const punti = d.vista.punti;
  if (punti.length === 0) return "";
  const svg = graficoSvg({
    categorie: punti.map((p) => p.data),
    serie: [
      { nome: "CPI", colore: "#0d9488", tratto: "continuo", valori: punti.map((p) => p.evm.cpi) },
      { nome: "SPI", colore: "#ea580c", tratto: "tratteggiato", valori: punti.map((p) => p.evm.spi) },
    ],
    margini: { sinistra: 48, destra: 16, alto: 24, basso: 32 },
    legenda: true,
    formatoValore: (v) => formatoNumero(v),
  });
  return sezione("CPI / SPI trend", grafico(svg));
}

const celleIndici = (m: EvmMeasures | undefined) =>
  tdNum(indice(m?.cpi ?? null, m?.cpiLight ?? "nd")) + tdNum(indice(m?.spi ?? null, m?.spiLight ?? "nd"));

function topScostamenti(d: DatiReport): string {
  if (!d.testata) return "";
  const righe = scostamentiMaggiori(d.testata.perWbs).map(
    ({ codice, misure: m }) => `<tr>${td(escapeHtml(codice))}${tdNum(formatoEuro(m.cv))}${tdNum(formatoEuro(m.sv))}${celleIndici(m)}</tr>`,
  );
  return sezione("Top deviations by WBS", tabella(["WBS", "CV", "SV", "CPI", "SPI"], 4, righe));
}

function wbs(d: DatiReport): string {
  const p = d.testata;
  if (!p) return "";
  const codici = Object.keys(p.perWbsMisure).sort((a, b) => (a < b ? -1 : a > b ? 1 : 0));
  const righe = codici.map((codice) => {
    const s = p.perWbsMisure[codice];
    const importi = [s.bac, s.pv, s.ev, s.ac].map((v) => tdNum(formatoEuro(v))).join("");
    return `<tr>${td(escapeHtml(codice))}${importi}${celleIndici(Object.hasOwn(p.perWbs, codice) ? p.perWbs[codice] : undefined)}</tr>`;
  });
  return sezione("WBS", tabella(["WBS", "BAC", "PV", "EV", "AC", "CPI", "SPI"], 6, righe));
}

function filoni(d: DatiReport): string {
  const prog = d.programma;
  if (!prog || prog.workstreams.length === 0) return "";
  const righe = prog.workstreams.map(
    (w) =>
      `<tr>${td(escapeHtml(w.name))}${td(escapeHtml(w.kind))}${[w.bac, w.ev, w.ac].map((v) => tdNum(formatoEuro(v))).join("")}` +
      `${tdNum(indice(w.cpi, w.cpiLight))}${tdNum(indice(w.spi, w.spiLight))}</tr>`,
  );
  righe.push(
    `<tr class="totale"><td colspan="2">Program</td>${[prog.bacProgram, prog.evProgram, prog.acProgram].map((v) => tdNum(formatoEuro(v))).join("")}` +
      `${tdNum(indice(prog.cpiProgram))}${tdNum(indice(prog.spiProgram))}</tr>`,
  );
  return sezione("Workstreams and program", tabella(["Workstream", "Type", "BAC", "EV", "AC", "CPI", "SPI"], 5, righe));
}

function riserve(d: DatiReport): string {
  const r = d.riserve;
  if (!r) return "";
  const cont = statoContingency(r);
  const mr = statoRiservaGestione(r);
  const salute = saluteBuffer(r, d.pctCompletatoBuffer);
  const uno = (v: number) => formatoNumero(v, 1);
  const righe: [string, string][] = [
    ["Contingency allocated / used / residual", [cont.allocatedTotal, cont.used, cont.residual].map(formatoEuro).join(" / ")],
    ["Management reserve consumed / residual", `${formatoEuro(mr.consumed)} / ${formatoEuro(mr.residual)}`],
    ["Time buffer consumed / residual (days)", `${uno(bufferTempoUsato(r))} / ${uno(bufferTempoResiduo(r))}`],
    ["Buffer health index", salute.ratio === null ? MANCANTE : indice(salute.ratio, salute.light)],
  ];
  const corpo = `<table><tbody>${righe.map(([a, b]) => `<tr>${td(a)}${tdNum(b)}</tr>`).join("")}</tbody></table>`;
  const avvisi = [...cont.warnings, ...mr.warnings, ...salute.warnings].map((w) => `<p class="avviso">${escapeHtml(w.message)}</p>`);
  return sezione("Reserves and buffers", corpo + avvisi.join(""));
}

const COLORE_GRAVITA: Record<string, string> = { critico: coloriSemaforo.rosso, avviso: coloriSemaforo.giallo };

function anomalie(d: DatiReport): string {
  const elencate = d.problemi.filter((p) => (p.state === "aperta" && p.severity !== "info") || p.state === "accettata");
  if (elencate.length === 0) return sezione("Data quality", '<p class="muto">No open critical issue or warning.</p>');
  const righe = elencate.map((p) => {
    const colore = Object.hasOwn(COLORE_GRAVITA, p.severity) ? COLORE_GRAVITA[p.severity] : coloriSemaforo.nd;
    const stato = p.acceptedReason ? `${p.state} — ${p.acceptedReason}` : p.state;
    return (
      `<tr><td style="color:${colore}">${escapeHtml(p.severity)}</td>${td(escapeHtml(p.code))}` +
      `${td(escapeHtml(p.taskUid ?? p.wbsCodice ?? MANCANTE))}${td(escapeHtml(p.message))}${td(escapeHtml(stato))}</tr>`
    );
  });
  return sezione("Data quality", tabella(["Severity", "Rule", "Task/WBS", "Description", "Status"], 0, righe));
}

function glossario(): string {
  const righe = Object.entries(GLOSSARIO_KPI).map(
    ([sigla, v]) =>
      `<tr>${td(`${escapeHtml(sigla)} — ${escapeHtml(v.nome)}`)}${td(escapeHtml(v.significato))}${td(escapeHtml(v.lettura))}${td(escapeHtml(v.riferimento))}</tr>`,
  );
  return sezione("KPI glossary", tabella(["KPI", "Meaning", "Reading", "Ref."], 0, righe));
}

/** Each section of a dataset as written once: a switch only joins them again. */
const scritte = new WeakMap<DatiReport, Map<ChiaveSezione, Promise<string>>>();

function scritta(d: DatiReport, chiave: ChiaveSezione, crea: () => string | Promise<string>): Promise<string> {
  let perDati = scritte.get(d);
  if (!perDati) scritte.set(d, (perDati = new Map()));
  let testo = perDati.get(chiave);
  if (!testo) perDati.set(chiave, (testo = Promise.resolve().then(crea)));
  return testo;
}

/** How each section is written, in document order. */
const SCRITTURE: readonly [ChiaveSezione, (d: DatiReport) => string | Promise<string>][] = [
  ["riepilogo", riepilogo],
  ["curvaS", curvaS],
  ["trendIndici", trendIndici],
  ["topScostamenti", topScostamenti],
  ["wbs", wbs],
  ["filoni", filoni],
  ["storicoAvanzamento", (d) => sezioneStoricoAvanzamento(d.storicoAvanzamento)],
  ["riserve", riserve],
  ["anomalie", anomalie],
  ["glossario", glossario],
];

/**
 * The switched-on sections in document order, joined by line feeds; a
 * section off or without its data leaves an empty text, so every separator
 * stays. A section is written once per dataset, when first switched on.
 */
export async function sezioniReport(d: DatiReport, flag: FlagSezioni): Promise<string> {
  const testi = await Promise.all(SCRITTURE.map(([chiave, crea]) => (flag[chiave] ? scritta(d, chiave, () => crea(d)) : "")));
  return testi.join("\n");
}

/** The name the site records' master report calls. */
export const componiSezioniReport = sezioniReport;
