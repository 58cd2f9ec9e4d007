// The print model of a document, and its HTML preview: one page box with
// the header table (logo, header text, number, revision and state), the
// body with its signature table, and the footer. Every text the page puts
// in itself is escaped; the markdown goes through the report kit's renderer
// and cleaner; the logo enters only when its bytes are a PNG or JPEG.
import { aperturaDocumentoHtml, escapeHtml, markdownInHtml, sanificaHtml, SEGNO_PEZZO } from "../../report";
import { rendiPezzi } from "./blocchiMarkdown";
import { INTERRUZIONE_PAGINA } from "./blocchiModelli";
import { dataUrlImmagineValida } from "./logo";
import { sostituisciSegnaposto, type ValoriSegnaposto } from "./segnaposto";
import { type DatiDocumentoEditor, etichettaStato, type Firma } from "./tipi";

export interface ModelloStampa {
  titolo: string;
  codice: string;
  revisione: string;
  stato: string;
  corpo: string;
  intestazione: string;
  piePagina: string;
  firme: Firma[];
  posizioneFirme: "start" | "end";
  logo: string | null;
}

/** Bold markers left with nothing inside (an empty company name) are removed. */
function pulisciGrassettiVuoti(testo: string): string {
  return testo.replace(/\*\*\s*\*\*/g, "").replace(/__\s*__/g, "");
}

/**
 * What an empty placeholder leaves in a header or footer line: bold markers
 * with nothing inside, and a dash or dot that now separates nothing
 * ("{{company}} — Confidential." without a company). Each line is cleaned
 * on its own.
 */
export function pulisciSegnapostoVuoti(testo: string): string {
  return pulisciGrassettiVuoti(testo)
    .split("\n")
    .map((riga) => riga.replace(/^[ \t]*[—–·|][ \t]+/, "").replace(/[ \t]+[—–·|][ \t]*(\r?)$/, "$1"))
    .join("\n");
}

export function preparaStampa(dati: DatiDocumentoEditor, valori: ValoriSegnaposto): ModelloStampa {
  const s = (t: string) => sostituisciSegnaposto(t, valori);
  return {
    titolo: s(dati.title),
    codice: s(dati.docCode ?? ""),
    revisione: s(dati.revision),
    stato: etichettaStato(dati.state),
    corpo: s(dati.bodyMd),
    intestazione: pulisciSegnapostoVuoti(s(dati.headerText)),
    piePagina: pulisciSegnapostoVuoti(s(dati.footerText)),
    firme: dati.signatures.map((f) => ({ role: s(f.role), name: s(f.name), date: s(f.date) })),
    posizioneFirme: dati.signaturesPosition === "start" ? "start" : "end",
    logo: dati.showLogo && dati.logoDataUrl !== null && dataUrlImmagineValida(dati.logoDataUrl) ? dati.logoDataUrl : null,
  };
}

/** "Doc. No.", "Rev." and "Status" lines, the first only when there is a number. */
export function righeInfo(m: ModelloStampa): string[] {
  return [...(m.codice ? [`Doc. No.: ${m.codice}`] : []), `Rev.: ${m.revisione}`, `Status: ${m.stato}`];
}

export function titoloFirme(m: ModelloStampa): string {
  return m.posizioneFirme === "start" ? "Approvals" : "Signatures";
}

/** Each line of a header or footer a printed line. */
export function righeComeInterruzioni(testo: string): string {
  return testo.replace(/\r?\n/g, "  \n");
}

/**
 * The body split where the signature block goes: at the start, after a
 * leading level-1 heading line; or at the end. Null when there is no block.
 */
export function dividiPerFirme(m: ModelloStampa): [string, string] | null {
  if (m.firme.length === 0) return null;
  if (m.posizioneFirme === "end") return [m.corpo, ""];
  const testo = m.corpo.trimStart();
  if (!testo.startsWith("# ")) return ["", m.corpo];
  const fine = testo.indexOf("\n");
  return fine < 0 ? [testo, ""] : [testo.slice(0, fine), testo.slice(fine + 1)];
}

const SEGNO_INTERRUZIONE = "%%ORVANTA-PAGEBREAK%%";

/** The pieces of the texts rendered so far, cleaned, by their Markdown. */
const pezziResi = new Map<string, Promise<string>>();
const rendiPulito = async (pezzo: string) => sanificaHtml(await markdownInHtml(pezzo));

/** The text's pieces as HTML, cleaned, with its page breaks drawn. */
async function pezziPuliti(testo: string): Promise<string[]> {
  if (testo.trim() === "") return [];
  const conSegni = testo.split(INTERRUZIONE_PAGINA).join(`\n\n${SEGNO_INTERRUZIONE}\n\n`);
  return (await rendiPezzi(conSegni, rendiPulito, pezziResi)).map((html) =>
    html.replaceAll(`<p>${SEGNO_INTERRUZIONE}</p>`, '<div class="interruzione"><span>page break</span></div>'),
  );
}

const markdownPulito = async (testo: string) => (await pezziPuliti(testo)).join("\n");

function bloccoFirme(m: ModelloStampa): string {
  const righe = m.firme
    .map((f) => `<tr><td>${escapeHtml(f.role)}</td><td>${escapeHtml(f.name)}</td><td></td><td>${escapeHtml(f.date)}</td></tr>`)
    .join("");
  return (
    `<h3>${escapeHtml(titoloFirme(m))}</h3><table class="firme"><colgroup><col style="width:34%"><col style="width:28%">` +
    `<col style="width:24%"><col style="width:14%"></colgroup><thead><tr><th>Role</th><th>Name</th><th>Signature</th>` +
    `<th>Date</th></tr></thead><tbody>${righe}</tbody></table>`
  );
}

const STILE = `
html{background:#e5e7eb}
body{margin:0;padding:8px;font-family:Calibri,"Segoe UI",Arial,sans-serif;font-size:11pt;color:#111827}
.pagina{box-sizing:border-box;background:#fff;width:210mm;max-width:calc(100vw - 16px);min-height:297mm;margin:0 auto;padding:14mm 16mm;display:flex;flex-direction:column}
.corpo{flex:1}
table.testata{width:100%;border-collapse:collapse;font-size:9pt;margin-bottom:12px}
table.testata td{border:1px solid #9ca3af;padding:4px 6px;vertical-align:middle}
table.testata td.logo{width:22%;text-align:center}
table.testata td.logo img{max-height:52px;max-width:100%}
table.testata td.info{width:28%;white-space:nowrap}
table.testata p{margin:0}
h1{font-size:16pt}h2{font-size:13pt;border-bottom:1px solid #d1d5db}h3{font-size:11.5pt}h4,h5,h6{font-size:11pt}
table{border-collapse:collapse;width:100%;font-size:9.5pt;margin:4px 0 10px}
th,td{border:1px solid #9ca3af;padding:2px 4px;text-align:left;height:1.3em}
th{background:#e5e7eb}
thead tr:not(:has(th:not(:empty))){display:none}
table.firme td{height:34px}
blockquote{border-left:3px solid #9ca3af;margin:4px 0;padding-left:8px;color:#374151}
code,pre{font-family:Consolas,monospace;background:#f3f4f6}
.interruzione{border-top:1px dashed #9ca3af;margin:12px 0;text-align:center;font-size:8pt;color:#6b7280}
.interruzione span{position:relative;top:-0.7em;background:#fff;padding:0 6px}
footer{border-top:1px solid #d1d5db;margin-top:16px;padding-top:4px;font-size:8pt;color:#4b5563;display:flex;justify-content:space-between;gap:10px}
footer p{margin:0}
`;

/** The whole preview document, for a sandboxed frame. */
export async function anteprimaHtml(m: ModelloStampa): Promise<string> {
  const diviso = dividiPerFirme(m);
  const [prima, dopo] = diviso ?? [m.corpo, ""];
  const [htmlPrima, htmlDopo, testata, piede] = await Promise.all([
    pezziPuliti(prima),
    pezziPuliti(dopo),
    m.intestazione ? markdownPulito(righeComeInterruzioni(m.intestazione)) : Promise.resolve(`<p>${escapeHtml(m.titolo)}</p>`),
    markdownPulito(righeComeInterruzioni(m.piePagina)),
  ]);
  const pagina = "Page x of y";
  const logo = m.logo ? `<td class="logo"><img src="${escapeHtml(m.logo)}" alt=""></td>` : "";
  const info = [...righeInfo(m), pagina].map(escapeHtml).join("<br>");
  return [
    ...aperturaDocumentoHtml(m.titolo, STILE),
    '<div class="pagina">',
    `<table class="testata"><tr>${logo}<td class="testo">${testata}</td><td class="info">${info}</td></tr></table>`,
    // Each piece of the body marked apart: a keystroke changes one, and the preview puts in just that one.
    `<div class="corpo">${[...htmlPrima, ...(diviso ? [bloccoFirme(m)] : []), ...htmlDopo].map((h) => SEGNO_PEZZO + h).join("\n")}${SEGNO_PEZZO}</div>`,
    `<footer><div>${piede}</div><div>${pagina}</div></footer>`,
    "</div>",
    "</body>",
    "</html>",
  ].join("\n");
}
