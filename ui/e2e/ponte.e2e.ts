// The bridge serves its own page only: a page of another origin in the same
// browser cannot run a command, whether its request needs a preflight or not.
import { existsSync } from "node:fs";
import { createServer, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { avviaAmbiente, type Ambiente } from "./supporto";

let amb: Ambiente;
let estranea: Server;
let urlEstranea: string;

beforeAll(async () => {
  amb = await avviaAmbiente({ shell: false });
  // Another local site: an empty page on a port of its own.
  estranea = createServer((_, risposta) => {
    risposta.writeHead(200, { "Content-Type": "text/html" });
    risposta.end("<!doctype html><title>altra</title>");
  });
  await new Promise<void>((ok) => estranea.listen(0, "127.0.0.1", ok));
  urlEstranea = `http://127.0.0.1:${(estranea.address() as AddressInfo).port}/`;
});
afterAll(async () => {
  await amb?.chiudi();
  estranea?.close();
});

/** Asks the page open in the browser to write `percorso` through the bridge; answers the HTTP status or the failure. */
function scriviDallaPagina(percorso: string, tipo: string, modo: RequestMode): Promise<string> {
  return amb.pagina.evaluate(
    async ([url, corpo, tipo, modo]) => {
      try {
        const r = await fetch(`${url}invoke/salva_testo`, {
          method: "POST",
          mode: modo,
          headers: { "Content-Type": tipo },
          body: corpo,
        });
        return String(r.status);
      } catch {
        return "blocked";
      }
    },
    [amb.url, JSON.stringify({ percorso, contenuto: "x" }), tipo, modo] as const,
  );
}

describe("the bridge and other origins", () => {
  test("a page of another origin cannot write a file through the bridge", async () => {
    await amb.pagina.goto(urlEstranea);
    const casi: [string, RequestMode][] = [
      ["application/json", "cors"], // needs a preflight, which the bridge refuses
      ["text/plain", "cors"], // a simple request: sent, refused by its origin
      ["text/plain", "no-cors"], // the same, with an opaque answer
    ];
    for (const [i, [tipo, modo]] of casi.entries()) {
      const percorso = join(amb.cartella, `estranea-${i}.txt`);
      expect(await scriviDallaPagina(percorso, tipo, modo)).toMatch(/^(blocked|0)$/);
      expect(existsSync(percorso)).toBe(false);
    }
  });

  test("the bridge's own page writes the same file", async () => {
    await amb.pagina.goto(amb.url);
    const percorso = join(amb.cartella, "propria.txt");
    expect(await scriviDallaPagina(percorso, "application/json", "cors")).toBe("200");
    expect(existsSync(percorso)).toBe(true);
  });
});
