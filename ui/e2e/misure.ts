// Timings taken inside the page, so that the test's own round trips do not
// count: an action's time runs from the click to the first frame painted
// once its outcome shows; a blocked main thread delays that frame and so
// counts in full.
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import type { Page } from "playwright-core";
import { cartellaArtefatti } from "./supporto";

/**
 * An element of the page: the first matching the selector (and, when given,
 * whose trimmed text is `testo` or contains `contiene`), or, with `assente`,
 * the absence of any.
 */
export interface Bersaglio {
  selettore: string;
  testo?: string;
  contiene?: string;
  assente?: boolean;
}

/** A value chosen in the select found by `selettore`, as a user's pick does. */
export interface Scelta {
  selettore: string;
  scegli: string;
}

/**
 * Clicks the first target (or, with `invio`, presses Enter in the focused
 * field; with a `Scelta`, picks the value in the select) and answers the
 * milliseconds until the second shows and the frame showing it is painted.
 */
export function tempoAzione(pagina: Page, azione: Bersaglio | Scelta | "invio", esito: Bersaglio): Promise<number> {
  return pagina.evaluate(
    async ({ azione, esito }) => {
      const trova = (b: { selettore: string; testo?: string; contiene?: string }) =>
        [...document.querySelectorAll<HTMLElement>(b.selettore)].find((e) => {
          const testo = (e.textContent ?? "").trim();
          return (b.testo === undefined || testo === b.testo) && (b.contiene === undefined || testo.includes(b.contiene));
        });
      const raggiunto = () => (esito.assente ? trova(esito) === undefined : trova(esito) !== undefined);
      const bersaglio = azione === "invio" ? document.activeElement : trova(azione);
      if (!bersaglio) throw new Error(`nothing to act on: ${JSON.stringify(azione)}`);
      const t0 = performance.now();
      if (azione === "invio") bersaglio.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true, cancelable: true }));
      else if ("scegli" in azione) {
        (bersaglio as HTMLSelectElement).value = azione.scegli;
        bersaglio.dispatchEvent(new Event("change", { bubbles: true }));
      } else (bersaglio as HTMLElement).click();
      while (!raggiunto()) await new Promise(requestAnimationFrame);
      await new Promise((ok) => requestAnimationFrame(() => setTimeout(ok)));
      return Math.round(performance.now() - t0);
    },
    { azione, esito },
  );
}

/**
 * Types `testo` into the field with this accessible name as one keystroke
 * (the value set and its input event sent, as the browser does) and
 * answers the milliseconds until `esito` shows and the frame showing it is
 * painted.
 */
export function tempoDigitazione(pagina: Page, nomeCampo: string, testo: string, esito: Bersaglio): Promise<number> {
  return pagina.evaluate(
    async ({ nomeCampo, testo, esito }) => {
      const campo = document.querySelector<HTMLInputElement>(`input[aria-label="${CSS.escape(nomeCampo)}"]`);
      if (!campo) throw new Error(`no field named ${nomeCampo}`);
      const trovato = () => document.querySelector(esito.selettore) !== null;
      campo.focus();
      const t0 = performance.now();
      Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value")!.set!.call(campo, testo);
      campo.dispatchEvent(new InputEvent("input", { bubbles: true, data: testo.at(-1), inputType: "insertText" }));
      while (!trovato()) await new Promise(requestAnimationFrame);
      await new Promise((ok) => requestAnimationFrame(() => setTimeout(ok)));
      return Math.round(performance.now() - t0);
    },
    { nomeCampo, testo, esito },
  );
}

export interface TempiFotogrammi {
  fotogrammi: number;
  mediaMs: number;
  p95Ms: number;
  massimoMs: number;
  fps: number;
}

/** Scrolls the element down by `salto` pixels once a frame and answers the frame times. */
export function tempiScorrimento(pagina: Page, selettore: string, salto: number, fotogrammi: number): Promise<TempiFotogrammi> {
  return pagina.evaluate(
    async ({ selettore, salto, fotogrammi }) => {
      const elemento = document.querySelector<HTMLElement>(selettore);
      if (!elemento) throw new Error(`nothing to scroll: ${selettore}`);
      elemento.scrollTop = 0;
      await new Promise(requestAnimationFrame);
      const tempi: number[] = [];
      let prima = performance.now();
      for (let i = 0; i < fotogrammi; i++) {
        elemento.scrollTop += salto;
        await new Promise(requestAnimationFrame);
        const ora = performance.now();
        tempi.push(ora - prima);
        prima = ora;
      }
      const ordinati = [...tempi].sort((a, b) => a - b);
      const media = tempi.reduce((s, t) => s + t, 0) / tempi.length;
      const tondo = (v: number) => Math.round(v * 10) / 10;
      return {
        fotogrammi,
        mediaMs: tondo(media),
        p95Ms: tondo(ordinati[Math.floor(0.95 * (ordinati.length - 1))]),
        massimoMs: tondo(ordinati.at(-1)!),
        fps: tondo(1000 / media),
      };
    },
    { selettore, salto, fotogrammi },
  );
}

/** Starts counting the page's long tasks (main-thread blocks over 50 ms). */
export function osservaBlocchi(pagina: Page): Promise<void> {
  return pagina.evaluate(() => {
    const w = window as unknown as { blocchiMs: number[] };
    w.blocchiMs = [];
    new PerformanceObserver((elenco) => {
      for (const voce of elenco.getEntries()) w.blocchiMs.push(voce.duration);
    }).observe({ type: "longtask" });
  });
}

/** The longest main-thread block seen since `osservaBlocchi`, in milliseconds (0 without any). */
export async function bloccoPiuLungo(pagina: Page): Promise<number> {
  const blocchi = await pagina.evaluate(() => (window as unknown as { blocchiMs: number[] }).blocchiMs);
  return Math.round(Math.max(0, ...blocchi));
}

/**
 * Waits until the page has run no long task (over 50 ms) for a second, or
 * for 20 seconds at most: the work a screen's first render leaves behind,
 * and the code of other screens compiled while the page is idle, are done.
 */
export function attendiQuiete(pagina: Page): Promise<void> {
  return pagina.evaluate(
    () =>
      new Promise<void>((ok) => {
        let ultimo = performance.now();
        const osservatore = new PerformanceObserver(() => void (ultimo = performance.now()));
        osservatore.observe({ type: "longtask" });
        const inizio = performance.now();
        const controlla = () => {
          const ora = performance.now();
          if (ora - ultimo >= 1000 || ora - inizio >= 20_000) {
            osservatore.disconnect();
            ok();
          } else setTimeout(controlla, 100);
        };
        setTimeout(controlla, 100);
      }),
  );
}

/** Starts timing the page's frames: the time between each two frames it paints. */
export function osservaFotogrammi(pagina: Page): Promise<void> {
  return pagina.evaluate(() => {
    const w = window as unknown as { fotogrammi: { massimo: number; quanti: number; attivo: boolean } };
    const f = (w.fotogrammi = { massimo: 0, quanti: 0, attivo: true });
    let prima = performance.now();
    const giro = (ora: number) => {
      if (!f.attivo) return;
      f.massimo = Math.max(f.massimo, ora - prima);
      f.quanti++;
      prima = ora;
      requestAnimationFrame(giro);
    };
    requestAnimationFrame(giro);
  });
}

/** Stops timing the frames: how many were painted since `osservaFotogrammi`, and the longest, in milliseconds. */
export async function fotogrammaPiuLungo(pagina: Page): Promise<{ fotogrammi: number; massimoMs: number }> {
  const f = await pagina.evaluate(() => {
    const f = (window as unknown as { fotogrammi: { massimo: number; quanti: number; attivo: boolean } }).fotogrammi;
    f.attivo = false;
    return f;
  });
  return { fotogrammi: f.quanti, massimoMs: Math.round(f.massimo) };
}

/** Writes the run's measurements as a JSON file among its artefacts. */
export function scriviMisure(file: string, misure: unknown): void {
  mkdirSync(cartellaArtefatti, { recursive: true });
  writeFileSync(join(cartellaArtefatti, file), JSON.stringify(misure, null, 2) + "\n");
}

/** The JS heap the page keeps once its garbage is collected, in bytes. */
export async function heapTrattenuto(pagina: Page): Promise<number> {
  const cdp = await pagina.context().newCDPSession(pagina);
  await cdp.send("HeapProfiler.collectGarbage");
  const { usedSize } = await cdp.send("Runtime.getHeapUsage");
  await cdp.detach();
  return usedSize;
}

/** Where the floor page keeps its parsed answer, as a page showing it would, until `lasciaPavimento`. */
type ConPavimento = { rispostaPavimento?: unknown };

/**
 * The least a page can do to show a list: one fetch of the command through
 * the same bridge, JSON.parse of its answer and its first 30 rows drawn as a
 * plain table. Answers the milliseconds to the frame painted with them and
 * the answer's size in bytes; the parsed answer is kept until
 * `lasciaPavimento`, so that the heap of the floor page can be read.
 */
export function pavimentoLista(pagina: Page, comando: string, argomenti: unknown): Promise<{ ms: number; byte: number }> {
  return pagina.evaluate(
    async ({ comando, argomenti }) => {
      const t0 = performance.now();
      const r = await fetch(`/invoke/${comando}`, {
        method: "POST",
        headers: { "Content-Type": "application/json" },
        body: JSON.stringify(argomenti),
      });
      const dati = await r.arrayBuffer();
      const risposta = JSON.parse(new TextDecoder().decode(dati)) as { valore: Record<string, unknown>[] };
      const tabella = document.createElement("table");
      for (const riga of risposta.valore.slice(0, 30)) {
        const tr = tabella.insertRow();
        for (const valore of Object.values(riga)) tr.insertCell().textContent = String(valore);
      }
      document.body.append(tabella);
      await new Promise((ok) => requestAnimationFrame(() => setTimeout(ok)));
      const ms = Math.round(performance.now() - t0);
      tabella.remove();
      (window as ConPavimento).rispostaPavimento = risposta;
      return { ms, byte: dati.byteLength };
    },
    { comando, argomenti },
  );
}

/** Lets the floor page's answer go. */
export function lasciaPavimento(pagina: Page): Promise<void> {
  return pagina.evaluate(() => {
    delete (window as ConPavimento).rispostaPavimento;
  });
}

/**
 * Runs `azione` and then waits until every request the page made meanwhile
 * has its answer and the page has drawn a frame after the last: a screen's
 * later loads (figures asked for after its first rows) are in.
 */
async function finoAQuiete<T>(pagina: Page, azione: () => Promise<T>): Promise<T> {
  let inVolo = 0;
  const parte = () => void inVolo++;
  const arriva = () => void inVolo--;
  pagina.on("request", parte);
  pagina.on("requestfinished", arriva);
  pagina.on("requestfailed", arriva);
  try {
    const esito = await azione();
    do {
      while (inVolo > 0) await new Promise((ok) => setTimeout(ok, 10));
      await pagina.evaluate(() => new Promise((ok) => requestAnimationFrame(() => setTimeout(ok))));
    } while (inVolo > 0);
    return esito;
  } finally {
    pagina.off("request", parte);
    pagina.off("requestfinished", arriva);
    pagina.off("requestfailed", arriva);
  }
}

const MB = (byte: number) => Math.round(byte / 1e5) / 10;

/**
 * Opens the Tasks and resources screen of a project just opened and
 * measures the task grid's first rows against the page floor of its list,
 * with the JS heap the page keeps before and after, against the answer and
 * against the floor page's heap (the same page holding the parsed answer),
 * once the first rows show and again once the screen's later loads are in.
 * Every heap is read after a forced collection.
 */
export async function misuraPrimeRigheTask(pagina: Page, percorso: string) {
  const pavimento = await pavimentoLista(pagina, "task_evm_elenco", { percorso });
  const heapPavimento = await heapTrattenuto(pagina);
  await lasciaPavimento(pagina);
  const heapPrima = await heapTrattenuto(pagina);
  let heapDopo = 0;
  const primeRigheMs = await finoAQuiete(pagina, async () => {
    const ms = await tempoAzione(
      pagina,
      { selettore: "button.voce-laterale", testo: "Tasks and resources" },
      { selettore: ".griglia-task .tabella-corpo [data-riga]" },
    );
    heapDopo = await heapTrattenuto(pagina);
    return ms;
  });
  const heapAssestato = await heapTrattenuto(pagina);
  return {
    primeRigheMs,
    pavimentoMs: pavimento.ms,
    rapportoSulPavimento: Math.round((primeRigheMs / pavimento.ms) * 100) / 100,
    rispostaMB: MB(pavimento.byte),
    heapPrimaMB: MB(heapPrima),
    heapDopoMB: MB(heapDopo),
    heapSullaRisposta: Math.round((heapDopo / pavimento.byte) * 100) / 100,
    heapPavimentoMB: MB(heapPavimento),
    heapSulPavimento: Math.round((heapDopo / heapPavimento) * 100) / 100,
    heapAssestatoMB: MB(heapAssestato),
    heapAssestatoSulPavimento: Math.round((heapAssestato / heapPavimento) * 100) / 100,
  };
}
