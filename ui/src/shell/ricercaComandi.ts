// The palette's fuzzy match: the typed text against a command's label and
// group joined by a space; 0 hides the command, higher ranks it first.
import { defaultFilter } from "cmdk";
import type { ComandoShell } from "./elencoComandi";

export function testoRicerca(c: Pick<ComandoShell, "label" | "group">): string {
  return `${c.label} ${c.group}`;
}

export function punteggioComando(c: Pick<ComandoShell, "label" | "group">, ricerca: string): number {
  return defaultFilter(testoRicerca(c), ricerca);
}
