// The progress history as a report section: every proposal with its task,
// dates, state, progress, cost, the author's note as sanitised Markdown and
// a rejection reason, and the names of its attachments.
import { escapeHtml, formatoData, formatoEuro, markdownSicuroTutti } from "..";
import { MANCANTE, percentualeIntera } from "../../servizi/formati/formato";
import type { RigaStoricoProgetto } from "../../servizi/trasporto/risultati";

const STATI: Record<string, string> = {
  bozza: "draft",
  inviato: "pending approval",
  approvato: "approved",
  applicato: "approved",
  respinto: "rejected",
};

const statoLeggibile = (stato: string) => (Object.hasOwn(STATI, stato) ? STATI[stato] : stato);

function cellaNota(r: RigaStoricoProgetto, notaResa: string | undefined): string {
  const parti: string[] = [];
  if (notaResa !== undefined) parti.push(`<div class="contenuto-ricco">${notaResa}</div>`);
  if (r.notaRifiuto) parti.push(`<p class="avviso">Rejected: ${escapeHtml(r.notaRifiuto)}</p>`);
  return parti.length > 0 ? parti.join("") : MANCANTE;
}

function dateEffettive(r: RigaStoricoProgetto): string {
  if (r.inizioEffettivo === null && r.fineEffettiva === null) return MANCANTE;
  return `${formatoData(r.inizioEffettivo)} → ${formatoData(r.fineEffettiva)}`;
}

const INTESTAZIONI = ["Task", "Status date", "Recorded on", "State", "%", "Actual start / finish", "AC", "Note", "Files"];

export async function sezioneStoricoAvanzamento(voci: readonly RigaStoricoProgetto[], titolo = "Progress history"): Promise<string> {
  const testa = `<section class="sezione"><h2>${escapeHtml(titolo)}</h2>`;
  if (voci.length === 0) return `${testa}<p class="muto">No progress recorded yet.</p></section>`;
  // The authors' notes rendered all at once, then taken up in the same order.
  const note = await markdownSicuroTutti(voci.flatMap((r) => (r.notaAutore ? [r.notaAutore] : [])));
  let prossima = 0;
  const righe = voci.map(
    (r) =>
      `<tr><td>${escapeHtml(r.taskUid)} — ${escapeHtml(r.taskNome)}</td>` +
      `<td>${formatoData(r.statusDate)}</td><td>${formatoData(r.registratoIl)}</td>` +
      `<td>${escapeHtml(statoLeggibile(r.stato))}</td><td class="num">${percentualeIntera(r.pct)}</td>` +
      `<td>${dateEffettive(r)}</td><td class="num">${formatoEuro(r.ac)}</td>` +
      `<td>${cellaNota(r, r.notaAutore ? note[prossima++] : undefined)}</td>` +
      `<td>${r.allegati.length > 0 ? r.allegati.map(escapeHtml).join(", ") : MANCANTE}</td></tr>`,
  );
  const th = INTESTAZIONI.map((t) => `<th${t === "%" || t === "AC" ? ' class="num"' : ""}>${t}</th>`).join("");
  return `${testa}<table><thead><tr>${th}</tr></thead><tbody>${righe.join("")}</tbody></table></section>`;
}
