// Steps the end-to-end tests share: creating a project through the stand-in
// save dialog, signing in and out, reading notices.
import type { Ambiente } from "./supporto";

export async function nuovoProgetto(amb: Ambiente, percorso: string): Promise<void> {
  await amb.risposteShell({ dialogo_salva: [percorso] });
  await amb.pagina.getByRole("button", { name: "New project…" }).click();
}

export async function accedi(amb: Ambiente, identificativo: string, password: string): Promise<void> {
  const p = amb.pagina;
  await p.getByLabel("Identifier").fill(identificativo);
  await p.getByLabel("Password").fill(password);
  await p.getByRole("button", { name: "Sign in" }).click();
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
