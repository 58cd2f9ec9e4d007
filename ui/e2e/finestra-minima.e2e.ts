// The main window at its smallest size, 800 × 600, with a 20-task plan: the
// header and the context bar keep to one line each, the context choices
// fold into one control that still reaches every choice, and the Gantt and
// the task grid are left the height to show a useful number of rows.
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { accedi, comando, nuovoProgetto } from "./azioni";
import { avviaAmbiente, type Ambiente } from "./supporto";

let amb: Ambiente;
let percorso: string;
const p = () => amb.pagina;
const contesto = () => p().getByRole("toolbar", { name: "Context" });

/** Four work packages of five tasks each, one after the other from Monday 2025-03-03. */
async function piano(): Promise<void> {
  for (let w = 1; w <= 4; w++) {
    await comando(amb, "crea_wbs", { percorso, codice: String(w), nome: `Package ${w}` });
    for (let t = 1; t <= 5; t++) {
      const giorno = String(3 + (w - 1) * 5 + t).padStart(2, "0");
      await comando(amb, "crea_task", {
        percorso,
        input: { nome: `Activity ${w}.${t}`, codiceWbs: String(w), inizio: `2025-03-${giorno}`, fine: `2025-03-${giorno}` },
      });
    }
  }
}

beforeAll(async () => {
  amb = await avviaAmbiente();
  percorso = join(amb.cartella, "Sottopasso Ovest.orvanta");
  await p().setViewportSize({ width: 800, height: 600 });
  await p().goto(amb.url);
  await nuovoProgetto(amb, percorso);
  await accedi(amb, "admin", "orvanta");
  await contesto().waitFor();
  await piano();
});
afterAll(async () => amb?.chiudi());

/** The bar's visible items, and how many lines they stand on. */
function righeDi(selettore: string): Promise<{ altezza: number; piuAlta: number; righe: number }> {
  return p().evaluate((sel) => {
    const barra = document.querySelector(sel)!;
    const voci = [...barra.querySelectorAll(":scope > *, :scope > * > *")]
      .map((e) => e.getBoundingClientRect())
      .filter((b) => b.width > 0 && b.height > 0)
      .sort((a, b) => a.top - b.top);
    let righe = 0;
    let fondo = -Infinity;
    for (const b of voci) {
      if (b.top >= fondo) righe++;
      fondo = Math.max(fondo, b.bottom);
    }
    return { altezza: barra.getBoundingClientRect().height, piuAlta: Math.max(...voci.map((b) => b.height)), righe };
  }, selettore);
}

/** Rows of the list whose whole box shows inside its scrolling area and the window. */
function righeVisibili(contenitore: string, riga: string): Promise<number> {
  return p().evaluate(
    ([c, r]) => {
      const area = document.querySelector(c)!.getBoundingClientRect();
      const basso = Math.min(area.bottom, window.innerHeight);
      return [...document.querySelectorAll(`${c} ${r}`)].filter((e) => {
        const b = e.getBoundingClientRect();
        return b.height > 0 && b.top >= area.top && b.bottom <= basso;
      }).length;
    },
    [contenitore, riga],
  );
}


describe("the main window at 800 × 600", () => {
  test("the header and the context bar take one line each", async () => {
    for (const barra of [".testata", ".barra-contesto"]) {
      const { altezza, piuAlta, righe } = await righeDi(barra);
      expect(righe, barra).toBe(1);
      expect(altezza, barra).toBeLessThan(piuAlta + 12);
    }
    expect(await p().getByRole("menubar").getByRole("menuitem").count()).toBe(6);
  });

  test("the context choices fold into one summary button whose popover reaches each of them by keyboard", async () => {
    const riassunto = contesto().getByRole("button");
    expect(await riassunto.count()).toBe(1);
    await expect.poll(() => riassunto.textContent()).toBe("Context— (Draft) · Whole project · None · EV without contingency");
    await riassunto.focus();
    await p().keyboard.press("Enter");
    const riquadro = p().getByRole("dialog", { name: "Context" });
    await riquadro.waitFor();
    expect(await riquadro.getByRole("button").allTextContents()).toEqual([
      "Status date—",
      "ScopeWhole project",
      "BaselineNone",
      "Base EV: without contingency",
    ]);
    // The keyboard reaches the last choice and switches it; Escape goes back to the summary.
    await riquadro.getByRole("button", { name: "Base EV: without contingency" }).focus();
    await p().keyboard.press("Enter");
    await riquadro.getByRole("button", { name: "Base EV: with contingency" }).waitFor();
    await p().keyboard.press("Escape");
    await riquadro.waitFor({ state: "detached" });
    // Focus comes back to the summary once the closing popover hands it over, a frame after it leaves.
    await expect.poll(() => riassunto.evaluate((e) => e === document.activeElement)).toBe(true);
    await expect.poll(() => riassunto.textContent()).toBe("Context— (Draft) · Whole project · None · EV with contingency");
  });

  test("the Gantt and the task grid show at least ten rows of the plan", async () => {
    await p().getByRole("button", { name: "Gantt", exact: true }).click();
    await p().locator(".gantt-tabella-riga").nth(9).waitFor();
    expect(await righeVisibili("[data-testid=gantt-tabella]", ".gantt-tabella-riga")).toBeGreaterThanOrEqual(10);
    // The legend and the editing hint wait under a button.
    await p().getByRole("button", { name: "Legend" }).click();
    expect(await p().getByRole("dialog", { name: "Legend" }).textContent()).toContain("Click Start, Finish or Predecessors to edit");
    await p().keyboard.press("Escape");

    await p().getByRole("button", { name: "Tasks and resources" }).click();
    await p().locator(".tabella-corpo .tabella-riga").nth(9).waitFor();
    expect(await righeVisibili(".tabella-scorrimento", ".tabella-corpo .tabella-riga")).toBeGreaterThanOrEqual(10);
  });

  test("the user's actions sit in the account menu", async () => {
    const account = p().getByRole("button", { name: "Account: Administrator" });
    await account.focus();
    await p().keyboard.press("Enter");
    expect(await p().getByRole("menu").getByRole("menuitem").allTextContents()).toEqual(["Change password…", "Log out"]);
    await p().getByRole("menuitem", { name: "Change password…" }).click();
    await p().getByRole("dialog", { name: "Change password" }).waitFor();
    await p().keyboard.press("Escape");
    await account.click();
    await p().getByRole("menuitem", { name: "Log out" }).click();
    await p().getByText("Sign in to continue.").waitFor();
  });
});
