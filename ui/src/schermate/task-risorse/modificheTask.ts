// What an edit of the task grid sends: the command, its arguments and the
// failure title, or the page's own refusal of a duration.
import type { ChiamataProgetto } from "../../servizi/trasporto/comandi";
import { leggiNumero } from "../../servizi/formati/numeri";
import type { RigaTaskEvm } from "../../servizi/trasporto/risultati";

export const TITOLO_MODIFICA = "Change not saved";
export const DURATA_NON_VALIDA = "Duration must be a number of working days (0 or more).";

export type Modifica = ChiamataProgetto | { rifiuto: string };

/** The edit of a column, or null for a column that takes no edits. */
export function modificaTask(riga: RigaTaskEvm, colonna: string, testo: string): Modifica | null {
  const id = riga.id;
  const ripulito = testo.trim();
  switch (colonna) {
    case "nome":
      return { comando: "task_imposta_nome", argomenti: { id, nome: testo } };
    case "predecessori":
      return { comando: "task_imposta_predecessori", argomenti: { id, predecessori: testo } };
    case "padreUid":
      return { comando: "task_imposta_padre", argomenti: { id, padreUid: ripulito === "" ? null : ripulito } };
    case "wbs":
      return { comando: "task_imposta_wbs", argomenti: { id, codiceWbs: ripulito === "" ? null : testo } };
    case "durataGiorni": {
      if (ripulito === "") return { comando: "task_imposta_durata", argomenti: { id, durata: null } };
      const durata = leggiNumero(ripulito);
      if (!durata.ok) return { rifiuto: `${DURATA_NON_VALIDA} ${durata.errore}` };
      if (durata.valore < 0) return { rifiuto: DURATA_NON_VALIDA };
      return { comando: "task_imposta_durata", argomenti: { id, durata: durata.valore } };
    }
    case "inizioPianificato":
      return {
        comando: "task_imposta_pianificazione",
        argomenti: { id, inizio: ripulito === "" ? null : testo, fine: riga.finePianificata },
      };
    case "finePianificata":
      return {
        comando: "task_imposta_pianificazione",
        argomenti: { id, inizio: riga.inizioPianificato, fine: ripulito === "" ? null : testo },
      };
    default:
      return null;
  }
}

/** What the row shows while the edit is on its way: the values sent, in their row fields. */
export function valoriProvvisori(chiamata: ChiamataProgetto): Partial<RigaTaskEvm> {
  switch (chiamata.comando) {
    case "task_imposta_nome":
      return { nome: chiamata.argomenti.nome };
    case "task_imposta_predecessori":
      return { predecessori: chiamata.argomenti.predecessori };
    case "task_imposta_padre":
      return { padreUid: chiamata.argomenti.padreUid };
    case "task_imposta_wbs":
      return { wbs: chiamata.argomenti.codiceWbs };
    case "task_imposta_durata":
      return { durataGiorni: chiamata.argomenti.durata };
    case "task_imposta_pianificazione":
      return { inizioPianificato: chiamata.argomenti.inizio, finePianificata: chiamata.argomenti.fine };
    default:
      return {};
  }
}
