// The open project, the acting user and the context selection of one
// window. Kept in memory only: every window starts with no project, and
// every opening or creation of a project signs the user out.
import { create } from "zustand";
import type { InfoProgetto, StatoSnapshot } from "../trasporto/risultati";

export type BaseEv = "bac_senza_contingency" | "bac_con_contingency";

export interface DatiProgetto {
  projectName: string;
  percorso: string | null;
  dataInizio: string | null;
  dataFinePrevista: string | null;
  statusDate: string;
  statusDateState: StatoSnapshot;
  snapshotId: number | null;
  perimetro: string;
  scopeId: number | null;
  baseline: string;
  baselineId: number | null;
  evBaseMode: BaseEv;
  attoreId: number | null;
  userName: string;
  userRole: string;
  userRuoli: string[];
  notificationCount: number;
  coveragePct: number | null;
  planSynced: boolean;
  planSyncHash: string | null;
  anomalyCount: number;
  saved: boolean;
}

export interface StatoProgetto extends DatiProgetto {
  impostaProgetto(progetto: {
    projectName: string;
    percorso: string;
    statusDate: string;
    dataInizio: string | null;
    dataFinePrevista: string | null;
  }): void;
  setSnapshot(id: number | null, statusDate: string, stato?: StatoSnapshot): void;
  setScope(id: number | null, nome: string): void;
  setBaseline(id: number | null, nome: string): void;
  setEvBaseMode(modo: BaseEv): void;
  setAttore(id: number | null, nome?: string, ruoli?: string[]): void;
  setAnomalyCount(conteggio: number): void;
}

const NESSUN_ATTORE = { attoreId: null, userName: "—", userRole: "—", userRuoli: [] as string[] };

export const statoProgettoIniziale: DatiProgetto = {
  projectName: "No project open",
  percorso: null,
  dataInizio: null,
  dataFinePrevista: null,
  statusDate: "—",
  statusDateState: "bozza",
  snapshotId: null,
  perimetro: "Whole project",
  scopeId: null,
  baseline: "Startup",
  baselineId: null,
  evBaseMode: "bac_senza_contingency",
  ...NESSUN_ATTORE,
  notificationCount: 0,
  coveragePct: null,
  planSynced: true,
  planSyncHash: null,
  anomalyCount: 0,
  saved: true,
};

export const statoProgetto = create<StatoProgetto>()((set) => ({
  ...statoProgettoIniziale,
  impostaProgetto: ({ projectName, percorso, statusDate, dataInizio, dataFinePrevista }) =>
    set({
      projectName,
      percorso,
      statusDate,
      dataInizio,
      dataFinePrevista,
      snapshotId: null,
      scopeId: null,
      perimetro: "Whole project",
      baselineId: null,
      baseline: "Startup",
      ...NESSUN_ATTORE,
      anomalyCount: 0,
    }),
  setSnapshot: (snapshotId, statusDate, stato) =>
    set(stato === undefined ? { snapshotId, statusDate } : { snapshotId, statusDate, statusDateState: stato }),
  setScope: (scopeId, perimetro) => set({ scopeId, perimetro }),
  setBaseline: (baselineId, baseline) => set({ baselineId, baseline }),
  setEvBaseMode: (evBaseMode) => set({ evBaseMode }),
  setAttore: (id, nome = "—", ruoli = []) =>
    set(
      id === null
        ? NESSUN_ATTORE
        : { attoreId: id, userName: nome, userRole: ruoli.join(" / "), userRuoli: [...ruoli] },
    ),
  setAnomalyCount: (anomalyCount) => set({ anomalyCount }),
}));

/** Makes an answered project the open one (and signs the user out). */
export function apriInfoProgetto(info: InfoProgetto): void {
  statoProgetto.getState().impostaProgetto({
    projectName: info.nome,
    percorso: info.percorso,
    statusDate: info.dataDiStato ?? "—",
    dataInizio: info.dataInizio,
    dataFinePrevista: info.dataFinePrevista,
  });
}
