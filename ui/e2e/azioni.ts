// Steps the end-to-end tests share: creating a project through the stand-in
// save dialog, signing in and out, reading notices, calling a command.
import type { NomeComando, Protocollo } from "../src/servizi/trasporto/protocollo";
import type { Risultato } from "../src/servizi/trasporto/risultati";
import type { Ambiente } from "./supporto";

/** Runs an entry of the menu bar. */
export async function menu(amb: Ambiente, nomeMenu: string, voce: string): Promise<void> {
  await amb.pagina.getByRole("menubar").getByRole("menuitem", { name: nomeMenu }).click();
  await amb.pagina.getByRole("menuitem", { name: voce }).click();
}

export async function nuovoProgetto(amb: Ambiente, percorso: string): Promise<void> {
  await amb.risposteShell({ dialogo_salva: [percorso] });
  await menu(amb, "File", "New project…");
}

export async function accedi(amb: Ambiente, identificativo: string, password: string): Promise<void> {
  const p = amb.pagina;
  await p.getByLabel("Identifier").fill(identificativo);
  await p.getByLabel("Password").fill(password);
  await p.getByRole("button", { name: "Sign in" }).click();
}

/** Opens the project file through the stand-in open dialog and signs in, as users do. */
export async function apriProgetto(amb: Ambiente, percorso: string, identificativo = "admin", password = "orvanta"): Promise<void> {
  await amb.risposteShell({ dialogo_apri: [percorso] });
  await menu(amb, "File", "Open project…");
  await accedi(amb, identificativo, password);
  await amb.pagina.getByRole("button", { name: "Log out" }).waitFor();
}

/** The error line of the sign-in card. */
export function erroreAccesso(amb: Ambiente) {
  return amb.pagina.getByRole("form", { name: "Sign in" }).getByRole("alert");
}

export async function esci(amb: Ambiente): Promise<void> {
  await amb.pagina.getByRole("button", { name: "Log out" }).click();
  await amb.pagina.getByText("Sign in to continue.").waitFor();
}

/** Waits for the notice with this title and answers its description. */
export async function avviso(amb: Ambiente, titolo: string): Promise<string> {
  const a = amb.pagina
    .getByTestId("avviso")
    .filter({ has: amb.pagina.locator(".avviso-titolo", { hasText: titolo }) })
    .last();
  await a.waitFor();
  return (await a.locator(".avviso-descrizione").textContent({ timeout: 1000 }).catch(() => "")) ?? "";
}

/**
 * Calls a command straight through the bridge, as another copy of the
 * application would: the one way these tests reach the back end, typed by
 * the page's protocol. Answers the result; rejects with the back end's
 * error text unchanged.
 */
export async function comando<N extends NomeComando>(amb: Ambiente, nome: N, argomenti: Protocollo[N]): Promise<Risultato<N>> {
  const risposta = await fetch(`${amb.url}invoke/${nome}`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify(argomenti),
  });
  const r = (await risposta.json()) as
    | { ok: true; valore: Risultato<N> }
    | { ok: false; errore: string };
  if (!r.ok) throw new Error(r.errore);
  return r.valore;
}
