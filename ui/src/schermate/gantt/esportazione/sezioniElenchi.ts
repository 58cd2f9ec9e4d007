// The planning document's two tables: every task, and every assignment.
import { escapeHtml, formatoNumero } from "../../../report";
import type { RigaGantt } from "../../../servizi/risultati";
import type { RigaAssegnazione } from "../tipi";
import { dataOTrattino } from "./testi";

export function sezioneTask(righe: readonly RigaGantt[]): string {
  const linee = righe.map((r) => {
    const nome = escapeHtml(r.nome) + (r.milestone ? " ◆" : "");
    return (
      "<tr>" +
      `<td>${r.wbs ? escapeHtml(r.wbs) : "—"}</td>` +
      `<td style="padding-left:${6 + r.livello * 10}px">${r.riepilogo ? `<b>${nome}</b>` : nome}</td>` +
      `<td>${dataOTrattino(r.inizio)}</td>` +
      `<td>${dataOTrattino(r.fine)}</td>` +
      `<td class="num">${formatoNumero(r.durataGiorni, 0)}</td>` +
      `<td class="num">${Math.round(r.pct)}</td>` +
      `<td>${r.predecessori.length > 0 ? escapeHtml(r.predecessori.join(", ")) : "—"}</td>` +
      `<td>${r.critico ? "Yes" : "—"}</td>` +
      "</tr>"
    );
  });
  return (
    '<section class="sezione"><h2>Task list</h2><table><thead><tr>' +
    '<th>WBS</th><th>Name</th><th>Start</th><th>Finish</th><th class="num">Duration (d)</th><th class="num">%</th><th>Predecessors</th><th>Critical</th>' +
    `</tr></thead><tbody>${linee.join("")}</tbody></table></section>`
  );
}

export function sezioneAssegnazioni(assegnazioni: readonly RigaAssegnazione[]): string {
  if (assegnazioni.length === 0) {
    return '<section class="sezione"><h2>Assignments</h2><p class="muto">No resource assigned to any task.</p></section>';
  }
  const ordinate = [...assegnazioni].sort(
    (a, b) => a.taskUid.localeCompare(b.taskUid) || a.risorsaNome.localeCompare(b.risorsaNome),
  );
  const linee = ordinate.map(
    (a) =>
      "<tr>" +
      `<td>${escapeHtml(a.taskUid)} — ${escapeHtml(a.taskNome)}</td>` +
      `<td>${escapeHtml(a.risorsaNome)}</td>` +
      `<td class="num">${formatoNumero(a.unita, 2)}</td>` +
      "</tr>",
  );
  return (
    '<section class="sezione"><h2>Assignments</h2><table><thead><tr>' +
    '<th>Task</th><th>Resource</th><th class="num">Units</th>' +
    `</tr></thead><tbody>${linee.join("")}</tbody></table></section>`
  );
}
