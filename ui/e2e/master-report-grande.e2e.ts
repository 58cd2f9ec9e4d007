// The Master Report on the generated 10,000-task project with a year of
// daily reports (365 days × 20 fields, every value set) and 500 progress
// entries of that year no day took up: the screen's opening on its default
// week, the year's preview after the period is widened against the floor of
// writing the same finished document into the same frame, and the document
// regenerated after a section switch, which must not ask for the days
// again. Times are written to the run's artefacts (master-report-grande.json)
// and not bounded here.
import { execFileSync } from "node:child_process";
import { join } from "node:path";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, expect, test } from "vitest";
import { apriProgetto } from "./azioni";
import { scriviMisure } from "./misure";
import { copiaPianoEv, TASK_EV } from "./piano-ev";
import { avviaAmbiente, type Ambiente } from "./supporto";

const GIORNI = 365;
const CAMPI = 20;
const VOCI = 500;

// Days ending today (UTC), every field set on each, and the entries spread
// over the same days, all unlinked.
const SEME = `
import sqlite3, sys, uuid, datetime
c = sqlite3.connect(sys.argv[1])
progetto = c.execute("SELECT id FROM project ORDER BY id LIMIT 1").fetchone()[0]
snapshot = c.execute("SELECT max(id) FROM status_snapshot").fetchone()[0]
foglie = [r[0] for r in c.execute("SELECT id FROM task WHERE project_id = ? AND is_summary = 0 ORDER BY id LIMIT ?", (progetto, ${VOCI}))]
oggi = datetime.datetime.now(datetime.timezone.utc).date()
giorno = lambda n: (oggi - datetime.timedelta(days=n)).isoformat()
tipi = ["number", "text", "boolean", "markdown"]
campi = []
for k in range(${CAMPI}):
    c.execute("INSERT INTO daily_report_field_def (project_id, name, field_type, global_uid) VALUES (?, ?, ?, ?)",
              (progetto, "Campo %02d" % k, tipi[k % 4], str(uuid.uuid4())))
    campi.append((c.execute("SELECT last_insert_rowid()").fetchone()[0], tipi[k % 4]))
valori = {"number": "12.5", "text": "Gru ferma per vento", "boolean": "1", "markdown": "**Getto** del solaio\\n- piano 2"}
for n in range(${GIORNI}):
    c.execute("INSERT INTO daily_report (project_id, report_date, note, created_at, global_uid) VALUES (?, ?, ?, ?, ?)",
              (progetto, giorno(n), "Giornata **regolare**, n. %d" % n, giorno(n) + "T18:00:00Z", str(uuid.uuid4())))
    rid = c.execute("SELECT last_insert_rowid()").fetchone()[0]
    c.executemany("INSERT INTO daily_report_field_value (project_id, daily_report_id, field_id, value, global_uid) VALUES (?, ?, ?, ?, ?)",
                  [(progetto, rid, cid, valori[t], str(uuid.uuid4())) for cid, t in campi])
c.executemany("INSERT INTO progress_entry (snapshot_id, task_id, entered_at, pct_complete, state, author_note, global_uid) VALUES (?, ?, ?, 10, 'inviato', ?, ?)",
              [(snapshot, foglie[i % len(foglie)], giorno(i % ${GIORNI}) + "T12:00:00Z", "Rilievo n. %d" % i, str(uuid.uuid4())) for i in range(${VOCI})])
c.commit()
`;

const misure: Record<string, unknown> = { task: TASK_EV, giorni: GIORNI, campi: CAMPI, vociNonCollegate: VOCI };
let amb: Ambiente;
let percorso: string;

beforeAll(async () => {
  amb = await avviaAmbiente();
  percorso = join(amb.cartella, "master-grande.orvanta");
  copiaPianoEv(percorso);
  execFileSync("python3", ["-c", SEME, percorso]);
  const p = amb.pagina;
  await p.setViewportSize({ width: 1400, height: 900 });
  await p.goto(amb.url);
  await apriProgetto(amb, percorso);
}, 300_000);
afterAll(async () => {
  scriviMisure("master-report-grande.json", misure);
  await amb?.chiudi();
});

interface Attesa {
  /** Text the preview's header must contain. */
  intestazione?: string;
  /** A section heading the preview must not have. */
  senzaSezione?: string;
}

/** What starts a timing: a click on the element with this text, or a date typed into the field with this id. */
type Azione = { selettore: string; testo: string } | { id: string; data: string };

/**
 * Runs `azione` in the page and answers the milliseconds until the preview
 * holds a whole document (its footer written) that meets `attesa`, and the
 * frame showing it is painted.
 */
function tempoAnteprima(pagina: Page, azione: Azione, attesa: Attesa): Promise<number> {
  return pagina.evaluate(
    async ({ azione, attesa }) => {
      const pronta = () => {
        const doc = document.querySelector<HTMLIFrameElement>('iframe[title="Master report preview"]')?.contentDocument;
        if (!doc?.querySelector("footer.piede-pagina")) return false;
        if (attesa.intestazione && !(doc.querySelector(".intestazione")?.textContent ?? "").includes(attesa.intestazione)) return false;
        if (attesa.senzaSezione && [...doc.querySelectorAll("h2")].some((h) => h.textContent === attesa.senzaSezione)) return false;
        return true;
      };
      const t0 = performance.now();
      if ("id" in azione) {
        const campo = document.getElementById(azione.id) as HTMLInputElement;
        Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value")!.set!.call(campo, azione.data);
        campo.dispatchEvent(new Event("input", { bubbles: true }));
      } else {
        [...document.querySelectorAll<HTMLElement>(azione.selettore)].find((e) => (e.textContent ?? "").trim() === azione.testo)!.click();
      }
      while (!pronta()) await new Promise(requestAnimationFrame);
      await new Promise((ok) => requestAnimationFrame(() => setTimeout(ok)));
      return Math.round(performance.now() - t0);
    },
    { azione, attesa },
  );
}

const p = () => amb.pagina;

test("opening on the default week, the year's preview, a section switch that keeps the days", async () => {
  const aperturaMs = await tempoAnteprima(
    p(),
    { selettore: "button.voce-laterale", testo: "Master Report" },
    { intestazione: "8 daily reports" },
  );

  const inizio = new Date(Date.now() - (GIORNI - 1) * 86_400_000).toISOString().slice(0, 10);
  const annoMs = await tempoAnteprima(
    p(),
    { id: "master-da", data: inizio },
    { intestazione: `${GIORNI} daily reports` },
  );

  // The floor: the year's finished document written whole into the same
  // frame, timed to the frame painted with its footer.
  const pavimentoMs = await p().evaluate(async () => {
    const frame = document.querySelector<HTMLIFrameElement>('iframe[title="Master report preview"]')!;
    const html = `<!doctype html>${frame.contentDocument!.documentElement.outerHTML}`;
    await new Promise((ok) => requestAnimationFrame(() => setTimeout(ok)));
    const t0 = performance.now();
    const doc = frame.contentDocument!;
    doc.open();
    doc.write(html);
    doc.close();
    while (!doc.querySelector("footer.piede-pagina")) await new Promise(requestAnimationFrame);
    await new Promise((ok) => requestAnimationFrame(() => setTimeout(ok)));
    return Math.round(performance.now() - t0);
  });

  let richiesteGiorni = 0;
  const conta = (r: { url(): string }) => {
    if (r.url().includes("/invoke/daily_report_dati_")) richiesteGiorni++;
  };
  p().on("request", conta);
  const cambioSezioneMs = await tempoAnteprima(
    p(),
    { selettore: ".report-opzioni label", testo: "Executive summary" },
    { senzaSezione: "Executive summary" },
  );
  p().off("request", conta);

  const documento = await p().evaluate(
    () => document.querySelector<HTMLIFrameElement>('iframe[title="Master report preview"]')!.contentDocument!.documentElement.outerHTML.length,
  );
  const riepilogo = await p().locator(".report-opzioni fieldset").first().locator("p.nota").textContent();
  misure.masterReport = {
    aperturaSettimanaMs: aperturaMs,
    anteprimaAnnoMs: annoMs,
    pavimentoAnnoMs: pavimentoMs,
    rapportoSulPavimento: Math.round((annoMs / pavimentoMs) * 100) / 100,
    cambioSezioneMs,
    documentoCaratteri: documento,
    riepilogo,
  };
  expect(richiesteGiorni).toBe(0);
});
