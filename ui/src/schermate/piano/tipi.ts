// The plan records the plan screens read, as the back end answers them.

/** One task of `task_evm_elenco`. */
export interface RigaTaskEvm {
  id: number;
  uid: string;
  nome: string;
  wbs: string | null;
  filone: string | null;
  metodoEv: string | null;
  inizioPianificato: string | null;
  finePianificata: string | null;
  inizioBaseline: string | null;
  fineBaseline: string | null;
  pctReale: number | null;
  floatDays: number | null;
  critico: boolean;
  riepilogo: boolean;
  milestone: boolean;
  kanbanBoardId: number | null;
  kanbanBoardNome: string | null;
  predecessori: string;
  durataGiorni: number | null;
  padreUid: string | null;
}

/** One calendar of `calendari_elenco`. */
export interface SchemaCalendario {
  id: number;
  nome: string;
  predefinito: boolean;
  maschera: number;
  festivi: string[];
}

/** One resource of `risorse_elenco`. */
export interface RigaRisorsa {
  id: number;
  nome: string;
  tipo: string | null;
  tariffa: number | null;
  tariffaStraordinario: number | null;
  costoPerUso: number | null;
  costoOrarioReale: number | null;
  fonte: string;
  task: number;
  unita: number;
}

/** One assignment of `assegnazioni_elenco`. */
export interface RigaAssegnazione {
  id: number;
  taskUid: string;
  taskNome: string;
  risorsaId: number;
  risorsaNome: string;
  unita: number;
}

/** One node of `wbs_elenco`. */
export interface NodoWbs {
  id: number;
  codice: string;
  nome: string;
  genitore: string | null;
  task: number;
  budget: number | null;
}
