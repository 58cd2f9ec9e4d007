// The frame the page draws before its script runs: the inline script ahead of
// it puts on the document the same appearance and sidebar state the page's
// stores then apply, the shell's content policy lets that script run, and
// the frame's menu titles are the menu bar's.
import { createHash } from "node:crypto";
import { readFileSync } from "node:fs";
import { beforeEach, expect, test, vi } from "vitest";
import { archivioFinto } from "../prove/archivioFinto";
import { MENU } from "./menu";
import { leggiVista } from "./vista";

const pagina = readFileSync(new URL("../../index.html", import.meta.url), "utf8");
const scriptIniziale = /<script>([\s\S]*?)<\/script>/.exec(pagina)![1];

/** A document root that records what is put on it. */
function radiceFinta() {
  const attributi = new Map<string, string>();
  return {
    attributi,
    style: { fontSize: "" },
    setAttribute: (k: string, v: string) => void attributi.set(k, v),
  };
}

/** What the early script puts on the root, for this stored state, desktop theme and address. */
function eseguiScriptIniziale(temaDesktop: string | undefined, query: string) {
  const radice = radiceFinta();
  const finestra = { orvantaTemaDesktop: temaDesktop };
  new Function("window", "document", "location", scriptIniziale)(finestra, { documentElement: radice }, { search: query });
  return radice;
}

const salvato = (state: unknown, version = 0) => JSON.stringify({ state, version });

beforeEach(() => {
  vi.resetModules();
});

test.each([
  ["nothing stored", {}, undefined, ""],
  ["nothing stored, a dark desktop", {}, "dark", ""],
  ["a stored light theme over a dark desktop", { aspetto: salvato({ theme: "chiaro", fontScale: 1.1 }) }, "dark", ""],
  ["a dark theme and a large text", { aspetto: salvato({ theme: "scuro", fontScale: 1.3 }) }, undefined, ""],
  ["a text size out of range", { aspetto: salvato({ theme: "scuro", fontScale: 7 }) }, undefined, ""],
  ["fields of the wrong kind", { aspetto: salvato({ theme: "blu", fontScale: "big" }) }, "dark", ""],
  ["another version", { aspetto: salvato({ theme: "scuro", fontScale: 1.2 }, 3) }, undefined, ""],
  ["text that is not JSON", { aspetto: "{not json", layout: "[1,2]" }, undefined, ""],
  ["a collapsed sidebar", { layout: salvato({ sidebarCollapsed: true, tabs: [], activeTabId: null }) }, undefined, ""],
  ["a flag that is not a boolean", { layout: salvato({ sidebarCollapsed: "yes" }) }, undefined, ""],
  ["a detached window", {}, undefined, "?screen=gantt&titolo=Gantt&finestra=w1"],
  ["an empty screen parameter", {}, undefined, "?screen=&titolo=x"],
])("with %s, the early script sets what the page then sets", async (_, voci, temaDesktop, query) => {
  const chiavi = { aspetto: "orvanta.preferenze-aspetto", layout: "orvanta.layout" };
  const contenuto = Object.fromEntries(Object.entries(voci).map(([k, v]) => [chiavi[k as keyof typeof chiavi], v]));
  archivioFinto(contenuto);
  const radice = eseguiScriptIniziale(temaDesktop, query);

  archivioFinto(contenuto);
  if (temaDesktop !== undefined) vi.stubGlobal("orvantaTemaDesktop", temaDesktop);
  const { applicaAspetto, statoAspetto } = await import("../servizi/stato/statoAspetto");
  const { statoLayout } = await import("../servizi/stato/statoLayout");
  const attesa = radiceFinta();
  applicaAspetto(statoAspetto.getState(), attesa as unknown as HTMLElement);

  expect(radice.attributi.get("data-theme")).toBe(attesa.attributi.get("data-theme"));
  expect(radice.style.fontSize).toBe(attesa.style.fontSize);
  expect(radice.attributi.has("data-barra-compressa")).toBe(statoLayout.getState().sidebarCollapsed);
  expect(radice.attributi.has("data-finestra-staccata")).toBe(leggiVista(query).tipo === "staccata");
});

test("a storage that refuses reads leaves the light theme and the default text size", () => {
  archivioFinto().guasto = "lettura";
  const radice = eseguiScriptIniziale(undefined, "");
  expect([radice.attributi.get("data-theme"), radice.style.fontSize]).toEqual(["light", "100%"]);
});

test("the shell's content policy allows the inline script by its hash", () => {
  const finestre = readFileSync(new URL("../../../app/shell/finestre.cpp", import.meta.url), "utf8");
  const impronta = createHash("sha256").update(scriptIniziale, "utf8").digest("base64");
  expect(finestre).toContain(`script-src 'self' 'sha256-${impronta}'`);
});

test("the frame drawn before the script shows the menu bar's titles", () => {
  const menu = /<span class="avvio-menu">(.*?)<\/span>\s*\n/.exec(pagina)?.[1];
  expect([...(menu ?? "").matchAll(/<span>([^<]*)<\/span>/g)].map((m) => m[1])).toEqual(MENU.map((m) => m.label));
});
