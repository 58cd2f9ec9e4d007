// Appearance: light or dark theme and the text size, kept in local storage.
// Until the user picks a theme, the desktop's colour-scheme preference (as
// the shell reports it) decides.
import { create } from "zustand";
import { persist } from "zustand/middleware";
import { archivioStato } from "./archivioLocale";
import { temaDesktop } from "../trasporto/ambiente";

export type Tema = "chiaro" | "scuro";

interface AspettoPersistito {
  theme: Tema;
  fontScale: number;
}

export interface StatoAspetto extends AspettoPersistito {
  setTheme(tema: Tema): void;
  toggleTheme(): void;
  /** Clamps to 0.8 … 1.4. */
  setFontScale(scala: number): void;
}

export const CHIAVE_ASPETTO = "orvanta.preferenze-aspetto";
export const SCALA_MINIMA = 0.8;
export const SCALA_MASSIMA = 1.4;

function limitaScala(scala: number): number {
  if (!Number.isFinite(scala)) return 1;
  // Rounded so that steps of 0.1 do not collect binary fractions.
  return Math.round(Math.min(SCALA_MASSIMA, Math.max(SCALA_MINIMA, scala)) * 100) / 100;
}

function aspettoLetto(salvato: unknown): Partial<AspettoPersistito> {
  const s = (salvato ?? {}) as Record<string, unknown>;
  const letto: Partial<AspettoPersistito> = {};
  if (s.theme === "chiaro" || s.theme === "scuro") letto.theme = s.theme;
  if (typeof s.fontScale === "number" && Number.isFinite(s.fontScale)) letto.fontScale = limitaScala(s.fontScale);
  return letto;
}

export const statoAspetto = create<StatoAspetto>()(
  persist(
    (set, get) => ({
      theme: temaDesktop() === "dark" ? "scuro" : "chiaro",
      fontScale: 1,
      setTheme: (theme) => set({ theme }),
      toggleTheme: () => set({ theme: get().theme === "scuro" ? "chiaro" : "scuro" }),
      setFontScale: (scala) => set({ fontScale: limitaScala(scala) }),
    }),
    {
      name: CHIAVE_ASPETTO,
      version: 0,
      storage: archivioStato<AspettoPersistito>(),
      partialize: ({ theme, fontScale }) => ({ theme, fontScale }),
      merge: (salvato, attuale) => ({ ...attuale, ...aspettoLetto(salvato) }),
    },
  ),
);

/** Puts the appearance on the document: its theme attribute and root font size. */
export function applicaAspetto({ theme, fontScale }: AspettoPersistito, radice = document.documentElement): void {
  radice.setAttribute("data-theme", theme === "scuro" ? "dark" : "light");
  radice.style.fontSize = `${fontScale * 100}%`;
}

/** Applies the appearance now and after every change; answers the unsubscribe. */
export function seguiAspetto(): () => void {
  applicaAspetto(statoAspetto.getState());
  return statoAspetto.subscribe((stato) => applicaAspetto(stato));
}
