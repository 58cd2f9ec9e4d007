// A task of the task grid with every field defaulted, for the plan screens' tests.
import type { RigaTaskEvm } from "../servizi/trasporto/risultati";

export function taskDiProva(campi: Partial<RigaTaskEvm> & { id: number }): RigaTaskEvm {
  return {
    uid: String(campi.id),
    nome: `Task ${campi.id}`,
    wbs: null,
    filone: null,
    metodoEv: null,
    inizioPianificato: null,
    finePianificata: null,
    inizioBaseline: null,
    fineBaseline: null,
    pctReale: null,
    floatDays: null,
    critico: false,
    riepilogo: false,
    milestone: false,
    kanbanBoardId: null,
    kanbanBoardNome: null,
    predecessori: "",
    durataGiorni: null,
    padreUid: null,
    ...campi,
  };
}
