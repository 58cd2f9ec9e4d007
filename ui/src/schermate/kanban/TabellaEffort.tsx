// The effort spent on a board per task: total hours of its cards, the hours
// in done columns and their share.
import { formatoNumero2 } from "../../servizi/formati/formato";
import type { EffortTask } from "../../servizi/trasporto/risultati";
import { quotaCompletata } from "./disposizione";

export function TabellaEffort({ righe }: { righe: readonly EffortTask[] }) {
  if (righe.length === 0) return null;
  return (
    <section className="kanban-effort" aria-label="Effort spent (hours)">
      <h3>Effort spent (hours)</h3>
      <table className="semplice" aria-label="Effort spent">
        <thead>
          <tr>
            <th>Task</th>
            <th>Total hours</th>
            <th>Completed hours</th>
            <th>%</th>
          </tr>
        </thead>
        <tbody>
          {righe.map((r) => (
            <tr key={r.taskUid}>
              <td>{`${r.taskUid} · ${r.taskNome}`}</td>
              <td>{formatoNumero2(r.puntiTotali)}</td>
              <td>{formatoNumero2(r.puntiCompletati)}</td>
              <td>{formatoNumero2(quotaCompletata(r.puntiTotali, r.puntiCompletati))}</td>
            </tr>
          ))}
        </tbody>
      </table>
    </section>
  );
}
