// Users on the User scopes screen: adding a user as administrator, the
// refusal for everyone else, and resetting passwords from the list.
import { join } from "node:path";
import { afterAll, beforeAll, expect, test } from "vitest";
import { accedi, avviso, esci, nuovoProgetto } from "./azioni";
import { avviaAmbiente, type Ambiente } from "./supporto";

let amb: Ambiente;
beforeAll(async () => {
  amb = await avviaAmbiente();
  await amb.pagina.goto(amb.url);
  await nuovoProgetto(amb, join(amb.cartella, "utenti.orvanta"));
  await accedi(amb, "admin", "orvanta");
  await amb.pagina.getByRole("button", { name: "User scopes" }).click();
});
afterAll(async () => amb?.chiudi());

const utenti = () => amb.pagina.getByRole("table", { name: "Users" });
const moduloUtente = () => amb.pagina.getByRole("form", { name: "New user" });
const righeUtenti = async () =>
  (await utenti().locator("tbody tr").all()).map(async (r) => (await r.locator("td").allTextContents()).slice(0, 3));

async function compilaUtente(uid: string, nome: string, password: string, ruoli: string[]) {
  const m = moduloUtente();
  await m.getByLabel("Identifier").fill(uid);
  await m.getByLabel("Name").fill(nome);
  await m.getByLabel("Password").fill(password);
  for (const r of ruoli) await m.getByLabel(r).check();
}

test("the administrator adds a user; the roles go in the order ticked and the form empties", async () => {
  const p = amb.pagina;
  await utenti().waitFor();
  expect(await Promise.all(await righeUtenti())).toEqual([["admin", "Administrator", "Administrator"]]);

  const inviato = p.waitForRequest((r) => r.url().endsWith("/invoke/crea_utente"));
  await compilaUtente("  eva ", "Eva Rossi", "abcd", ["Supervisor", "Project engineer"]);
  await moduloUtente().getByRole("button", { name: "Add user" }).click();
  expect((await inviato).postDataJSON()).toMatchObject({ uid: "  eva ", ruoli: ["supervisore", "project_engineer"], attoreId: 1 });
  await avviso(amb, "User created");
  await expect
    .poll(async () => Promise.all(await righeUtenti()))
    .toEqual([
      ["admin", "Administrator", "Administrator"],
      ["eva", "Eva Rossi", "Project engineer, Supervisor"],
    ]);
  expect(await moduloUtente().getByLabel("Identifier").inputValue()).toBe("");
  expect(await moduloUtente().getByLabel("Supervisor").isChecked()).toBe(false);

  // The new user is offered as a scope owner.
  expect(await p.getByLabel("Owner").locator("option").allTextContents()).toEqual(["— none —", "Administrator", "Eva Rossi"]);
  expect(await p.getByText("No scope defined.").isVisible()).toBe(true);
});

test("Reset password… moves between rows keeping the typed text, and sets the password", async () => {
  const p = amb.pagina;
  const riga = (uid: string) => utenti().locator("tr", { has: p.getByRole("cell", { name: uid, exact: true }) });
  await riga("admin").getByRole("button", { name: "Reset password…" }).click();
  await p.getByPlaceholder("New password").fill("nuova-eva");
  await riga("eva").getByRole("button", { name: "Reset password…" }).click();
  expect(await riga("admin").getByPlaceholder("New password").count()).toBe(0);
  expect(await riga("eva").getByPlaceholder("New password").inputValue()).toBe("nuova-eva");
  await riga("eva").getByRole("button", { name: "Save" }).click();
  await avviso(amb, "Password reset");
  await riga("eva").getByRole("button", { name: "Reset password…" }).waitFor();

  await esci(amb);
  await accedi(amb, "eva", "nuova-eva");
  await p.getByRole("button", { name: "Log out" }).waitFor();
});

test("a user without the administrator role is refused, and the form keeps its values", async () => {
  const p = amb.pagina;
  await compilaUtente("mario", "Mario Bianchi", "segreta", ["Plan coordinator"]);
  await moduloUtente().getByRole("button", { name: "Add user" }).click();
  expect(await avviso(amb, "User not created")).toBe(
    "Eva Rossi non ha nessuno dei ruoli richiesti (amministratore)",
  );
  expect(await moduloUtente().getByLabel("Identifier").inputValue()).toBe("mario");
  expect(await moduloUtente().getByLabel("Plan coordinator").isChecked()).toBe(true);

  const riga = utenti().locator("tr", { has: p.getByRole("cell", { name: "admin", exact: true }) });
  await riga.getByRole("button", { name: "Reset password…" }).click();
  await riga.getByPlaceholder("New password").fill("presa");
  await riga.getByRole("button", { name: "Save" }).click();
  expect(await avviso(amb, "Password not reset")).toBe("Eva Rossi non ha nessuno dei ruoli richiesti (amministratore)");
  expect(await riga.getByPlaceholder("New password").inputValue()).toBe("presa");
  await riga.getByRole("button", { name: "Cancel" }).click();
  expect(await riga.getByRole("button", { name: "Reset password…" }).isVisible()).toBe(true);
});
