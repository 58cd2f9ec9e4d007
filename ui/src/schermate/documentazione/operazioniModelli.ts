// Turning a template into a new document's data, applying one to an
// existing document, saving a document as a template, and proposing the
// next document number.
import { MODELLI_INCORPORATI } from "./modelliIncorporati";
import { type ContestoSegnaposto, risolviSegnapostoFissi } from "./segnaposto";
import type { CartaIntestata, DatiDocumentoEditor, Firma, PosizioneFirme, TemplateDocumento } from "./tipi";

function firmeRisolte(firme: readonly Firma[], contesto: ContestoSegnaposto, oggi: Date): Firma[] {
  const r = (t: string) => risolviSegnapostoFissi(t, contesto, oggi);
  return firme.map((f) => ({ role: r(f.role), name: r(f.name), date: r(f.date) }));
}

/** The document data "Create" sends: the template's content, the letterhead's layout, the typed fields. */
export function datiDaTemplate(
  template: TemplateDocumento,
  carta: CartaIntestata,
  contesto: ContestoSegnaposto,
  titolo: string,
  numero: string,
  revisione: string,
  oggi = new Date(),
): DatiDocumentoEditor {
  const r = (t: string) => risolviSegnapostoFissi(t, contesto, oggi);
  return {
    title: titolo,
    docCode: numero === "" ? null : numero,
    revision: revisione === "" ? "0" : revisione,
    category: template.categoria,
    state: "draft",
    bodyMd: r(template.corpo),
    headerText: r(template.intestazione || carta.intestazione),
    footerText: r(template.piePagina || carta.piePagina),
    signatures: firmeRisolte(template.firme, contesto, oggi),
    signaturesPosition: template.posizioneFirme,
    logoDataUrl: carta.logoDataUrl,
    showLogo: true,
    templateKey: template.chiave,
  };
}

/** The template's body, category and signatures over a document; its own header and footer only when it has them. */
export function applicaTemplate(
  dati: DatiDocumentoEditor,
  template: TemplateDocumento,
  contesto: ContestoSegnaposto,
  oggi = new Date(),
): DatiDocumentoEditor {
  const r = (t: string) => risolviSegnapostoFissi(t, contesto, oggi);
  return {
    ...dati,
    category: template.categoria,
    bodyMd: r(template.corpo),
    signatures: firmeRisolte(template.firme, contesto, oggi),
    signaturesPosition: template.posizioneFirme,
    headerText: template.intestazione ? r(template.intestazione) : dati.headerText,
    footerText: template.piePagina ? r(template.piePagina) : dati.footerText,
    templateKey: template.chiave,
  };
}

/** The letters of a number made of letters, an optional hyphen and optional digits, in capitals; DOC otherwise. */
export function prefissoDaNumero(numero: string | null): string {
  const m = /^([A-Za-z]+)-?\d*$/.exec(numero ?? "");
  return m ? m[1].toUpperCase() : "DOC";
}

export function nuovaChiavePersonale(): string {
  return `user:${crypto.randomUUID()}`;
}

/** A personal template made of a document as stored: its resolved placeholders stay resolved. */
export function templateDaDocumento(dati: DatiDocumentoEditor, nome: string): TemplateDocumento {
  return {
    chiave: nuovaChiavePersonale(),
    nome: nome.trim(),
    categoria: dati.category,
    descrizione: `Saved from ${dati.docCode || dati.title}`,
    titolo: dati.title,
    prefissoCodice: prefissoDaNumero(dati.docCode),
    posizioneFirme: (dati.signaturesPosition === "start" ? "start" : "end") as PosizioneFirme,
    firme: dati.signatures.map((f) => ({ ...f })),
    corpo: dati.bodyMd,
    intestazione: dati.headerText,
    piePagina: dati.footerText,
  };
}

/** "Copy to my templates": the same content under a new personal key. */
export function copiaPersonale(template: TemplateDocumento): TemplateDocumento {
  return { ...template, firme: template.firme.map((f) => ({ ...f })), chiave: nuovaChiavePersonale(), nome: `${template.nome} (my copy)` };
}

/** "New": a personal copy of the blank template. */
export function nuovoTemplatePersonale(): TemplateDocumento {
  const vuoto = MODELLI_INCORPORATI.find((m) => m.chiave === "builtin:blank")!;
  return { ...vuoto, firme: [], chiave: nuovaChiavePersonale(), nome: "New template", descrizione: "", titolo: "New document" };
}

/**
 * The prefix, a hyphen and one more than the largest number written as that
 * prefix, a hyphen and digits (any case) among the project's documents, with
 * at least three digits. No prefix, no number.
 */
export function prossimoNumeroDocumento(prefisso: string, documenti: readonly { docCode: string | null }[]): string {
  if (prefisso === "") return "";
  const minuscolo = `${prefisso.toLowerCase()}-`;
  let massimo = 0;
  for (const { docCode } of documenti) {
    if (!docCode || !docCode.toLowerCase().startsWith(minuscolo)) continue;
    const cifre = docCode.slice(minuscolo.length);
    if (/^\d+$/.test(cifre)) massimo = Math.max(massimo, Number(cifre));
  }
  return `${prefisso}-${String(massimo + 1).padStart(3, "0")}`;
}
