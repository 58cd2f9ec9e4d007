// The planning export: one printable HTML page, A4 landscape, with the
// Gantt chart, the task list and the assignments.
import { documentoReport, escapeHtml, hashReport } from "../../../report";
import type { RigaGantt, SchemaCalendario } from "../../../servizi/risultati";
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
.gantt-corpo { display: flex; font-size: 9px; break-inside: avoid; page-break-inside: avoid; -webkit-print-color-adjust: exact; print-color-adjust: exact; }
.gantt-etichette { position: relative; flex: none; border-right: 1px solid #d1d5db; }
.gantt-riga { position: absolute; left: 0; right: 0; height: 15px; display: flex; align-items: center; border-bottom: 1px solid #f3f4f6; }
.gantt-riga span { flex: none; white-space: nowrap; overflow: hidden; padding: 0 2px; }
.gantt-riga span.num { text-align: right; }
.gantt-testata { height: 16px; font-weight: bold; border-bottom: 1px solid #111827; }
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
@media print { .pagina { padding: 0; } @page { size: A4 landscape; margin: 14mm; } }
`;

export async function documentoPianificazione(
  righe: readonly RigaGantt[],
  calendario: SchemaCalendario | null,
  assegnazioni: readonly RigaAssegnazione[],
  opzioni: OpzioniPianificazione,
): Promise<string> {
  const corpo = [
    sezioneGantt(righe, calendario, opzioni.calendarioNome ?? null),
    sezioneTask(righe),
    sezioneAssegnazioni(assegnazioni),
  ].join("\n");
  return documentoReport({
    nomeProgetto: opzioni.nomeProgetto,
    tipo: "Planning",
    righeIntestazione: [
      `Planning export · Scope ${escapeHtml(opzioni.perimetro)} · Baseline ${escapeHtml(opzioni.baseline)}`,
    ],
    autore: opzioni.autore,
    versioneApp: opzioni.versioneApp,
    corpo,
    hash: await hashReport(corpo),
    generatoIl: new Date(),
    stileAggiuntivo: STILE_PIANIFICAZIONE,
  });
}
