// Earned-value state on the generated plan, on top of what its earlier
// tests leave (a startup baseline costing every task, a status snapshot and
// 1,000 proposals on it), written with sqlite3 as the commands would leave
// it: WBS budgets, six monthly status snapshots, a row for every task in
// every snapshot, and a Markdown note with a table and a link on each
// proposal.
import { execFileSync } from "node:child_process";

export function seminaValoreGuadagnato(percorso: string): void {
  execFileSync("sqlite3", [
    percorso,
    `BEGIN;
     UPDATE wbs SET bac = 500 + (id % 97) * 10;
     WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 6)
       INSERT INTO status_snapshot (project_id, status_date, label, source)
       SELECT 1, date((SELECT MIN(start_planned) FROM task), '+' || (k * 30) || ' days'), 'Mese ' || k, 'manuale' FROM n;
     INSERT INTO snapshot_task (snapshot_id, task_id, pct_complete, ac_cost, actual_start)
       SELECT s.id, t.id, MIN(1.0, s.k * 0.12 + (t.id % 7) * 0.01), MIN(1.0, s.k * 0.12) * (1000 + t.id % 500) * (0.9 + (t.id % 5) * 0.05),
              t.start_planned
       FROM (SELECT id, (SELECT COUNT(*) FROM status_snapshot p WHERE p.status_date <= q.status_date) AS k FROM status_snapshot q) s,
            task t
       WHERE t.is_summary = 0 AND NOT EXISTS (SELECT 1 FROM snapshot_task x WHERE x.snapshot_id = s.id AND x.task_id = t.id);
     UPDATE progress_entry SET note =
       '**Avanzamento** del task ' || task_id || char(10) || char(10) || '| voce | valore |' || char(10) || '|---|---|' || char(10) ||
       '| ore | ' || (task_id % 40) || ' |' || char(10) || char(10) || '[verbale](https://example.org/' || task_id || ')';
     COMMIT;`,
  ]);
}
