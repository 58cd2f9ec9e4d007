// Texts of the progress screens: proposal states and attachment sizes.
import type { StatoVoce } from "../../servizi/trasporto/risultati";

const STATO_RIGA: Partial<Record<StatoVoce, string>> = {
  inviato: "pending approval",
  applicato: "approved",
  respinto: "rejected",
};

const STATO_STORICO: Record<StatoVoce, string> = {
  bozza: "draft",
  inviato: "pending approval",
  approvato: "approved",
  applicato: "approved",
  respinto: "rejected",
};

/** The latest proposal's state as the progress table shows it; other values as they are. */
export function statoInRiga(stato: string): string {
  return Object.hasOwn(STATO_RIGA, stato) ? STATO_RIGA[stato as StatoVoce]! : stato;
}

/** A proposal's state as the history shows it; other values as they are. */
export function statoInStorico(stato: string): string {
  return Object.hasOwn(STATO_STORICO, stato) ? STATO_STORICO[stato as StatoVoce] : stato;
}

/** An attachment's size: bytes below 1 KB, else KB or MB with one decimal. */
export function dimensioneFile(byte: number): string {
  if (byte < 1024) return `${byte} B`;
  if (byte < 1048576) return `${(byte / 1024).toFixed(1)} KB`;
  return `${(byte / 1048576).toFixed(1)} MB`;
}

/** A file's name: the text after the last slash or backslash of its path. */
export function nomeFile(percorso: string): string {
  return percorso.slice(Math.max(percorso.lastIndexOf("/"), percorso.lastIndexOf("\\")) + 1);
}
