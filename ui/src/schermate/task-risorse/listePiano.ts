// The lists the resources and assignments tabs each load for themselves.
import { useMemo } from "react";
import { datiComando } from "../../servizi/datiComando";
import { calendarioInVigore } from "../piano/giorniLavorativi";
import type { RigaAssegnazione, RigaRisorsa, RigaTaskEvm, SchemaCalendario } from "../piano/tipi";

export function useListePiano(percorso: string) {
  const risorse = datiComando<RigaRisorsa[]>("risorse_elenco", percorso);
  const assegnazioni = datiComando<RigaAssegnazione[]>("assegnazioni_elenco", percorso);
  const tasks = datiComando<RigaTaskEvm[]>("task_evm_elenco", percorso);
  // Planned hours count the working days of the calendar in force.
  const calendari = datiComando<SchemaCalendario[]>("calendari_elenco", percorso);
  const calendario = useMemo(() => calendarioInVigore(calendari.dati), [calendari.dati]);
  return { risorse, assegnazioni, tasks, calendario };
}
