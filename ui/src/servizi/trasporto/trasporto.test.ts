import { afterEach, describe, expect, test, vi } from "vitest";
import { invoke, invokeShell } from "./trasporto";

const globale = globalThis as unknown as { webkit?: unknown };

afterEach(() => {
  delete globale.webkit;
  vi.unstubAllGlobals();
});

describe("inside the application (WebKit channel)", () => {
  test("a result resolves and an error rejects with the back end's text unchanged", async () => {
    const postMessage = vi.fn(async (m: { nome: string }) =>
      m.nome === "versione_app"
        ? JSON.stringify({ ok: true, valore: "2.3.0" })
        : JSON.stringify({ ok: false, errore: "il file x non esiste" }),
    );
    globale.webkit = { messageHandlers: { orvanta: { postMessage } } };
    await expect(invoke("versione_app")).resolves.toBe("2.3.0");
    await expect(invoke("apri_progetto", { percorso: "x" })).rejects.toThrow(/^il file x non esiste$/);
    expect(postMessage).toHaveBeenLastCalledWith({ nome: "apri_progetto", argomenti: { percorso: "x" } });
  });
});

describe("in a browser (loopback bridge)", () => {
  test("commands and shell services go to their own paths with the JSON arguments", async () => {
    const fetchFinto = vi.fn(async (_url: string, _init: RequestInit) => new Response(JSON.stringify({ ok: true, valore: null })));
    vi.stubGlobal("fetch", fetchFinto);
    await invoke("salva_testo", { percorso: "a b.csv", contenuto: "x" });
    await invokeShell("dialogo_salva", { titolo: "Export" });
    expect(fetchFinto.mock.calls.map((c) => c[0])).toEqual(["/invoke/salva_testo", "/shell/dialogo_salva"]);
    expect(JSON.parse(String(fetchFinto.mock.calls[0][1].body))).toEqual({ percorso: "a b.csv", contenuto: "x" });
  });
});
