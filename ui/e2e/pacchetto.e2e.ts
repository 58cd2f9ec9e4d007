// What the page costs to start: the size of its main script, raw and
// gzip-compressed, and the time to the styled page against a bare page,
// written beside the other artefacts of the run (pacchetto-pagina.json);
// the plan, analysis, kanban and site-record screens stay out of the main
// script and are fetched once the page has started, and the Guide,
// the report kit and the Markdown libraries load when first used.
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

/**
 * Milliseconds from the start of the navigation to the first frame painted
 * with the menu bar shown and the fonts loaded, in a fresh page.
 */
async function avvio(indirizzo: string, prepara?: (p: Page) => Promise<unknown>): Promise<number> {
  const pagina = await amb.browser.newPage();
  try {
    await prepara?.(pagina);
    await pagina.addInitScript(() => {
      (window as unknown as { pronto: Promise<number> }).pronto = new Promise((ok) => {
        const guarda = () => {
          if (!document.querySelector('[role="menubar"]')) return void requestAnimationFrame(guarda);
          void document.fonts.ready.then(() => requestAnimationFrame(() => setTimeout(() => ok(performance.now()))));
        };
        guarda();
      });
    });
    await pagina.goto(indirizzo);
    return Math.round(await pagina.evaluate(() => (window as unknown as { pronto: Promise<number> }).pronto));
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

  const indice = await (await fetch(amb.url)).text();
  const principale = /<script type="module"[^>]* src="\.?\/?([^"]+\.js)"/.exec(indice)?.[1];
  expect(principale).toBeDefined();
  // Once several lazily loaded scripts share the bundler's module helpers,
  // they come in a small script of their own that starts with the main one:
  // it counts towards the ceiling.
  const runtime = script.filter((s) => /\/rolldown-runtime-[\w-]+\.js$/.test(s));
  let byte = 0;
  let gzip = 0;
  for (const s of [principale!, ...runtime.map((r) => r.slice(1))]) {
    const contenuto = Buffer.from(await (await fetch(amb.url + s)).arrayBuffer());
    byte += contenuto.length;
    gzip += gzipSync(contenuto, { level: 9 }).length;
  }
  Object.assign(misure, { script: principale, byte, gzip });

  expect(gzip).toBeLessThanOrEqual(TETTO_GZIP);
  // The screens loaded apart may follow once the page has started; the Guide's script never before it is opened.
  const altri = script.filter((s) => !runtime.includes(s));
  expect(altri[0]).toBe("/" + principale);
  expect(altri.some((s) => /SchermataGuida-[\w-]+\.js$/.test(s))).toBe(false);
  expect(runtime.length).toBeLessThanOrEqual(1);

  await menu(amb, "Help", "Guide");
  await amb.pagina.locator("article.guida h2").first().waitFor();
  expect(script.some((s) => /SchermataGuida-[\w-]+\.js$/.test(s))).toBe(true);
});

test("the page starts to its styled menu bar; a bare page from the same origin is the floor", async () => {
  const nuda = amb.url + "pagina-nuda.html";
  const servi = (p: Page) => p.route(nuda, (r) => r.fulfill({ contentType: "text/html; charset=utf-8", body: PAGINA_NUDA }));
  const pagina: number[] = [];
  const pavimento: number[] = [];
  // Alternated, so that a busy moment of the machine weighs on both.
  for (let i = 0; i < 5; i++) {
    pagina.push(await avvio(amb.url));
    pavimento.push(await avvio(nuda, servi));
  }
  misure.avvio = {
    paginaMs: mediana(pagina),
    pavimentoMs: mediana(pavimento),
    rapportoSulPavimento: Math.round((mediana(pagina) / mediana(pavimento)) * 100) / 100,
  };
});
