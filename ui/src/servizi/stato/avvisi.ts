// Notices: short messages that close by themselves. At most three show at
// once, the oldest leaving for a new one, so that a burst of them never
// piles up over the screen.
import { create } from "zustand";

export interface Avviso {
  id: string;
  title: string;
  description?: string;
  variant?: "destructive";
}

export interface ElencoAvvisi {
  avvisi: Avviso[];
  /** Shows a notice for 4 seconds; answers its id. */
  push(avviso: Omit<Avviso, "id">): string;
  dismiss(id: string): void;
}

export const DURATA_AVVISO_MS = 4000;
export const AVVISI_MASSIMI = 3;

function nuovoId(): string {
  const casuale = Array.from({ length: 5 }, () => Math.floor(Math.random() * 36).toString(36)).join("");
  return `toast-${Date.now()}-${casuale}`;
}

export const elencoAvvisi = create<ElencoAvvisi>()((set, get) => ({
  avvisi: [],
  push: (avviso) => {
    const id = nuovoId();
    set({ avvisi: [...get().avvisi, { ...avviso, id }].slice(-AVVISI_MASSIMI) });
    setTimeout(() => get().dismiss(id), DURATA_AVVISO_MS);
    return id;
  },
  dismiss: (id) => set({ avvisi: get().avvisi.filter((a) => a.id !== id) }),
}));

/** Shows a notice with a title and an optional description. */
export function avvisa(title: string, description?: string): void {
  elencoAvvisi.getState().push(description === undefined ? { title } : { title, description });
}

/** The text of a failure: the back end's message as it came. */
export function testoErrore(errore: unknown): string {
  if (errore instanceof Error) return errore.message;
  if (typeof errore === "string") return errore;
  return String(errore);
}

/** An error notice: the title and, as description, the error's text. */
export function mostraErrore(title: string, errore?: unknown): void {
  elencoAvvisi.getState().push(
    errore === undefined
      ? { title, variant: "destructive" }
      : { title, description: testoErrore(errore), variant: "destructive" },
  );
}
