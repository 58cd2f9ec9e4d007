// The analysis screens against the real back end on a small seeded project:
// the dashboard, EVM monitoring and forecast, with the context bar's status
// date and scope, in the light and the dark theme; then projects that lack
// part of the earned-value data, and one whose data is malformed.
import { execFileSync } from "node:child_process";
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, expect, test } from "vitest";
import { apriProgetto, comando } from "./azioni";
import { seminaAnalisi } from "./seme-analisi";
import { avviaAmbiente, cartellaArtefatti, cartellaBin, type Ambiente } from "./supporto";

let amb: Ambiente;
let percorso: string;
beforeAll(async () => {
  amb = await avviaAmbiente();
  percorso = join(amb.cartella, "analisi.orvanta");
  // EV 302 (40 % of 755) for AC 400 at mid-month; then a point with nothing earned or spent.
  seminaAnalisi(percorso, {
    fine: "2024-01-31",
    snapshot: [
      { data: "2024-01-16", etichetta: "Metà", pct: 0.4, ac: 400 },
      { data: "2024-01-20", etichetta: null, pct: 0, ac: 0 },
    ],
  });
  await comando(amb, "crea_perimetro", { percorso, nome: "Impianti", codiceWbs: "2", proprietarioUid: null });
  await amb.pagina.goto(amb.url);
  await apriProgetto(amb, percorso);
});
afterAll(async () => amb?.chiudi());

const p = () => amb.pagina;
const sql = (file: string, testo: string) => execFileSync("sqlite3", [file, testo]);
const nuovo = (nome: string) => {
  const file = join(amb.cartella, `${nome}.orvanta`);
  execFileSync(join(cartellaBin, "orvanta-cmd"), ["nuovo_progetto", JSON.stringify({ percorso: file, nome })]);
  return file;
};
const apri = (voce: string) => p().getByRole("navigation", { name: "Screens" }).getByRole("button", { name: voce, exact: true }).click();
const cifra = (etichetta: string) =>
  p()
    .locator(".scheda-cifra")
    .filter({ has: p().locator(".scheda-cifra-etichetta", { hasText: new RegExp(`^${etichetta.replace(/[()]/g, "\\$&")}$`) }) })
    .first()
    .locator(".scheda-cifra-valore");
const valore = async (etichetta: string) => ((await cifra(etichetta).textContent()) ?? "").replace(/\u00a0/g, " ");
const contesto = () => p().getByRole("toolbar", { name: "Context" });
async function scegli(menuContesto: string, voce: string) {
  await contesto().getByRole("button", { name: new RegExp(`^${menuContesto}`) }).click();
  await p().getByRole("menuitemradio", { name: voce }).click();
}

test("dashboard: the latest point's hand-worked figures and the provisional badge", async () => {
  await apri("Dashboard");
  await p().getByRole("heading", { name: /^EVM as of/ }).waitFor();
  expect((await p().getByRole("heading", { name: /^EVM as of/ }).textContent())?.replace(/\u00a0/g, " ")).toBe(
    "EVM as of 20/01/2024Provisional — 75,50% of BAC covered",
  );
  expect([await valore("BAC"), await valore("Budget baseline"), await valore("EV"), await valore("AC")]).toEqual([
    "1.000 €",
    "1.000 €",
    "0 €",
    "0 €",
  ]);
});

test("monitoring: the CPI at EV 0 explains itself", async () => {
  await apri("EVM Monitoring");
  await p().getByText("Latest status date: 20/01/2024").waitFor();
  expect(await cifra("CPI").locator("[title]").getAttribute("title")).toBe(
    "CPI non definito: EV = 0; ETC stimato a ritmo di piano: CPI non definito",
  );
});

test("a chosen snapshot and scope change the dashboard and the forecast, not monitoring", async () => {
  await scegli("Status date", "2024-01-16 — Metà");
  await apri("Dashboard");
  await expect.poll(() => valore("EV")).toBe("302 €");
  expect(await valore("AC")).toBe("400 €");
  await apri("Forecast");
  // CPI 302 ÷ 400: ETC (1,000 − 302) ÷ 0.755 = 924.5.
  await expect.poll(() => valore("ETC")).toBe("925 €");
  await apri("EVM Monitoring");
  await p().getByText("Latest status date: 20/01/2024").waitFor();

  await scegli("Scope", "Impianti");
  await apri("Forecast");
  await expect.poll(() => valore("BAC")).toBe("245 €");
  await apri("Dashboard");
  await expect.poll(() => valore("BAC")).toBe("245 €");
  await apri("EVM Monitoring");
  await expect.poll(() => valore("BAC")).toBe("1.000 €");
  await scegli("Scope", "Whole project");
  await scegli("Status date", "Latest");
});

test("screenshots of the three screens in both themes", async () => {
  mkdirSync(cartellaArtefatti, { recursive: true });
  for (const tema of ["light", "dark"]) {
    for (const [voce, file] of [
      ["Dashboard", "dashboard"],
      ["EVM Monitoring", "monitoraggio"],
      ["Forecast", "forecast"],
    ]) {
      await apri(voce);
      await p().locator(".scheda-cifra").first().waitFor();
      if (voce !== "EVM Monitoring") await p().locator("svg.recharts-surface").first().waitFor();
      await p().screenshot({ path: join(cartellaArtefatti, `${file}-${tema}.png`), fullPage: true });
    }
    if (tema === "light") await p().getByRole("button", { name: "Dark theme" }).click();
  }
  await p().getByRole("button", { name: "Light theme" }).click();
});

test("the charts are drawn in SVG with the series of each, and take the dark theme's colours", async () => {
  await apri("Dashboard");
  const curvaS = p().getByRole("figure", { name: "S-curve" });
  await curvaS.locator("svg.recharts-surface").waitFor();
  expect(await curvaS.locator(".legenda-grafico li").allTextContents()).toEqual(["PV", "EV", "AC"]);
  expect(await curvaS.locator(".recharts-line-curve").count()).toBe(3);
  expect(await curvaS.getByText("BAC", { exact: true }).count()).toBe(1);
  const indici = p().getByRole("figure", { name: "CPI / SPI trend" });
  expect(await indici.locator(".recharts-reference-area").count()).toBe(3);
  const griglia = () => curvaS.locator(".recharts-cartesian-grid line").first().getAttribute("stroke");
  const chiara = await griglia();
  await p().getByRole("button", { name: "Dark theme" }).click();
  await expect.poll(griglia).not.toBe(chiara);
  await p().getByRole("button", { name: "Light theme" }).click();
  await expect.poll(griglia).toBe(chiara);
  await apri("Forecast");
  const barre = p().getByRole("figure", { name: "EAC vs BAC" });
  await barre.locator("svg.recharts-surface").waitFor();
  expect(await barre.locator(".legenda-grafico li").allTextContents()).toEqual(["EAC (base)", "EAC (optimistic)"]);
});

test("forecast: the TCPI box at 1.1001, not at 1.1; without a planned end the ES tab shows only its notice", async () => {
  // EV 0 and BAC 1,000: TCPI = 1,000 ÷ (1,000 − AC), the AC worked out in the file's own arithmetic.
  const file = join(amb.cartella, "tcpi.orvanta");
  seminaAnalisi(file, {
    fine: null,
    snapshot: [
      { data: "2024-01-16", etichetta: "Al limite", pct: 0, ac: 0 },
      { data: "2024-01-20", etichetta: "Oltre", pct: 0, ac: 0 },
    ],
  });
  sql(
    file,
    `UPDATE snapshot_task SET ac_cost = 1000 - 1000 / 1.1 WHERE snapshot_id = 1;
     UPDATE snapshot_task SET ac_cost = 1000 - 1000 / 1.1001 WHERE snapshot_id = 2;`,
  );
  await apriProgetto(amb, file);
  await apri("Forecast");
  await expect.poll(() => valore("TCPI")).toBe("1,10");
  expect(await p().getByRole("alert").filter({ hasText: "TCPI > 1.1" }).count()).toBe(1);
  await scegli("Status date", "2024-01-16 — Al limite");
  await expect.poll(() => p().getByRole("alert").filter({ hasText: "TCPI > 1.1" }).count()).toBe(0);
  expect(await valore("TCPI")).toBe("1,10");
  await p().getByRole("tab", { name: "Earned Schedule" }).click();
  await p()
    .getByText("Earned Schedule requires the project's start and planned end dates, which this project doesn't have yet.")
    .waitFor();
  expect(await p().locator("#forecast-pannello-es .scheda-cifra").count()).toBe(0);
  await scegli("Status date", "Latest");
});

test("a project committed from an MS Project XML file: dates and costs but no WBS budget", async () => {
  const xml = join(amb.cartella, "piano.xml");
  execFileSync(join(cartellaBin, "orvanta-genera-piano"), [join(amb.cartella, "generato.orvanta"), "60", "--xml", xml]);
  const file = join(amb.cartella, "da-xml.orvanta");
  await comando(amb, "commit_plan_import", {
    origine: xml,
    destinazione: file,
    nome: "Da XML",
    opzioni: { statusDate: "2024-03-01" },
  });
  await apriProgetto(amb, file);
  await apri("Dashboard");
  await p().getByRole("heading", { name: /^EVM as of 01\/03\/2024/ }).waitFor();
  expect([await valore("BAC"), await valore("PV"), await valore("EV")]).toEqual(["0 €", "0 €", "0 €"]);
  // The zeros say what they are measured against.
  expect(await p().getByRole("note").textContent()).toMatch(/^No WBS budget yet: BAC, PV and EV are measured against the WBS budgets/);
  expect(await cifra("CPI").locator("[title]").getAttribute("title")).toBe("not defined");
  // Ranked by actual cost alone: every CV is the node's AC with its sign turned.
  expect(await p().getByRole("table", { name: "Top deviations by WBS" }).locator("tbody tr").count()).toBeGreaterThan(0);
  await apri("EVM Monitoring");
  await p().getByRole("region", { name: "Warnings" }).getByText(/nessun budget assegnato/).first().waitFor();
});

test("a project without snapshots or budgets, and one with only workbook checkpoints", async () => {
  await apriProgetto(amb, nuovo("Vuoto"));
  await apri("Dashboard");
  await p().getByText("No status date: import a plan or a workbook, or record progress in the Progress screen.").waitFor();
  await p().getByText("No anomalies detected.").waitFor();
  await apri("EVM Monitoring");
  await p().getByText("No status date: record progress in the Progress screen, or import a workbook with monitoring data.").waitFor();
  await apri("Forecast");
  await p().getByText("No status date: import a plan or record progress in the Progress screen first.").waitFor();

  const file = nuovo("Solo checkpoint");
  sql(
    file,
    `INSERT INTO project_checkpoint (project_id, ordine, date, note, pct_planned, pct_actual, ac) VALUES
       (1, 1, '2024-02-01', 'Primo', 0.25, 0.2, 1200), (1, 2, '2024-03-01', NULL, 0.5, NULL, NULL);`,
  );
  await apriProgetto(amb, file);
  await apri("EVM Monitoring");
  await p().getByText("No status date from the app: for now only the workbook checkpoints are shown.").waitFor();
  await p().getByText("No progress recorded.").waitFor();
  expect(await p().getByText(/^By WBS node as of/).count()).toBe(0);
  const righe = p().getByRole("region", { name: "Workbook checkpoints" }).locator("tbody tr");
  const celle = async (n: number) => (await righe.nth(n).locator("td").allTextContents()).map((t) => t.replace(/\u00a0/g, " "));
  expect(await celle(0)).toEqual(["01/02/2024", "Primo", "25,00 %", "20,00 %", "1.200 €"]);
  expect(await celle(1)).toEqual(["01/03/2024", "—", "50,00 %", "—", "—"]);
});

test("a malformed date in the dataset reaches the error panel in place of the screen", async () => {
  const file = join(amb.cartella, "data-errata.orvanta");
  seminaAnalisi(file, { fine: "2024-01-31", snapshot: [{ data: "2024-01-16", etichetta: null, pct: 0.4, ac: 400 }] });
  sql(file, "UPDATE task SET finish_planned = '2024-01-32' WHERE id = 1;");
  await apriProgetto(amb, file);
  await apri("Dashboard");
  const pannello = p().getByRole("alert").filter({ hasText: "Something went wrong in the interface." });
  await pannello.waitFor();
  expect(await pannello.locator("details pre").textContent()).toContain("data non valida: 2024-01-32");
});
