// The plan's lists the tabs of the screen show, each loaded once and shared
// by every tab that shows it.
import { useMemo } from "react";
import { useListaCondivisa } from "../../servizi/trasporto/listeCondivise";
import { calendarioInVigore } from "../../regole/giorniLavorativi";

export const useTaskPiano = (percorso: string) => useListaCondivisa("task_evm_elenco", percorso);

export function useListePiano(percorso: string) {
  const risorse = useListaCondivisa("risorse_elenco", percorso);
  const assegnazioni = useListaCondivisa("assegnazioni_elenco", percorso);
  const tasks = useTaskPiano(percorso);
  // Planned hours count the working days of the calendar in force.
  const calendari = useListaCondivisa("calendari_elenco", percorso);
  const calendario = useMemo(() => calendarioInVigore(calendari.dati), [calendari.dati]);
  return { risorse, assegnazioni, tasks, calendario };
}
