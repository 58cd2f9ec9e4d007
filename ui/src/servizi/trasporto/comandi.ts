// Command calls with the open project, and actions with a notice for their
// outcome. Calls are typed by the generated protocol: a misspelt command or
// argument does not compile, and the answer has the command's result type.
import { invoke } from "./trasporto";
import { avvisa, mostraErrore } from "../stato/avvisi";
import { segnaChiamata } from "./memoriaLetture";
import type { NomeComando, Protocollo } from "./protocollo";
import type { Risultato } from "./risultati";
import { versioneDati } from "../stato/versioneDati";

/** The commands that work on a file named by their `percorso` argument. */
export type ComandoProgetto = {
  [N in NomeComando]: Protocollo[N] extends { percorso: string } ? N : never;
}[NomeComando];

/** The arguments of a command without `percorso`, which the call adds. */
export type ArgomentiProgetto<N extends ComandoProgetto> =
  keyof Omit<Protocollo[N], "percorso"> extends never ? Record<string, never> : Omit<Protocollo[N], "percorso">;

/** The project commands that need nothing but the path. */
export type ComandoSoloPercorso = {
  [N in ComandoProgetto]: Record<string, never> extends ArgomentiProgetto<N> ? N : never;
}[ComandoProgetto];

/** The commands whose arguments may all be left out. */
export type ComandoSenzaArgomenti = {
  [N in NomeComando]: Record<string, never> extends Protocollo[N] ? N : never;
}[NomeComando];

/** Calls any command with exactly its declared arguments. */
export function invocaComando<N extends ComandoSenzaArgomenti>(nome: N, argomenti?: Protocollo[N]): Promise<Risultato<N>>;
export function invocaComando<N extends NomeComando>(nome: N, argomenti: Protocollo[N]): Promise<Risultato<N>>;
export function invocaComando(nome: NomeComando, argomenti: Record<string, unknown> = {}): Promise<unknown> {
  segnaChiamata();
  return invoke(nome, argomenti);
}

/** Calls a project command: the arguments plus `percorso` = the project path. */
export function chiamaComando<N extends ComandoSoloPercorso>(
  percorso: string,
  nome: N,
  argomenti?: ArgomentiProgetto<N>,
): Promise<Risultato<N>>;
export function chiamaComando<N extends ComandoProgetto>(
  percorso: string,
  nome: N,
  argomenti: ArgomentiProgetto<N>,
): Promise<Risultato<N>>;
export function chiamaComando(percorso: string, nome: ComandoProgetto, argomenti = {}): Promise<unknown> {
  segnaChiamata();
  return invoke(nome, { ...argomenti, percorso });
}

/** What the function of command `N` takes after the path: its arguments, which may be left out when none is needed. */
type ArgomentiDellaChiamata<N extends ComandoProgetto> = N extends ComandoSoloPercorso
  ? [argomenti?: ArgomentiProgetto<N>]
  : [argomenti: ArgomentiProgetto<N>];

/** The function that calls project command `nome` with the project path: how an area's calls module names each of its commands. */
export function comandoProgetto<N extends ComandoProgetto>(
  nome: N,
): (percorso: string, ...argomenti: ArgomentiDellaChiamata<N>) => Promise<Risultato<N>> {
  return (percorso, ...[argomenti]) => chiamaComando(percorso, nome, argomenti as ArgomentiProgetto<N>);
}

/** The function that calls command `nome`, which needs no project, with exactly its arguments. */
export function comando<N extends NomeComando>(
  nome: N,
): (...argomenti: N extends ComandoSenzaArgomenti ? [argomenti?: Protocollo[N]] : [argomenti: Protocollo[N]]) => Promise<Risultato<N>> {
  return (...[argomenti]) => invocaComando(nome, argomenti as Protocollo[N]);
}

/** A project command and its arguments, for code that picks the command as it runs. */
export type ChiamataProgetto = {
  [N in ComandoProgetto]: { comando: N; argomenti: ArgomentiProgetto<N> };
}[ComandoProgetto];

/** Runs a call picked as the page runs; its answer is not read. */
export function eseguiChiamata(percorso: string, { comando, argomenti }: ChiamataProgetto): Promise<unknown> {
  segnaChiamata();
  return invoke(comando, { ...argomenti, percorso });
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

/**
 * Runs a change of the project's data: as `eseguiAzione`, and on success
 * raises the data version, so that every list shown reloads, on the part of
 * the screen the change came from and on its other tabs and sections alike.
 */
export async function eseguiModifica(
  titoloErrore: string,
  azione: () => Promise<unknown>,
  titoloSuccesso?: string,
): Promise<boolean> {
  const fatto = await eseguiAzione(titoloErrore, azione, titoloSuccesso);
  if (fatto) versioneDati.getState().aggiorna();
  return fatto;
}
