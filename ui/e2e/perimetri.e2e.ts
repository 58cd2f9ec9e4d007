// Scopes on the User scopes screen against the real back end.
import { execFileSync } from "node:child_process";
import { join } from "node:path";
import { afterAll, beforeAll, expect, test } from "vitest";
import { accedi, avviso, nuovoProgetto } from "./azioni";
import { avviaAmbiente, type Ambiente } from "./supporto";

let amb: Ambiente;
let percorso: string;
beforeAll(async () => {
  amb = await avviaAmbiente();
  percorso = join(amb.cartella, "perimetri.orvanta");
  await amb.pagina.goto(amb.url);
  await nuovoProgetto(amb, percorso);
  await accedi(amb, "admin", "orvanta");
  await amb.pagina.getByRole("button", { name: "User scopes" }).click();
});
afterAll(async () => amb?.chiudi());

const modulo = () => amb.pagina.getByRole("form", { name: "New scope" });

test("a code outside the WBS is refused and the form keeps its values", async () => {
  await amb.pagina.getByText("No scope defined.").waitFor();
  await modulo().getByLabel("Name").fill("Area nord");
  await modulo().getByLabel("WBS code (subtree)").fill("9");
  await modulo().getByRole("button", { name: "Create scope" }).click();
  expect(await avviso(amb, "Scope not created")).toBe("il codice WBS 9 non esiste nel progetto");
  expect(await modulo().getByLabel("WBS code (subtree)").inputValue()).toBe("9");
});

test("a scope on an existing WBS node is created with its owner and listed", async () => {
  // The page has no WBS screen yet: the node is written into the file directly.
  execFileSync("sqlite3", [percorso, "INSERT INTO wbs (project_id, code, name) VALUES (1, '1', 'Site')"]);
  await modulo().getByLabel("Name").fill("  Area nord ");
  await modulo().getByLabel("WBS code (subtree)").fill(" 1 ");
  await modulo().getByLabel("Owner").selectOption({ label: "Administrator" });
  await modulo().getByRole("button", { name: "Create scope" }).click();
  await avviso(amb, "Scope created");
  const tabella = amb.pagina.getByRole("table", { name: "Scopes" });
  await expect.poll(() => tabella.locator("tbody td").allTextContents()).toEqual(["Area nord", "1", "0", "Administrator"]);
  expect(await modulo().getByLabel("Name").inputValue()).toBe("");
  expect(await modulo().getByLabel("WBS code (subtree)").inputValue()).toBe("");
  expect(await modulo().getByLabel("Owner").inputValue()).toBe("admin");
});
