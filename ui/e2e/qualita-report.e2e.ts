// The Data quality screen and the Status Report against the real back end
// on a small seeded earned-value project: Recalculate storing the engine's
// codes, acceptance refused and granted by role, reopening, the CSV read
// back by Python's csv module, the report following a scope change and its
// HTML export parsed back. Screenshots go to the run's artefacts.
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, expect, test } from "vitest";
import { accedi, apriProgetto, avviso, comando, esci } from "./azioni";
import { seminaAnalisi } from "./seme-analisi";
import { avviaAmbiente, cartellaArtefatti, type Ambiente } from "./supporto";

let amb: Ambiente;
let percorso: string;
beforeAll(async () => {
  amb = await avviaAmbiente();
  percorso = join(amb.cartella, "qualita.orvanta");
  // The latest point earns and spends nothing: CPI undefined, ETC at plan
  // rate and a buffer health that cannot be computed, all three info.
  seminaAnalisi(percorso, {
    fine: "2024-01-31",
    snapshot: [
      { data: "2024-01-16", etichetta: "Metà", pct: 0.4, ac: 400 },
      { data: "2024-01-20", etichetta: null, pct: 0, ac: 0 },
    ],
  });
  // A resource without a rate, named like a spreadsheet formula.
  await comando(amb, "crea_risorsa", { percorso, nome: '=HYPERLINK("x","Gru, 50 t")' });
  await comando(amb, "crea_utente", { percorso, attoreId: 1, uid: "eva", nome: "Eva Rossi", password: "abcd", ruoli: ["supervisore"] });
  await comando(amb, "crea_perimetro", { percorso, nome: "Impianti", codiceWbs: "2", proprietarioUid: null });
  const p = amb.pagina;
  await p.setViewportSize({ width: 1400, height: 900 });
  await p.goto(amb.url);
  await apriProgetto(amb, percorso);
}, 60_000);
afterAll(async () => amb?.chiudi());

const p = () => amb.pagina;
const apri = (voce: string) => p().getByRole("navigation", { name: "Screens" }).getByRole("button", { name: voce, exact: true }).click();
const strumenti = () => p().getByRole("toolbar", { name: "Filters" });
const levetta = (nome: string) => strumenti().getByRole("button", { name: nome, exact: true }).click();
const cifre = () => p().locator(".schermata-qualita-dati .scheda-cifra-valore").allTextContents();
const righe = () => p().getByRole("table", { name: "Data quality issues" }).locator("tbody tr");
const celle = async () => Promise.all((await righe().all()).map(async (r) => (await r.locator("td").allTextContents()).slice(0, 7)));
const fotografa = async (nome: string) => {
  mkdirSync(cartellaArtefatti, { recursive: true });
  await p().screenshot({ path: join(cartellaArtefatti, nome) });
};
const codiciAperti = async () =>
  (await comando(amb, "elenco_problemi", { percorso })).filter((x) => x.state === "aperta").map((x) => `${x.code} ${x.severity}`);

test("Recalculate stores the engine's codes for the newest snapshot and the tiles follow", async () => {
  await apri("Data quality");
  await p().getByText("No data quality issue matches these filters. Try Recalculate if the project just changed.").waitFor();
  expect(await cifre()).toEqual(["0", "0", "0"]);
  await strumenti().getByRole("button", { name: "Recalculate" }).click();
  await avviso(amb, "Data quality recalculated");
  expect((await codiciAperti()).sort()).toEqual(["BUFFER_NO_PROGRESS info", "EVM_CPI_UNDEFINED info", "EVM_NO_CPI info", "Q007 avviso"]);
  const stored = await comando(amb, "elenco_problemi", { percorso });
  expect(new Set(stored.map((x) => x.snapshotId))).toEqual(new Set([2]));
  await expect.poll(cifre).toEqual(["0", "1", "3"]);
  expect((await celle()).find((c) => c[1] === "Q007")).toEqual([
    "Warning",
    "Q007",
    "—",
    'Resource =HYPERLINK("x","Gru, 50 t") has no rate',
    "Imposta una tariffa importata o un costo orario reale per la risorsa.",
    "Open",
    "—",
  ]);
  await fotografa("qualita-dati.png");
});

test("Accept needs a reason and a supervisor; Reopen brings the issue back", async () => {
  const q007 = () => righe().filter({ has: p().locator("td", { hasText: /^Q007$/ }) });
  await q007().getByRole("button", { name: "Accept" }).click();
  await avviso(amb, "Specify a reason to accept this issue");

  await q007().getByPlaceholder("Reason").fill("  tariffa in arrivo  ");
  await q007().getByRole("button", { name: "Accept" }).click();
  expect(await avviso(amb, "Accept failed")).toContain("non ha nessuno dei ruoli richiesti (supervisore, coordinatore_piano)");

  await esci(amb);
  await accedi(amb, "eva", "abcd");
  await p().getByRole("button", { name: "Log out" }).waitFor();
  await apri("Data quality");
  await q007().getByPlaceholder("Reason").fill("  tariffa in arrivo  ");
  await q007().getByRole("button", { name: "Accept" }).click();
  await avviso(amb, "Issue accepted");
  await expect.poll(cifre).toEqual(["0", "0", "3"]);
  await expect.poll(() => q007().count()).toBe(0);

  await levetta("Open");
  await levetta("Mine");
  await expect.poll(celle).toEqual([
    [
      "Warning",
      "Q007",
      "—",
      'Resource =HYPERLINK("x","Gru, 50 t") has no rate',
      "Imposta una tariffa importata o un costo orario reale per la risorsa.",
      "Accepted — tariffa in arrivo",
      "Eva Rossi",
    ],
  ]);
  await levetta("Mine");
  await q007().getByRole("button", { name: "Reopen" }).click();
  await avviso(amb, "Issue reopened");
  await expect.poll(cifre).toEqual(["0", "1", "3"]);
});

test("the CSV saved through the dialog reads back with Python's csv module", async () => {
  const file = join(amb.cartella, "qualita-dati.csv");
  await amb.risposteShell({ dialogo_salva: [file] });
  await strumenti().getByRole("button", { name: "Export CSV" }).click();
  await expect.poll(async () => (await amb.chiamateShell()).filter((c) => c.servizio === "dialogo_salva").length).toBeGreaterThan(0);
  await expect.poll(() => readFileSync(file, "utf8").length, { timeout: 5000 }).toBeGreaterThan(0);
  expect(readFileSync(file, "utf8").startsWith("\uFEFFSeverity,Code,Task/WBS,Message,Suggestion,Status,User\n")).toBe(true);
  const letto = JSON.parse(
    execFileSync("python3", [
      "-c",
      "import csv, json, sys; print(json.dumps(list(csv.reader(open(sys.argv[1], encoding='utf-8-sig', newline='')))))",
      file,
    ]).toString(),
  ) as string[][];
  expect(letto[0]).toEqual(["Severity", "Code", "Task/WBS", "Message", "Suggestion", "Status", "User"]);
  expect(letto.slice(1).map((r) => r[1]).sort()).toEqual(["BUFFER_NO_PROGRESS", "EVM_CPI_UNDEFINED", "EVM_NO_CPI", "Q007"]);
  expect(letto.find((r) => r[1] === "Q007")).toEqual([
    "Warning",
    "Q007",
    "",
    `Resource =HYPERLINK("x","Gru, 50 t") has no rate`,
    "Imposta una tariffa importata o un costo orario reale per la risorsa.",
    "Open",
    "",
  ]);
});

const anteprima = () => p().frameLocator('iframe[title="Report preview"]');
const testoAnteprima = async () => ((await anteprima().locator("body").textContent()) ?? "").replace(/\u00a0/g, " ");
const righeWbs = () =>
  anteprima()
    .locator("section", { has: anteprima().locator("h2", { hasText: /^WBS$/ }) })
    .locator("tbody tr td:first-child")
    .allTextContents();

test("the report preview follows a scope change, and its HTML export parses back whole", async () => {
  await apri("Status Report");
  await anteprima().locator("footer.piede-pagina").waitFor({ timeout: 20_000 });
  expect(await testoAnteprima()).toContain("Status date 20/01/2024 · Scope Whole project · Baseline");
  expect(await righeWbs()).toEqual(["1", "2"]);
  await fotografa("report.png");

  await p().getByRole("toolbar", { name: "Context" }).getByRole("button", { name: /^Scope/ }).click();
  await p().getByRole("menuitemradio", { name: "Impianti" }).click();
  await expect.poll(testoAnteprima).toContain("· Scope Impianti ·");
  await expect.poll(righeWbs).toEqual(["2"]);

  await p().getByLabel("Company name (optional)").fill("Edil <Sud> & Figli");
  await expect.poll(testoAnteprima).toContain("Edil <Sud> & Figli");

  const file = join(amb.cartella, "report.html");
  await amb.risposteShell({ dialogo_salva: [file] });
  await p().getByRole("button", { name: "Export HTML" }).click();
  await expect.poll(() => readFileSync(file, "utf8").length, { timeout: 5000 }).toBeGreaterThan(0);
  const salvato = await p().evaluate((testo) => {
    const doc = new DOMParser().parseFromString(testo, "text/html");
    return {
      titolo: doc.title,
      sezioni: [...doc.querySelectorAll("h2")].map((h) => h.textContent),
      azienda: doc.querySelector(".meta strong")?.textContent,
      grafici: doc.querySelectorAll(".grafico svg").length,
      esterni: doc.querySelectorAll("script, link, iframe, [src^='http']").length,
      piede: doc.querySelector("footer")?.textContent,
    };
  }, readFileSync(file, "utf8"));
  expect(salvato).toMatchObject({
    titolo: "Analisi — Status Report",
    sezioni: [
      "Executive summary",
      "S-curve",
      "CPI / SPI trend",
      "Top deviations by WBS",
      "WBS",
      "Progress history",
      "Reserves and buffers",
      "Data quality",
      "KPI glossary",
    ],
    azienda: "Edil <Sud> & Figli",
    grafici: 2,
    esterni: 0,
  });
  expect(salvato.piede).toMatch(/^Report hash [0-9a-f]{16} · app /);
});
