// A small earned-value project for the analysis screens, made the way the
// application makes one (orvanta-cmd) and then given, with sqlite3, what
// no command writes yet: tasks with dates, a startup baseline with task
// costs, status snapshots with their rows and the project dates.
import { execFileSync } from "node:child_process";
import { join } from "node:path";
import { cartellaBin } from "./supporto";

export interface SnapshotSeme {
  data: string;
  etichetta: string | null;
  /** The rows of task "1" only: task "2" stays unreported, so coverage is 755 ÷ 1,000. */
  pct: number;
  ac: number;
}

export interface OpzioniSeme {
  snapshot: SnapshotSeme[];
  /** The planned end; none leaves the project without one. */
  fine: string | null;
}

const testo = (v: string | null) => (v === null ? "NULL" : `'${v.replace(/'/g, "''")}'`);

/**
 * WBS 1 (budget 755) and 2 (budget 245), one task each over January 2024,
 * a startup baseline with their costs, the snapshots given and a start on
 * 2024-01-01.
 */
export function seminaAnalisi(percorso: string, opzioni: OpzioniSeme): void {
  execFileSync(join(cartellaBin, "orvanta-cmd"), ["nuovo_progetto", JSON.stringify({ percorso, nome: "Analisi" })]);
  const righe = opzioni.snapshot.map(
    (s, i) => `INSERT INTO status_snapshot (id, project_id, status_date, label, source) VALUES
         (${i + 1}, 1, '${s.data}', ${testo(s.etichetta)}, 'manuale');
       INSERT INTO snapshot_task (snapshot_id, task_id, pct_complete, ac_cost, actual_start) VALUES
         (${i + 1}, 1, ${s.pct}, ${s.ac}, '2024-01-01');`,
  );
  execFileSync("sqlite3", [
    percorso,
    `UPDATE project_params SET start_date = '2024-01-01', planned_end_date = ${testo(opzioni.fine)};
     INSERT INTO wbs (id, project_id, code, name, bac) VALUES (1, 1, '1', 'Opere', 755), (2, 1, '2', 'Impianti', 245);
     INSERT INTO task (id, project_id, wbs_id, uid_source, name, start_planned, finish_planned) VALUES
       (1, 1, 1, '1', 'Scavo', '2024-01-01', '2024-01-31'), (2, 1, 2, '2', 'Quadri', '2024-01-01', '2024-01-31');
     INSERT INTO baseline (id, project_id, name, kind, created_at, locked, archiviata, bac_total)
       VALUES (1, 1, 'Avvio', 'startup', '2024-01-01T00:00:00Z', 0, 0, 1000);
     INSERT INTO baseline_task (baseline_id, task_id, cost) VALUES (1, 1, 755), (1, 2, 245);
     ${righe.join("\n")}`,
  ]);
}
