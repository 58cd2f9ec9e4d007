// The governance screens against the real back end on a small seeded
// project (WBS budgets 755 + 245, a startup baseline with task costs): a
// plan coordinator locks, archives, compares, scopes and decides requests;
// the cost-governance and buffer-and-reserves forms; a user without the
// role sees the banner and can only raise a request. Screenshots of the
// three screens are kept with the run.
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, expect, test } from "vitest";
import { accedi, apriProgetto, avviso, comando, esci } from "./azioni";
import { seminaAnalisi } from "./seme-analisi";
import { avviaAmbiente, cartellaArtefatti, type Ambiente } from "./supporto";

let amb: Ambiente;
let percorso: string;
beforeAll(async () => {
  amb = await avviaAmbiente();
  percorso = join(amb.cartella, "governo.orvanta");
  // Half of task 1 (755) earned by mid-January: 37,75 % of the 1,000 BAC completed.
  seminaAnalisi(percorso, { fine: "2024-01-31", snapshot: [{ data: "2024-01-16", etichetta: null, pct: 0.5, ac: 400 }] });
  const utente = (uid: string, nome: string, ruoli: string[]) =>
    comando(amb, "crea_utente", { percorso, attoreId: 1, uid, nome, password: "abcd", ruoli });
  await utente("carla", "Carla Bianchi", ["coordinatore_piano"]);
  await utente("piero", "Piero Neri", ["amministratore", "project_engineer"]);
  const p = amb.pagina;
  await p.setViewportSize({ width: 1400, height: 900 });
  await p.goto(amb.url);
  await apriProgetto(amb, percorso, "carla", "abcd");
  mkdirSync(cartellaArtefatti, { recursive: true });
});
afterAll(async () => amb?.chiudi());

const p = () => amb.pagina;
const apri = (voce: string) => p().getByRole("navigation", { name: "Screens" }).getByRole("button", { name: voce, exact: true }).click();
const scheda = (nome: string) => p().getByRole("tab", { name: nome, exact: true }).click();
const modulo = (nome: string) => p().getByRole("form", { name: nome }).first();
const senzaSpazi = (t: string | null) => (t ?? "").replace(/\u00a0/g, " ").trim();
const cella = (griglia: string, riga: string | number, colonna: string) =>
  p().locator(`.${griglia} .tabella-corpo [data-riga="${riga}"][data-colonna="${colonna}"]`);
const testoCella = async (griglia: string, riga: string | number, colonna: string) =>
  senzaSpazi(await cella(griglia, riga, colonna).textContent());
const foto = (file: string) => p().screenshot({ path: join(cartellaArtefatti, `${file}.png`), fullPage: true });
const baselines = () => comando(amb, "baseline_elenco", { percorso });

test("a coordinator locks a budget baseline after confirming its WBS budgets and total", async () => {
  await apri("Baseline and change requests");
  const lock = modulo("Lock a new budget baseline");
  await lock.getByLabel("Baseline name").fill("Budget 2026");
  await lock.getByLabel("Indirect BAC (€)").fill("100");
  await lock.getByLabel("Contingency (€)").fill("55");
  await lock.getByRole("button", { name: "Lock baseline" }).click();
  const dialogo = p().getByRole("dialog", { name: "Confirm baseline lock" });
  expect(senzaSpazi(await dialogo.locator("p").textContent())).toBe(
    'A budget baseline takes its direct BAC from the WBS budgets: 1.000 €. "Budget 2026" will be locked with total BAC 1.155 € (indirect 100 €, contingency 55 €). A locked baseline is immutable: changing it afterwards requires an approved change request.',
  );
  await dialogo.getByRole("button", { name: "Confirm lock" }).click();
  await avviso(amb, "Budget baseline locked");
  expect(await lock.getByLabel("Baseline name").inputValue()).toBe("");
  const bloccata = (await baselines()).at(-1)!;
  expect(bloccata).toMatchObject({ nome: "Budget 2026", tipo: "startup", bloccata: true, bacDiretto: 1000, bacIndiretto: 100, bacContingency: 55, bacTotale: 1155, creataDa: "Carla Bianchi" });
  await expect.poll(() => testoCella("griglia-baseline", bloccata.id, "bloccata")).toBe("locked");
  // The context bar offers the new baseline at once.
  await p().getByRole("toolbar", { name: "Context" }).locator(".contesto-scelte").getByRole("button", { name: /^Baseline/ }).click();
  await p().getByRole("menuitemradio", { name: "Budget 2026 🔒" }).waitFor();
  await p().keyboard.press("Escape");
  await foto("baseline-cr");
});

test("what is typed in the lock form is sent or refused, never read as 0", async () => {
  const lock = modulo("Lock a new budget baseline");
  const prima = (await baselines()).length;
  await lock.getByLabel("Baseline name").fill("Typed");
  for (const [campo, testo, motivo] of [
    ["Indirect BAC (€)", "12,345", "Indirect BAC (€): use steps of 0.01."],
    ["Indirect BAC (€)", "1O0", "Indirect BAC (€): Type a number like 1.250,50 or 1250.50."],
  ]) {
    await lock.getByLabel(campo).fill(testo);
    await lock.getByRole("button", { name: "Lock baseline" }).click();
    expect(await avviso(amb, "Baseline not created")).toBe(motivo);
    expect(await lock.getByLabel(campo).inputValue()).toBe(testo);
    expect(await p().getByRole("dialog").count()).toBe(0);
  }
  // A decimal comma is read; an emptied amount is 0.
  await lock.getByLabel("Indirect BAC (€)").fill("");
  await lock.getByLabel("Contingency (€)").fill("1155,55");
  await lock.getByRole("button", { name: "Lock baseline" }).click();
  const dialogo = p().getByRole("dialog", { name: "Confirm baseline lock" });
  expect(senzaSpazi(await dialogo.locator("p").textContent())).toContain("total BAC 2.156 €");
  await dialogo.getByRole("button", { name: "Cancel" }).click();
  expect(await lock.getByLabel("Contingency (€)").inputValue()).toBe("1155,55");
  expect((await baselines()).length).toBe(prima);

  // A blank name passes the form and is refused by the back end in its words.
  await lock.getByLabel("Baseline name").fill("   ");
  await lock.getByRole("button", { name: "Lock baseline" }).click();
  await p().getByRole("dialog").getByRole("button", { name: "Confirm lock" }).click();
  // The notices of the refusals above may still show: wait for this one by its text.
  await p().getByTestId("avviso").filter({ hasText: "Baseline not created" }).filter({ hasText: "il nome della baseline è obbligatorio" }).waitFor();
  expect(await lock.getByLabel("Contingency (€)").inputValue()).toBe("1155,55");
});

test("comparing the task-level baseline with the budget-only one, then archiving it", async () => {
  const [avvio, budget] = await baselines();
  await scheda("Comparison");
  await p().getByLabel("Baseline A", { exact: true }).selectOption({ label: avvio.nome });
  await p().getByLabel("Baseline B", { exact: true }).selectOption({ label: budget.nome });
  await expect.poll(() => testoCella("griglia-confronto-baseline", "1", "deltaCostoPct")).toBe("-100,00%");
  expect(await cella("griglia-confronto-baseline", "1", "deltaCostoPct").locator("span").getAttribute("class")).toBe("luce-rosso");
  expect([await testoCella("griglia-confronto-baseline", "1", "costoB"), await testoCella("griglia-confronto-baseline", "1", "deltaFine")]).toEqual(["0 €", "—"]);
  await foto("baseline-cr-confronto");

  await scheda("Baseline");
  await cella("griglia-baseline", avvio.id, "archivia").getByRole("button", { name: "Archive" }).click();
  await avviso(amb, "Baseline archived");
  await p().getByText("1 archived baseline(s): they remain in the database with their date and content.").waitFor();
  expect(await cella("griglia-baseline", avvio.id, "nome").count()).toBe(0);
  await scheda("Comparison");
  expect(await p().getByLabel("Baseline A", { exact: true }).locator("option").allTextContents()).toEqual(["— choose —", avvio.nome, budget.nome]);
});

test("the scope of a baseline: inclusion and a note", async () => {
  const [avvio] = await baselines();
  await scheda("Scope");
  await p().locator("#scope-baseline").selectOption({ label: avvio.nome });
  const inclusione = cella("griglia-baseline-scope", 2, "incluso").getByRole("button");
  const prima = await inclusione.textContent();
  await inclusione.click();
  await expect.poll(() => inclusione.textContent()).not.toBe(prima);
  await cella("griglia-baseline-scope", 2, "nota").dblclick();
  await cella("griglia-baseline-scope", 2, "nota").getByRole("textbox").fill("fuori perimetro");
  await p().keyboard.press("Enter");
  await expect
    .poll(async () => (await comando(amb, "baseline_scope_elenco", { percorso, baselineId: avvio.id })).find((r) => r.codice === "2"))
    .toMatchObject({ incluso: prima !== "Included", nota: "fuori perimetro" });
});

test("change requests: one approved into a new baseline, one rejected", async () => {
  await scheda("Change request");
  const richiesta = modulo("Request a change");
  expect(await richiesta.getByLabel("Requester").inputValue()).toBe("Carla Bianchi");
  await richiesta.getByLabel("Reason").fill("Extra piling");
  await richiesta.getByLabel("Δ cost (€)").fill("1.250,50");
  await richiesta.getByLabel("Δ duration (days)").fill("2,5");
  await richiesta.getByRole("button", { name: "Request change" }).click();
  await avviso(amb, "Change request recorded");
  await richiesta.getByLabel("Reason").fill("Second thoughts");
  await richiesta.getByRole("button", { name: "Request change" }).click();
  await avviso(amb, "Change request recorded");

  await cella("griglia-change-request", 1, "decisione").getByRole("button", { name: "Approve" }).click();
  await avviso(amb, "Change request approved: new baseline created");
  await cella("griglia-change-request", 2, "decisione").getByRole("button", { name: "Reject" }).click();
  await avviso(amb, "Change request rejected");
  await expect.poll(() => testoCella("griglia-change-request", 2, "decisione")).toMatch(/^Carla Bianchi on \d{4}-\d{2}-\d{2}$/);
  expect(await testoCella("griglia-change-request", 2, "deltaCosto")).toBe("—");
  expect([await testoCella("griglia-change-request", 1, "deltaCosto"), await testoCella("griglia-change-request", 1, "deltaDurata")]).toEqual(["1.251 €", "2,5"]);
  const nuova = (await baselines()).at(-1)!;
  expect(nuova).toMatchObject({ tipo: "altra", bloccata: true });
  await foto("baseline-cr-richieste");
});

test("cost governance: the tiles, a time-buffer usage in days, and refusals naming the field", async () => {
  await apri("Cost governance");
  const cifra = p().locator(".scheda-cifra").first();
  expect(senzaSpazi(await cifra.textContent())).toBe("WBS budget1.000,00 €2 nodes with budget");
  const consumo = modulo("Record consumption");
  await consumo.getByLabel("Reserve").selectOption({ label: "Time buffer" });
  await consumo.getByLabel("Days").fill("3");
  await consumo.getByLabel("Date", { exact: true }).fill("31/02/24");
  await consumo.getByRole("button", { name: "Record consumption" }).click();
  expect(await avviso(amb, "Consumption not recorded")).toMatch(/^Date: Unrecognised date\. Accepted: /);
  expect(await consumo.getByLabel("Days").inputValue()).toBe("3");
  await consumo.getByLabel("Date", { exact: true }).fill("15.01.2024");
  await consumo.getByRole("button", { name: "Record consumption" }).click();
  await avviso(amb, "Consumption recorded");
  const riga = p().getByRole("table", { name: "Reserve consumption" }).locator("tbody tr").first();
  await expect.poll(async () => (await riga.locator("td").allTextContents()).map(senzaSpazi)).toEqual(["15/01/2024", "Time buffer", "3,00 days", "—"]);
  expect(await consumo.getByLabel("Reserve").inputValue()).toBe("buffer_tempo");
  await foto("governance-costi");
});

test("buffer and reserves: parameters, a risk, a management-reserve use approved, the buffer's health", async () => {
  await apri("Buffer and reserves");
  const parametri = modulo("Parameters");
  await parametri.getByLabel("Contingency %").fill("7,5");
  await parametri.getByRole("button", { name: "Save parameters" }).click();
  expect(await avviso(amb, "Invalid percentage")).toBe("use an integer between 0 and 100");
  await parametri.getByLabel("Contingency %").fill("5");
  await parametri.getByLabel("Management reserve %").fill("10");
  await parametri.getByLabel("Time buffer (days)").fill("10");
  await parametri.getByRole("button", { name: "Save parameters" }).click();
  await avviso(amb, "Parameters saved");
  expect(await comando(amb, "riserve_dati", { percorso })).toMatchObject({ contingencyPct: 5, mgmtReservePct: 10, timeBufferDays: 10 });

  const rischio = modulo("Record risk");
  await rischio.getByLabel("Description").fill("Falda alta");
  await rischio.getByLabel("Probability %").fill("20");
  await rischio.getByLabel("Allocated contingency (€)").fill("57,75");
  await rischio.getByRole("button", { name: "Record risk" }).click();
  await avviso(amb, "Risk recorded");

  const riserva = p().getByRole("region", { name: "Management reserve" });
  await riserva.getByLabel("Amount (€)").fill("120");
  await riserva.getByLabel("Date", { exact: true }).fill("2024-01-16");
  await riserva.getByRole("button", { name: "Record consumption" }).click();
  await avviso(amb, "Consumption recorded");
  await riserva.getByText("Management reserve usata senza approvazione registrata").waitFor();
  await riserva.getByRole("button", { name: "Approve" }).click();
  await avviso(amb, "Consumption approved");
  await riserva.getByRole("cell", { name: "approved" }).waitFor();

  // 3 of 10 buffer days used against 37,75 % completed: 30 ÷ 37,75 = 0,79, green.
  const salute = p().getByRole("region", { name: "Time buffer" }).locator(".scheda-cifra").nth(2);
  expect(senzaSpazi(await salute.locator(".scheda-cifra-valore").textContent())).toBe("0,79 (green)");
  expect(await salute.locator(".luce-verde").count()).toBe(1);
  await foto("buffer-riserve");
});

test("without the plan coordinator role: the banner, disabled management, and a request still raised", async () => {
  await esci(amb);
  await accedi(amb, "piero", "abcd");
  await apri("Baseline and change requests");
  await p().getByText(/^Read-only: management actions on this screen/).waitFor();
  const lock = modulo("Lock a new budget baseline");
  expect(await lock.getByRole("button", { name: "Lock baseline" }).isDisabled()).toBe(true);
  expect(await lock.getByLabel("Baseline name").isDisabled()).toBe(true);
  for (const b of await p().locator(".griglia-baseline").getByRole("button", { name: "Archive" }).all()) expect(await b.isDisabled()).toBe(true);

  await scheda("Change request");
  const richiesta = modulo("Request a change");
  await richiesta.getByLabel("Requester").fill("Piero Neri");
  await richiesta.getByLabel("Reason").fill("Late delivery");
  await richiesta.getByRole("button", { name: "Request change" }).click();
  await avviso(amb, "Change request recorded");
  const nuova = cella("griglia-change-request", 3, "decisione");
  await nuova.waitFor();
  expect(await nuova.getByRole("button", { name: "Approve" }).isDisabled()).toBe(true);
  expect(await nuova.getByRole("button", { name: "Reject" }).isDisabled()).toBe(true);

  // The back end refuses the same action in its own words.
  await expect(comando(amb, "approva_change_request", { percorso, attoreId: 3, id: 3 })).rejects.toThrow(/coordinatore del piano/);
  await foto("baseline-cr-sola-lettura");
});
