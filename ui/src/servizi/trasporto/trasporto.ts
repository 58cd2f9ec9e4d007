// How a command call leaves the page. Inside the application the WebKit view
// offers a script-message channel whose postMessage answers with a Promise;
// in a browser (end-to-end tests, development) the page talks to the
// loopback bridge over HTTP. Both carry a name, one JSON object of arguments
// and exactly one answer: the result, or a rejection with the error text.
import type { NomeComando } from "./protocollo";

type Risposta = { ok: true; valore: unknown } | { ok: false; errore: string };

interface CanaleWebKit {
  postMessage(messaggio: unknown): Promise<unknown>;
}

function canaleWebKit(nome: string): CanaleWebKit | undefined {
  const w = globalThis as unknown as {
    webkit?: { messageHandlers?: Record<string, CanaleWebKit | undefined> };
  };
  return w.webkit?.messageHandlers?.[nome];
}

function leggiRisposta(testo: unknown): unknown {
  const risposta = (typeof testo === "string" ? JSON.parse(testo) : testo) as Risposta;
  if (risposta.ok) return risposta.valore;
  throw new Error(risposta.errore);
}

async function viaPonte(percorso: string, corpo: unknown): Promise<unknown> {
  const r = await fetch(percorso, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify(corpo ?? {}),
  });
  return leggiRisposta(await r.text());
}

/**
 * Calls a back-end command; rejects with the back end's error text
 * unchanged. Screens call commands through the typed services of
 * comandi.ts, which check the arguments and type the answer.
 */
export async function invoke(nome: NomeComando, argomenti: Record<string, unknown> = {}): Promise<unknown> {
  const canale = canaleWebKit("orvanta");
  if (canale) return leggiRisposta(await canale.postMessage({ nome, argomenti }));
  return viaPonte(`/invoke/${encodeURIComponent(nome)}`, argomenti);
}

/** Calls a service of the shell (dialogs, windows, URL opener). */
export async function invokeShell<T = unknown>(servizio: string, argomenti: Record<string, unknown> = {}): Promise<T> {
  const canale = canaleWebKit("orvantaShell");
  if (canale) return leggiRisposta(await canale.postMessage({ nome: servizio, argomenti })) as T;
  return (await viaPonte(`/shell/${encodeURIComponent(servizio)}`, argomenti)) as T;
}
