// The shapes the documentation screen works with: a document's data as the
// editor holds it, templates and the letterhead, and the fixed lists of
// categories and states with their labels.

import type { DatiDocumento, FirmaDocumento } from "../../servizi/trasporto/risultati";

export type PosizioneFirme = "start" | "end";

/** A document's data as the editor holds it and sends it to `documento_salva`. */
export type DatiDocumentoEditor = DatiDocumento;
export type Firma = FirmaDocumento;

export interface TemplateDocumento {
  chiave: string;
  nome: string;
  categoria: string;
  descrizione: string;
  titolo: string;
  prefissoCodice: string;
  posizioneFirme: PosizioneFirme;
  firme: Firma[];
  corpo: string;
  /** Absent or empty: the letterhead's. */
  intestazione?: string;
  piePagina?: string;
}

export interface CartaIntestata {
  azienda: string;
  logoDataUrl: string | null;
  intestazione: string;
  piePagina: string;
}

export const CATEGORIE_DOCUMENTO: readonly { id: string; label: string }[] = [
  { id: "meeting", label: "Meeting minutes" },
  { id: "urs", label: "URS — User Requirement Specification" },
  { id: "fds", label: "FDS — Functional Design Specification" },
  { id: "design", label: "HDS / SDS — Design Specification" },
  { id: "fat", label: "FAT — Factory Acceptance Test" },
  { id: "sat", label: "SAT — Site Acceptance Test" },
  { id: "qualification", label: "DQ / IQ / OQ / PQ — Qualification" },
  { id: "validation", label: "Validation plan / report" },
  { id: "risk", label: "Risk assessment" },
  { id: "traceability", label: "Traceability matrix" },
  { id: "change", label: "Change control" },
  { id: "deviation", label: "Deviation / CAPA" },
  { id: "other", label: "Other" },
];

export const STATI_DOCUMENTO: readonly { id: string; label: string }[] = [
  { id: "draft", label: "Draft" },
  { id: "in_review", label: "In review" },
  { id: "approved", label: "Approved" },
  { id: "obsolete", label: "Obsolete" },
];

/** A category's label; one outside the list as stored. */
export function etichettaCategoria(id: string): string {
  return CATEGORIE_DOCUMENTO.find((c) => c.id === id)?.label ?? id;
}

/** A state's label; one outside the list as stored. */
export function etichettaStato(id: string): string {
  return STATI_DOCUMENTO.find((s) => s.id === id)?.label ?? id;
}
