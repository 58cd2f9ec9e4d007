// The import wizard and the re-sync dialog against the real back end, with
// small plan files and the bridge's queued dialog answers: the five steps to
// a new project, the save dialog cancelled and refused, a file without a
// header, answers that arrive for a file no longer chosen, a percent that is
// no number, and a re-sync from a changed export.
import { existsSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import type { Route } from "playwright-core";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { formatoEuro } from "../src/servizi/formati/formato";
import { accedi, avviso, comando, menu } from "./azioni";
import { avviaAmbiente, type Ambiente } from "./supporto";

let amb: Ambiente;
const p = () => amb.pagina;
const file = (nome: string) => join(amb.cartella, nome);

type Campi = Record<string, string | number>;
const task = (campi: Campi) =>
  `<Task>${Object.entries(campi)
    .map(([k, v]) => `<${k}>${v}</${k}>`)
    .join("")}</Task>`;
const pianoXml = (tasks: Campi[]) =>
  `<?xml version="1.0" encoding="UTF-8"?><Project xmlns="http://schemas.microsoft.com/project"><Tasks>${tasks.map(task).join("")}</Tasks></Project>`;

// Two leaves of 1000 and 500 euro under a summary (costs in cents, as MS Project writes them): an estimate of 1500.
const FASE = { UID: 1, Name: "Fase A", WBS: "1", Summary: 1, Start: "2025-03-03T08:00:00", Finish: "2025-03-14T17:00:00", Cost: 150000 };
const SCAVO = { UID: 2, Name: "Scavo", WBS: "1.1", Summary: 0, Start: "2025-03-03T08:00:00", Finish: "2025-03-07T17:00:00", Cost: 100000, PercentComplete: 40 };
const GETTO = { UID: 3, Name: "Getto", WBS: "1.2", Summary: 0, Start: "2025-03-10T08:00:00", Finish: "2025-03-14T17:00:00", Cost: 50000 };

beforeAll(async () => {
  amb = await avviaAmbiente();
  writeFileSync(file("piano.finale.xml"), pianoXml([FASE, SCAVO, GETTO]));
  // The next export: Scavo moved to 1.3 at a new cost, Getto gone, a new task without a name.
  writeFileSync(
    file("piano.aggiornato.xml"),
    pianoXml([FASE, { ...SCAVO, WBS: "1.3", Cost: 120000 }, { UID: 4, WBS: "1.4", Start: "2025-03-17T08:00:00", Finish: "2025-03-21T17:00:00" }]),
  );
  writeFileSync(file("senza-testata.csv"), "a;b;c\n1;2;3\n");
  writeFileSync(file("esiste.orvanta"), "");
  await p().goto(amb.url);
});
afterAll(async () => amb?.chiudi());

const procedura = () => p().getByRole("dialog", { name: "Import plan from MS Project export" });
const pulsante = (nome: string) => procedura().getByRole("button", { name: nome, exact: true });
const passo = () => procedura().locator('[aria-current="step"]').textContent();
const errore = () => procedura().getByRole("alert");
/** The label and value pairs the step shows. */
const voci = () =>
  procedura()
    .locator(".voci-import > div")
    .evaluateAll((righe) => righe.map((r) => [r.querySelector("dt")!.textContent, r.querySelector("dd")!.textContent]));

async function scegliPiano(nome: string) {
  await amb.risposteShell({ dialogo_apri: [file(nome)] });
  await pulsante("Choose file…").click();
}

describe("plans that cannot be previewed", () => {
  test("a CSV without header shows the back end's error on Preview with Next disabled", async () => {
    await p().getByRole("button", { name: /New from MS Project export/ }).click();
    await scegliPiano("senza-testata.csv");
    await errore().waitFor();
    expect(await passo()).toBe("Preview");
    expect(await procedura().getByText("Analyzing the file…").isVisible()).toBe(true);
    expect(await errore().textContent()).toMatch(/intestazione/);
    expect(await pulsante("Next").isDisabled()).toBe(true);
    await pulsante("Back").click();
    expect(await voci()).toEqual([
      ["Format", "csv"],
      ["Size", "0 KB"],
      ["Estimated tasks", "1"],
    ]);
  });

  test("a preview of an earlier file that answers late is dropped: the wizard keeps to the file now chosen", async () => {
    // The XML's preview is held back until the CSV has been chosen and read.
    let trattenuta: Route | undefined;
    const arrivata = new Promise<void>((ok) =>
      p().route("**/invoke/preview_plan_import", (route) => {
        if ((route.request().postDataJSON() as { percorso: string }).percorso !== file("piano.finale.xml")) return route.continue();
        trattenuta = route;
        ok();
      }),
    );
    await scegliPiano("piano.finale.xml");
    await arrivata;
    expect(await passo()).toBe("Preview");
    await pulsante("Back").click();
    await scegliPiano("senza-testata.csv");
    await errore().waitFor();
    const risposta = p().waitForResponse((r) => r.url().endsWith("/invoke/preview_plan_import"));
    await trattenuta!.continue();
    await risposta;
    await p().evaluate(() => new Promise((ok) => requestAnimationFrame(() => setTimeout(ok))));
    await p().unroute("**/invoke/preview_plan_import");

    expect(await procedura().getByText("Analyzing the file…").isVisible()).toBe(true);
    expect(await procedura().getByText("Tasks", { exact: true }).count()).toBe(0);
    expect(await pulsante("Next").isDisabled()).toBe(true);
    await pulsante("Cancel").click();
    await procedura().waitFor({ state: "detached" });
  });
});

describe("an XML plan through the five steps", () => {
  let bacConferma: string;

  test("file, preview, baseline with overhead and contingency (a percent that is no number holds Next), status date, confirm", async () => {
    await menu(amb, "File", "Import plan from MS Project export…");
    expect(await passo()).toBe("File & format");
    expect(await pulsante("Next").isDisabled()).toBe(true);
    await scegliPiano("piano.finale.xml");
    await procedura().getByText("BAC estimate").waitFor();
    expect(await voci()).toEqual([
      ["Tasks", "3"],
      ["Resources", "0"],
      ["Assignments", "0"],
      ["BAC estimate", formatoEuro(1500)],
    ]);
    await pulsante("Next").click();

    expect(await passo()).toBe("Baseline & BAC");
    await procedura().getByLabel("Baseline type").selectOption("stima");
    await procedura().getByRole("checkbox", { name: "Lock this baseline immediately" }).check();
    await procedura().getByRole("checkbox", { name: "Apply overhead" }).check();
    const overhead = procedura().getByRole("textbox", { name: "Overhead percent" });
    await overhead.fill("dieci");
    expect(await overhead.getAttribute("aria-invalid")).toBe("true");
    expect(await pulsante("Next").isDisabled()).toBe(true);
    await overhead.fill("10,5");
    await procedura().getByRole("checkbox", { name: "Apply contingency" }).check();
    await procedura().getByRole("textbox", { name: "Contingency percent" }).fill("5");
    // 1500 + 157.5 overhead, then 5 % of 1657.5 = 82.875.
    expect(await procedura().locator("table strong").textContent()).toBe(formatoEuro(1740.375));
    expect(await procedura().getByText(/^Indirect:/).textContent()).toBe(
      `Indirect: ${formatoEuro(157.5)} · Contingency: ${formatoEuro(82.875)}`,
    );
    await pulsante("Next").click();

    expect(await passo()).toBe("Status date");
    await procedura().getByLabel("Status date").fill("31.03.2025");
    await pulsante("Next").click();

    expect(await passo()).toBe("Confirm");
    expect(await voci()).toEqual([
      ["Tasks", "3"],
      ["Baseline type", "stima"],
      ["Locked", "Yes"],
      ["BAC total", formatoEuro(1740.375)],
      ["Status date", "31/03/2025"],
    ]);
    bacConferma = (await voci())[3][1]!;
  });

  test("cancelling the save dialog leaves the wizard on Confirm and writes no file", async () => {
    await amb.risposteShell({ dialogo_salva: [null] });
    await pulsante("Import").click();
    await expect.poll(() => pulsante("Import").isEnabled()).toBe(true);
    const salva = (await amb.chiamateShell()).filter((c) => c.servizio === "dialogo_salva");
    expect(salva.at(-1)?.argomenti).toEqual({
      titolo: "Save the new project",
      percorsoPredefinito: "piano.finale.orvanta",
      filtri: [{ nome: "EVM Project", estensioni: ["orvanta"] }],
    });
    expect(await passo()).toBe("Confirm");
    expect(existsSync(file("piano.finale.orvanta"))).toBe(false);
  });

  test("a destination that exists shows the back end's refusal and keeps the wizard on Confirm with its choices", async () => {
    await amb.risposteShell({ dialogo_salva: [file("esiste.orvanta")] });
    await pulsante("Import").click();
    expect(await avviso(amb, "Import failed")).toBe(`il file ${file("esiste.orvanta")} esiste già: scegli un altro nome`);
    expect(await p().getByTestId("avviso").filter({ hasText: "Import failed" }).getAttribute("class")).toContain("avviso-destructive");
    expect(await passo()).toBe("Confirm");
    expect((await voci())[3][1]).toBe(bacConferma);
  });

  test("Import creates the project named after the file, with the BAC shown, and asks to sign in", async () => {
    const destinazione = file("Site A.orvanta");
    await amb.risposteShell({ dialogo_salva: [destinazione] });
    await pulsante("Import").click();
    const descrizione = await avviso(amb, "Plan imported");
    expect(descrizione).toMatch(/^1 warnings, for example: PLAN_LINEAR_PV: /);
    await p().getByRole("heading", { name: "Site A" }).waitFor();
    expect(await p().getByText("Sign in to continue.").isVisible()).toBe(true);
    expect(await procedura().count()).toBe(0);

    const [baseline] = await comando(amb, "baseline_elenco", { percorso: destinazione });
    expect(baseline).toMatchObject({ nome: "Stima", tipo: "stima", bloccata: true, bacDiretto: 1500 });
    expect(formatoEuro(baseline.bacTotale)).toBe(bacConferma);
    const [snapshot] = await comando(amb, "snapshot_elenco", { percorso: destinazione });
    expect(snapshot.statusDate).toBe("2025-03-31");
  });
});

describe("re-sync", () => {
  const dialogo = () => p().getByRole("dialog", { name: "Re-sync plan" });

  test("a changed export of the imported project shows the counts, the locked-baseline box and the file's warnings", async () => {
    await accedi(amb, "admin", "orvanta");
    await p().getByRole("button", { name: "Log out" }).waitFor();
    await menu(amb, "Project", "Re-sync plan");
    await amb.risposteShell({ dialogo_apri: [file("piano.aggiornato.xml")] });
    await dialogo().getByRole("button", { name: "Choose updated file…" }).click();

    expect(await avviso(amb, "Plan re-synced")).toBe("1 new in the file (not added), 1 removed, 1 moved");
    const conteggi = await dialogo()
      .locator(".voci-import > div")
      .evaluateAll((righe) => righe.map((r) => r.textContent));
    expect(conteggi).toEqual(["New in the file, not added1", "Removed tasks1", "Moved tasks1"]);
    expect(await dialogo().getByRole("alert").textContent()).toBe(
      "The locked baseline's cost differs from the new export on at least one task — check Baseline & change request.",
    );
    expect(await dialogo().getByText("1 warnings from the file.").isVisible()).toBe(true);
    const aperture = (await amb.chiamateShell()).filter((c) => c.servizio === "dialogo_apri");
    expect(aperture.at(-1)?.argomenti).toMatchObject({ titolo: "Re-sync plan from a new export" });

    await dialogo().locator(".dialogo-pulsanti").getByRole("button", { name: "Close" }).click();
    await dialogo().waitFor({ state: "detached" });
    // The re-sync's snapshot is the newest, in the context bar at once.
    const oggi = new Date().toISOString().slice(0, 10);
    const dataDiStato = p().getByRole("toolbar", { name: "Context" }).locator(".contesto-scelte").getByRole("button", { name: /^Status date/ });
    await expect.poll(() => dataDiStato.getAttribute("aria-label")).toBe(`Status date: ${oggi}`);
    await dataDiStato.click();
    await p().getByRole("menuitemradio", { name: `${oggi} — Ri-sincronizzazione` }).waitFor();
    await p().keyboard.press("Escape");
  });
});
