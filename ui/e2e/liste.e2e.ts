// Lists that follow a change made on another tab or section of the same
// screen, without a refresh: every change raises the data version and every
// list shown reloads with it.
import { execFileSync } from "node:child_process";
import { join } from "node:path";
import { afterAll, beforeAll, expect, test } from "vitest";
import { accedi, apriProgetto, avviso, comando, nuovoProgetto } from "./azioni";
import { avviaAmbiente, type Ambiente } from "./supporto";

let amb: Ambiente;
beforeAll(async () => {
  amb = await avviaAmbiente();
  const percorso = join(amb.cartella, "liste.orvanta");
  const p = amb.pagina;
  await p.goto(amb.url);
  await nuovoProgetto(amb, percorso);
  await accedi(amb, "admin", "orvanta");
  await p.getByRole("button", { name: "Log out" }).waitFor();
  await comando(amb, "crea_wbs", { percorso, codice: "1", nome: "Site" });
  // The node's budget goes to its tasks: the earned-value totals count it through this one.
  await comando(amb, "crea_task", { percorso, input: { nome: "Recinzione", codiceWbs: "1", inizio: "2026-03-02", fine: "2026-03-13" } });
  // A status snapshot, which the commands cannot make yet, gives the screens a monitoring point.
  execFileSync("sqlite3", [percorso, "INSERT INTO status_snapshot (project_id, status_date, source) VALUES (1, '2026-03-06', 'manuale')"]);
  await apriProgetto(amb, percorso);
});
afterAll(async () => amb?.chiudi());

const scheda = (nome: string) => amb.pagina.getByRole("main").getByRole("tab", { name: nome, exact: true });

/** The options the searchable pick with this label offers; the list closes again. */
async function voci(modulo: string, etichetta: string): Promise<string[]> {
  await amb.pagina.getByRole("form", { name: modulo }).getByLabel(etichetta, { exact: true }).click();
  await amb.pagina.getByRole("combobox").waitFor();
  const testi = await amb.pagina.getByRole("option").allTextContents();
  await amb.pagina.keyboard.press("Escape");
  return testi;
}

test("WBS: a saved budget reaches the totals computed from the monitoring data", async () => {
  const p = amb.pagina;
  await p.getByRole("button", { name: "WBS", exact: true }).click();
  const cella = p.locator("table[aria-label='WBS'] tfoot td").nth(1);
  const bacTotale = async () => (await cella.textContent())?.replace(/\u00a0/g, " ");
  await expect.poll(bacTotale).toBe("0 €");
  const campo = p.getByLabel("Budget for node 1");
  await campo.fill("1.500");
  await campo.press("Enter");
  await avviso(amb, "Budget for 1 saved");
  await expect.poll(bacTotale).toBe("1.500 €");
});

test("Tasks and resources: what the Task and Resources tabs create is offered on the Assignments tab", async () => {
  const p = amb.pagina;
  await p.getByRole("button", { name: "Tasks and resources" }).click();
  // Every tab is opened once, so each keeps its lists while another one is shown.
  await scheda("Assignments").click();
  await expect.poll(() => voci("New assignment", "Task")).toEqual(["1 · Recinzione"]);
  await scheda("Resources").click();
  const risorsa = p.getByRole("form", { name: "New resource" });
  await risorsa.getByLabel("Name").fill("Gru");
  await risorsa.getByRole("button", { name: "New resource" }).click();
  await avviso(amb, "Resource created");
  await scheda("Task").click();
  const task = p.getByRole("form", { name: "New task" });
  await task.getByLabel("Name").fill("Scavo");
  await task.getByLabel("Start").fill("2026-03-02");
  await task.getByLabel("Finish").fill("2026-03-13");
  await task.getByRole("button", { name: "New task" }).click();
  await avviso(amb, "Task created");

  await scheda("Assignments").click();
  await expect.poll(() => voci("New assignment", "Resource")).toEqual(["Gru"]);
  await expect.poll(() => voci("New assignment", "Task")).toEqual(["1 · Recinzione", "2 · Scavo"]);
});

test("User scopes: a user added in the Users section is offered as a scope owner", async () => {
  const p = amb.pagina;
  await p.getByRole("button", { name: "User scopes" }).click();
  const proprietari = () => p.getByRole("form", { name: "New scope" }).getByLabel("Owner").locator("option").allTextContents();
  await expect.poll(proprietari).toEqual(["— none —", "Administrator"]);
  const utente = p.getByRole("form", { name: "New user" });
  await utente.getByLabel("Identifier").fill("mrossi");
  await utente.getByLabel("Name").fill("Mario Rossi");
  await utente.getByLabel("Password").fill("segreta1");
  await utente.getByLabel("Supervisor").check();
  await utente.getByRole("button", { name: "Add user" }).click();
  await avviso(amb, "User created");
  await expect.poll(proprietari).toEqual(["— none —", "Administrator", "Mario Rossi"]);
});
