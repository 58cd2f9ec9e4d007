// Gantt rows for tests: a task with sensible defaults, overridden per case.
import type { RigaGantt } from "../servizi/trasporto/risultati";

export function riga(uid: string, campi: Partial<RigaGantt> = {}): RigaGantt {
  return {
    id: Number(uid) * 10,
    uid,
    nome: `Task ${uid}`,
    wbs: "1",
    inizio: null,
    fine: null,
    inizioBaseline: null,
    fineBaseline: null,
    durataGiorni: null,
    critico: false,
    riepilogo: false,
    milestone: false,
    pct: 0,
    predecessori: [],
    livello: 0,
    ...campi,
  };
}
