// A stand-in back end for the tests that draw screens. It answers on the
// WebKit channels the application's view offers, so the page's own
// transport carries every call. Each test says what the commands and shell
// services it expects answer; a call to any other one fails the test, so a
// screen cannot pass on an answer nobody wrote.
import { afterEach, beforeEach, vi } from "vitest";

export type Argomenti = Record<string, unknown>;

/**
 * A value to answer, an Error whose text the back end refuses with, or a
 * function of the call's arguments giving either (it may also throw, or
 * answer a promise).
 */
export type Risposta = unknown;

export interface BackEndFinto {
  /** The answers of the back-end commands, by name. */
  comandi: Record<string, Risposta>;
  /** The answers of the shell's services (dialogs, questions), by name. */
  servizi: Record<string, Risposta>;
  /** The names of the commands called, in order. */
  nomi(): string[];
  /** The arguments of each call of one command, in order. */
  chiamate(nome: string): Argomenti[];
  /** The arguments of each call of one shell service, in order. */
  chiamateServizio(nome: string): Argomenti[];
}

interface Chiamata {
  nome: string;
  argomenti: Argomenti;
}

type Esito = { ok: true; valore: unknown } | { ok: false; errore: string };

async function rispondi(risposta: Risposta, argomenti: Argomenti): Promise<Esito> {
  try {
    const valore = await (typeof risposta === "function" ? (risposta as (a: Argomenti) => unknown)(argomenti) : risposta);
    if (valore instanceof Error) return { ok: false, errore: valore.message };
    // Through JSON, as the real channel carries it.
    return { ok: true, valore: valore === undefined ? null : JSON.parse(JSON.stringify(valore)) };
  } catch (errore) {
    return { ok: false, errore: errore instanceof Error ? errore.message : String(errore) };
  }
}

/**
 * Puts the stand-in in place before each test of the file, empty, and
 * after each test fails it if anything unanswered was called. Call it at
 * the top of the test file, before the file's own hooks fill the answers.
 */
export function backEndFinto(): BackEndFinto {
  let comandiChiamati: Chiamata[] = [];
  let serviziChiamati: Chiamata[] = [];
  let senzaRisposta: string[] = [];

  const canale = (tabella: () => Record<string, Risposta>, registro: () => Chiamata[], genere: string) => ({
    postMessage: ({ nome, argomenti }: Chiamata) => {
      registro().push({ nome, argomenti });
      if (!Object.hasOwn(tabella(), nome)) {
        senzaRisposta.push(`${genere} ${nome}`);
        return Promise.resolve({ ok: false, errore: `${genere} ${nome}: the test gives no answer` });
      }
      return rispondi(tabella()[nome], argomenti);
    },
  });

  const backEnd: BackEndFinto = {
    comandi: {},
    servizi: {},
    nomi: () => comandiChiamati.map((c) => c.nome),
    chiamate: (nome) => comandiChiamati.filter((c) => c.nome === nome).map((c) => c.argomenti),
    chiamateServizio: (nome) => serviziChiamati.filter((c) => c.nome === nome).map((c) => c.argomenti),
  };

  beforeEach(() => {
    backEnd.comandi = {};
    backEnd.servizi = {};
    comandiChiamati = [];
    serviziChiamati = [];
    senzaRisposta = [];
    vi.stubGlobal("webkit", {
      messageHandlers: {
        orvanta: canale(() => backEnd.comandi, () => comandiChiamati, "command"),
        orvantaShell: canale(() => backEnd.servizi, () => serviziChiamati, "shell service"),
      },
    });
  });
  afterEach(() => {
    if (senzaRisposta.length > 0)
      throw new Error(`called without an answer from the test: ${[...new Set(senzaRisposta)].join(", ")}`);
  });
  return backEnd;
}
