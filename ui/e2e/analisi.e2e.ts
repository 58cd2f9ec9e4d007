// The analysis screens against the real back end on a small seeded project:
// the dashboard, EVM monitoring and forecast, with the context bar's status
// date and scope, in the light and the dark theme.
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, expect, test } from "vitest";
import { accedi, comando, menu } from "./azioni";
import { seminaAnalisi } from "./seme-analisi";
import { avviaAmbiente, cartellaArtefatti, type Ambiente } from "./supporto";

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
  const p = amb.pagina;
  await p.goto(amb.url);
  await amb.risposteShell({ dialogo_apri: [percorso] });
  await menu(amb, "File", "Open project…");
  await accedi(amb, "admin", "orvanta");
  await p.getByRole("button", { name: "Log out" }).waitFor();
});
afterAll(async () => amb?.chiudi());

const p = () => amb.pagina;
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
      await p().screenshot({ path: join(cartellaArtefatti, `${file}-${tema}.png`), fullPage: true });
    }
    if (tema === "light") await p().getByRole("button", { name: "Dark theme" }).click();
  }
  await p().getByRole("button", { name: "Light theme" }).click();
});
