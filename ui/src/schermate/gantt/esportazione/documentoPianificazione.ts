// The planning export: one printable HTML page with the header and the
// Gantt chart on landscape pages and the task list and the assignments on
// portrait ones.
// At ten thousand tasks the document runs to megabytes: it is written a
// block of rows at a time, giving the page back between blocks, with its
// progress told as it goes and a way to stop it.
import { documentoReport, escapeHtml, hashReport } from "../../../report";
import type { RigaGantt, SchemaCalendario } from "../../../servizi/trasporto/risultati";
import type { RigaAssegnazione } from "../tipi";
import { sezioneGantt } from "./sezioneGantt";
import { sezioneAssegnazioni, sezioneTask } from "./sezioniElenchi";

export interface OpzioniPianificazione {
  nomeProgetto: string;
  baseline: string;
  perimetro: string;
  /** The calendar's name as shown; the calendar's own name when missing. */
  calendarioNome?: string | null;
  autore: string;
  versioneApp: string;
}

export interface Costruzione {
  /** Told the share of the rows written so far, 0 to 1. */
  onAvanzamento?(frazione: number): void;
  /** Stops the writing: the promise then fails with the signal's reason. */
  segnale?: AbortSignal;
}

/** How long the writing keeps the page before giving it back, in milliseconds. */
const FETTA_MS = 12;

const cediIlPasso = () => new Promise<void>((ok) => setTimeout(ok, 0));

// Screen only, the blocks off view are neither laid out nor painted; on
// paper every block prints. Breaks fall between blocks.
const STILE_PIANIFICAZIONE = `
.pagina { width: 297mm; min-height: 210mm; padding: 14mm; }
.legenda-gantt { font-size: 10px; color: #4b5563; display: flex; gap: 12px; margin: 4px 0; }
.legenda-gantt span { display: inline-flex; align-items: center; gap: 4px; }
.legenda-gantt i { display: inline-block; }
.campione-task { width: 12px; height: 8px; background: #99c7c3; }
.campione-task.critico { border: 1.5px solid #dc2626; }
.campione-riepilogo { width: 12px; height: 2px; background: #111827; }
.campione-milestone { width: 7px; height: 7px; background: #0d9488; transform: rotate(45deg); }
.campione-baseline { width: 12px; height: 3px; background: #9ca3af; }
.sezione-gantt { break-inside: auto; page-break-inside: auto; }
.gantt-corpo { font-size: 9px; -webkit-print-color-adjust: exact; print-color-adjust: exact; }
.gantt-fila { display: flex; break-inside: avoid; page-break-inside: avoid; }
.gantt-etichette { position: relative; flex: none; border-right: 1px solid #d1d5db; }
.gantt-riga { position: absolute; left: 0; right: 0; height: 15px; display: flex; align-items: center; border-bottom: 1px solid #f3f4f6; }
.gantt-riga span { flex: none; white-space: nowrap; overflow: hidden; text-overflow: ellipsis; padding: 0 3px; }
.gantt-riga span.num { text-align: right; }
.gantt-testata .gantt-riga { height: 16px; font-weight: bold; border-bottom: 1px solid #111827; }
.gantt-linea { position: relative; flex: none; overflow: hidden; }
.gantt-mese { position: absolute; top: 0; height: 16px; font-size: 8px; font-weight: bold; border-left: 1px solid #d1d5db; padding-left: 2px; white-space: nowrap; overflow: hidden; }
.gantt-barra { position: absolute; height: 8px; background: #99c7c3; overflow: hidden; }
.gantt-barra.critico { border: 1.5px solid #dc2626; }
.gantt-riempimento { height: 100%; background: #0d9488; }
.gantt-riepilogo { position: absolute; height: 2px; background: #111827; }
.gantt-tacca { position: absolute; width: 2px; height: 8px; background: #111827; }
.gantt-milestone { position: absolute; width: 7px; height: 7px; background: #0d9488; transform: rotate(45deg); }
.gantt-milestone.critico { background: #dc2626; }
.gantt-baseline { position: absolute; height: 3px; background: #9ca3af; }
.sezione-task, .sezione-assegnazioni, .piede-pagina { page: verticale; }
.sezione-task { break-inside: auto; page-break-inside: auto; }
.tabella-task { table-layout: fixed; break-inside: auto; page-break-inside: auto; }
.blocco-task + .blocco-task .tabella-task { margin-top: 0; }
.tabella-task td { overflow-wrap: anywhere; }
@media screen {
  .gantt-blocco { content-visibility: auto; contain-intrinsic-size: auto 300px; }
  .blocco-task { content-visibility: auto; contain-intrinsic-size: auto 4000px; }
}
@page { size: A4 landscape; margin: 10mm; }
@page verticale { size: A4 portrait; margin: 14mm; }
@media print { .pagina { width: auto; min-height: 0; padding: 0; } }
`;

export async function documentoPianificazione(
  righe: readonly RigaGantt[],
  calendario: SchemaCalendario | null,
  assegnazioni: readonly RigaAssegnazione[],
  opzioni: OpzioniPianificazione,
  { onAvanzamento, segnale }: Costruzione = {},
): Promise<string> {
  const sezioni = [sezioneGantt(righe, calendario, opzioni.calendarioNome ?? null), sezioneTask(righe), sezioneAssegnazioni(assegnazioni)];
  // The Gantt and the task list write every task once each, then the assignments come.
  const totale = Math.max(1, 2 * righe.length + assegnazioni.length);
  let scritte = 0;
  const parti: string[] = [];
  let inizioFetta = performance.now();
  for (const sezione of sezioni) {
    const pezzi: string[] = [];
    for (const { html, righe: righeScritte } of sezione) {
      pezzi.push(html);
      scritte += righeScritte;
      if (performance.now() - inizioFetta >= FETTA_MS) {
        onAvanzamento?.(scritte / totale);
        await cediIlPasso();
        segnale?.throwIfAborted();
        inizioFetta = performance.now();
      }
    }
    parti.push(pezzi.join(""));
  }
  segnale?.throwIfAborted();
  const corpo = parti.join("\n");
  const documento = documentoReport({
    nomeProgetto: opzioni.nomeProgetto,
    tipo: "Planning",
    righeIntestazione: [`Planning export · Scope ${escapeHtml(opzioni.perimetro)} · Baseline ${escapeHtml(opzioni.baseline)}`],
    autore: opzioni.autore,
    versioneApp: opzioni.versioneApp,
    corpo,
    hash: await hashReport(corpo),
    generatoIl: new Date(),
    stileAggiuntivo: STILE_PIANIFICAZIONE,
  });
  onAvanzamento?.(1);
  return documento;
}
