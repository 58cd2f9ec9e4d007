// The frame shared by every report: one self-contained HTML page with the
// report style, a header with the project and its meta block, the body and
// a footer carrying the body's hash.
import { escapeHtml } from "./escape";
import { formatoData } from "./formati";
import { stileReport } from "./stile";

export interface CorniceReport {
  nomeProgetto: string;
  /** The report's kind, after the project name in the title ("Status Report"). */
  tipo: string;
  /** Lines under the project name, as HTML. */
  righeIntestazione: string[];
  /** Marks laid over the page (a watermark), as HTML. */
  segni?: string;
  azienda?: string;
  autore: string;
  versioneApp: string;
  /** The sections, as HTML: what the hash was computed on. */
  corpo: string;
  hash: string;
  generatoIl: Date;
  /** Rules of the report's own, after the base style. */
  stileAggiuntivo?: string;
}

// Nothing inside a report or document may run, load from elsewhere or
// submit anything, wherever the file is opened later; images come only from
// the text itself.
const POLITICA = "default-src 'none'; style-src 'unsafe-inline'; img-src data:; form-action 'none'; base-uri 'none'";

/** The opening of a self-contained HTML document up to its body, under that policy; `titolo` is escaped here. */
export function aperturaDocumentoHtml(titolo: string, stile: string): string[] {
  return [
    "<!DOCTYPE html>",
    '<html lang="en">',
    "<head>",
    '<meta charset="utf-8">',
    `<meta http-equiv="Content-Security-Policy" content="${POLITICA}">`,
    `<title>${escapeHtml(titolo)}</title>`,
    `<style>${stile}</style>`,
    "</head>",
    "<body>",
  ];
}

export function documentoReport(c: CorniceReport): string {
  const data = formatoData(c.generatoIl);
  const versione = escapeHtml(c.versioneApp);
  const azienda = c.azienda ? `<p><strong>${escapeHtml(c.azienda)}</strong></p>` : "";
  return [
    ...aperturaDocumentoHtml(`${c.nomeProgetto} — ${c.tipo}`, stileReport + (c.stileAggiuntivo ?? "")),
    '<div class="pagina">',
    c.segni ?? "",
    '<header class="intestazione">',
    `<div><h1>${escapeHtml(c.nomeProgetto)}</h1>${c.righeIntestazione.map((r) => `<div>${r}</div>`).join("")}</div>`,
    `<div class="meta">${azienda}<div>By ${escapeHtml(c.autore)}<br>${data}</div><div>App ${versione}</div></div>`,
    "</header>",
    c.corpo,
    `<footer class="piede-pagina">Report hash ${escapeHtml(c.hash)} · app ${versione} · generated ${data}</footer>`,
    "</div>",
    "</body>",
    "</html>",
  ].join("\n");
}
