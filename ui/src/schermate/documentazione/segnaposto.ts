// Placeholders in double braces. Four are written in for good when a
// document is made from a template (project, author, company, date); the
// other four stay in the text and take the document's current fields each
// time it is shown or printed.
import { etichettaStato } from "./tipi";

export const SEGNAPOSTO = [
  { nome: "project", descrizione: "Project name" },
  { nome: "title", descrizione: "Document title" },
  { nome: "doc_code", descrizione: "Document number" },
  { nome: "revision", descrizione: "Revision" },
  { nome: "state", descrizione: "Status (Draft, Approved…)" },
  { nome: "date", descrizione: "Today's date" },
  { nome: "author", descrizione: "Signed-in user" },
  { nome: "company", descrizione: "Company (letterhead)" },
] as const;

export type NomeSegnaposto = (typeof SEGNAPOSTO)[number]["nome"];
export type ValoriSegnaposto = Record<NomeSegnaposto, string>;

/** Who and where a text is written or printed for. */
export interface ContestoSegnaposto {
  /** The open project's name, "No project open" without one. */
  progetto: string;
  /** The signed-in user's display name, empty when nobody is signed in. */
  autore: string;
  /** The letterhead's company. */
  azienda: string;
}

const NOMI = new Set<string>(SEGNAPOSTO.map((s) => s.nome));
const SEGNAPOSTO_RE = /\{\{\s*([a-z_]+)\s*\}\}/g;

/** Today on the computer's clock, YYYY-MM-DD. */
export function dataLocale(oggi = new Date()): string {
  const due = (n: number) => String(n).padStart(2, "0");
  return `${oggi.getFullYear()}-${due(oggi.getMonth() + 1)}-${due(oggi.getDate())}`;
}

/**
 * Every known placeholder replaced by its value in one pass, left to right:
 * a value that itself reads like a placeholder is never replaced again.
 * Unknown names, capitals included, stay as written.
 */
export function sostituisciSegnaposto(testo: string, valori: ValoriSegnaposto): string {
  return testo.replace(SEGNAPOSTO_RE, (intero, nome: string) =>
    NOMI.has(nome) ? valori[nome as NomeSegnaposto] : intero,
  );
}

/** At creation: project, author, company and date written in; the document's own fields kept, without inner blanks. */
export function risolviSegnapostoFissi(testo: string, contesto: ContestoSegnaposto, oggi = new Date()): string {
  return sostituisciSegnaposto(testo, {
    project: contesto.progetto,
    author: contesto.autore,
    company: contesto.azienda,
    date: dataLocale(oggi),
    title: "{{title}}",
    doc_code: "{{doc_code}}",
    revision: "{{revision}}",
    state: "{{state}}",
  });
}

/** At printing: every placeholder from the document's fields and the present context. */
export function valoriStampa(
  documento: { title: string; docCode: string | null; revision: string; state: string },
  contesto: ContestoSegnaposto,
  oggi = new Date(),
): ValoriSegnaposto {
  return {
    project: contesto.progetto,
    title: documento.title,
    doc_code: documento.docCode ?? "",
    revision: documento.revision,
    state: etichettaStato(documento.state),
    date: dataLocale(oggi),
    author: contesto.autore,
    company: contesto.azienda,
  };
}
