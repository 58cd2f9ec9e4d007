// The Synchronization screen against the real back end: a folder chosen in
// the shell's folder dialog, a push, and a second copy's pull whose conflict
// must be settled or its row excluded before it can be applied.
import { copyFileSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, expect, test } from "vitest";
import { accedi, avviso, comando, menu, nuovoProgetto } from "./azioni";
import { avviaAmbiente, type Ambiente } from "./supporto";

let amb: Ambiente;
let primaCopia: string;
let secondaCopia: string;
let hub: string;
let taskId: number;
beforeAll(async () => {
  amb = await avviaAmbiente();
  primaCopia = join(amb.cartella, "copia à.orvanta");
  secondaCopia = join(amb.cartella, "seconda copia.orvanta");
  hub = join(amb.cartella, "hub condiviso è");
  await amb.pagina.goto(amb.url);
  await nuovoProgetto(amb, primaCopia);
  await accedi(amb, "admin", "orvanta");
  ({ id: taskId } = await comando(amb, "crea_task", { percorso: primaCopia, input: { nome: "Attività 1" } }));
  await comando(amb, "salva_versione", { percorso: primaCopia });
});
afterAll(async () => amb?.chiudi());

const p = () => amb.pagina;
const pulsante = (nome: string) => p().getByRole("button", { name: nome, exact: true });

test("a folder chosen in the dialog becomes the hub and the saved version is pushed", async () => {
  await pulsante("Synchronization").click();
  await p().getByText(/^No sync folder configured yet\./).waitFor();
  await amb.risposteShell({ dialogo_apri: [hub] });
  await pulsante("Choose folder…").click();
  await avviso(amb, "Sync folder configured");
  await p().getByText(hub).waitFor();
  const dialogo = (await amb.chiamateShell()).filter((c) => c.servizio === "dialogo_apri").at(-1);
  expect(dialogo?.argomenti).toMatchObject({ titolo: "Choose shared sync folder", cartella: true });
  await pulsante("Push").click();
  await avviso(amb, "Pushed — hub is now at revision 1");
});

test("at 800 × 600 the status tiles fit the window and the last push shows in local date and time", async () => {
  const prima = p().viewportSize();
  await p().setViewportSize({ width: 800, height: 600 });
  try {
    const tempi = p().locator(".momenti-sync");
    await expect.poll(() => tempi.textContent()).toMatch(/^\d\d\/\d\d\/\d{4} \d\d:\d\d \/ —$/);
    const riquadri = await p().locator(".cifre-sync .scheda-cifra").evaluateAll((schede) =>
      schede.map((s) => ({
        destra: s.getBoundingClientRect().right,
        trabocca: [...s.querySelectorAll("*")].some((e) => e.scrollWidth > e.clientWidth + 1),
      })),
    );
    expect(riquadri).toHaveLength(4);
    for (const r of riquadri) {
      expect(r.destra).toBeLessThanOrEqual(800);
      expect(r.trabocca).toBe(false);
    }
  } finally {
    if (prima) await p().setViewportSize(prima);
  }
});

test("a conflict keeps Apply pull disabled until a side is chosen or its row excluded", async () => {
  // A second copy joins the hub; both copies rename the task, the first pushes.
  copyFileSync(join(hub, "hub.orvanta"), secondaCopia);
  await comando(amb, "sync_configura_hub", { percorso: secondaCopia, cartella: hub });
  await comando(amb, "task_imposta_nome", { percorso: primaCopia, id: taskId, nome: "Perché sì" });
  await comando(amb, "salva_versione", { percorso: primaCopia });
  expect(await comando(amb, "sync_push", { percorso: primaCopia })).toEqual({ inviato: true, nuovaRevisione: 2 });
  await comando(amb, "task_imposta_nome", { percorso: secondaCopia, id: taskId, nome: "Nome locale" });
  await comando(amb, "salva_versione", { percorso: secondaCopia });

  await amb.risposteShell({ dialogo_apri: [secondaCopia] });
  await menu(amb, "File", "Open project…");
  await accedi(amb, "admin", "orvanta");
  await pulsante("Synchronization").click();
  await pulsante("Pull").click();
  const applica = pulsante("Apply pull");
  await applica.waitFor();
  await p().getByText("Conflict", { exact: true }).waitFor();
  expect(await applica.isDisabled()).toBe(true);

  const casella = p().getByRole("checkbox", { name: /^Include Task \S+ — Perché sì in this pull$/ });
  await casella.uncheck();
  await p().getByText("Excluded from this pull — your local value is kept, no need to choose a side.").waitFor();
  expect(await applica.isDisabled()).toBe(false);
  await casella.check();
  expect(await applica.isDisabled()).toBe(true);
  await pulsante("Keep theirs").click();
  expect(await applica.isDisabled()).toBe(false);

  await applica.click();
  await avviso(amb, "Pulled 1 package(s) — now at revision 2");
  await pulsante("Pull").waitFor();
  await pulsante("Tasks and resources").click();
  await p().getByText("Perché sì").first().waitFor();
});
