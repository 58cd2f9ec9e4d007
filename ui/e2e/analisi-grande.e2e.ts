// The analysis screens on the generated 10,000-task project with 20 status
// snapshots: the series built in Node from the real dataset, the
// dashboard's first render with both charts, a status-date and a scope
// change, the forecast's first render and its tab switch, and EVM Monitoring
// shown twice, the second time reusing its dataset. Times are written
// to the run's artefacts (analisi-grande.json) and bound nothing: a frozen
// page fails the waits themselves, and a slow machine is no fault.
import { join } from "node:path";
import { afterAll, beforeAll, expect, test } from "vitest";
import { costruisciVista, type DatiMonitoraggio } from "../src/engine";
import { apriProgetto, comando } from "./azioni";
import { scriviMisure, tempoAzione } from "./misure";
import { copiaPianoEv, SNAPSHOT_EV, TASK_EV } from "./piano-ev";
import { avviaAmbiente, type Ambiente } from "./supporto";


const misure: Record<string, unknown> = { task: TASK_EV, snapshot: SNAPSHOT_EV };
let amb: Ambiente;
let percorso: string;
let snapshot: { data: string; etichetta: string }[];

beforeAll(async () => {
  amb = await avviaAmbiente();
  percorso = join(amb.cartella, "analisi-grande.orvanta");
  copiaPianoEv(percorso);
  await comando(amb, "crea_perimetro", { percorso, nome: "Fase 1", codiceWbs: "1", proprietarioUid: null });
  snapshot = (await comando(amb, "snapshot_elenco", { percorso })).map((s) => ({ data: s.statusDate, etichetta: s.label ?? "" }));
  const p = amb.pagina;
  await p.setViewportSize({ width: 1400, height: 900 });
  await p.goto(amb.url);
  await apriProgetto(amb, percorso);
}, 300_000);
afterAll(async () => {
  scriviMisure("analisi-grande.json", misure);
  await amb?.chiudi();
});

const p = () => amb.pagina;
const voceLaterale = (testo: string) => ({ selettore: "button.voce-laterale", testo });
const graficiDashboard =
  '.grafici-affiancati:has(figure[aria-label="S-curve"] svg.recharts-surface):has(figure[aria-label="CPI / SPI trend"] svg.recharts-surface)';

test("the series of the real dataset, built in Node", async () => {
  const dati = (await comando(amb, "dati_monitoraggio", { percorso })) as DatiMonitoraggio;
  const tempi: number[] = [];
  for (let i = 0; i < 3; i++) {
    const t0 = performance.now();
    const vista = costruisciVista(dati);
    tempi.push(Math.round(performance.now() - t0));
    expect(vista.punti).toHaveLength(SNAPSHOT_EV);
  }
  misure.costruisciVistaNodeMs = tempi;
});

test("dashboard: first render, a status-date change and a scope change", async () => {
  const primoRender = await tempoAzione(p(), voceLaterale("Dashboard"), { selettore: graficiDashboard });
  const scelta = snapshot[Math.floor(snapshot.length / 2)];
  await p().getByRole("toolbar", { name: "Context" }).getByRole("button", { name: /^Status date/ }).click();
  const [anno, mese, giorno] = scelta.data.split("-");
  const cambioData = await tempoAzione(
    p(),
    { selettore: '[role="menuitemradio"]', testo: `${scelta.data} — ${scelta.etichetta}` },
    { selettore: "h2.titolo-analisi", contiene: `EVM as of ${giorno}/${mese}/${anno}` },
  );
  const bacIntero = ((await p().locator(".scheda-cifra-valore").first().textContent()) ?? "").trim();
  await p().getByRole("toolbar", { name: "Context" }).getByRole("button", { name: /^Scope/ }).click();
  const cambioPerimetro = await tempoAzione(
    p(),
    { selettore: '[role="menuitemradio"]', testo: "Fase 1" },
    { selettore: ".scheda-cifra:first-child .scheda-cifra-valore", testo: bacIntero, assente: true },
  );
  misure.dashboard = { primoRenderMs: primoRender, cambioDataDiStatoMs: cambioData, cambioPerimetroMs: cambioPerimetro };
});

test("forecast: first render and the switch to the Earned Schedule tab", async () => {
  const primoRender = await tempoAzione(p(), voceLaterale("Forecast"), {
    selettore: "#forecast-pannello-eac svg.recharts-surface",
  });
  const cambioScheda = await tempoAzione(
    p(),
    { selettore: '[role="tab"]', testo: "Earned Schedule" },
    { selettore: "#forecast-pannello-es:not([hidden]) svg.recharts-surface" },
  );
  misure.forecast = { primoRenderMs: primoRender, cambioSchedaMs: cambioScheda };
});

test("EVM Monitoring shown again with the data unchanged reuses its dataset instead of asking again", async () => {
  const serie = { selettore: 'table[aria-label="Series by status date"]' };
  let richieste = 0;
  let byte = 0;
  const conta = (r: { url(): string; postData(): string | null }) => {
    if (r.url().includes("/invoke/dati_monitoraggio")) richieste++;
  };
  const misura = async (r: { url(): string; body(): Promise<Buffer> }) => {
    if (r.url().includes("/invoke/dati_monitoraggio")) byte = (await r.body()).length;
  };
  p().on("request", conta);
  p().on("response", misura);
  // F5: the data version moves, so the first showing reads the dataset.
  await p().keyboard.press("F5");
  const prima = await tempoAzione(p(), voceLaterale("EVM Monitoring"), serie);
  const richiestePrima = richieste;
  await tempoAzione(p(), voceLaterale("Dashboard"), { selettore: graficiDashboard });
  richieste = 0;
  const dinuovo = await tempoAzione(p(), voceLaterale("EVM Monitoring"), serie);
  p().off("request", conta);
  p().off("response", misura);
  misure.monitoraggio = { primaMs: prima, richiestePrima, rispostaMB: Math.round(byte / 1e5) / 10, dinuovoMs: dinuovo, richiesteDinuovo: richieste };
  expect(richiestePrima).toBeGreaterThan(0);
  expect(richieste).toBe(0);
});
