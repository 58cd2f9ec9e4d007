// The page shell in headless Chromium against the real back end: the
// sign-in gate, the sidebar and the tabs, the palette, the context and
// status bars, the context menu, detaching, and the layout across a reload.
import { execFileSync } from "node:child_process";
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import type { NuovoProblema } from "../src/servizi/trasporto/protocollo";
import { accedi, avviso, comando, menu, nuovoProgetto } from "./azioni";
import { avviaAmbiente, cartellaArtefatti, type Ambiente } from "./supporto";

let amb: Ambiente;
let percorso: string;
beforeAll(async () => {
  amb = await avviaAmbiente();
  await amb.pagina.setViewportSize({ width: 1280, height: 800 });
  await amb.pagina.goto(amb.url);
  percorso = join(amb.cartella, "Viadotto Est.orvanta");
});
afterAll(async () => amb?.chiudi());

const p = () => amb.pagina;
const barraLaterale = () => p().getByRole("navigation", { name: "Screens" });
const schede = () => p().getByRole("tablist", { name: "Open tabs" }).getByRole("tab");
const titoliSchede = async () => (await schede().all()).map((s) => s.getAttribute("title"));
const titoliInOrdine = async () => Promise.all(await titoliSchede());
const schedaAttiva = () => p().getByRole("tab", { selected: true }).getAttribute("title");
const scheda = (titolo: string) => p().getByRole("tab", { name: titolo, exact: true });
const barraStato = () => p().getByRole("contentinfo", { name: "Status bar" });

async function trascina(da: string, su: string) {
  const a = (await scheda(da).boundingBox())!;
  const b = (await scheda(su).boundingBox())!;
  await p().mouse.move(a.x + a.width / 2, a.y + a.height / 2);
  await p().mouse.down();
  await p().mouse.move(a.x + a.width / 2 + 10, a.y + a.height / 2, { steps: 3 });
  await p().mouse.move(b.x + b.width / 2, b.y + b.height / 2, { steps: 10 });
  await p().mouse.up();
}

describe("with a project open", () => {
  test("a new project shows only the sign-in; signing in shows the whole shell, Home first", async () => {
    await nuovoProgetto(amb, percorso);
    await p().getByText("Sign in to continue.").waitFor();
    expect(await barraLaterale().count()).toBe(0);
    expect(await p().getByRole("menubar").count()).toBe(0);

    await accedi(amb, "admin", "orvanta");
    await barraLaterale().waitFor();
    expect(await p().getByRole("menubar").getByRole("menuitem").allTextContents()).toEqual([
      "File",
      "View",
      "Project",
      "Progress",
      "Analysis",
      "Help",
    ]);
    expect(await p().locator(".testata-progetto").textContent()).toBe("Viadotto Est");
    expect(await p().locator(".testata-progetto").getAttribute("title")).toBe(percorso);
    expect(await titoliInOrdine()).toEqual(["Home"]);
    await expect.poll(() => barraStato().textContent()).toContain("Saved");
  });

  test("the context bar starts from the project's context, with empty menus and no error", async () => {
    const contesto = p().getByRole("toolbar", { name: "Context" });
    // A project without baselines names none, whatever the stored default says.
    await expect.poll(() => contesto.getByRole("button").allTextContents()).toEqual([
      "Status date—",
      "ScopeWhole project",
      "BaselineNone",
      "Base EV: without contingency",
    ]);
    await contesto.getByRole("button", { name: /^Status date/ }).click();
    expect(await p().getByRole("menu").textContent()).toBe("LatestNo status date yet.");
    await p().keyboard.press("Escape");
    await contesto.getByRole("button", { name: /^Baseline/ }).click();
    expect(await p().getByRole("menu").textContent()).toBe("No baseline yet.");
    await p().keyboard.press("Escape");
    expect(await p().locator(".avviso-destructive").count()).toBe(0);
  });

  test("the sidebar opens screens as tabs, one per screen, and marks the active one", async () => {
    for (const voce of ["Forecast", "Approvals", "Dashboard", "Kanban", "Forecast"]) await barraLaterale().getByRole("button", { name: voce }).click();
    expect(await titoliInOrdine()).toEqual(["Home", "Forecast", "Approvals", "Dashboard", "Kanban"]);
    expect(await schedaAttiva()).toBe("Forecast");
    expect(await barraLaterale().getByRole("button", { name: "Forecast" }).getAttribute("aria-current")).toBe("page");
    await p().getByText("No status date: import a plan or record progress in the Progress screen first.").waitFor();
  });

  test("tabs reorder by dragging; closing the active third of five activates the fifth", async () => {
    await trascina("Kanban", "Forecast");
    expect(await titoliInOrdine()).toEqual(["Home", "Kanban", "Forecast", "Approvals", "Dashboard"]);

    // With the keyboard: Space picks the tab up, the arrows move it, Space drops it; Enter activates.
    const annuncio = (testo: string) => p().locator("[aria-live]", { hasText: testo }).waitFor();
    await scheda("Home").focus();
    await p().keyboard.press("Space");
    await annuncio("droppable area home-");
    // The keyboard sensor starts listening for the arrows in a task of its
    // own after the pick-up; one more task in the page runs after it.
    await p().evaluate(() => new Promise((fatto) => setTimeout(fatto, 0)));
    await p().keyboard.press("ArrowRight");
    await annuncio("droppable area kanban-");
    await p().keyboard.press("ArrowRight");
    await annuncio("droppable area forecast-");
    await p().keyboard.press("Space");
    await expect.poll(titoliInOrdine).toEqual(["Kanban", "Forecast", "Home", "Approvals", "Dashboard"]);
    await scheda("Approvals").focus();
    await p().keyboard.press("Enter");
    expect(await schedaAttiva()).toBe("Approvals");

    await scheda("Home").click();
    await scheda("Home").getByRole("button", { name: "Close tab" }).click();
    expect(await titoliInOrdine()).toEqual(["Kanban", "Forecast", "Approvals", "Dashboard"]);
    expect(await schedaAttiva()).toBe("Dashboard");

    // A middle click closes a tab that is not active and leaves the active one.
    await scheda("Kanban").click({ button: "middle" });
    expect(await titoliInOrdine()).toEqual(["Forecast", "Approvals", "Dashboard"]);
    expect(await schedaAttiva()).toBe("Dashboard");
  });

  test("All open tabs lists the tabs; its last entry closes them all", async () => {
    await p().getByRole("button", { name: "All open tabs" }).click();
    const elenco = p().getByRole("menu");
    expect(await elenco.getByRole("menuitem").allTextContents()).toEqual(["Forecast", "Approvals", "Dashboard", "Close all tabs"]);
    await elenco.getByRole("menuitem", { name: "Approvals" }).click();
    expect(await schedaAttiva()).toBe("Approvals");
    await p().getByRole("button", { name: "All open tabs" }).click();
    await p().getByRole("menuitem", { name: "Close all tabs" }).click();
    expect(await schede().count()).toBe(0);
    await p().getByText("No tab open. Use Ctrl+K to open a screen.").waitFor();
    expect(await p().getByRole("button", { name: "All open tabs" }).count()).toBe(0);
    await p().getByRole("button", { name: "New tab" }).click();
    expect(await titoliInOrdine()).toEqual(["Dashboard"]);
  });

  test("the palette finds a command by a fuzzy query and runs it", async () => {
    await p().keyboard.press("Control+k");
    const cerca = p().getByPlaceholder("Search for a command, screen or task…");
    await cerca.fill("gtkanbn");
    expect(await p().getByRole("option").first().textContent()).toBe("Go to Kanban");
    await p().keyboard.press("Enter");
    await cerca.waitFor({ state: "detached" });
    expect(await schedaAttiva()).toBe("Kanban");

    await p().getByRole("button", { name: "Search commands and screens (Ctrl+K)" }).click();
    await cerca.fill("qqzz");
    await p().getByText("No results.").waitFor();
    await cerca.fill("full");
    expect(await p().getByRole("option").first().textContent()).toBe("Full screenF11");
    await p().keyboard.press("Control+k");
    await cerca.waitFor({ state: "detached" });
  });

  test("F5 and the context menu refresh the data without reloading; the status bar follows the back end", async () => {
    await p().evaluate(() => ((window as unknown as { segno: number }).segno = 1));
    // A change made outside the page shows after a refresh.
    await comando(amb, "crea_utente", { percorso, attoreId: 1, uid: "eva", nome: "Eva", password: "abcd", ruoli: ["supervisore"] });
    await p().keyboard.press("F5");
    await avviso(amb, "Data refreshed");
    await expect.poll(() => barraStato().textContent()).toContain("1 unsaved change");

    await p().locator(".schermo").click({ button: "right", position: { x: 50, y: 50 } });
    const voce = p().getByRole("menuitem", { name: /Refresh/ });
    expect(await voce.textContent()).toBe("RefreshF5");
    const rilettura = p().waitForRequest((r) => r.url().endsWith("/invoke/modifiche_non_salvate"));
    await voce.click();
    await rilettura;
    expect(await voce.count()).toBe(0);
    expect(await p().evaluate(() => (window as unknown as { segno?: number }).segno)).toBe(1);
  });

  test("the anomaly count follows conteggio_problemi, agrees with the dashboard's, and opens Data quality", async () => {
    await expect.poll(() => barraStato().textContent()).toContain("0 anomalies");
    const anomalieDashboard = () =>
      p().getByRole("region", { name: "Anomalies" }).locator('.tabella-corpo [data-colonna="codice"]').allTextContents();
    const problema = (code: string, severity: string) => ({ code, severity, category: "costi", message: `${code} aperta` });
    const ricalcola = (problemi: NuovoProblema[]) =>
      comando(amb, "ricalcola_problemi", { percorso, snapshotId: null, source: "motore", problemi });
    await ricalcola([problema("Q001", "critico"), problema("Q002", "avviso"), problema("Q003", "info")]);
    await p().keyboard.press("F5");
    await expect.poll(() => barraStato().textContent()).toContain("3 anomalies");
    await barraLaterale().getByRole("button", { name: "Dashboard", exact: true }).click();
    await expect.poll(anomalieDashboard).toEqual(["Q003", "Q002", "Q001"]);
    await ricalcola([problema("Q002", "avviso")]);
    await p().keyboard.press("F5");
    await expect.poll(() => barraStato().textContent()).toContain("1 anomalies");
    await expect.poll(anomalieDashboard).toEqual(["Q002"]);
    await barraStato().getByRole("button", { name: "1 anomalies" }).click();
    expect(await schedaAttiva()).toBe("Data quality");
  });

  test("the context bar lists the back end's snapshots, scopes and unarchived baselines; choices show in it", async () => {
    // What no command makes yet: status snapshots, written into the file directly.
    execFileSync("sqlite3", [
      percorso,
      `INSERT INTO status_snapshot (project_id, status_date, label, source, state) VALUES
         (1, '2026-02-28', NULL, 'import_piano', 'finale'),
         (1, '2026-03-31', 'Chiusura marzo', 'manuale', 'provvisorio');`,
    ]);
    await comando(amb, "crea_wbs", { percorso, codice: "1", nome: "Impalcato" });
    await comando(amb, "imposta_budget_wbs", { percorso, codice: "1", budget: 250000 });
    await comando(amb, "crea_utente", { percorso, attoreId: 1, uid: "co", nome: "Coordinatore", password: "abcd", ruoli: ["coordinatore_piano"] });
    const blocca = (nome: string) =>
      comando(amb, "blocca_baseline_budget", { percorso, attoreId: 3, nome, tipo: "altra", bacIndiretto: 0, bacContingency: 0 });
    const vecchia = await blocca("Rev. A");
    await blocca("Rev. B");
    await comando(amb, "archivia_baseline", { percorso, attoreId: 3, id: vecchia });
    await comando(amb, "crea_perimetro", { percorso, nome: "Lotto Nord", codiceWbs: "1", proprietarioUid: null });
    await p().keyboard.press("F5");

    const contesto = p().getByRole("toolbar", { name: "Context" });
    const voci = async (etichetta: string) => {
      await contesto.getByRole("button", { name: new RegExp(`^${etichetta}`) }).click();
      await expect.poll(() => p().getByRole("menuitemradio").count()).toBeGreaterThan(0);
      return p().getByRole("menu").getByRole("menuitemradio").allTextContents();
    };
    // The lists load again after the reload: the menu is opened until its dates are in.
    const date = ["Latest", "2026-03-31 — Chiusura marzo", "2026-02-28"];
    await expect
      .poll(async () => {
        const elenco = await voci("Status date");
        if (elenco.length < date.length) await p().keyboard.press("Escape");
        return elenco;
      })
      .toEqual(date);
    await p().getByRole("menuitemradio", { name: "2026-02-28" }).click();
    expect(await contesto.getByText("Final", { exact: true }).count()).toBe(1);
    expect(await voci("Status date")).toEqual(["Latest", "2026-03-31 — Chiusura marzo", "2026-02-28"]);
    await p().getByRole("menuitemradio", { name: "Latest" }).click();
    expect(await contesto.getByText("Provisional", { exact: true }).count()).toBe(1);
    expect(await voci("Baseline")).toEqual(["Rev. B 🔒"]);
    await p().getByRole("menuitemradio", { name: "Rev. B 🔒" }).click();
    expect(await voci("Scope")).toEqual(["Whole project", "Lotto Nord"]);
    await p().getByRole("menuitemradio", { name: "Lotto Nord" }).click();
    expect(await contesto.getByRole("button").allTextContents()).toEqual([
      "Status date2026-03-31",
      "ScopeLotto Nord",
      "BaselineRev. B",
      "Base EV: without contingency",
    ]);
  });

  test("a screenshot of the main window with a project open is kept with the run", async () => {
    for (const voce of ["Dashboard", "WBS", "Gantt"]) await barraLaterale().getByRole("button", { name: voce }).click();
    await p().getByRole("button", { name: "Dismiss notification" }).first().waitFor({ state: "detached", timeout: 6000 }).catch(() => {});
    mkdirSync(cartellaArtefatti, { recursive: true });
    const file = join(cartellaArtefatti, "finestra-principale.png");
    await p().screenshot({ path: file });
    expect((await import("node:fs")).statSync(file).size).toBeGreaterThan(10_000);
  });

  test("Log out returns to the sign-in screen without closing the project", async () => {
    await p().getByRole("button", { name: "Log out" }).click();
    await p().getByRole("heading", { name: "Viadotto Est" }).waitFor();
    expect(await barraLaterale().count()).toBe(0);
    await accedi(amb, "admin", "orvanta");
    await barraLaterale().waitFor();
  });
});

describe("detaching", () => {
  let paginaStaccata = "";

  test("a tab detaches into a scheda- window of its screen, handing over the project and the user, and leaves the strip", async () => {
    await scheda("Gantt").click();
    const prima = Date.now();
    await scheda("Gantt").hover();
    await scheda("Gantt").getByRole("button", { name: "Detach into a window" }).click();
    await expect.poll(titoliInOrdine).not.toContain("Gantt");
    // The window is asked for before the tab closes, but its call reaches the bridge on its own.
    const richiesta = async () => (await amb.chiamateShell()).filter((c) => c.servizio === "apri_finestra").at(-1);
    await expect.poll(richiesta).toBeDefined();
    const finestra = (await richiesta())!;
    const etichetta = String(finestra.argomenti.etichetta);
    expect(Number(/^scheda-gantt-(\d+)$/.exec(etichetta)?.[1])).toBeGreaterThanOrEqual(prima);
    expect(finestra.argomenti).toMatchObject({
      titolo: "Gantt",
      pagina: `index.html?screen=gantt&titolo=Gantt&finestra=${etichetta}`,
      consegna: { projectName: "Viadotto Est", userName: expect.any(String), attoreId: expect.any(Number) },
    });
    expect(JSON.stringify(finestra.argomenti)).not.toMatch(/password|"orvanta"/i);
    paginaStaccata = String(finestra.argomenti.pagina);
  });

  test("the detached window opens on the handed-over project with its screen's live data, and nothing else", async () => {
    const staccata = await amb.browser.newPage();
    try {
      await staccata.goto(`${amb.url}${paginaStaccata}`);
      await staccata.locator(".staccata-titolo", { hasText: "Gantt" }).waitFor();
      const altezza = (await staccata.locator(".staccata-titolo").boundingBox())!.height;
      expect(altezza).toBe(36);
      expect(await staccata.getByRole("navigation").count()).toBe(0);
      expect(await staccata.getByRole("menubar").count()).toBe(0);
      expect(await staccata.getByRole("tablist").count()).toBe(0);
      await staccata.getByText("No task with planned dates to show.").waitFor();
      expect(await staccata.getByText("Open or create a project to see the Gantt chart.").count()).toBe(0);
    } finally {
      await staccata.close();
    }
  });

  test("a detached page with nothing handed over asks for a project", async () => {
    const staccata = await amb.browser.newPage();
    try {
      await staccata.goto(`${amb.url}index.html?screen=gantt&titolo=${encodeURIComponent("Gantt — Lotto 2")}`);
      await staccata.locator(".staccata-titolo", { hasText: "Gantt — Lotto 2" }).waitFor();
      await staccata.getByText("Open or create a project to see the Gantt chart.").waitFor();
    } finally {
      await staccata.close();
    }
  });
});

describe("the layout across a reload", () => {
  test("tabs, the active tab, the sidebar's width and its collapsed flag come back; the project does not", async () => {
    const divisore = p().getByRole("separator");
    const larghezzaLaterale = async () => (await barraLaterale().boundingBox())!.width;
    expect(Math.round(await larghezzaLaterale())).toBe(208);
    const d = (await divisore.boundingBox())!;
    await p().mouse.move(d.x + d.width / 2, d.y + d.height / 2);
    await p().mouse.down();
    await p().mouse.move(d.x + 100, d.y + d.height / 2, { steps: 8 });
    await p().mouse.up();
    const allargata = await larghezzaLaterale();
    expect(allargata).toBeGreaterThan(280);
    await scheda("WBS").click();
    const prima = await titoliInOrdine();

    await p().reload();
    await barraLaterale().waitFor();
    expect(await titoliInOrdine()).toEqual(prima);
    expect(await schedaAttiva()).toBe("WBS");
    expect(Math.abs((await larghezzaLaterale()) - allargata)).toBeLessThan(2);
    expect(await p().locator(".testata-progetto").textContent()).toBe("No project open");

    await p().keyboard.press("Control+b");
    await expect.poll(larghezzaLaterale).toBe(48);
    await p().reload();
    await barraLaterale().waitFor();
    await expect.poll(larghezzaLaterale).toBe(48);
    expect(await barraLaterale().getByRole("button", { name: "Expand sidebar" }).count()).toBe(1);
    await p().keyboard.press("Control+b");
    await expect.poll(async () => Math.abs((await larghezzaLaterale()) - allargata) < 2).toBe(true);
  });
});

describe("outside the shell", () => {
  test("detaching only says it is not available, and the tab stays", async () => {
    const fuori = await avviaAmbiente({ shell: false });
    try {
      await fuori.pagina.goto(fuori.url);
      await menu(fuori, "Help", "Guide");
      const guida = fuori.pagina.getByRole("tab", { name: "Guide", exact: true });
      await guida.hover();
      await guida.getByRole("button", { name: "Detach into a window" }).click();
      expect(await avviso(fuori, 'Detach "Guide" into a window')).toBe("Available in a later phase of development.");
      expect(await fuori.pagina.getByRole("tab").allTextContents()).toEqual(["Home", "Guide"]);
      expect(await fuori.chiamateShell()).toEqual([]);
    } finally {
      await fuori.chiudi();
    }
  });
});
