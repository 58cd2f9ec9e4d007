// The planning document's Gantt chart: a fixed label block and a static
// time line scaled to fit a landscape page, drawn with positioned boxes.
import { escapeHtml } from "../../../report";
import type { RigaGantt, SchemaCalendario } from "../../../servizi/risultati";
import { calcolaLayoutGantt, fasceTestata } from "../layout";
import { dataOTrattino } from "./testi";

const COLONNE_ETICHETTE = { wbs: 44, nome: 160, inizio: 52, fine: 52, pct: 30 } as const;
const LARGHEZZA_ETICHETTE = 338;
const BUDGET_LINEA_PX = 1032 - LARGHEZZA_ETICHETTE;
const ALTEZZA_TESTATA_STAMPA = 16;
const ALTEZZA_RIGA_STAMPA = 15;
const MAX_PX_GIORNO = 14;
const ALTEZZA_BARRA = 8;
const RIENTRO_LIVELLO = 8;

const px = (v: number) => `${Math.round(v * 100) / 100}px`;

const LEGENDA_GANTT =
  '<div class="legenda-gantt">' +
  '<span><i class="campione-task"></i>task</span>' +
  '<span><i class="campione-task critico"></i>critical</span>' +
  '<span><i class="campione-riepilogo"></i>summary</span>' +
  '<span><i class="campione-milestone"></i>milestone</span>' +
  '<span><i class="campione-baseline"></i>baseline</span>' +
  "</div>";

/** Pixels per day so the whole plan fits the page, at most 14. */
export function pxGiornoStampa(righe: readonly RigaGantt[], calendario: SchemaCalendario | null): number {
  const giorni = Math.max(1, calcolaLayoutGantt(righe, calendario, 1).giorni.length);
  return Math.min(MAX_PX_GIORNO, BUDGET_LINEA_PX / giorni);
}

function etichette(righe: readonly RigaGantt[], altezza: number): string {
  const c = COLONNE_ETICHETTE;
  const cella = (larghezza: number, testo: string, classe = "") =>
    `<span${classe ? ` class="${classe}"` : ""} style="width:${larghezza}px">${testo}</span>`;
  const testata =
    `<div class="gantt-riga gantt-testata" style="top:0">` +
    cella(c.wbs, "WBS") +
    cella(c.nome, "Name") +
    cella(c.inizio, "Start", "num") +
    cella(c.fine, "Finish", "num") +
    cella(c.pct, "%", "num") +
    "</div>";
  const corpo = righe.map((r, i) => {
    const nome = r.riepilogo ? `<b>${escapeHtml(r.nome)}</b>` : escapeHtml(r.nome);
    return (
      `<div class="gantt-riga" style="top:${ALTEZZA_TESTATA_STAMPA + i * ALTEZZA_RIGA_STAMPA}px">` +
      cella(c.wbs, r.wbs ? escapeHtml(r.wbs) : "—") +
      `<span style="width:${c.nome}px;padding-left:${r.livello * RIENTRO_LIVELLO}px">${nome}</span>` +
      cella(c.inizio, dataOTrattino(r.inizio), "num") +
      cella(c.fine, dataOTrattino(r.fine), "num") +
      cella(c.pct, String(Math.round(r.pct)), "num") +
      "</div>"
    );
  });
  return `<div class="gantt-etichette" style="width:${LARGHEZZA_ETICHETTE}px;height:${altezza}px">${testata}${corpo.join("")}</div>`;
}

export function sezioneGantt(righe: readonly RigaGantt[], calendario: SchemaCalendario | null, calendarioNome: string | null): string {
  const titolo = "<h2>Gantt</h2>";
  if (!righe.some((r) => r.inizio && r.fine)) {
    return `<section class="sezione">${titolo}<p class="muto">No task with planned dates to show.</p></section>`;
  }
  const p = pxGiornoStampa(righe, calendario);
  const layout = calcolaLayoutGantt(righe, calendario, p);
  const altezza = ALTEZZA_TESTATA_STAMPA + righe.length * ALTEZZA_RIGA_STAMPA;

  let riepilogo = `From ${layout.inizio ?? "—"} to ${layout.fine ?? "—"} · ${layout.conDate} dated activities`;
  if (calendario) riepilogo += ` · calendar "${escapeHtml(calendarioNome ?? calendario.nome)}"`;

  const mesi = fasceTestata(layout.giorni, p).alto
    .map((f) => `<div class="gantt-mese" style="left:${px(f.left)};width:${px(f.width)}">${escapeHtml(f.etichetta)}</div>`)
    .join("");

  const barraDi = new Map(layout.barre.map((b) => [b.id, b]));
  const forme = righe.flatMap((r, i) => {
    const b = barraDi.get(r.id);
    if (!b) return [];
    const mezzo = ALTEZZA_TESTATA_STAMPA + i * ALTEZZA_RIGA_STAMPA + ALTEZZA_RIGA_STAMPA / 2;
    const titoloTask = escapeHtml(r.nome);
    if (b.milestone) {
      return [
        `<div class="gantt-milestone${b.critico ? " critico" : ""}" title="${titoloTask}" style="left:${px(b.x - 3.5)};top:${px(mezzo - 3.5)}"></div>`,
      ];
    }
    if (b.riepilogo) {
      return [
        `<div class="gantt-riepilogo" style="left:${px(b.xInizio)};top:${px(mezzo - 1)};width:${px(b.larghezza)}"></div>`,
        `<div class="gantt-tacca" style="left:${px(b.xInizio)};top:${px(mezzo - 1)}"></div>`,
        `<div class="gantt-tacca" style="left:${px(b.xInizio + b.larghezza - 2)};top:${px(mezzo - 1)}"></div>`,
      ];
    }
    const pezzi: string[] = [];
    if (b.baseline) {
      pezzi.push(
        `<div class="gantt-baseline" style="left:${px(b.baseline.x)};top:${px(mezzo - 2 - 3)};width:${px(b.baseline.larghezza)}"></div>`,
      );
    }
    const riempimento = Math.min(100, Math.max(0, b.pct));
    pezzi.push(
      `<div class="gantt-barra${b.critico ? " critico" : ""}" title="${titoloTask}" style="left:${px(b.x)};top:${px(mezzo - ALTEZZA_BARRA / 2 + 2)};width:${px(b.larghezza)}">` +
        `<div class="gantt-riempimento" style="width:${riempimento}%"></div></div>`,
    );
    return pezzi;
  });

  return (
    `<section class="sezione">${titolo}` +
    `<p class="muto">${riepilogo}</p>` +
    LEGENDA_GANTT +
    '<div class="gantt-corpo">' +
    etichette(righe, altezza) +
    `<div class="gantt-linea" style="width:${px(layout.larghezzaPx)};height:${altezza}px">${mesi}${forme.join("")}</div>` +
    "</div></section>"
  );
}
