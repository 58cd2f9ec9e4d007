// The row edits of the progress screen, kept by task UID outside the
// screen: the shell unmounts an inactive tab, and a switch of tab must not
// lose what was typed. They go when the progress tab is closed, when
// another project is opened and when the user signs out or changes.
import { create } from "zustand";
import { numeroDaDigitare, percentualeIntera } from "../../servizi/formati/formato";
import type { RigaAvanzamento } from "../../servizi/trasporto/risultati";
import { statoLayout } from "../../servizi/stato/statoLayout";
import { statoProgetto } from "../../servizi/stato/statoProgetto";

export const ID_SCHERMATA_AVANZAMENTO = "avanzamento";

/** What the user typed in one row, as texts (dates as typed, not yet read). */
export interface ModificaRiga {
  pct: string;
  inizio: string;
  fine: string;
  ac: string;
  ore: string;
  nota: string;
  /** The chosen file's path, or null. */
  fileAllegato: string | null;
}

interface StatoModifiche {
  righe: Record<string, ModificaRiga>;
}

export const modificheRighe = create<StatoModifiche>()(() => ({ righe: {} }));

/** A new row edit starts from the row's current values. */
export function modificaIniziale(riga: RigaAvanzamento): ModificaRiga {
  return {
    pct: String(percentualeIntera(riga.pct)),
    inizio: riga.inizioEffettivo ?? "",
    fine: riga.fineEffettiva ?? "",
    ac: riga.ac !== 0 ? numeroDaDigitare(riga.ac) : "",
    ore: "",
    nota: "",
    fileAllegato: null,
  };
}

/** Changes one field of a row, creating its row edit on the first change. */
export function cambiaCampo<K extends keyof ModificaRiga>(riga: RigaAvanzamento, campo: K, valore: ModificaRiga[K]): void {
  modificheRighe.setState((s) => {
    const attuale = s.righe[riga.uid] ?? modificaIniziale(riga);
    // Leaving a field that still holds the row's value is no change.
    if (!(riga.uid in s.righe) && attuale[campo] === valore) return s;
    return { righe: { ...s.righe, [riga.uid]: { ...attuale, [campo]: valore } } };
  });
}

export function scartaModifica(uid: string): void {
  modificheRighe.setState((s) => {
    if (!(uid in s.righe)) return s;
    const { [uid]: _, ...resto } = s.righe;
    return { righe: resto };
  });
}

function svuota(): void {
  if (Object.keys(modificheRighe.getState().righe).length > 0) modificheRighe.setState({ righe: {} });
}

const conSchermata = (tabs: readonly { screenId: string }[]) => tabs.some((t) => t.screenId === ID_SCHERMATA_AVANZAMENTO);

statoLayout.subscribe((dopo, prima) => {
  if (conSchermata(prima.tabs) && !conSchermata(dopo.tabs)) svuota();
});

statoProgetto.subscribe((dopo, prima) => {
  if (dopo.percorso !== prima.percorso || dopo.attoreId !== prima.attoreId) svuota();
});
