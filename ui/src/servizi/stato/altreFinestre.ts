// Changes made in the application's other windows. After a write succeeds
// in one window, the desktop shell sends this event to every other window
// with the project file it changed; a window showing that project reloads
// its lists as after a change of its own.
import { statoProgetto } from "./statoProgetto";
import { versioneDati } from "./versioneDati";

export const EVENTO_DATI_CAMBIATI = "orvanta-dati-cambiati";

function percorsoCambiato(evento: Event): string | null {
  const dettaglio = (evento as CustomEvent<unknown>).detail as { percorso?: unknown } | null | undefined;
  return typeof dettaglio?.percorso === "string" ? dettaglio.percorso : null;
}

/** Starts following the other windows' changes; returns the function that stops it. */
export function seguiAltreFinestre(): () => void {
  const ascolta = (evento: Event) => {
    const percorso = percorsoCambiato(evento);
    if (percorso !== null && percorso === statoProgetto.getState().percorso) versioneDati.getState().aggiorna();
  };
  window.addEventListener(EVENTO_DATI_CAMBIATI, ascolta);
  return () => window.removeEventListener(EVENTO_DATI_CAMBIATI, ascolta);
}
