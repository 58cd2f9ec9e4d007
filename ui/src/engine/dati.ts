// The monitoring dataset answered by `dati_monitoraggio`: the raw material of
// every earned-value figure the page shows.

export interface WbsMonitoraggio {
  codice: string;
  /** The node's own budget in euro; null when not set. */
  budget: number | null;
}

export interface TaskMonitoraggio {
  uid: string;
  wbs: string | null;
  filone: string | null;
  riepilogo: boolean;
  inizio: string | null;
  fine: string | null;
  costoBaseline: number;
}

export interface RigaSnapshotMonitoraggio {
  uid: string;
  /** Progress as a fraction 0 to 1. */
  pct: number;
  ac: number;
}

export interface SnapshotMonitoraggio {
  data: string;
  etichetta: string | null;
  sorgente: string;
  righe: RigaSnapshotMonitoraggio[];
}

export interface CheckpointMonitoraggio {
  data: string;
  nota: string | null;
  pctPianificato: number | null;
  pctReale: number | null;
  ac: number | null;
}

export interface DatiMonitoraggio {
  wbs: WbsMonitoraggio[];
  task: TaskMonitoraggio[];
  snapshot: SnapshotMonitoraggio[];
  checkpoint: CheckpointMonitoraggio[];
}
