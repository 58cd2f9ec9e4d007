// Tasks, resources and assignments against the real back end, on a small
// plan typed in through the screen.
import { join } from "node:path";
import { afterAll, beforeAll, expect, test } from "vitest";
import { accedi, avviso, comando, nuovoProgetto } from "./azioni";
import { avviaAmbiente, type Ambiente } from "./supporto";

let amb: Ambiente;
let percorso: string;
/** The commands the page has sent since the screen was first opened, by name. */
const inviati = new Map<string, number>();
beforeAll(async () => {
  amb = await avviaAmbiente();
  percorso = join(amb.cartella, "piano.orvanta");
  await amb.pagina.goto(amb.url);
  await nuovoProgetto(amb, percorso);
  await accedi(amb, "admin", "orvanta");
  amb.pagina.on("request", (r) => {
    const nome = /\/invoke\/(\w+)$/.exec(new URL(r.url()).pathname)?.[1];
    if (nome) inviati.set(nome, (inviati.get(nome) ?? 0) + 1);
  });
  await amb.pagina.getByRole("button", { name: "Tasks and resources" }).click();
});
afterAll(async () => amb?.chiudi());

const cella = (griglia: string, riga: number, colonna: string) =>
  amb.pagina.locator(`.${griglia} .tabella-corpo [data-riga="${riga}"][data-colonna="${colonna}"]`);
const colonna = (griglia: string, id: string) =>
  amb.pagina
    .locator(`.${griglia} .tabella-corpo [data-colonna="${id}"]`)
    .evaluateAll((celle) => celle.map((c) => (c.textContent ?? "").replace(/\u00a0/g, " ")));

async function modifica(griglia: string, riga: number, id: string, testo: string) {
  await cella(griglia, riga, id).dblclick();
  const editor = cella(griglia, riga, id).getByRole("textbox");
  await editor.fill(testo);
  await editor.press("Enter");
}

/** Opens the screen afresh, on one of its tabs. */
async function riapri(scheda: string) {
  await amb.pagina.getByRole("tab", { name: "Home", exact: true }).click();
  await amb.pagina.getByRole("button", { name: "Tasks and resources" }).click();
  await amb.pagina.getByRole("main").getByRole("tab", { name: scheda }).click();
}

async function nuovoTask(nome: string, inizio: string, fine: string) {
  const modulo = amb.pagina.getByRole("form", { name: "New task" });
  await modulo.getByLabel("Name").fill(nome);
  await modulo.getByLabel("Start").fill(inizio);
  await modulo.getByLabel("Finish").fill(fine);
  await modulo.getByRole("button", { name: "New task" }).click();
  await avviso(amb, "Task created");
}

test("the screen and all its tabs load each list once", async () => {
  const vuota = amb.pagina.getByText("No task. Fill in the form below or import a plan.");
  await vuota.waitFor();
  // The message sits in the middle of the grid's visible part, however wide its rows.
  const vista = (await amb.pagina.locator(".griglia-task .tabella-scorrimento").boundingBox())!;
  const messaggio = (await vuota.boundingBox())!;
  expect(Math.abs(messaggio.x + messaggio.width / 2 - (vista.x + vista.width / 2))).toBeLessThan(20);
  const scheda = (nome: string) => amb.pagina.getByRole("main").getByRole("tab", { name: nome, exact: true });
  await scheda("Resources").click();
  await amb.pagina.getByRole("form", { name: "New resource" }).waitFor();
  await scheda("Assignments").click();
  await amb.pagina.getByRole("form", { name: "New assignment" }).waitFor();
  await scheda("Task").click();
  const liste = ["task_evm_elenco", "risorse_elenco", "assegnazioni_elenco", "calendari_elenco"];
  expect(liste.map((nome) => [nome, inviati.get(nome)])).toEqual(liste.map((nome) => [nome, 1]));
});

test("tasks are created, renamed and deleted", async () => {
  await amb.pagina.getByText("No task. Fill in the form below or import a plan.").waitFor();
  await nuovoTask("Scavo", "2.3.2026", "13.3.2026");
  await nuovoTask("Getto", "2026-03-02", "2026-03-06");
  await nuovoTask("Colaudo", "2026-03-09", "2026-03-09");
  // Three notices at once leave the form's button uncovered.
  const pulsante = (await amb.pagina.getByRole("form", { name: "New task" }).getByRole("button", { name: "New task" }).boundingBox())!;
  const pila = (await amb.pagina.locator(".pila-avvisi").boundingBox())!;
  const sovrapposti = pila.x < pulsante.x + pulsante.width && pulsante.x < pila.x + pila.width &&
    pila.y < pulsante.y + pulsante.height && pulsante.y < pila.y + pila.height;
  expect(await amb.pagina.getByTestId("avviso").count()).toBeGreaterThan(1);
  expect(sovrapposti).toBe(false);
  await expect.poll(() => colonna("griglia-task", "nome")).toEqual(["Scavo", "Getto", "Colaudo"]);

  await modifica("griglia-task", 3, "nome", "Collaudo");
  await expect.poll(() => colonna("griglia-task", "nome")).toEqual(["Scavo", "Getto", "Collaudo"]);

  await amb.risposteShell({ domanda: [true] });
  // The actions are the last column: the grid builds it once it is scrolled into view.
  await amb.pagina.locator(".griglia-task .tabella-scorrimento").evaluate((e) => (e.scrollLeft = e.scrollWidth));
  await amb.pagina.getByRole("button", { name: "Delete task 3" }).click();
  await avviso(amb, "Task deleted");
  await amb.pagina.locator(".griglia-task .tabella-scorrimento").evaluate((e) => (e.scrollLeft = 0));
  await expect.poll(() => colonna("griglia-task", "nome")).toEqual(["Scavo", "Getto"]);
});

test("a predecessor moves the dependent task's dates after its own finish", async () => {
  await modifica("griglia-task", 2, "predecessori", "1");
  // Scavo ends on Friday 13 March: Getto starts on Monday 16 and keeps its five working days.
  await expect.poll(() => colonna("griglia-task", "inizioPianificato")).toEqual(["02/03/2026", "16/03/2026"]);
  expect(await colonna("griglia-task", "finePianificata")).toEqual(["13/03/2026", "20/03/2026"]);
});

test("an edit the back end refuses leaves the stored value in its cell, no longer provisional", async () => {
  await modifica("griglia-task", 2, "predecessori", "1, 7");
  expect(await avviso(amb, "Change not saved")).toBe("predecessore 7: task non presente nel progetto");
  await expect.poll(() => cella("griglia-task", 2, "predecessori").getAttribute("class")).not.toContain("tipo-provvisorio");
  expect(await colonna("griglia-task", "predecessori")).toEqual(["—", "1"]);
});

test("a refused duration is explained and nothing is sent", async () => {
  await modifica("griglia-task", 1, "durataGiorni", "-1");
  expect(await avviso(amb, "Change not saved")).toBe("Duration must be a number of working days (0 or more).");
  expect(await comando(amb, "elenca_task", { percorso })).toMatchObject([{ uid: "1", durataGiorni: 10 }, { uid: "2" }]);
});

test("reordering renumbers the UIDs and the predecessor texts follow", async () => {
  await amb.pagina.getByRole("button", { name: "Reorder tasks…" }).click();
  const dialogo = amb.pagina.getByRole("dialog", { name: "Reorder tasks and renumber UIDs" });
  await dialogo.getByText("No UID changes").waitFor();
  await dialogo.getByRole("button", { name: "Move 2 up" }).click();
  await dialogo.getByText("2 of 2 UIDs will change").waitFor();
  await dialogo.getByRole("button", { name: "Apply" }).click();
  await avviso(amb, "2 tasks renumbered");
  await dialogo.waitFor({ state: "detached" });
  await expect.poll(() => colonna("griglia-task", "nome")).toEqual(["Getto", "Scavo"]);
  expect(await colonna("griglia-task", "uid")).toEqual(["1", "2"]);
  expect(await colonna("griglia-task", "predecessori")).toEqual(["2", "—"]);
});

test("a resource and an assignment give planned hours over working days and the planned cost", async () => {
  await amb.pagina.getByRole("main").getByRole("tab", { name: "Resources" }).click();
  const risorsa = amb.pagina.getByRole("form", { name: "New resource" });
  await risorsa.getByLabel("Name").fill("Gru");
  await risorsa.getByLabel("Rate (€/h)").fill("40");
  await risorsa.getByRole("button", { name: "New resource" }).click();
  await avviso(amb, "Resource created");
  await expect.poll(() => colonna("griglia-risorse", "nome")).toEqual(["Gru"]);

  await riapri("Assignments");
  const assegnazione = amb.pagina.getByRole("form", { name: "New assignment" });
  // The resource with the mouse, the task from the keyboard.
  await assegnazione.getByLabel("Resource").click();
  await amb.pagina.getByRole("combobox", { name: "Search resources" }).fill("gr");
  await amb.pagina.getByRole("option", { name: "Gru" }).click();
  await expect.poll(() => assegnazione.getByLabel("Resource").textContent()).toBe("Gru");
  await assegnazione.getByLabel("Task", { exact: true }).focus();
  await amb.pagina.keyboard.press("ArrowDown");
  await amb.pagina.keyboard.type("scavo");
  await amb.pagina.keyboard.press("Enter");
  await expect.poll(() => assegnazione.getByLabel("Task", { exact: true }).textContent()).toBe("2 · Scavo");
  await assegnazione.getByLabel("Hours on task (%)").fill("50");
  await assegnazione.getByRole("button", { name: "Assign" }).click();
  await avviso(amb, "Resource assigned");
  // Scavo runs Monday 2 to Friday 13 March: twelve calendar days, ten working days.
  await expect.poll(() => colonna("griglia-assegnazioni", "orePianificate")).toEqual(["80"]);
  expect(await colonna("griglia-assegnazioni", "costoPianificato")).toEqual(["1.600 €"]);
  expect(await colonna("griglia-assegnazioni", "percentuale")).toEqual(["50"]);
});

test("a rate that is not a number is refused and the stored rate stays; a number is saved", async () => {
  await riapri("Resources");
  const id = (await comando(amb, "risorse_elenco", { percorso }))[0].id;
  await modifica("griglia-risorse", id, "tariffa", "abc");
  expect(await avviso(amb, "Rate not saved")).toBe("Enter an amount in euro, or empty the field to clear it. Type a number like 1.250,50 or 1250.50.");
  expect(await comando(amb, "risorse_elenco", { percorso })).toMatchObject([{ nome: "Gru", tariffa: 40 }]);

  await modifica("griglia-risorse", id, "tariffa", "45,50");
  await expect.poll(() => comando(amb, "risorse_elenco", { percorso })).toMatchObject([{ tariffa: 45.5 }]);
  // 50 % of 80 hours at 45.50 €/h.
  await expect.poll(() => colonna("griglia-risorse", "costoPianificato")).toEqual(["1.820 €"]);
});
