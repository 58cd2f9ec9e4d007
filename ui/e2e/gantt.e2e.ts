// The Gantt screen and the planning export in headless Chromium against
// the real back end: a small plan made through the commands, a status
// snapshot and a startup baseline laid into its file, then the chart, an
// edit that moves the dependent tasks, and the exported file.
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { accedi, apriProgetto, avviso, comando, nuovoProgetto } from "./azioni";
import { avviaAmbiente, type Ambiente } from "./supporto";

let amb: Ambiente;
let percorso: string;

/** Design (1) → Build (2) → Handover (3, a milestone), Monday 2025-01-06 onwards. */
async function piano(): Promise<void> {
  for (const codice of ["1", "2"]) await comando(amb, "crea_wbs", { percorso, codice, nome: `Area ${codice}` });
  await comando(amb, "crea_task", { percorso, input: { nome: "Design <A&B>", codiceWbs: "1", inizio: "2025-01-06", fine: "2025-01-10" } });
  await comando(amb, "crea_task", { percorso, input: { nome: "Build", codiceWbs: "2", inizio: "2025-01-13", fine: "2025-01-17" } });
  await comando(amb, "crea_task", { percorso, input: { nome: "Handover", codiceWbs: "2", inizio: "2025-01-20", fine: "2025-01-20", milestone: true } });
  await comando(amb, "task_imposta_predecessori", { percorso, id: 2, predecessori: "1" });
  await comando(amb, "task_imposta_predecessori", { percorso, id: 3, predecessori: "2FS+1g" });
  const risorsa = await comando(amb, "crea_risorsa", { percorso, nome: "Crane & Co", tipo: null, tariffa: null, tariffaStraordinario: null });
  await comando(amb, "crea_assegnazione", { percorso, taskUid: "2", risorsaId: risorsa, unita: 1.5 });
  // What the commands cannot make yet: a status snapshot and a startup baseline.
  execFileSync("sqlite3", [
    percorso,
    `INSERT INTO status_snapshot (project_id, status_date, source) VALUES (1, '2025-01-08', 'manuale');
     INSERT INTO snapshot_task (snapshot_id, task_id, pct_complete) VALUES (last_insert_rowid(), 1, 0.5);
     INSERT INTO baseline (project_id, name, kind, created_at) VALUES (1, 'Startup', 'startup', '2025-01-01T00:00:00Z');
     INSERT INTO baseline_task (baseline_id, task_id, start, finish) VALUES (last_insert_rowid(), 1, '2025-01-06', '2025-01-08');`,
  ]);
}

const linea = () => amb.pagina.getByTestId("gantt-linea");
const forma = (uid: string, classe: string) => linea().locator(`.${classe}[data-task="${uid}"]`);
const sinistra = async (uid: string, classe = "gantt-barra") =>
  Number((await forma(uid, classe).evaluate((e) => (e as HTMLElement).style.left)).replace("px", ""));

describe("Gantt screen and planning export", () => {
  beforeAll(async () => {
    amb = await avviaAmbiente();
    percorso = join(amb.cartella, "Plant.orvanta");
    const p = amb.pagina;
    await p.setViewportSize({ width: 1400, height: 800 });
    await p.goto(amb.url);
    await nuovoProgetto(amb, percorso);
    await accedi(amb, "admin", "orvanta");
    await p.getByRole("button", { name: "Log out" }).waitFor();
    await piano();
    // Opening the file again brings its status date into the page.
    await apriProgetto(amb, percorso);
    await p.getByRole("button", { name: "Gantt", exact: true }).click();
    await p.getByTestId("gantt-sommario").waitFor();
  });
  afterAll(async () => amb?.chiudi());

  test("the chart shows its bars, baseline, milestone, arrows and the status-date line", async () => {
    // The baseline's name arrives with the baseline list, after the chart's own rows.
    await expect.poll(() => amb.pagina.getByTestId("gantt-sommario").textContent()).toBe(
      'From 2025-01-06 to 2025-01-21 · 3 dated activities · calendar "Standard" · baseline "Startup"',
    );
    // Day 0 is 2025-01-03, 18 px a day.
    expect(await sinistra("1")).toBe(54);
    expect(await forma("1", "gantt-barra").locator(".gantt-riempimento").evaluate((e) => (e as HTMLElement).style.width)).toBe("50%");
    expect(await forma("1", "gantt-baseline").evaluate((e) => (e as HTMLElement).style.width)).toBe("54px");
    expect(await sinistra("2")).toBe(180);
    // The one-day lag put Handover on Tuesday 2025-01-21.
    expect(await sinistra("3", "gantt-milestone")).toBe(18 * 18 + 9 - 5);
    expect(await linea().locator(".gantt-frecce g path").count()).toBe(2);
    const stato = linea().locator(".gantt-data-stato");
    expect(await stato.getAttribute("title")).toBe("Status date: 2025-01-08");
    expect(await stato.evaluate((e) => (e as HTMLElement).style.left)).toBe(`${5 * 18}px`);
  });

  test("editing a finish in the table moves the dependent bars", async () => {
    const p = amb.pagina;
    await p.getByRole("button", { name: "Finish of Design <A&B>" }).click();
    const campo = p.getByRole("textbox", { name: "Finish of Design <A&B>" });
    // The whole date shows in the editor, not only its end.
    expect(await campo.evaluate((e) => [e.scrollWidth <= e.clientWidth, (e as HTMLInputElement).value])).toEqual([true, "2025-01-10"]);
    await campo.fill("14.01.2025");
    await campo.press("Enter");
    await expect.poll(() => p.getByRole("button", { name: "Start of Build" }).textContent()).toBe("2025-01-15");
    expect(await p.getByRole("button", { name: "Finish of Design <A&B>" }).textContent()).toBe("2025-01-14");
    expect(await sinistra("2")).toBe(180 + 2 * 18);
    expect(await p.getByRole("button", { name: "Start of Handover" }).textContent()).toBe("2025-01-23");
  });

  test("a refused predecessor text is shown with the back end's message and changes nothing", async () => {
    const p = amb.pagina;
    await p.getByRole("button", { name: "Predecessors of Design <A&B>" }).click();
    const campo = p.getByRole("textbox", { name: "Predecessors of Design <A&B>" });
    await campo.fill("3");
    await campo.press("Enter");
    expect(await avviso(amb, "Predecessors not saved")).not.toBe("");
    expect(await p.getByRole("button", { name: "Predecessors of Design <A&B>" }).textContent()).toBe("—");
  });

  test("the export saves an HTML file whose tables match the tasks, and replaces it once the save dialog agreed", async () => {
    const p = amb.pagina;
    await p.getByRole("button", { name: "Export PDF" }).click();
    const dialogo = p.getByRole("dialog", { name: "Planning export — Gantt, task list and assignments" });
    const anteprima = dialogo.getByTitle("Planning preview");
    await anteprima.waitFor();
    expect(await anteprima.getAttribute("sandbox")).toBe("allow-modals allow-same-origin");

    const file = join(amb.cartella, "planning.html");
    await amb.risposteShell({ dialogo_salva: [file] });
    await dialogo.getByRole("button", { name: "Export HTML" }).click();
    expect(await avviso(amb, "Export saved")).toBe(file);
    await expect.poll(() => existsSync(file)).toBe(true);
    const html = readFileSync(file, "utf8");
    // The file is the document previewed: the same footer, which carries the hash of the whole body.
    const piede = await anteprima.evaluate((f) => (f as HTMLIFrameElement).contentDocument!.querySelector("footer")!.outerHTML);
    expect(html).toContain(piede);

    // In the chart the Start and Finish dates show whole, with room between them.
    const date = await anteprima.evaluate((f) => {
      const doc = (f as HTMLIFrameElement).contentDocument!;
      const riga = doc.querySelectorAll(".gantt-blocco .gantt-riga")[0];
      const [inizio, fine] = [riga.children[2], riga.children[3]] as HTMLElement[];
      const testo = (e: HTMLElement) => {
        const r = doc.createRange();
        r.selectNodeContents(e);
        return r.getBoundingClientRect();
      };
      return { intere: inizio.scrollWidth <= inizio.clientWidth && fine.scrollWidth <= fine.clientWidth, spazio: testo(fine).left - testo(inizio).right };
    });
    expect(date.intere).toBe(true);
    expect(date.spazio).toBeGreaterThanOrEqual(4);

    // Printed, the header and the chart take landscape pages and the lists portrait ones.
    const stampa = await amb.browser.newPage();
    await stampa.goto(pathToFileURL(file).href);
    const pdf = (await stampa.pdf({ preferCSSPageSize: true })).toString("latin1");
    await stampa.close();
    const pagine = [...pdf.matchAll(/\/MediaBox \[0 0 ([\d.]+) ([\d.]+)\]/g)].map(([, l, a]) => (Number(l) > Number(a) ? "landscape" : "portrait"));
    expect(pagine).toEqual(["landscape", "portrait"]);

    const tabelle = await p.evaluate((testo) => {
      const doc = new DOMParser().parseFromString(testo, "text/html");
      const sezione = (titolo: string) =>
        [...doc.querySelectorAll("section")].find((s) => s.querySelector("h2")?.textContent === titolo)!;
      const celle = (titolo: string) =>
        [...sezione(titolo).querySelectorAll("tbody tr")].map((tr) => [...tr.querySelectorAll("td")].map((td) => td.textContent));
      return { task: celle("Task list"), assegnazioni: celle("Assignments"), script: doc.querySelectorAll("script").length };
    }, html);
    const righe = await comando(amb, "gantt_elenco", { percorso, baselineId: null });
    expect(tabelle.task).toEqual(
      righe.map((r) => [
        r.wbs ?? "—",
        r.nome + (r.uid === "3" ? " ◆" : ""),
        r.inizio ?? "—",
        r.fine ?? "—",
        String(r.durataGiorni),
        String(Math.round(r.pct)),
        r.predecessori.length ? r.predecessori.join(", ") : "—",
        r.critico ? "Yes" : "—",
      ]),
    );
    expect(tabelle.assegnazioni).toEqual([["2 — Build", "Crane & Co", "1,50"]]);
    expect(tabelle.script).toBe(0);

    // Chosen again in the save dialog, which asked before replacing it: written anew.
    writeFileSync(file, "vecchio");
    await amb.risposteShell({ dialogo_salva: [file] });
    await dialogo.getByRole("button", { name: "Export HTML" }).click();
    await expect.poll(() => /^<!doctype html>/i.test(readFileSync(file, "utf8"))).toBe(true);
  });

  test("Print / Export PDF opens the print dialog of the preview's own document", async () => {
    const p = amb.pagina;
    const anteprima = p.getByTitle("Planning preview");
    await anteprima.evaluate((f) => {
      const finestra = (f as HTMLIFrameElement).contentWindow as Window & { stampato?: boolean };
      finestra.print = () => {
        finestra.stampato = true;
      };
    });
    await p.getByRole("button", { name: "Print / Export PDF" }).click();
    expect(
      await anteprima.evaluate((f) => ((f as HTMLIFrameElement).contentWindow as Window & { stampato?: boolean }).stampato),
    ).toBe(true);
  });
});
