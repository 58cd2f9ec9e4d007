import { spawn, type ChildProcess } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { chromium, type Browser, type Page } from "playwright-core";

export const cartellaBin = process.env.ORVANTA_BIN_DIR ?? resolve(__dirname, "../../build/bin");
const eseguibileChromium = process.env.ORVANTA_CHROMIUM ?? "/usr/bin/chromium";

/** Where a run leaves what it produces for people to look at (screenshots), in the build tree. */
export const cartellaArtefatti = process.env.ORVANTA_ARTIFACTS_DIR ?? resolve(cartellaBin, "../artifacts");

export interface Ambiente {
  url: string;
  cartella: string;
  browser: Browser;
  pagina: Page;
  /** Queues answers for the bridge's stand-in shell dialogs. */
  risposteShell(risposte: Record<string, unknown[]>): Promise<void>;
  /** The shell services the page has called so far. */
  chiamateShell(): Promise<{ servizio: string; argomenti: Record<string, unknown> }[]>;
  chiudi(): Promise<void>;
}

function avviaPonte(): Promise<{ processo: ChildProcess; url: string }> {
  return new Promise((ok, ko) => {
    const processo = spawn(join(cartellaBin, "orvanta-bridge"), ["--port", "0"], { stdio: ["ignore", "pipe", "inherit"] });
    let uscita = "";
    processo.stdout!.on("data", (d: Buffer) => {
      uscita += d.toString();
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(uscita);
      if (m) ok({ processo, url: m[0] });
    });
    processo.on("error", ko);
    processo.on("exit", (codice) => ko(new Error(`orvanta-bridge exited with ${codice}`)));
  });
}

export interface OpzioniAmbiente {
  /**
   * The page uses the bridge's stand-in shell dialogs, as inside the
   * application (default). False: the page behaves as in a plain browser.
   */
  shell?: boolean;
}

export async function avviaAmbiente(opzioni: OpzioniAmbiente = {}): Promise<Ambiente> {
  const cartella = mkdtempSync(join(tmpdir(), "orvanta-e2e-"));
  const { processo, url } = await avviaPonte();
  const browser = await chromium.launch({
    executablePath: eseguibileChromium,
    headless: true,
    args: [
      "--no-sandbox",
      "--disable-gpu",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--no-first-run",
    ],
  });
  const pagina = await browser.newPage();
  if (opzioni.shell !== false) {
    await pagina.addInitScript(() => {
      (window as unknown as { orvantaShellDiProva: boolean }).orvantaShellDiProva = true;
    });
  }
  const posta = (percorso: string, corpo: unknown) =>
    fetch(url + percorso, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify(corpo),
    });
  return {
    url,
    cartella,
    browser,
    pagina,
    async risposteShell(risposte) {
      await posta("test/risposte", risposte);
    },
    async chiamateShell() {
      return (await fetch(url + "test/chiamate")).json();
    },
    async chiudi() {
      await browser.close();
      processo.kill();
      rmSync(cartella, { recursive: true, force: true });
    },
  };
}
