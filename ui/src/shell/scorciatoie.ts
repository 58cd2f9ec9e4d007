// The page's keyboard shortcuts. F5 and Ctrl+R refresh the data in every
// window instead of reloading the page; the main window adds full screen,
// the sidebar and the palette. The browser's own handling of these keys is
// suppressed.
import { useEffect } from "react";
import { aggiornaDati } from "../servizi/stato/versioneDati";
import { statoLayout } from "../servizi/stato/statoLayout";
import { eseguiComando } from "./elencoComandi";

export type AzioneTasto = "aggiorna" | "schermo-intero" | "sidebar" | "tavolozza";

type Tasto = Pick<KeyboardEvent, "key" | "ctrlKey" | "metaKey" | "altKey">;

/** The shortcut a key press stands for in a window, or null. */
export function azioneTasto(tasto: Tasto, finestraPrincipale: boolean): AzioneTasto | null {
  if (tasto.altKey) return null;
  const comando = tasto.ctrlKey || tasto.metaKey;
  const lettera = tasto.key.length === 1 ? tasto.key.toLowerCase() : tasto.key;
  if (lettera === "F5" && !comando) return "aggiorna";
  if (comando && lettera === "r") return "aggiorna";
  if (!finestraPrincipale) return null;
  if (lettera === "F11" && !tasto.ctrlKey) return "schermo-intero";
  if (comando && lettera === "b") return "sidebar";
  if (comando && lettera === "k") return "tavolozza";
  return null;
}

function esegui(azione: AzioneTasto): void {
  switch (azione) {
    case "aggiorna":
      aggiornaDati();
      break;
    case "schermo-intero":
      eseguiComando("vista.schermo-intero");
      break;
    case "sidebar":
      eseguiComando("vista.sidebar");
      break;
    case "tavolozza": {
      const { commandPaletteOpen, setCommandPaletteOpen } = statoLayout.getState();
      setCommandPaletteOpen(!commandPaletteOpen);
      break;
    }
  }
}

/** Listens for the shortcuts while the window is shown. */
export function useScorciatoie(finestraPrincipale: boolean): void {
  useEffect(() => {
    const suTasto = (e: KeyboardEvent) => {
      const azione = azioneTasto(e, finestraPrincipale);
      if (azione === null) return;
      e.preventDefault();
      e.stopPropagation();
      if (!e.repeat) esegui(azione);
    };
    // Capture phase: a focused field or dialog must not keep the key.
    window.addEventListener("keydown", suTasto, true);
    return () => window.removeEventListener("keydown", suTasto, true);
  }, [finestraPrincipale]);
}
