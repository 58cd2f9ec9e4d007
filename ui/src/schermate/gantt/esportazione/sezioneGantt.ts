// The planning document's Gantt chart: a label block and a static time line
// scaled to fit a landscape page, drawn with positioned boxes. The rows come
// in blocks of twenty, each a line of the chart of its own: a block is
// written at a time, breaks between pages fall between blocks, and a
// preview lays out only the blocks in view.
import { escapeHtml } from "../../../report";
import type { RigaGantt, SchemaCalendario } from "../../../servizi/trasporto/risultati";
import { calcolaLayoutGantt, fasceTestata, type BarraGantt } from "../layout";
import { pezzo, type Pezzo } from "./pezzo";
import { dataOTrattino } from "./testi";

// Start and Finish are wide enough for a whole date and a gap before the next one.
const COLONNE_ETICHETTE = { wbs: 44, nome: 160, inizio: 60, fine: 60, pct: 30 } as const;
const LARGHEZZA_ETICHETTE = Object.values(COLONNE_ETICHETTE).reduce((a, b) => a + b, 0);
/** The chart's width, inside a landscape A4 page with 10 mm margins (1047 px). */
const LARGHEZZA_GRAFICO = 1000;
const BUDGET_LINEA_PX = LARGHEZZA_GRAFICO - LARGHEZZA_ETICHETTE;
const ALTEZZA_TESTATA_STAMPA = 16;
const ALTEZZA_RIGA_STAMPA = 15;
const RIGHE_PER_BLOCCO = 20;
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

const c = COLONNE_ETICHETTE;
const cella = (larghezza: number, testo: string, classe = "") =>
  `<span${classe ? ` class="${classe}"` : ""} style="width:${larghezza}px">${testo}</span>`;

function rigaEtichette(r: RigaGantt, top: number): string {
  const nome = r.riepilogo ? `<b>${escapeHtml(r.nome)}</b>` : escapeHtml(r.nome);
  return (
    `<div class="gantt-riga" style="top:${top}px">` +
    [
      cella(c.wbs, r.wbs ? escapeHtml(r.wbs) : "—"),
      `<span style="width:${c.nome}px;padding-left:${r.livello * RIENTRO_LIVELLO}px">${nome}</span>`,
      cella(c.inizio, dataOTrattino(r.inizio), "num"),
      cella(c.fine, dataOTrattino(r.fine), "num"),
      cella(c.pct, String(Math.round(r.pct)), "num"),
      // A space between the cells keeps them apart when the text is copied.
    ].join(" ") +
    "</div>"
  );
}

/** The shapes of one row, whose middle line is at `mezzo`. */
function forme(r: RigaGantt, b: BarraGantt, mezzo: number): string {
  const titoloTask = escapeHtml(r.nome);
  if (b.milestone) {
    return `<div class="gantt-milestone${b.critico ? " critico" : ""}" title="${titoloTask}" style="left:${px(b.x - 3.5)};top:${px(mezzo - 3.5)}"></div>`;
  }
  if (b.riepilogo) {
    return (
      `<div class="gantt-riepilogo" style="left:${px(b.xInizio)};top:${px(mezzo - 1)};width:${px(b.larghezza)}"></div>` +
      `<div class="gantt-tacca" style="left:${px(b.xInizio)};top:${px(mezzo - 1)}"></div>` +
      `<div class="gantt-tacca" style="left:${px(b.xInizio + b.larghezza - 2)};top:${px(mezzo - 1)}"></div>`
    );
  }
  const baseline = b.baseline
    ? `<div class="gantt-baseline" style="left:${px(b.baseline.x)};top:${px(mezzo - 2 - 3)};width:${px(b.baseline.larghezza)}"></div>`
    : "";
  const riempimento = Math.min(100, Math.max(0, b.pct));
  return (
    baseline +
    `<div class="gantt-barra${b.critico ? " critico" : ""}" title="${titoloTask}" style="left:${px(b.x)};top:${px(mezzo - ALTEZZA_BARRA / 2 + 2)};width:${px(b.larghezza)}">` +
    `<div class="gantt-riempimento" style="width:${riempimento}%"></div></div>`
  );
}

/** The section, a piece at a time: its opening, then one block of rows per piece, then its end. */
export function* sezioneGantt(
  righe: readonly RigaGantt[],
  calendario: SchemaCalendario | null,
  calendarioNome: string | null,
): Generator<Pezzo> {
  const titolo = "<h2>Gantt</h2>";
  if (!righe.some((r) => r.inizio && r.fine)) {
    yield pezzo(`<section class="sezione">${titolo}<p class="muto">No task with planned dates to show.</p></section>`);
    return;
  }
  const p = pxGiornoStampa(righe, calendario);
  const layout = calcolaLayoutGantt(righe, calendario, p);
  const larghezzaLinea = px(layout.larghezzaPx);

  let riepilogo = `From ${layout.inizio ?? "—"} to ${layout.fine ?? "—"} · ${layout.conDate} dated activities`;
  if (calendario) riepilogo += ` · calendar "${escapeHtml(calendarioNome ?? calendario.nome)}"`;

  const mesi = fasceTestata(layout.giorni, p)
    .alto.map((f) => `<div class="gantt-mese" style="left:${px(f.left)};width:${px(f.width)}">${escapeHtml(f.etichetta)}</div>`)
    .join("");
  const intestazioni = [
    cella(c.wbs, "WBS"),
    cella(c.nome, "Name"),
    cella(c.inizio, "Start", "num"),
    cella(c.fine, "Finish", "num"),
    cella(c.pct, "%", "num"),
  ].join(" ");
  const fila = (classe: string, altezza: number, etichette: string, linea: string) =>
    `<div class="gantt-fila ${classe}" style="height:${altezza}px">` +
    `<div class="gantt-etichette" style="width:${LARGHEZZA_ETICHETTE}px">${etichette}</div>` +
    `<div class="gantt-linea" style="width:${larghezzaLinea}">${linea}</div>` +
    "</div>";

  yield pezzo(
    `<section class="sezione sezione-gantt">${titolo}<p class="muto">${riepilogo}</p>${LEGENDA_GANTT}` +
      `<div class="gantt-corpo">` +
      fila("gantt-testata", ALTEZZA_TESTATA_STAMPA, `<div class="gantt-riga" style="top:0">${intestazioni}</div>`, mesi),
  );

  const barraDi = new Map(layout.barre.map((b) => [b.id, b]));
  for (let da = 0; da < righe.length; da += RIGHE_PER_BLOCCO) {
    const blocco = righe.slice(da, da + RIGHE_PER_BLOCCO);
    let etichette = "";
    let linea = "";
    blocco.forEach((r, i) => {
      etichette += rigaEtichette(r, i * ALTEZZA_RIGA_STAMPA);
      const b = barraDi.get(r.id);
      if (b) linea += forme(r, b, i * ALTEZZA_RIGA_STAMPA + ALTEZZA_RIGA_STAMPA / 2);
    });
    yield pezzo(fila("gantt-blocco", blocco.length * ALTEZZA_RIGA_STAMPA, etichette, linea), blocco.length);
  }
  yield pezzo("</div></section>");
}
