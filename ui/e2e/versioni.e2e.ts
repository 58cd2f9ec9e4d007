// The Version history screen against the real back end: the noted rows
// saved as one version, a commit's detail, and a save with nothing to commit.
import { join } from "node:path";
import { afterAll, beforeAll, expect, test } from "vitest";
import { accedi, avviso, comando, nuovoProgetto } from "./azioni";
import { avviaAmbiente, type Ambiente } from "./supporto";

let amb: Ambiente;
let percorso: string;
beforeAll(async () => {
  amb = await avviaAmbiente();
  percorso = join(amb.cartella, "versioni.orvanta");
  await amb.pagina.goto(amb.url);
  await nuovoProgetto(amb, percorso);
  await accedi(amb, "admin", "orvanta");
  for (let i = 1; i <= 12; i++) await comando(amb, "crea_task", { percorso, input: { nome: `Attività ${i}` } });
  await amb.pagina.getByRole("button", { name: "Version history" }).click();
});
afterAll(async () => amb?.chiudi());

const p = () => amb.pagina;
const righe = () => p().locator(".tabella-cronologia tbody tr.riga-commit");
const pulsante = (nome: string) => p().getByRole("button", { name: nome, exact: true });

test("saving 12 noted rows makes 12 commits and the count reloads to 0", async () => {
  await p().getByText("No commit recorded yet.").waitFor();
  await pulsante("Save version (12)").click();
  await avviso(amb, "Version saved — 12 changes");
  await expect.poll(() => pulsante("Save version").isDisabled()).toBe(true);
  await expect.poll(() => righe().count()).toBe(12);
  expect(await righe().first().locator("td").allTextContents()).toEqual([
    "",
    expect.stringMatching(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$/),
    "locale",
    expect.stringMatching(/^task #\d+$/),
    "crea",
  ]);
});

test("a commit opens to its fields, the before side empty for a creation", async () => {
  const prima = righe().first();
  await prima.click();
  const dettaglio = p().locator(".riga-dettaglio");
  await dettaglio.waitFor();
  const nome = dettaglio.locator("tr", { hasText: /^name/ });
  expect(await nome.locator("td").allTextContents()).toEqual(["name", "—", "→", "Attività 12"]);
  await prima.click();
  await expect.poll(() => dettaglio.count()).toBe(0);
});

// A deleted row that was never committed here may have come from the hub,
// so its deletion is committed by identity alone; copies that never held it
// delete nothing.
test("a row created and deleted since the last version saves only its deletion", async () => {
  const { id } = await comando(amb, "crea_task", { percorso, input: { nome: "Provvisoria" } });
  await comando(amb, "task_elimina", { percorso, id });
  await p().keyboard.press("F5");
  await pulsante("Save version (1)").click();
  await avviso(amb, "Version saved — 1 change");
  await expect.poll(() => pulsante("Save version").isDisabled()).toBe(true);
  await expect.poll(() => righe().count()).toBe(13);
});
