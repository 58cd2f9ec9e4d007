// What the page adds to the back end's findings about a workbook read back:
// its own engine run on the file's inputs, compared with the values the
// file cached; the engine's values take precedence.
import {
  type AvvisoWorkbook,
  computeEvm,
  type DatiWorkbook,
  parametriDelWorkbook,
  type ProjectEstimate,
  stimaDelWorkbook,
} from "../engine";
import { testoErrore } from "../servizi/stato/avvisi";

const FOGLIO_STIMA = "WBS and Cost Estimate";

const TOTALI: readonly { chiave: string; valore(s: ProjectEstimate): number; tolleranza: number }[] = [
  { chiave: "effort", valore: (s) => s.effortDays, tolleranza: 0.001 },
  { chiave: "sigma", valore: (s) => s.sigmaProject, tolleranza: 0.001 },
  { chiave: "diretto", valore: (s) => s.direct, tolleranza: 0.01 },
  { chiave: "indiretto", valore: (s) => s.indirect, tolleranza: 0.01 },
  { chiave: "contingency", valore: (s) => s.contingency, tolleranza: 0.01 },
  { chiave: "bac", valore: (s) => s.bacTotal, tolleranza: 0.01 },
  { chiave: "budget", valore: (s) => s.budgetApproved, tolleranza: 0.01 },
];

const MISURE_CHECKPOINT = ["cpi", "spi", "eac"] as const;

function numero(valore: unknown): number | null {
  return typeof valore === "number" && Number.isFinite(valore) ? valore : null;
}

function avviso(
  gravita: AvvisoWorkbook["gravita"],
  foglio: string,
  cella: string,
  codice: string,
  messaggio: string,
  suggerimento: string,
): AvvisoWorkbook {
  return { gravita, foglio, cella, codice, messaggio, suggerimento };
}

/** The page's findings, in the order they are appended after the back end's. */
export function avvisiPagina(dati: DatiWorkbook): AvvisoWorkbook[] {
  if (dati.attivita.length === 0) return [];
  const parametri = parametriDelWorkbook(dati.parametri);
  let stima: ProjectEstimate;
  try {
    stima = stimaDelWorkbook(dati.attivita, parametri);
  } catch (errore) {
    return [avviso("critico", FOGLIO_STIMA, "", "XL_ENGINE", testoErrore(errore), "Check the estimate values")];
  }
  const avvisi: AvvisoWorkbook[] = [];
  if (dati.rischi.length > 0) {
    const stanziata = dati.rischi.reduce((somma, r) => somma + (r.contingenza ?? 0), 0);
    if (Math.abs(stima.contingency - stanziata) > 1)
      avvisi.push(
        avviso(
          "avviso",
          "Buffer and Contingency",
          "D14",
          "XL_CONT_MISMATCH",
          `Budgeted contingency ${stima.contingency.toFixed(2)} € differs from the amount allocated per risk ${stanziata.toFixed(2)} €`,
          "Align the Parameters contingency with the risks, or accept the difference",
        ),
      );
  }
  for (const { chiave, valore, tolleranza } of TOTALI) {
    const nelFile = numero(dati.cache.totali[chiave]);
    const ricalcolato = valore(stima);
    if (nelFile === null || Math.abs(nelFile - ricalcolato) <= tolleranza) continue;
    avvisi.push(
      avviso(
        "avviso",
        FOGLIO_STIMA,
        "",
        "XL_CACHE_DIFF",
        `${chiave}: file value ${nelFile.toFixed(4)}, recalculated ${ricalcolato.toFixed(4)}. The engine value takes precedence.`,
        "Recalculate the workbook before exporting it, or check the formulas",
      ),
    );
  }
  const bac = stima.bacMeasure;
  dati.checkpoint.forEach((c, i) => {
    const cache = dati.cache.checkpoint[i];
    if (!cache) return;
    const misure = computeEvm(
      { bac, pv: (c.pctPlanned ?? 0) * bac, ev: (c.pctActual ?? 0) * bac, ac: c.ac ?? 0 },
      parametri,
    );
    for (const chiave of MISURE_CHECKPOINT) {
      const nelFile = numero(cache[chiave]);
      const ricalcolato = misure[chiave];
      if (nelFile === null || ricalcolato === null || Math.abs(nelFile - ricalcolato) <= 0.001) continue;
      avvisi.push(
        avviso(
          "avviso",
          "EVM Monitoring",
          "",
          "XL_CACHE_DIFF",
          `Checkpoint ${c.date}: ${chiave} from the file ${nelFile.toFixed(4)}, recalculated ${ricalcolato.toFixed(4)}`,
          "The engine value takes precedence: recalculate the workbook",
        ),
      );
    }
  });
  return avvisi;
}

/** The findings as the CSV log: BOM, header, one quoted line each, final line feed. */
export function csvAvvisi(avvisi: readonly AvvisoWorkbook[]): string {
  const campo = (testo: string) => `"${testo.replaceAll('"', '""')}"`;
  const righe = avvisi.map((a) =>
    [a.gravita, a.foglio, a.cella, a.codice, a.messaggio, a.suggerimento].map(campo).join(","),
  );
  return `\uFEFF${["Severity,Sheet,Cell,Code,Message,Suggestion", ...righe].join("\n")}\n`;
}

/** The new project's name: the file's name without folders and its last extension. */
export function nomeProgettoDaFile(percorso: string): string {
  const nome = percorso.split(/[/\\]/).pop() ?? "";
  const punto = nome.lastIndexOf(".");
  return (punto > 0 ? nome.slice(0, punto) : punto === 0 ? "" : nome) || "progetto";
}
