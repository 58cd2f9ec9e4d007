// The task grid's first rows on a plan of 50,000 tasks made by
// orvanta-genera-piano, against the page floor of the same list, with the JS
// heap the page keeps; written to the run's artefacts (piano-enorme.json).
// Nothing is asserted on the times: a slow machine is no fault.
import { execFileSync } from "node:child_process";
import { join, resolve } from "node:path";
import { afterAll, beforeAll, expect, test } from "vitest";
import { apriProgetto } from "./azioni";
import { misuraPrimeRigheTask, scriviMisure } from "./misure";
import { avviaAmbiente, type Ambiente } from "./supporto";

const TASK = 50_000;

const cartellaBin = process.env.ORVANTA_BIN_DIR ?? resolve(__dirname, "../../build/bin");

let amb: Ambiente;
let percorso: string;
beforeAll(async () => {
  amb = await avviaAmbiente();
  percorso = join(amb.cartella, "enorme.orvanta");
  execFileSync(join(cartellaBin, "orvanta-genera-piano"), [percorso, String(TASK)]);
  const p = amb.pagina;
  await p.setViewportSize({ width: 1400, height: 800 });
  await p.goto(amb.url);
  await apriProgetto(amb, percorso);
}, 120_000);
afterAll(async () => amb?.chiudi());

test("the task grid of 50,000 tasks shows its first rows", async () => {
  const misure = await misuraPrimeRigheTask(amb.pagina, percorso);
  scriviMisure("piano-enorme.json", { task: TASK, primeRigheTask: misure });
  expect(await amb.pagina.locator(".griglia-task .tabella-corpo [data-riga]").count()).toBeGreaterThan(0);
}, 120_000);
