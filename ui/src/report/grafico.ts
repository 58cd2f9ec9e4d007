// Line charts drawn straight into SVG text, so a report can carry them
// without a window or a chart component on screen.
import { escapeHtml } from "./escape";
import { formatoNumero } from "./formati";

export type Tratto = "continuo" | "tratteggiato" | "punteggiato";

export interface SerieGrafico {
  nome: string;
  colore: string;
  tratto?: Tratto;
  /** One value per category; null leaves a gap in the line. */
  valori: (number | null)[];
}

export interface MarcatoreVerticale {
  categoria: string;
  colore: string;
  etichetta?: string;
  tratto?: Tratto;
}

export interface MarcatoreOrizzontale {
  valore: number;
  colore: string;
  etichetta?: string;
  tratto?: Tratto;
}

export interface MarginiGrafico {
  sinistra: number;
  destra: number;
  alto: number;
  basso: number;
}

export interface DescrizioneGrafico {
  categorie: string[];
  serie: SerieGrafico[];
  marcatoriVerticali?: MarcatoreVerticale[];
  marcatoriOrizzontali?: MarcatoreOrizzontale[];
  margini?: MarginiGrafico;
  /** A legend under the chart. */
  legenda?: boolean;
  /** Labels of the value axis; whole numbers in the Italian format unless given. */
  formatoValore?: (valore: number) => string;
}

const MARGINI_PREDEFINITI: MarginiGrafico = { sinistra: 48, destra: 16, alto: 24, basso: 32 };
const ALTEZZA_LEGENDA = 20;
const TACCHE_VALORE = 5;
const MAX_ETICHETTE_CATEGORIA = 8;
/** A generous width of one label character at the chart's 10 px type. */
const LARGHEZZA_CARATTERE = 6;
const BORDO_ETICHETTE = 2;
const COLORE_ASSI = "#9ca3af";
const COLORE_GRIGLIA = "#e5e7eb";
const COLORE_ETICHETTE = "#4b5563";

const TRATTI: Record<Tratto, string | null> = { continuo: null, tratteggiato: "6 4", punteggiato: "2 3" };

const n = (v: number) => String(Math.round(v * 100) / 100);
const attr = (v: string) => escapeHtml(v);

function tratteggio(tratto: Tratto | undefined): string {
  const d = TRATTI[tratto ?? "continuo"];
  return d === null ? "" : ` stroke-dasharray="${d}"`;
}

/** A step of 1, 2 or 5 times a power of ten giving about `tacche` intervals. */
function passoTondo(ampiezza: number, tacche: number): number {
  const grezzo = ampiezza / tacche;
  const potenza = 10 ** Math.floor(Math.log10(grezzo));
  const scala = grezzo / potenza;
  return (scala <= 1 ? 1 : scala <= 2 ? 2 : scala <= 5 ? 5 : 10) * potenza;
}

/** The value range: from zero (or the lowest value) to the highest, on round steps. */
function scalaValori(valori: number[]): { min: number; max: number; passo: number } {
  let min = Math.min(0, ...valori);
  let max = Math.max(0, ...valori);
  if (max === min) max = min + 1;
  const passo = passoTondo(max - min, TACCHE_VALORE);
  min = Math.floor(min / passo) * passo;
  max = Math.ceil(max / passo) * passo;
  return { min, max, passo };
}

export function graficoSvg(descrizione: DescrizioneGrafico, larghezza = 760, altezza = 300): string {
  const { categorie, serie } = descrizione;
  const m = descrizione.margini ?? MARGINI_PREDEFINITI;
  const legenda = descrizione.legenda === true && serie.length > 0;
  const formato = descrizione.formatoValore ?? ((v: number) => formatoNumero(v, 0));

  const sinistra = m.sinistra;
  const destra = larghezza - m.destra;
  const alto = m.alto;
  const basso = altezza - m.basso - (legenda ? ALTEZZA_LEGENDA : 0);

  const valori = [
    ...serie.flatMap((s) => s.valori.filter((v): v is number => v !== null && Number.isFinite(v))),
    ...(descrizione.marcatoriOrizzontali ?? []).map((h) => h.valore).filter(Number.isFinite),
  ];
  const scala = scalaValori(valori);
  const y = (v: number) => basso - ((v - scala.min) / (scala.max - scala.min)) * (basso - alto);
  const x = (i: number) =>
    categorie.length <= 1 ? (sinistra + destra) / 2 : sinistra + (i * (destra - sinistra)) / (categorie.length - 1);

  const parti: string[] = [];
  parti.push(
    `<svg xmlns="http://www.w3.org/2000/svg" width="${larghezza}" height="${altezza}" viewBox="0 0 ${larghezza} ${altezza}" font-family="Segoe UI, Arial, sans-serif" font-size="10">`,
  );

  // Value axis: grid lines and their labels.
  const tacche = Math.round((scala.max - scala.min) / scala.passo);
  for (let k = 0; k <= tacche; k++) {
    const v = scala.min + k * scala.passo;
    const yv = n(y(v));
    parti.push(`<line x1="${n(sinistra)}" y1="${yv}" x2="${n(destra)}" y2="${yv}" stroke="${COLORE_GRIGLIA}"/>`);
    parti.push(
      `<text x="${n(sinistra - 4)}" y="${yv}" text-anchor="end" dominant-baseline="middle" fill="${COLORE_ETICHETTE}">${escapeHtml(formato(v))}</text>`,
    );
  }
  parti.push(`<line x1="${n(sinistra)}" y1="${n(basso)}" x2="${n(destra)}" y2="${n(basso)}" stroke="${COLORE_ASSI}"/>`);

  // Category axis: a few labels spread evenly, the last always shown and
  // none so near it that the two would overlap. A label that would run past
  // the chart's edge ends (or starts) at the edge instead of being cut off.
  const ogni = Math.max(1, Math.ceil(categorie.length / MAX_ETICHETTE_CATEGORIA));
  const ultima = categorie.length - 1;
  categorie.forEach((c, i) => {
    if (i !== ultima && (i % ogni !== 0 || ultima - i < ogni)) return;
    const mezza = (c.length * LARGHEZZA_CARATTERE) / 2;
    let xe = x(i);
    let ancora = "middle";
    if (xe + mezza > larghezza - BORDO_ETICHETTE) [xe, ancora] = [larghezza - BORDO_ETICHETTE, "end"];
    else if (xe - mezza < BORDO_ETICHETTE) [xe, ancora] = [BORDO_ETICHETTE, "start"];
    parti.push(
      `<text x="${n(xe)}" y="${n(basso + 14)}" text-anchor="${ancora}" fill="${COLORE_ETICHETTE}">${escapeHtml(c)}</text>`,
    );
  });

  // Each run of defined values is one line; a value alone between gaps
  // (the first defined index after undefined ones, say) is a dot, so no
  // series in the legend goes missing from the plot.
  for (const s of serie) {
    const tratti: { i: number; v: number }[][] = [[]];
    s.valori.forEach((v, i) => {
      if (v === null || !Number.isFinite(v) || i >= categorie.length) {
        if (tratti[tratti.length - 1].length > 0) tratti.push([]);
        return;
      }
      tratti[tratti.length - 1].push({ i, v });
    });
    const d = tratti
      .filter((t) => t.length > 1)
      .map((t) => t.map(({ i, v }, k) => `${k === 0 ? "M" : "L"}${n(x(i))},${n(y(v))}`).join(""))
      .join("");
    if (d !== "")
      parti.push(`<path d="${d}" fill="none" stroke="${attr(s.colore)}" stroke-width="2"${tratteggio(s.tratto)}/>`);
    for (const t of tratti.filter((t) => t.length === 1))
      parti.push(`<circle cx="${n(x(t[0].i))}" cy="${n(y(t[0].v))}" r="2.5" fill="${attr(s.colore)}"/>`);
  }

  for (const mv of descrizione.marcatoriVerticali ?? []) {
    const i = categorie.indexOf(mv.categoria);
    if (i < 0) continue;
    const xv = n(x(i));
    parti.push(
      `<line x1="${xv}" y1="${n(alto)}" x2="${xv}" y2="${n(basso)}" stroke="${attr(mv.colore)}" stroke-width="1"${tratteggio(mv.tratto)}/>`,
    );
    if (mv.etichetta)
      parti.push(`<text x="${xv}" y="${n(alto - 4)}" text-anchor="middle" fill="${attr(mv.colore)}">${escapeHtml(mv.etichetta)}</text>`);
  }

  for (const mo of descrizione.marcatoriOrizzontali ?? []) {
    if (!Number.isFinite(mo.valore)) continue;
    const yv = n(y(mo.valore));
    parti.push(
      `<line x1="${n(sinistra)}" y1="${yv}" x2="${n(destra)}" y2="${yv}" stroke="${attr(mo.colore)}" stroke-width="1"${tratteggio(mo.tratto)}/>`,
    );
    if (mo.etichetta)
      parti.push(`<text x="${n(destra)}" y="${n(y(mo.valore) - 4)}" text-anchor="end" fill="${attr(mo.colore)}">${escapeHtml(mo.etichetta)}</text>`);
  }

  if (legenda) {
    // Entries side by side, centred under the plot.
    const voci = serie.map((s) => ({ s, ampiezza: 28 + s.nome.length * 6 }));
    const totale = voci.reduce((somma, v) => somma + v.ampiezza, 0);
    let xl = (sinistra + destra - totale) / 2;
    const yl = altezza - ALTEZZA_LEGENDA / 2;
    for (const { s, ampiezza } of voci) {
      parti.push(
        `<line x1="${n(xl)}" y1="${n(yl)}" x2="${n(xl + 18)}" y2="${n(yl)}" stroke="${attr(s.colore)}" stroke-width="2"${tratteggio(s.tratto)}/>`,
      );
      parti.push(`<text x="${n(xl + 22)}" y="${n(yl)}" dominant-baseline="middle" fill="#111827">${escapeHtml(s.nome)}</text>`);
      xl += ampiezza;
    }
  }

  parti.push("</svg>");
  return parti.join("");
}
