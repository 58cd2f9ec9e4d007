// The planning document's two tables: every task, and every assignment.
// The task list comes in blocks of 200 rows, each a table with the same
// fixed columns, written a block at a time; a preview lays out only the
// blocks in view.
import { escapeHtml, formatoNumero } from "../../../report";
import type { RigaGantt } from "../../../servizi/trasporto/risultati";
import type { RigaAssegnazione } from "../tipi";
import { pezzo, type Pezzo } from "./pezzo";
import { dataOTrattino } from "./testi";

const RIGHE_PER_TABELLA = 200;

const COLONNE_TASK =
  '<colgroup><col style="width:9%"><col style="width:31%"><col style="width:12%"><col style="width:12%">' +
  '<col style="width:9%"><col style="width:6%"><col style="width:13%"><col style="width:8%"></colgroup>';
const TESTATA_TASK =
  '<thead><tr><th>WBS</th><th>Name</th><th>Start</th><th>Finish</th><th class="num">Duration (d)</th><th class="num">%</th><th>Predecessors</th><th>Critical</th></tr></thead>';

function rigaTask(r: RigaGantt): string {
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
}

/** The task list, a piece at a time: the heading, then one table of rows per piece, then its end. */
export function* sezioneTask(righe: readonly RigaGantt[]): Generator<Pezzo> {
  yield pezzo('<section class="sezione sezione-task"><h2>Task list</h2>');
  for (let da = 0; da === 0 || da < righe.length; da += RIGHE_PER_TABELLA) {
    const righeBlocco = righe.slice(da, da + RIGHE_PER_TABELLA);
    yield pezzo(
      `<div class="blocco-task"><table class="tabella-task">${COLONNE_TASK}${da === 0 ? TESTATA_TASK : ""}` +
        `<tbody>${righeBlocco.map(rigaTask).join("")}</tbody></table></div>`,
      righeBlocco.length,
    );
  }
  yield pezzo("</section>");
}

export function* sezioneAssegnazioni(assegnazioni: readonly RigaAssegnazione[]): Generator<Pezzo> {
  if (assegnazioni.length === 0) {
    yield pezzo('<section class="sezione sezione-assegnazioni"><h2>Assignments</h2><p class="muto">No resource assigned to any task.</p></section>');
    return;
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
  yield pezzo(
    '<section class="sezione sezione-assegnazioni"><h2>Assignments</h2><table><thead><tr>' +
      '<th>Task</th><th>Resource</th><th class="num">Units</th>' +
      `</tr></thead><tbody>${linee.join("")}</tbody></table></section>`,
    linee.length,
  );
}
