// The pull preview of a whole plan of 10,000 tasks made by
// orvanta-genera-piano (about 24,000 incoming rows) in a second copy that
// has none of them yet: the time from the click on Pull to the preview's
// first rows drawn, and the longest block of the page's main thread on the
// way. Written to the run's artefacts (sincronizzazione-grande.json);
// nothing is asserted on the times: a slow machine is no fault.
import { execFileSync } from "node:child_process";
import { copyFileSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, expect, test } from "vitest";
import { apriProgetto } from "./azioni";
import { bloccoPiuLungo, osservaBlocchi, scriviMisure, tempoAzione } from "./misure";
import { avviaAmbiente, cartellaBin, type Ambiente } from "./supporto";

const TASK = 10_000;

let amb: Ambiente;
beforeAll(async () => {
  amb = await avviaAmbiente();
  const primaCopia = join(amb.cartella, "prima.orvanta");
  const secondaCopia = join(amb.cartella, "seconda.orvanta");
  const hub = join(amb.cartella, "hub");
  // The plan saved as a version, beside a hub of the same project without it;
  // the second copy is taken from the hub before the plan is pushed there.
  execFileSync(join(cartellaBin, "orvanta-genera-piano"), [primaCopia, String(TASK), "--hub", hub]);
  copyFileSync(join(hub, "hub.orvanta"), secondaCopia);
  const cmd = (nome: string, argomenti: object) =>
    execFileSync(join(cartellaBin, "orvanta-cmd"), [nome, JSON.stringify(argomenti)]);
  cmd("sync_push", { percorso: primaCopia });
  cmd("sync_configura_hub", { percorso: secondaCopia, cartella: hub });
  const p = amb.pagina;
  await p.setViewportSize({ width: 1400, height: 800 });
  await p.goto(amb.url);
  await apriProgetto(amb, secondaCopia);
  await p.getByRole("button", { name: "Synchronization", exact: true }).click();
  await p.getByRole("button", { name: "Pull", exact: true }).waitFor();
}, 120_000);
afterAll(async () => amb?.chiudi());

test("the preview of a pull of the whole plan shows its first rows", async () => {
  const p = amb.pagina;
  await osservaBlocchi(p);
  const primeRigheMs = await tempoAzione(
    p,
    { selettore: "button", testo: "Pull" },
    { selettore: ".elenco-anteprima .riga-anteprima" },
  );
  const sommario = (await p.locator(".schermata-sincronizzazione p.nota").first().textContent()) ?? "";
  scriviMisure("sincronizzazione-grande.json", {
    task: TASK,
    righe: Number(/^(\d+) entities/.exec(sommario)?.[1]),
    primeRigheMs,
    bloccoPiuLungoMs: await bloccoPiuLungo(p),
  });
  expect(sommario).toMatch(/^\d{5} entities would change from 1 package\./);
  expect(await p.getByRole("button", { name: "Apply pull", exact: true }).isDisabled()).toBe(false);
}, 120_000);
