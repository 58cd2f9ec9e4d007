// The page on a plan of 10,000 tasks made by orvanta-genera-piano: the
// task grid's first rows against the page floor, its duration edit and scrolling, the reorder dialog's actions, the
// Gantt's scrolling and header, the planning export's preview, the baselines screen with a comparison of two
// baselines over every task, the progress screen's first rows and a keystroke in a row, the approvals list
// with 1,000 waiting proposals, the Punch List's first rows of 10,000 items against its floor page, then, with earned-value state
// added, data quality's Recalculate and the status report's preview (opened, a section unchecked, a company name
// typed), and the import wizard on the same plan as an MS Project XML file and on a copy whose every task lacks
// its name. Times are written to the run's artefacts
// (piano-grande.json) and bound nothing: a frozen page fails the waits
// themselves, and a slow machine is no fault.
import { execFileSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, expect, test } from "vitest";
import { apriProgetto, avviso, menu } from "./azioni";
import {
  bloccoPiuLungo,
  lasciaPavimento,
  misuraPrimeRigheTask,
  osservaBlocchi,
  pavimentoLista,
  scriviMisure,
  tempiScorrimento,
  tempoAzione,
  tempoDigitazione,
} from "./misure";
import { seminaValoreGuadagnato } from "./seme-valore-guadagnato";
import { avviaAmbiente, type Ambiente } from "./supporto";

const TASK = 10_000;
const VOCI_PUNCH = 10_000;
const OPEN_POINT = 2_000;

const cartellaBin = process.env.ORVANTA_BIN_DIR ?? resolve(__dirname, "../../build/bin");
const misure: Record<string, unknown> = { task: TASK };

let amb: Ambiente;
let percorso: string;
let pianoXml: string;
beforeAll(async () => {
  amb = await avviaAmbiente();
  percorso = join(amb.cartella, "grande.orvanta");
  pianoXml = join(amb.cartella, "grande.xml");
  // With its earned-value state: snapshots, baselines, reserves and 1,000 waiting proposals.
  execFileSync(join(cartellaBin, "orvanta-genera-piano"), [percorso, String(TASK), "--ev", "4", "--xml", pianoXml]);
  execFileSync("sqlite3", [percorso, registriDiCantiere()]);
  const p = amb.pagina;
  await p.setViewportSize({ width: 1400, height: 800 });
  await p.goto(amb.url);
  await apriProgetto(amb, percorso);
}, 120_000);
afterAll(async () => {
  scriviMisure("piano-grande.json", misure);
  await amb?.chiudi();
});

/**
 * 20 users, then 10,000 punch items and 2,000 open points, each on a leaf
 * task and owned and created by a user in turn, in every state in turn.
 */
function registriDiCantiere(): string {
  const voci = (tabella: string, classe: string, valori: string[], quante: number, categoria: boolean) => `
    INSERT INTO ${tabella} (project_id, task_id, description, ${categoria ? "category, " : ""}${classe}, owner_user_id, due_date,
                            state, created_by, created_at, global_uid)
    WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ${quante})
    SELECT f.project_id, f.id, 'Voce ' || i || ' da sistemare in cantiere', ${categoria ? "'Categoria ' || (i % 7), " : ""}
           json_extract('${JSON.stringify(valori)}', '$[' || (i % ${valori.length}) || ']'), u.id, '2026-12-31',
           json_extract('["open","in_progress","closed","verified"]', '$[' || (i % 4) || ']'), u.id,
           '2026-01-05T08:00:00Z', lower(hex(randomblob(16)))
    FROM n JOIN foglie f ON f.k = i % (SELECT count(*) FROM foglie) JOIN utenti u ON u.k = i % (SELECT count(*) FROM utenti);`;
  return `
    INSERT INTO user_profile (user_uid, display_name)
    WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < 20) SELECT 'utente' || i, 'Utente ' || i FROM n;
    CREATE TEMP TABLE foglie AS SELECT id, project_id, row_number() OVER (ORDER BY id) - 1 AS k FROM task WHERE is_summary = 0;
    CREATE TEMP TABLE utenti AS SELECT id, row_number() OVER (ORDER BY id) - 1 AS k FROM user_profile;
    ${voci("punch_item", "severity", ["minor", "major", "critical"], VOCI_PUNCH, true)}
    ${voci("open_point", "priority", ["low", "medium", "high"], OPEN_POINT, false)}`;
}

const cellaDurata = (id: number) => `.griglia-task .tabella-corpo [data-riga="${id}"][data-colonna="durataGiorni"]`;

test("the task grid shows its first rows, redraws a duration edit and scrolls in big jumps", async () => {
  const p = amb.pagina;
  misure.primeRigheTask = await misuraPrimeRigheTask(p, percorso);
  // Task 5 is a leaf of the first work package, in view at the top.
  const cella = p.locator(cellaDurata(5));
  await cella.waitFor({ timeout: 60_000 });
  const confermata = `${cellaDurata(5)}:not(.tipo-provvisorio)`;
  /** Types the next duration and answers the time to `esito` (given the typed text). */
  const modifica = async (esito: (testo: string) => { selettore: string; testo: string }) => {
    const durata = String(Number((await p.locator(confermata).textContent())!.trim()) + 1);
    await cella.dblclick();
    await cella.getByRole("textbox").fill(durata);
    return tempoAzione(p, "invio", esito(durata));
  };
  // The typed value drawn (provisional), then, on a second edit, the same
  // value confirmed by the list reloaded after the change.
  const mostrata = await modifica((testo) => ({ selettore: cellaDurata(5), testo }));
  await p.locator(confermata).waitFor();
  const confermataMs = await modifica((testo) => ({ selettore: confermata, testo }));
  const scorrimento = await tempiScorrimento(p, ".griglia-task .tabella-scorrimento", 900, 40);
  misure.grigliaTask = { modificaDurataMs: mostrata, modificaConfermataMs: confermataMs, scorrimento900px: scorrimento };
});

test("the reorder dialog opens, moves, sorts and applies without freezing the page", async () => {
  const p = amb.pagina;
  const dialogo = '[role="dialog"]';
  const stato = `${dialogo} [role="status"]`;
  const tempi = {
    apertura: await tempoAzione(p, { selettore: "button", testo: "Reorder tasks…" }, { selettore: stato, testo: "No UID changes" }),
    giu: await tempoAzione(p, { selettore: 'button[aria-label="Move 5 down"]' }, { selettore: stato, contiene: "UIDs will change" }),
    su: await tempoAzione(p, { selettore: 'button[aria-label="Move 5 up"]' }, { selettore: stato, testo: "No UID changes" }),
    perWbs: await tempoAzione(p, { selettore: `${dialogo} button`, testo: "By WBS" }, { selettore: stato }),
    perInizio: await tempoAzione(
      p,
      { selettore: `${dialogo} button`, testo: "By planned start" },
      { selettore: stato, contiene: "UIDs will change" },
    ),
    applica: await tempoAzione(p, { selettore: `${dialogo} button`, testo: "Apply" }, { selettore: dialogo, assente: true }),
  };
  misure.riordino = tempi;
  expect(await avviso(amb, "tasks renumbered")).toBe("");
});

test("the Gantt scrolls in big jumps; at Quarter zoom every band in view shows its whole name or none, the year on top", async () => {
  const p = amb.pagina;
  await p.getByRole("button", { name: "Gantt", exact: true }).click();
  await p.getByTestId("gantt-sommario").waitFor({ timeout: 60_000 });
  misure.gantt = { scorrimento900px: await tempiScorrimento(p, '[data-testid="gantt-tabella"]', 900, 40) };

  await p.getByRole("group", { name: "Zoom" }).getByRole("button", { name: "Quarter" }).click();
  const bande = await p.locator(".gantt-linea-testata .gantt-mese").evaluateAll((elementi) => {
    const vista = document.querySelector('[data-testid="gantt-linea"]')!.getBoundingClientRect();
    return elementi
      .filter((e) => {
        const r = e.getBoundingClientRect();
        return r.left >= vista.left && r.right <= vista.right;
      })
      .map((e) => ({ testo: e.textContent, basso: e.classList.contains("basso"), intera: e.scrollWidth <= e.clientWidth }));
  });
  // A band too narrow for its name (the partial ones at the plan's ends) shows none.
  const nominate = bande.filter((b) => b.testo !== "");
  expect(nominate.every((b) => b.intera)).toBe(true);
  expect(nominate.filter((b) => !b.basso).length).toBeGreaterThan(1);
  expect(nominate.filter((b) => !b.basso).every((b) => /^Q[1-4] \d{4}$/.test(b.testo ?? ""))).toBe(true);
});

test("the planning export writes its preview while the page stays responsive", async () => {
  const p = amb.pagina;
  await osservaBlocchi(p);
  const inizio = Date.now();
  await p.getByRole("button", { name: "Export PDF" }).click();
  const anteprima = p.getByTitle("Planning preview");
  await anteprima.waitFor({ timeout: 60_000 });
  await expect
    .poll(() => anteprima.evaluate((f) => (f as HTMLIFrameElement).contentDocument?.querySelector("footer") != null), {
      timeout: 60_000,
    })
    .toBe(true);
  const anteprimaMs = Date.now() - inizio;
  const blocco = await bloccoPiuLungo(p);
  misure.esportazione = { anteprimaMs, bloccoPiuLungoMs: blocco };
});

test("the baselines screen's first rows and a comparison of two baselines over every task", async () => {
  const p = amb.pagina;
  await p.keyboard.press("Escape");
  // The generated estimate and startup baselines, each with a row per leaf task.
  const primeRighe = await tempoAzione(
    p,
    { selettore: "button.voce-laterale", testo: "Baseline and change requests" },
    { selettore: ".griglia-baseline .tabella-corpo [data-riga]" },
  );
  await p.getByRole("tab", { name: "Comparison", exact: true }).click();
  const [a, b] = await p.locator("#confronto-a option").evaluateAll((o) => o.slice(1, 3).map((e) => (e as HTMLOptionElement).value));
  await p.locator("#confronto-a").selectOption(a);
  const confronto = await tempoAzione(
    p,
    { selettore: "#confronto-b", scegli: b },
    { selettore: ".griglia-confronto-baseline .tabella-corpo [data-riga]" },
  );
  misure.baseline = { primeRigheMs: primeRighe, confrontoMs: confronto };
  expect(await p.locator(".griglia-confronto-baseline .tabella-corpo [data-riga]").count()).toBeGreaterThan(0);
});

test("the progress screen's first rows and a keystroke in a row; approvals with 1,000 waiting proposals", async () => {
  const p = amb.pagina;
  await p.keyboard.press("Escape");
  const righeProgresso = 'table[aria-label="Progress"] tbody tr[data-index]';
  const primeRighe = await tempoAzione(p, { selettore: "button.voce-laterale", testo: "Progress" }, { selettore: righeProgresso });
  const nome = (await p.locator(`${righeProgresso} input[aria-label^="Actual hours for "]`).first().getAttribute("aria-label"))!;
  const uid = nome.slice("Actual hours for ".length);
  const riga = `${righeProgresso}:has(input[aria-label="${nome}"])`;
  const primoTasto = await tempoDigitazione(p, nome, "1", { selettore: `${riga}.riga-modificata` });
  const secondoTasto = await tempoDigitazione(p, nome, "12", { selettore: `${riga}.riga-modificata` });
  expect(await p.getByRole("textbox", { name: `Actual hours for ${uid}`, exact: true }).inputValue()).toBe("12");

  const approvazioni = await tempoAzione(
    p,
    { selettore: "button.voce-laterale", testo: "Approvals" },
    { selettore: 'table[aria-label="Approvals"] tbody tr:nth-child(1000)' },
  );
  expect(await p.locator('table[aria-label="Approvals"] tbody tr').count()).toBe(1000);
  misure.avanzamento = { primeRigheMs: primeRighe, primoTastoMs: primoTasto, secondoTastoMs: secondoTasto, approvazioni1000Ms: approvazioni };
});

test("the Punch List shows the first of its 10,000 items against the floor page of the same list", async () => {
  const p = amb.pagina;
  await p.keyboard.press("Escape");
  const righe = 'table[aria-label="Punch items"] tbody tr[data-index]';
  const pavimento = await pavimentoLista(p, "punch_list_elenco", { percorso });
  await lasciaPavimento(p);
  await osservaBlocchi(p);
  const primeRighe = await tempoAzione(p, { selettore: "button.voce-laterale", testo: "Punch List" }, { selettore: righe });
  misure.punchList = {
    voci: VOCI_PUNCH,
    primeRigheMs: primeRighe,
    pavimentoMs: pavimento.ms,
    rapportoSulPavimento: Math.round((primeRighe / pavimento.ms) * 100) / 100,
    bloccoPiuLungoMs: await bloccoPiuLungo(p),
  };
  // Drawn by the rows in view; the counters still count every item.
  expect(await p.locator(righe).count()).toBeLessThan(200);
  expect(await p.locator(".scheda-cifra-valore").allTextContents()).toEqual(["2500", "2500", "2500"]);
  expect(await p.locator('table[aria-label="Punch items"]').getAttribute("aria-rowcount")).toBe(String(VOCI_PUNCH + 1));
});

type AzioneReport = "apri" | "togliGlossario" | "azienda";

/**
 * Opens the Status Report, unchecks its glossary or types a company name,
 * and answers the milliseconds until the preview's frame shows the outcome
 * whole (its footer written) and a frame is painted.
 */
function tempoAnteprimaReport(p: Page, azione: AzioneReport): Promise<number> {
  return p.evaluate(async (azione) => {
    const doc = () => document.querySelector<HTMLIFrameElement>('iframe[title="Report preview"]')?.contentDocument ?? null;
    const intero = () => doc()?.querySelector("footer.piede-pagina") != null;
    const titoli = () => [...(doc()?.querySelectorAll("h2") ?? [])].map((h) => h.textContent);
    const t0 = performance.now();
    let pronta: () => boolean = intero;
    if (azione === "apri") {
      [...document.querySelectorAll<HTMLElement>("button.voce-laterale")].find((b) => b.textContent?.trim() === "Status Report")!.click();
    } else if (azione === "togliGlossario") {
      [...document.querySelectorAll(".report-opzioni label")].find((l) => l.textContent === "KPI glossary")!.querySelector("input")!.click();
      pronta = () => intero() && !titoli().includes("KPI glossary");
    } else {
      const campo = document.getElementById("report-azienda") as HTMLInputElement;
      Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value")!.set!.call(campo, "Edil Sud");
      campo.dispatchEvent(new Event("input", { bubbles: true }));
      pronta = () => intero() && doc()?.querySelector(".meta strong")?.textContent === "Edil Sud";
    }
    while (!pronta()) await new Promise(requestAnimationFrame);
    await new Promise((ok) => requestAnimationFrame(() => setTimeout(ok)));
    return Math.round(performance.now() - t0);
  }, azione);
}

test("Recalculate and the status report on the plan with earned-value state and 1,000 noted proposals", async () => {
  const p = amb.pagina;
  seminaValoreGuadagnato(percorso);
  await p.keyboard.press("Escape");
  // Found by CSS, not by role: a role query reads the accessible name of
  // every element of the page, and the Punch List's 10,000 rows are still
  // there, which on a busy machine takes longer than an action may wait.
  await p.locator("button.voce-laterale", { hasText: /^Data quality$/ }).click();
  await p.locator("button", { hasText: /^Recalculate$/ }).waitFor({ timeout: 60_000 });
  const ricalcoloMs = await tempoAzione(
    p,
    { selettore: "button", testo: "Recalculate" },
    { selettore: ".avviso-titolo", testo: "Data quality recalculated" },
  );
  const anteprimaMs = await tempoAnteprimaReport(p, "apri");
  const sezioniMs = await tempoAnteprimaReport(p, "togliGlossario");
  const aziendaMs = await tempoAnteprimaReport(p, "azienda");
  misure.qualitaReport = { proposte: 1000, ricalcoloMs, anteprimaMs, sezioniMs, aziendaMs };
  const anteprima = p.frameLocator('iframe[title="Report preview"]');
  const righe = anteprima
    .locator("section", { has: anteprima.locator("h2", { hasText: /^Progress history$/ }) })
    .locator(":scope > table > tbody > tr");
  expect(await righe.count()).toBe(1000);
}, 180_000);

test("the import wizard previews and imports the plan as XML; a plan with a warning for every task shows them all", async () => {
  const p = amb.pagina;
  const dialogo = '[role="dialog"]';
  const pulsante = (testo: string) => ({ selettore: `${dialogo} button`, testo });
  // Every task without its name: one warning each.
  const senzaNomi = join(amb.cartella, "senza-nomi.xml");
  writeFileSync(senzaNomi, readFileSync(pianoXml, "utf8").replace(/(<Task>\s*<UID>[^<]*<\/UID>\s*<ID>[^<]*<\/ID>\s*)<Name>[^<]*<\/Name>/g, "$1"));

  await menu(amb, "File", "Import plan from MS Project export…");
  await p.locator(dialogo).getByRole("button", { name: "Choose file…" }).waitFor();
  await amb.risposteShell({ dialogo_apri: [senzaNomi] });
  await osservaBlocchi(p);
  const avvisiMs = await tempoAzione(p, pulsante("Choose file…"), { selettore: `${dialogo} .avvisi-import li` });
  const avvisi = await p.locator(`${dialogo} .avvisi-import li`).count();
  misure.anteprimaConAvvisi = { avvisi, ms: avvisiMs, bloccoPiuLungoMs: await bloccoPiuLungo(p) };
  expect(avvisi).toBeGreaterThanOrEqual(TASK);

  await p.locator(dialogo).getByRole("button", { name: "Back" }).click();
  await amb.risposteShell({ dialogo_apri: [pianoXml] });
  const anteprimaMs = await tempoAzione(p, pulsante("Choose file…"), { selettore: `${dialogo} dt`, testo: "BAC estimate" });
  for (const passo of ["Baseline & BAC", "Status date", "Confirm"]) {
    await p.locator(dialogo).getByRole("button", { name: "Next" }).click();
    await p.locator(`${dialogo} [aria-current="step"]`, { hasText: passo }).waitFor();
  }
  await amb.risposteShell({ dialogo_salva: [join(amb.cartella, "importato.orvanta")] });
  const importMs = await tempoAzione(p, pulsante("Import"), { selettore: ".avviso-titolo", testo: "Plan imported" });
  misure.importazione = { daFileAdAnteprimaMs: anteprimaMs, daImportAdAvvisoMs: importMs };
  await p.getByText("Sign in to continue.").waitFor();
}, 120_000);
