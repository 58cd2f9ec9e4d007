// The Kanban screen against the real back end: a board with its columns
// and tasks, cards added and dragged between and within columns, a note's
// life, the refusals shown as they arrive, collapsed columns and compact
// cards across a reload, and flow periods with their warning.
import { join } from "node:path";
import type { Locator } from "playwright-core";
import { afterAll, beforeAll, expect, test } from "vitest";
import { accedi, avviso, comando, menu, nuovoProgetto } from "./azioni";
import { avviaAmbiente, type Ambiente } from "./supporto";

let amb: Ambiente;
let percorso: string;

beforeAll(async () => {
  amb = await avviaAmbiente();
  percorso = join(amb.cartella, "kanban.orvanta");
  await amb.pagina.goto(amb.url);
  await nuovoProgetto(amb, percorso);
  await accedi(amb, "admin", "orvanta");
  for (const nome of ["Scavo", "Getto"]) {
    await comando(amb, "crea_task", {
      percorso,
      input: { nome, codiceWbs: null, inizio: "2026-03-02", fine: "2026-03-13", durataGiorni: null, milestone: false },
    });
  }
  await amb.pagina.getByRole("button", { name: "Kanban", exact: true }).click();
});
afterAll(async () => amb?.chiudi());

const p = () => amb.pagina;
const colonna = (nome: string) => p().getByRole("region", { name: nome, exact: true });
const carte = (nome: string) => colonna(nome).locator("li.kanban-carta").evaluateAll((li) => li.map((e) => e.getAttribute("aria-label")));

async function clic(nome: string) {
  await p().getByRole("button", { name: nome, exact: true }).click();
}

async function nuovaColonna(nome: string, fatta = false) {
  const modulo = p().getByRole("form", { name: "New column" });
  await modulo.getByLabel("Name").fill(nome);
  if (fatta) await modulo.getByRole("checkbox").check();
  await modulo.getByRole("button", { name: "New column" }).click();
  await colonna(nome).waitFor();
}

const occupata = () => p().locator(".kanban-colonne").getAttribute("aria-busy");

/** Where an element stands once it has stopped moving (a card slides into its new place after a drop). */
async function fermo(elemento: Locator) {
  let prima = await elemento.boundingBox();
  for (;;) {
    await p().waitForTimeout(100);
    const ora = await elemento.boundingBox();
    if (!prima || !ora) throw new Error("not on screen");
    if (ora.x === prima.x && ora.y === prima.y) return ora;
    prima = ora;
  }
}

/** Where on the target the pointer is released: its upper or lower quarter, or its middle. */
type Punto = "sopra" | "sotto" | "centro";
const quota: Record<Punto, number> = { sopra: 0.25, sotto: 0.75, centro: 0.5 };

/**
 * Drags a card by its grip to a point of a target, moving the pointer in
 * steps as a hand does, once the board has read back the previous drop;
 * answers the drop marker's top and the target's box as they stood just
 * before the release.
 */
async function trascina(carta: string, bersaglio: Locator, punto: Punto = "centro") {
  await expect.poll(occupata).toBe("false");
  const maniglia = await fermo(p().getByRole("button", { name: `Drag sub-task ${carta}` }));
  const arrivo = await fermo(bersaglio);
  await p().mouse.move(maniglia.x + maniglia.width / 2, maniglia.y + maniglia.height / 2);
  await p().mouse.down();
  await p().mouse.move(maniglia.x + maniglia.width / 2, maniglia.y + maniglia.height / 2 + 10, { steps: 3 });
  await p().mouse.move(arrivo.x + arrivo.width / 2, arrivo.y + arrivo.height * quota[punto], { steps: 15 });
  const segno = await p().getByTestId("segno-rilascio").boundingBox();
  await p().mouse.up();
  return { segno, arrivo };
}

test("a board gets columns and a task; columns move left; removing the board is refused while it has columns", async () => {
  await p().getByText("No board yet: create one above.").waitFor();
  await p().getByLabel("New board name").fill("  Cantiere  ");
  await clic("New board");
  await avviso(amb, "Board created");
  await p().getByRole("region", { name: 'Tasks assigned to "Cantiere"' }).waitFor();
  await nuovaColonna("Done", true);
  await nuovaColonna("To do");
  await clic("Move To do left");
  await expect
    .poll(() => p().locator(".kanban-colonne > section").evaluateAll((s) => s.map((e) => e.getAttribute("aria-label"))))
    .toEqual(["To do", "Done"]);
  await nuovaColonna("Doing");
  await clic("Move Doing left");
  await p().getByLabel("Assign a task to this board").selectOption({ label: "1 · Scavo" });
  await clic("Assign");
  await avviso(amb, "Task assigned to this board");
  await p().getByRole("list", { name: "Tasks on this board" }).getByText("Scavo").waitFor();
  await clic("Remove board Cantiere");
  expect(await avviso(amb, "Board not removed")).toBe("la lavagna ha ancora 3 colonne: eliminale prima di eliminare la lavagna");
  expect(await comando(amb, "kanban_colonne", { percorso, boardId: 1 })).toMatchObject([
    { nome: "To do", posizione: 0 },
    { nome: "Doing", posizione: 1 },
    { nome: "Done", posizione: 2, isDone: true },
  ]);
});

test("cards are added with the only task preselected, then dragged within and between columns", async () => {
  for (const [nome, ore] of [
    ["A", "1,5"],
    ["B", ""],
    ["C", "2"],
    ["D", "3"],
  ]) {
    await colonna("To do").getByRole("button", { name: "Add card" }).click();
    const modulo = colonna("To do").getByRole("form", { name: "Add card" });
    expect(await modulo.getByLabel("Task").inputValue()).toBe("1");
    await modulo.getByLabel("Name").fill(nome);
    await modulo.getByLabel("Hours").fill(ore);
    await modulo.getByRole("button", { name: "Add" }).click();
    await colonna("To do").getByRole("listitem", { name: nome }).waitFor();
  }
  expect(await carte("To do")).toEqual(["A", "B", "C", "D"]);
  await expect.poll(() => colonna("To do").getByTestId("conteggio").textContent()).toBe("4 · 6,50 h");

  // Five pixels on the grip are still a click: no drag starts.
  const maniglia = (await p().getByRole("button", { name: "Drag sub-task A" }).boundingBox())!;
  await p().mouse.move(maniglia.x + maniglia.width / 2, maniglia.y + maniglia.height / 2);
  await p().mouse.down();
  await p().mouse.move(maniglia.x + maniglia.width / 2, maniglia.y + maniglia.height / 2 + 5, { steps: 5 });
  expect(await p().locator(".kanban-anteprima").count()).toBe(0);
  await p().mouse.up();

  // The card lands in the gap the marker showed: below C's middle is
  // after C, above it before C.
  const dopoC = await trascina("A", colonna("To do").getByRole("listitem", { name: "C" }), "sotto");
  expect(dopoC.segno!.y).toBeGreaterThan(dopoC.arrivo.y + dopoC.arrivo.height - 2);
  await expect.poll(() => carte("To do")).toEqual(["B", "C", "A", "D"]);
  const primaDiC = await trascina("D", colonna("To do").getByRole("listitem", { name: "C" }), "sopra");
  expect(primaDiC.segno!.y).toBeLessThan(primaDiC.arrivo.y + 2);
  await expect.poll(() => carte("To do")).toEqual(["B", "D", "C", "A"]);
  // Below the last card is the column's end, marker included.
  const fine = await trascina("B", colonna("To do").getByRole("listitem", { name: "A" }), "sotto");
  expect(fine.segno!.y).toBeGreaterThan(fine.arrivo.y + fine.arrivo.height - 2);
  await expect.poll(() => carte("To do")).toEqual(["D", "C", "A", "B"]);
  await trascina("B", colonna("To do").getByRole("listitem", { name: "D" }), "sopra");
  await expect.poll(() => carte("To do")).toEqual(["B", "D", "C", "A"]);

  // The empty body of another column takes the card at its end; then the
  // Done column's hours count as completed once the board is reloaded.
  await trascina("C", colonna("Done").getByText("No sub-task: drop one here."));
  await expect.poll(() => carte("Done")).toEqual(["C"]);
  await expect.poll(() => carte("To do")).toEqual(["B", "D", "A"]);
  // The back end lists by column id: Done was created first. A's "1,5"
  // hours were typed with a decimal comma.
  const lette = await comando(amb, "kanban_sottotask_elenco", { percorso, boardId: 1 });
  expect(lette.map((c) => [c.nome, c.posizione, c.puntiEffort])).toEqual([
    ["C", 0, 2],
    ["B", 0, 0],
    ["D", 1, 3],
    ["A", 2, 1.5],
  ]);
  const effort = p().getByRole("table", { name: "Effort spent" });
  await expect.poll(() => effort.locator("tbody td").allTextContents()).toEqual(["1 · Scavo", "6,50", "2,00", "30,77"]);
});

test("a drag pressed while the previous drop is being saved does not start; once the board is reloaded one does", async () => {
  // The move's answer is held until the second press has been tried.
  let libera!: () => void;
  const trattenuta = new Promise<void>((ok) => (libera = ok));
  let spostamenti = 0;
  await p().route("**/invoke/kanban_sposta_sottotask", async (richiesta) => {
    spostamenti++;
    await trattenuta;
    await richiesta.continue();
  });
  await trascina("A", colonna("Doing").getByText("No sub-task: drop one here."));
  await expect.poll(() => spostamenti).toBe(1);
  // The board says it is busy once it has drawn the drop.
  await expect.poll(occupata).toBe("true");

  // The dropped card's preview fades out first.
  const anteprima = p().locator(".kanban-anteprima");
  await expect.poll(() => anteprima.count()).toBe(0);
  const maniglia = await fermo(p().getByRole("button", { name: "Drag sub-task D" }));
  await p().mouse.move(maniglia.x + maniglia.width / 2, maniglia.y + maniglia.height / 2);
  await p().mouse.down();
  await p().mouse.move(maniglia.x + maniglia.width / 2, maniglia.y - 40, { steps: 10 });
  expect(await anteprima.count()).toBe(0);
  await p().mouse.up();

  libera();
  await expect.poll(() => carte("Doing")).toEqual(["A"]);
  expect(await carte("To do")).toEqual(["B", "D"]);
  await expect.poll(occupata).toBe("false");
  expect(spostamenti).toBe(1);
  await p().unroute("**/invoke/kanban_sposta_sottotask");
  await trascina("A", colonna("To do").getByRole("listitem", { name: "D" }), "sopra");
  await expect.poll(() => carte("To do")).toEqual(["B", "A", "D"]);
});

test("a note is added, edited and deleted, its count following on the card", async () => {
  await clic("Notes on B (0)");
  const dialogo = p().getByRole("dialog", { name: "Notes — B" });
  await dialogo.getByText("No note yet: add one below.").waitFor();
  await dialogo.getByLabel("New note").fill("  Prima riga\nseconda riga  ");
  await dialogo.getByRole("button", { name: "Add note" }).click();
  await avviso(amb, "Note added");
  await dialogo.locator(".kanban-nota-testo").getByText("Prima riga").waitFor();
  expect(await dialogo.locator(".kanban-nota-testo").textContent()).toBe("Prima riga\nseconda riga");
  await dialogo.getByRole("button", { name: "Close" }).click();
  await clic("Notes on B (1)");
  await dialogo.getByRole("button", { name: "Edit note" }).click();
  await dialogo.getByLabel("Note text").fill("Riga unica");
  await dialogo.getByRole("button", { name: "Save" }).click();
  await avviso(amb, "Note updated");
  await expect.poll(() => dialogo.locator(".kanban-nota-piede").textContent()).toContain(" (edited)");
  expect(await dialogo.locator(".kanban-nota-testo").textContent()).toBe("Riga unica");
  await dialogo.getByRole("button", { name: "Delete note" }).click();
  await avviso(amb, "Note removed");
  await dialogo.getByText("No note yet: add one below.").waitFor();
  await dialogo.getByRole("button", { name: "Close" }).click();
  await p().getByRole("button", { name: "Notes on B (0)" }).waitFor();
});

test("a column with cards is not removed; a WIP limit below its card count shows the overload", async () => {
  await clic("Remove column Done");
  expect(await avviso(amb, "Column not removed")).toBe("la colonna ha ancora 1 sotto-task: spostale prima di eliminarla");
  await clic("Edit column To do");
  const dialogo = p().getByRole("dialog", { name: "Edit column" });
  await dialogo.getByLabel("WIP limit (max sub-tasks, empty = none)").fill("2");
  await dialogo.getByRole("button", { name: "Save" }).click();
  await avviso(amb, "Column updated");
  const conteggio = colonna("To do").getByTestId("conteggio");
  await expect.poll(() => conteggio.getAttribute("title")).toBe("WIP limit exceeded (3/2)");
});

test("collapsed columns and compact cards come back after the page is reloaded", async () => {
  await clic("Collapse column Done");
  await clic("Compact sub-task B");
  await p().reload();
  await amb.risposteShell({ dialogo_apri: [percorso] });
  await menu(amb, "File", "Open project…");
  await accedi(amb, "admin", "orvanta");
  await p().getByRole("button", { name: "Kanban", exact: true }).click();
  await p().getByRole("button", { name: "Expand column Done" }).waitFor();
  expect(await p().getByRole("button", { name: "Collapse column To do" }).count()).toBe(1);
  expect(await p().getByRole("button", { name: "Expand sub-task B" }).count()).toBe(1);
  expect(await p().getByRole("button", { name: "Compact sub-task D" }).count()).toBe(1);
  await clic("Expand column Done");
  await clic("Expand sub-task B");
});

test("a flow period is recorded from typed dates and shows its theoretical WIP", async () => {
  await p().getByRole("tab", { name: "Flow" }).click();
  await p().getByText("No flow period yet: no import provides Kanban data, record periods below.").waitFor();
  const modulo = p().getByRole("form", { name: "Record a flow period" });
  await modulo.getByLabel("Period start").fill("01.03.2026");
  await modulo.getByLabel("Period end").fill("2026-03-14");
  await modulo.getByLabel("Throughput (items)").fill("4");
  await modulo.getByLabel("Cycle time (days)").fill("2,5");
  await modulo.getByRole("button", { name: "Add period" }).click();
  await avviso(amb, "Flow period saved");
  const righe = p().getByRole("table", { name: "Flow periods" }).locator("tbody tr");
  await expect
    .poll(() => righe.evaluateAll((tr) => tr.map((r) => [...r.querySelectorAll("td")].map((c) => c.textContent))))
    .toEqual([["2026-03-01", "2026-03-14", "4", "2.5", "—", "10,00", ""]]);
});

test("a rising cycle time with a steady throughput shows the flow warning", async () => {
  const allarme = p().locator(".kanban-flusso").getByRole("alert");
  expect(await allarme.count()).toBe(0);
  for (const [inizio, fine, cycleTimeGiorni] of [
    ["2026-03-15", "2026-03-28", 2.5],
    ["2026-03-29", "2026-04-11", 4],
    ["2026-04-12", "2026-04-25", 4.5],
  ] as const) {
    await comando(amb, "crea_periodo_flusso", { percorso, inizioPeriodo: inizio, finePeriodo: fine, throughput: 4, cycleTimeGiorni, wipOsservato: null });
  }
  // Another copy wrote the periods: F5 brings them in.
  await p().keyboard.press("F5");
  await expect.poll(() => allarme.textContent()).toBe("Cycle Time in crescita con throughput stabile ⇒ WIP eccessivo");
});
