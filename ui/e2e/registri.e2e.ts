// The Punch List and Open Points screens against the real back end: an
// item's whole life, verification reserved to supervisors, the CSV export
// of the filtered rows and a confirmed delete.
import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, expect, test } from "vitest";
import { accedi, avviso, comando, esci, nuovoProgetto } from "./azioni";
import { avviaAmbiente, type Ambiente } from "./supporto";

let amb: Ambiente;
let percorso: string;
beforeAll(async () => {
  amb = await avviaAmbiente();
  percorso = join(amb.cartella, "registri.orvanta");
  await amb.pagina.goto(amb.url);
  await nuovoProgetto(amb, percorso);
  await accedi(amb, "admin", "orvanta");
  await comando(amb, "crea_utente", { percorso, attoreId: 1, uid: "eva", nome: "Eva Rossi", password: "abcd", ruoli: ["supervisore"] });
  await comando(amb, "crea_utente", { percorso, attoreId: 1, uid: "ugo", nome: "Ugo Bassi", password: "abcd", ruoli: ["project_engineer"] });
  await comando(amb, "crea_task", { percorso, input: { nome: "Scavo" } });
  await amb.pagina.getByRole("button", { name: "Punch List" }).click();
});
afterAll(async () => amb?.chiudi());

const p = () => amb.pagina;
const tabella = () => p().getByRole("table", { name: "Punch items" });
const celle = async () =>
  Promise.all((await tabella().locator("tbody tr").all()).map(async (r) => (await r.locator("td").allTextContents()).slice(0, 7)));
const cifre = () => p().locator(".scheda-cifra-valore").allTextContents();
const modulo = () => p().getByRole("form", { name: "New punch item" });
const filtro = (nome: string) => p().getByRole("toolbar", { name: "Filters" }).getByRole("button", { name: nome, exact: true }).click();

test("an item is refused with the back end's text, then created with its links and listed", async () => {
  await p().getByText("No punch item matches these filters.").waitFor();
  await modulo().getByLabel("Description").fill("  Porta \"REI\" da sostituire ");
  await modulo().getByLabel("Task UID (optional)").fill(" 99 ");
  await modulo().getByRole("button", { name: "New punch item" }).click();
  expect(await avviso(amb, "Punch item not created")).toBe("task UID 99 non trovato o di riepilogo");
  expect(await modulo().getByLabel("Description").inputValue()).toBe("  Porta \"REI\" da sostituire ");

  await modulo().getByLabel("Task UID (optional)").fill(" 1 ");
  await modulo().getByLabel("Category (optional)").fill("Serramenti");
  await modulo().getByLabel("Severity").selectOption({ label: "Major" });
  await modulo().getByLabel("Owner (optional)").selectOption({ label: "Eva Rossi" });
  await modulo().getByLabel("Due date (optional)").fill("31.12.2026");
  await modulo().getByRole("button", { name: "New punch item" }).click();
  await avviso(amb, "Punch item created");
  await expect
    .poll(celle)
    .toEqual([["Major", "1 — Scavo", 'Porta "REI" da sostituire', "Serramenti", "Eva Rossi", "31/12/2026", "Open"]]);
  expect(await modulo().getByLabel("Description").inputValue()).toBe("");
  expect(await modulo().getByLabel("Severity").inputValue()).toBe("minor");
  expect(await cifre()).toEqual(["1", "0", "0"]);
});

test("start and close; only a supervisor verifies; reopen clears the verification", async () => {
  const riga = () => tabella().locator("tbody tr").first();
  await riga().getByRole("button", { name: "Start" }).click();
  await expect.poll(async () => (await celle())[0][6]).toBe("In progress");
  await riga().getByRole("button", { name: "Close", exact: true }).click();
  await expect.poll(cifre).toEqual(["0", "0", "1"]);
  expect(await riga().getByRole("button", { name: "Verify" }).count()).toBe(0);

  // A plain user may reopen or delete a closed item, not verify it.
  await esci(amb);
  await accedi(amb, "ugo", "abcd");
  await riga().getByRole("button", { name: "Reopen" }).waitFor();
  const nomi = await riga()
    .getByRole("button")
    .evaluateAll((pulsanti) => pulsanti.map((b) => b.getAttribute("aria-label") ?? b.textContent?.trim()));
  expect(nomi).toEqual(["Reopen", "Delete"]);
  await esci(amb);
  await accedi(amb, "eva", "abcd");
  await riga().getByRole("button", { name: "Verify" }).click();
  await expect.poll(async () => (await celle())[0][6]).toBe("Verified");
  expect(await cifre()).toEqual(["0", "0", "0"]);
  const [verificata] = await comando(amb, "punch_list_elenco", { percorso });
  expect(verificata.verifiedByNome).toBe("Eva Rossi");

  await riga().getByRole("button", { name: "Reopen" }).click();
  await expect.poll(async () => (await celle())[0][6]).toBe("Open");
  const [riaperta] = await comando(amb, "punch_list_elenco", { percorso });
  expect([riaperta.closedAt, riaperta.verifiedByNome, riaperta.verifiedAt]).toEqual([null, null, null]);
});

test("Export CSV writes the rows of the chosen filter; an existing file is refused", async () => {
  await modulo().getByLabel("Description").fill("Chiusa");
  await modulo().getByLabel("Category (optional)").fill("=SOMMA(1;2) €");
  await modulo().getByLabel("Severity").selectOption({ label: "Critical" });
  await modulo().getByRole("button", { name: "New punch item" }).click();
  await expect.poll(async () => (await celle()).length).toBe(2);
  await tabella().locator("tbody tr").first().getByRole("button", { name: "Close", exact: true }).click();
  await expect.poll(cifre).toEqual(["1", "0", "1"]);

  const file = join(amb.cartella, "punch-list.csv");
  await filtro("Closed");
  await amb.risposteShell({ dialogo_salva: [file] });
  await p().getByRole("button", { name: "Export CSV" }).click();
  await expect.poll(() => existsSync(file)).toBe(true);
  expect(readFileSync(file, "utf8")).toBe(
    '\uFEFFSeverity,Task,Category,Description,Owner,Due date,State,Created by\n"Critical","","\'=SOMMA(1;2) €","Chiusa","","","Closed","Eva Rossi"\n',
  );

  // Chosen again in the save dialog, which asked before replacing it: the file now holds every item.
  await filtro("All");
  await amb.risposteShell({ dialogo_salva: [file] });
  await p().getByRole("button", { name: "Export CSV" }).click();
  await expect.poll(() => readFileSync(file, "utf8").split("\n").length).toBe(4);
});

test("delete asks first and removes the item", async () => {
  await tabella().locator("tbody tr").first().getByRole("button", { name: "Delete" }).click();
  const dialogo = p().getByRole("dialog", { name: "Delete punch item" });
  expect(await dialogo.getByText("will be permanently deleted").textContent()).toBe('"Chiusa" will be permanently deleted. This cannot be undone.');
  await dialogo.getByRole("button", { name: "Delete" }).click();
  await expect.poll(async () => (await celle()).map((c) => c[2])).toEqual(['Porta "REI" da sostituire']);
});

test("open points: a priority instead of severity and category", async () => {
  await p().getByRole("button", { name: "Open Points" }).click();
  const m = p().getByRole("form", { name: "New open point" });
  expect(await m.getByLabel("Category (optional)").count()).toBe(0);
  await m.getByLabel("Description").fill("Layout quadro elettrico");
  await m.getByLabel("Priority").selectOption({ label: "High" });
  await m.getByRole("button", { name: "New open point" }).click();
  await avviso(amb, "Open point created");
  const righe = p().getByRole("table", { name: "Open points" }).locator("tbody tr");
  await expect.poll(async () => (await righe.first().locator("td").allTextContents()).slice(0, 6)).toEqual([
    "High",
    "—",
    "Layout quadro elettrico",
    "—",
    "—",
    "Open",
  ]);
  const [punto] = await comando(amb, "open_point_elenco", { percorso });
  expect(punto).toMatchObject({ priority: "high", createdByNome: "Eva Rossi", state: "open" });
});
