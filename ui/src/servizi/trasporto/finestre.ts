// The desktop shell's windows, reached through the shell's service channel.
import { invokeShell } from "./trasporto";

/**
 * Opens a window of its own on a page; the window, once it has loaded,
 * takes the `consegna` the shell keeps for its `etichetta`.
 */
export function apriFinestra(finestra: { etichetta: string; titolo: string; pagina: string; consegna: unknown }): Promise<unknown> {
  return invokeShell("apri_finestra", finestra);
}

/** What was handed over to the window named `etichetta` when it was opened. */
export function consegnaFinestra(etichetta: string): Promise<unknown> {
  return invokeShell("consegna_finestra", { etichetta });
}
