// The plan's lists the tabs of the screen show, each loaded once and shared
// by every tab that shows it.
import { useMemo } from "react";
import { useListaCondivisa } from "../../servizi/listeCondivise";
import { calendarioInVigore } from "../piano/giorniLavorativi";
import type { RigaAssegnazione, RigaRisorsa, RigaTaskEvm, SchemaCalendario } from "../piano/tipi";

export const useTaskPiano = (percorso: string) => useListaCondivisa<RigaTaskEvm[]>("task_evm_elenco", percorso);

export function useListePiano(percorso: string) {
  const risorse = useListaCondivisa<RigaRisorsa[]>("risorse_elenco", percorso);
  const assegnazioni = useListaCondivisa<RigaAssegnazione[]>("assegnazioni_elenco", percorso);
  const tasks = useTaskPiano(percorso);
  // Planned hours count the working days of the calendar in force.
  const calendari = useListaCondivisa<SchemaCalendario[]>("calendari_elenco", percorso);
  const calendario = useMemo(() => calendarioInVigore(calendari.dati), [calendari.dati]);
  return { risorse, assegnazioni, tasks, calendario };
}
