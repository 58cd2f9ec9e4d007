// The commands this area runs: its components call these and only render
// and dispatch.
import { chiamaComando } from "../../servizi/trasporto/comandi";
import type { NuovaVoce } from "./ModuloNuovaVoce";
import type { Registro } from "./registri";
import type { AzioneStato } from "./TabellaRegistro";

/** The commands of one register, each with exactly its arguments. */
export function comandiRegistro(registro: Registro, percorso: string, attoreId: number | null) {
  const punch = registro.tipo === "punch-list";
  return {
    crea: (v: NuovaVoce) =>
      punch
        ? chiamaComando(percorso, "punch_list_crea", {
            attoreId,
            descrizione: v.descrizione,
            taskUid: v.taskUid,
            categoria: v.categoria,
            gravita: v.classe,
            ownerUid: v.ownerUid,
            scadenza: v.scadenza,
          })
        : chiamaComando(percorso, "open_point_crea", {
            attoreId,
            descrizione: v.descrizione,
            taskUid: v.taskUid,
            priorita: v.classe,
            ownerUid: v.ownerUid,
            scadenza: v.scadenza,
          }),
    azione: (id: number, azione: AzioneStato) => {
      if (azione === "verifica")
        return chiamaComando(percorso, punch ? "punch_list_verifica" : "open_point_verifica", { id, attoreId });
      const nomi = {
        avvia: ["punch_list_avvia", "open_point_avvia"],
        chiudi: ["punch_list_chiudi", "open_point_chiudi"],
        riapri: ["punch_list_riapri", "open_point_riapri"],
      } as const;
      return chiamaComando(percorso, nomi[azione][punch ? 0 : 1], { id });
    },
    elimina: (id: number) => chiamaComando(percorso, punch ? "punch_list_elimina" : "open_point_elimina", { id }),
  };
}
