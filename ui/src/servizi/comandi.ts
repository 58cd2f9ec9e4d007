// Command calls with the open project, and actions with a notice for their
// outcome.
import { invoke } from "./trasporto";
import { avvisa, mostraErrore } from "./avvisi";

/** Calls a project command: the arguments plus `percorso` = the project path. */
export function chiamaComando<T = unknown>(
  percorso: string,
  nome: string,
  argomenti: Record<string, unknown> = {},
): Promise<T> {
  return invoke<T>(nome, { ...argomenti, percorso });
}

/**
 * Runs an action. Success: the notice with the success title, if given, and
 * true. Failure: the error notice with the error title and the back end's
 * text, and false.
 */
export async function eseguiAzione(
  titoloErrore: string,
  azione: () => Promise<unknown>,
  titoloSuccesso?: string,
): Promise<boolean> {
  try {
    await azione();
  } catch (errore) {
    mostraErrore(titoloErrore, errore);
    return false;
  }
  if (titoloSuccesso !== undefined) avvisa(titoloSuccesso);
  return true;
}
