// Every screen at 1280 × 800 and at the smallest window, 800 × 600, on a
// generated plan with its earned-value state and site records: a screenshot
// of each is kept in the build's artifacts (schermate/), each screen's
// primary actions lie wholly inside the window, tab labels stay readable
// with every screen open, and the sidebar gives its room up to the screen
// in the narrow window.
import { execFileSync } from "node:child_process";
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import type { Locator } from "playwright-core";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { apriProgetto, comando, menu } from "./azioni";
import { avviaAmbiente, cartellaArtefatti, cartellaBin, type Ambiente } from "./supporto";

let amb: Ambiente;
let percorso: string;
const p = () => amb.pagina;
const cartellaFoto = join(cartellaArtefatti, "schermate");
const schermo = () => p().getByRole("main");

beforeAll(async () => {
  amb = await avviaAmbiente();
  percorso = join(amb.cartella, "Viadotto.orvanta");
  execFileSync(join(cartellaBin, "orvanta-genera-piano"), [percorso, "60", "--ev", "3"]);
  const voce = { percorso, attoreId: 1, taskUid: null, ownerUid: "admin", scadenza: "2026-12-31" };
  await comando(amb, "punch_list_crea", { ...voce, descrizione: "Giunto di dilatazione da sigillare", categoria: "Strutture", gravita: "major" });
  await comando(amb, "open_point_crea", { ...voce, descrizione: "Conferma del fornitore degli appoggi", priorita: "high" });
  await comando(amb, "documento_crea", {
    percorso,
    attoreId: 1,
    dati: {
      title: "Protocollo FAT impalcato",
      docCode: "FAT-001",
      revision: "0",
      category: "fat",
      state: "draft",
      bodyMd: "# Protocollo FAT impalcato\n\n## 1. Objective\n\nVerifica in officina.",
      headerText: "{{title}}",
      footerText: "Riservato",
      signatures: [],
      signaturesPosition: "end",
      logoDataUrl: null,
      showLogo: false,
      templateKey: null,
    },
  });
  mkdirSync(cartellaFoto, { recursive: true });
  await p().setViewportSize({ width: 1280, height: 800 });
  await p().goto(amb.url);
  await apriProgetto(amb, percorso);
});
afterAll(async () => amb?.chiudi());

const barraLaterale = () => p().getByRole("navigation", { name: "Screens" });

/** The sidebar's screens, in its order. */
function schermateLaterali(): Promise<string[]> {
  return barraLaterale()
    .getByRole("group")
    .getByRole("button")
    .evaluateAll((b) => b.map((e) => e.getAttribute("aria-label") ?? e.textContent!.trim()));
}

async function apri(nome: string): Promise<void> {
  await barraLaterale().getByRole("button", { name: nome, exact: true }).click();
  await expect.poll(() => schermo().getByText("Loading…", { exact: true }).count(), { timeout: 20_000 }).toBe(0);
}

/** What a screen's user acts on first, once the screen has loaded. */
const PRIMARIE: Record<string, { prepara?: () => Promise<void>; azioni: () => Locator[] }> = {
  Progress: {
    azioni: () => {
      const riga = schermo().getByRole("table", { name: "Progress" }).locator("tbody tr:not(.spaziatore)").first();
      return [riga.getByRole("button", { name: "Submit for approval" }), riga.getByRole("button", { name: "History" })];
    },
  },
  Approvals: {
    azioni: () => {
      const riga = schermo().locator("tbody tr").first();
      return [riga.getByRole("button", { name: "Approve" }), riga.getByRole("button", { name: "Reject" })];
    },
  },
  Gantt: {
    azioni: () => ["Start", "Finish", "Predecessors"].map((t) => schermo().getByRole("columnheader", { name: t, exact: true })),
  },
  "Punch List": {
    azioni: () => {
      const riga = schermo().locator("tbody tr:not(.spaziatore)").first();
      return [
        ...["Owner", "State"].map((t) => schermo().getByRole("columnheader", { name: t, exact: true })),
        riga.getByRole("button", { name: "Close", exact: true }),
        riga.getByRole("button", { name: "Delete" }),
      ];
    },
  },
  "Open Points": {
    azioni: () => {
      const riga = schermo().locator("tbody tr:not(.spaziatore)").first();
      return [
        ...["Owner", "State"].map((t) => schermo().getByRole("columnheader", { name: t, exact: true })),
        riga.getByRole("button", { name: "Close", exact: true }),
        riga.getByRole("button", { name: "Delete" }),
      ];
    },
  },
  Documents: {
    prepara: async () => {
      await schermo().getByRole("button", { name: /Protocollo FAT impalcato/ }).click();
      await schermo().getByLabel("Document body").waitFor();
    },
    azioni: () => [
      schermo().getByRole("button", { name: "DOCX", exact: true }),
      schermo().getByRole("button", { name: "PDF", exact: true }),
      schermo().getByLabel("Document body"),
    ],
  },
};

/**
 * The sides by which the box leaves the window, or "" when it lies within
 * it; a box taller than 10 rem (a text area) needs only its first 10 rem
 * in view.
 */
async function fuoriFinestra(elemento: Locator): Promise<string> {
  await elemento.waitFor();
  return elemento.evaluate((e) => {
    const b = e.getBoundingClientRect();
    const fondo = Math.min(b.bottom, b.top + 160);
    const lati = [
      b.left < 0 ? "left" : "",
      b.right > innerWidth + 0.5 ? "right" : "",
      b.top < 0 ? "top" : "",
      fondo > innerHeight + 0.5 ? "bottom" : "",
    ];
    return lati.filter(Boolean).join(" ");
  });
}

describe.each([
  [1280, 800],
  [800, 600],
])("at %i × %i", (larghezza, altezza) => {
  test("every screen is photographed, and its primary actions lie inside the window", async () => {
    await p().setViewportSize({ width: larghezza, height: altezza });
    const nomi = await schermateLaterali();
    // The sidebar's screens, then the four opened from the brand mark and the menus.
    const dalMenu: Record<string, () => Promise<void>> = {
      Home: () => barraLaterale().locator(".marchio").click(),
      "Working calendars": () => menu(amb, "Project", "Working calendars…"),
      Guide: () => menu(amb, "Help", "Guide"),
      About: () => menu(amb, "Help", "About"),
    };
    for (const nome of [...nomi, ...Object.keys(dalMenu)]) {
      if (nome in dalMenu) await dalMenu[nome]();
      else await apri(nome);
      const primarie = PRIMARIE[nome];
      await primarie?.prepara?.();
      await p().screenshot({ path: join(cartellaFoto, `${nome.replace(/\W+/g, "-").toLowerCase()}-${larghezza}x${altezza}.png`) });
      for (const azione of primarie?.azioni() ?? []) expect(await fuoriFinestra(azione), `${nome}: ${azione}`).toBe("");
    }
  });

  test("with every screen open the tab labels stay readable; the strip scrolls", async () => {
    const strip = p().getByRole("tablist", { name: "Open tabs" });
    const misure = await strip.evaluate((s) => ({
      scorre: s.scrollWidth > s.clientWidth,
      titoli: [...s.querySelectorAll(".scheda:not(.attiva) .scheda-titolo")].map((t) => t.getBoundingClientRect().width),
    }));
    expect(misure.scorre).toBe(true);
    // Some eight characters of each title.
    expect(Math.min(...misure.titoli)).toBeGreaterThanOrEqual(64);
  });

  test(larghezza < 1024 ? "the narrow window collapses the sidebar" : "the sidebar is open", async () => {
    const b = await barraLaterale().boundingBox();
    if (larghezza < 1024) expect(b!.width).toBeLessThanOrEqual(49);
    else expect(b!.width).toBeGreaterThanOrEqual(180);
  });
});
