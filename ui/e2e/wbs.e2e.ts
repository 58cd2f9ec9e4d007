// The WBS screen against the real back end: a subtree built, budgeted,
// re-coded and deleted.
import { join } from "node:path";
import { afterAll, beforeAll, expect, test } from "vitest";
import { accedi, avviso, nuovoProgetto } from "./azioni";
import { avviaAmbiente, type Ambiente } from "./supporto";

let amb: Ambiente;
beforeAll(async () => {
  amb = await avviaAmbiente();
  await amb.pagina.goto(amb.url);
  await nuovoProgetto(amb, join(amb.cartella, "wbs.orvanta"));
  await accedi(amb, "admin", "orvanta");
  await amb.pagina.getByRole("button", { name: "WBS", exact: true }).click();
});
afterAll(async () => amb?.chiudi());

const codici = () =>
  amb.pagina.locator("table[aria-label='WBS'] tbody tr").evaluateAll((righe) => righe.map((r) => (r as HTMLElement).dataset.codice));
const riga = (codice: string) => amb.pagina.locator(`table[aria-label='WBS'] tbody tr[data-codice='${codice}']`);

async function nuovoNodo(codice: string, nome: string) {
  const modulo = amb.pagina.getByRole("form", { name: "New node" });
  await modulo.getByLabel("Code (e.g. 1.2 under 1)").fill(codice);
  await modulo.getByLabel("Name").fill(nome);
  await modulo.getByRole("button", { name: "Add" }).click();
  await expect.poll(async () => modulo.getByLabel("Name").inputValue()).toBe("");
}

test("a subtree is built and listed in numeric order; a missing parent is refused", async () => {
  await amb.pagina.getByText("No WBS node in the project.").waitFor();
  for (const [codice, nome] of [
    ["1", "Opere civili"],
    ["1.1", "Scavi"],
    ["1.1.1", "Sbancamento"],
    ["1.10", "Finiture"],
    ["1.2", "Strutture"],
    ["2", "Impianti"],
  ]) {
    await nuovoNodo(codice, nome);
  }
  await expect.poll(codici).toEqual(["1", "1.1", "1.1.1", "1.2", "1.10", "2"]);

  const modulo = amb.pagina.getByRole("form", { name: "New node" });
  await modulo.getByLabel("Code (e.g. 1.2 under 1)").fill("7.1");
  await modulo.getByLabel("Name").fill("Orfano");
  await modulo.getByRole("button", { name: "Add" }).click();
  expect(await avviso(amb, "WBS node not created")).toBe("il nodo padre 7 non esiste");
});

test("a budget is saved and shown back", async () => {
  await riga("1.2").getByLabel("Budget for node 1.2").fill("1500.5");
  await riga("1.2").getByRole("button", { name: "Save" }).click();
  await avviso(amb, "Budget for 1.2 saved");
  await expect.poll(() => riga("1.2").getByRole("button", { name: "Save" }).isDisabled()).toBe(true);
  expect(await riga("1.2").getByLabel("Budget for node 1.2").inputValue()).toBe("1500,5");
});

// Typed, confirmed with Enter, then shown back as stored (no grouping, a
// decimal comma); a form the reader refuses stores nothing.
test.each([
  ["850.000", "850000"],
  ["1.250.000,50", "1250000,5"],
  ["120000,50", "120000,5"],
  ["1250.75", "1250,75"],
  ["55,50", "55,5"],
])("a budget typed as %s is stored as %s", async (digitato, mostrato) => {
  const campo = riga("2").getByLabel("Budget for node 2");
  await campo.fill(digitato);
  await campo.press("Enter");
  await avviso(amb, "Budget for 2 saved");
  await expect.poll(() => riga("2").getByRole("button", { name: "Save" }).isDisabled()).toBe(true);
  expect(await campo.inputValue()).toBe(mostrato);
});

test.each(["1,250.50", "12 500", "1e3"])("a budget typed as %s is refused and nothing changes", async (digitato) => {
  const campo = riga("2").getByLabel("Budget for node 2");
  await campo.fill(digitato);
  await campo.press("Enter");
  expect(await avviso(amb, "Budget not saved")).toBe(
    "Enter an amount in euro, or empty the field to clear the budget. Type a number like 1.250,50 or 1250.50.",
  );
  await campo.fill("55,5");
  await expect.poll(() => riga("2").getByRole("button", { name: "Save" }).isDisabled()).toBe(true);
});

test("re-coding a node moves its subtree; a move under its own descendant is refused", async () => {
  await riga("1.1").getByRole("button", { name: "Edit 1.1" }).click();
  await riga("1.1").getByLabel("Code for node 1.1").fill("1.1.5");
  await riga("1.1").getByLabel("Name for node 1.1").press("Enter");
  expect(await avviso(amb, "WBS node not saved")).toBe("un nodo non può essere spostato sotto un suo discendente");

  await riga("1.1").getByLabel("Code for node 1.1").fill("2.1");
  await riga("1.1").getByLabel("Name for node 1.1").fill("Scavi e rinterri");
  await riga("1.1").getByRole("button", { name: "Save node" }).click();
  await avviso(amb, "WBS node 1.1 saved");
  await expect.poll(codici).toEqual(["1", "1.2", "1.10", "2", "2.1", "2.1.1"]);
  expect(await riga("2.1").locator("td").nth(1).textContent()).toBe("Scavi e rinterri");
});

test("deleting a node asks first and takes its subtree", async () => {
  await amb.risposteShell({ domanda: [true] });
  await riga("2").getByRole("button", { name: "Delete 2" }).click();
  await avviso(amb, "WBS node 2 deleted");
  await expect.poll(codici).toEqual(["1", "1.2", "1.10"]);
  const domande = (await amb.chiamateShell()).filter((c) => c.servizio === "domanda");
  expect(domande.at(-1)?.argomenti).toMatchObject({
    titolo: "Delete WBS node",
    testo: 'Delete WBS node 2 "Impianti" and its 2 sub-node(s)? Linked tasks are kept but detached from the WBS.',
  });
});
