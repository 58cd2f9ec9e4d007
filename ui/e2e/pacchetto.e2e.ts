// What the page costs to start: the size of its main script, raw and
// gzip-compressed, and the times to the styled page, to its first contentful
// paint and to the working page against a bare page, written beside the
// other artefacts of the run
// (pacchetto-pagina.json); the plan, analysis, kanban and site-record
// screens stay out of the main script and are fetched once the page has
// started, and the Guide, the report kit and the Markdown libraries load
// when first used.
import { gzipSync } from "node:zlib";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, expect, test } from "vitest";
import { menu } from "./azioni";
import { scriviMisure } from "./misure";
import { avviaAmbiente, type Ambiente } from "./supporto";

/** The most the main script may weigh once compressed, in bytes. */
const TETTO_GZIP = 250_000;

/** A page with nothing but a styled menu bar, served at the page's origin. */
const PAGINA_NUDA = `<!doctype html><html lang="it"><head><meta charset="UTF-8"><title>Orvanta</title>
<style>body{margin:0;font:14px sans-serif}[role=menubar]{display:flex;padding:4px}</style></head>
<body><div role="menubar"><span>File</span></div></body></html>`;

const misure: Record<string, unknown> = {};

let amb: Ambiente;
beforeAll(async () => {
  amb = await avviaAmbiente();
});
afterAll(async () => {
  scriviMisure("pacchetto-pagina.json", misure);
  await amb?.chiudi();
});

/** What shows the page started: its styled menu bar, and its working one. */
const MENU_DISEGNATO = '.avvio-menu, [role="menubar"]';
const MENU_ATTIVO = '[role="menubar"]';

/** The times of one start, in milliseconds from the navigation's start. */
interface Avvio {
  stile: number;
  interattiva: number;
  pittura: number;
}

/**
 * Milliseconds from the start of the navigation to the first frame painted
 * with the menu bar drawn and styled, and to the first with the working menu
 * bar, both with the fonts loaded, and to the first contentful paint the
 * browser reports, in a fresh page. The page draws its frame by itself
 * before its script runs, which then replaces it: the first two differ. The
 * first contentful paint is when the styled frame reaches the screen, its
 * styles being in the page; the first rule also waits for the task that
 * follows that frame, which on the page is the application's start.
 */
async function avvio(indirizzo: string, prepara?: (p: Page) => Promise<unknown>): Promise<Avvio> {
  const pagina = await amb.browser.newPage();
  try {
    await prepara?.(pagina);
    await pagina.addInitScript(
      ({ disegnato, attivo }) => {
        const dipinto = (selettore: string) =>
          new Promise<number>((ok) => {
            const guarda = () => {
              if (!document.querySelector(selettore)) return void requestAnimationFrame(guarda);
              void document.fonts.ready.then(() => requestAnimationFrame(() => setTimeout(() => ok(performance.now()))));
            };
            guarda();
          });
        const pittura = new Promise<number>((ok) =>
          new PerformanceObserver((voci) => {
            const fcp = voci.getEntries().find((v) => v.name === "first-contentful-paint");
            if (fcp) ok(fcp.startTime);
          }).observe({ type: "paint", buffered: true }),
        );
        (window as unknown as { tempiAvvio: Promise<number[]> }).tempiAvvio = Promise.all([dipinto(disegnato), dipinto(attivo), pittura]);
      },
      { disegnato: MENU_DISEGNATO, attivo: MENU_ATTIVO },
    );
    await pagina.goto(indirizzo);
    const [stile, interattiva, pittura] = await pagina.evaluate(() => (window as unknown as { tempiAvvio: Promise<number[]> }).tempiAvvio);
    return { stile: Math.round(stile), interattiva: Math.round(interattiva), pittura: Math.round(pittura) };
  } finally {
    await pagina.close();
  }
}

const mediana = (valori: number[]) => [...valori].sort((a, b) => a - b)[Math.floor(valori.length / 2)];

test("the main script stays under its ceiling; the Guide loads its own script when opened", async () => {
  const script: string[] = [];
  amb.pagina.on("response", (r) => {
    if (new URL(r.url()).pathname.endsWith(".js")) script.push(new URL(r.url()).pathname);
  });
  await amb.pagina.goto(amb.url);
  await amb.pagina.getByRole("menubar").waitFor();

  // The main script: the page's entry and the application's code it imports,
  // with what that code needs, once the frame drawn by the page has shown.
  const indice = await (await fetch(amb.url)).text();
  const entrata = /<script type="module"[^>]* src="\.?\/?([^"]+\.js)"/.exec(indice)?.[1];
  expect(entrata).toBeDefined();
  const codiceEntrata = await (await fetch(amb.url + entrata)).text();
  const importati = [...codiceEntrata.matchAll(/[`"']\.\/(?:assets\/)?([\w-]+\.js)[`"']/g)].map((m) => "assets/" + m[1]);
  // Once several lazily loaded scripts share the bundler's module helpers,
  // they come in a small script of their own that starts with the main one:
  // it counts towards the ceiling.
  const runtime = script.filter((s) => /\/rolldown-runtime-[\w-]+\.js$/.test(s)).map((r) => r.slice(1));
  const principali = [...new Set([entrata!, ...importati, ...runtime])];
  let byte = 0;
  let gzip = 0;
  for (const s of principali) {
    const contenuto = Buffer.from(await (await fetch(amb.url + s)).arrayBuffer());
    byte += contenuto.length;
    gzip += gzipSync(contenuto, { level: 9 }).length;
  }
  Object.assign(misure, { script: principali, byte, gzip });

  expect(gzip).toBeLessThanOrEqual(TETTO_GZIP);
  // The screens loaded apart may follow once the page has started; the Guide's script never before it is opened.
  expect(script.slice(0, principali.length).sort()).toEqual(principali.map((s) => "/" + s).sort());
  expect(script.some((s) => /SchermataGuida-[\w-]+\.js$/.test(s))).toBe(false);
  expect(runtime.length).toBeLessThanOrEqual(1);

  await menu(amb, "Help", "Guide");
  await amb.pagina.locator("article.guida h2").first().waitFor();
  expect(script.some((s) => /SchermataGuida-[\w-]+\.js$/.test(s))).toBe(true);
});

test("the page starts to its styled menu bar; a bare page from the same origin is the floor", async () => {
  const nuda = amb.url + "pagina-nuda.html";
  const servi = (p: Page) => p.route(nuda, (r) => r.fulfill({ contentType: "text/html; charset=utf-8", body: PAGINA_NUDA }));
  const pagina: Avvio[] = [];
  const pavimento: Avvio[] = [];
  // Alternated, so that a busy moment of the machine weighs on both.
  for (let i = 0; i < 5; i++) {
    pagina.push(await avvio(amb.url));
    pavimento.push(await avvio(nuda, servi));
  }
  const [stile, interattiva, pittura] = (["stile", "interattiva", "pittura"] as const).map((k) => mediana(pagina.map((t) => t[k])));
  const [pavimentoStile, pavimentoPittura] = (["stile", "pittura"] as const).map((k) => mediana(pavimento.map((t) => t[k])));
  const rapporto = (ms: number, su: number) => Math.round((ms / su) * 100) / 100;
  misure.avvio = {
    paginaStileMs: stile,
    paginaInterattivaMs: interattiva,
    pavimentoMs: pavimentoStile,
    rapportoStileSulPavimento: rapporto(stile, pavimentoStile),
    rapportoInterattivaSulPavimento: rapporto(interattiva, pavimentoStile),
    paginaPitturaMs: pittura,
    pavimentoPitturaMs: pavimentoPittura,
    rapportoPitturaSulPavimento: rapporto(pittura, pavimentoPittura),
  };
});
