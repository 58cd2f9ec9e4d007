// What the page costs to start: the size of its main script, raw and
// gzip-compressed, written beside the other artefacts of the run; the
// Guide, the report kit and the Markdown libraries stay out of it and load
// when first used.
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { afterAll, beforeAll, expect, test } from "vitest";
import { menu } from "./azioni";
import { avviaAmbiente, cartellaArtefatti, type Ambiente } from "./supporto";

/** The most the main script may weigh once compressed, in bytes. */
const TETTO_GZIP = 250_000;

let amb: Ambiente;
beforeAll(async () => {
  amb = await avviaAmbiente();
});
afterAll(async () => amb?.chiudi());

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
  const byte = Buffer.from(await (await fetch(amb.url + principale)).arrayBuffer());
  const misure = { script: principale, byte: byte.length, gzip: gzipSync(byte, { level: 9 }).length };
  mkdirSync(cartellaArtefatti, { recursive: true });
  writeFileSync(join(cartellaArtefatti, "pacchetto-pagina.json"), JSON.stringify(misure, null, 2) + "\n");

  expect(misure.gzip).toBeLessThanOrEqual(TETTO_GZIP);
  expect(script).toEqual(["/" + principale]);

  await menu(amb, "Help", "Guide");
  await amb.pagina.locator("article.guida h2").first().waitFor();
  expect(script.some((s) => /SchermataGuida-[\w-]+\.js$/.test(s))).toBe(true);
});
