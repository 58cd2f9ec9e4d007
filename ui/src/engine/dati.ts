// The monitoring dataset answered by `dati_monitoraggio`: the raw material of
// every earned-value figure the page shows, as the command table declares it
// (progress in the snapshot rows as a fraction 0 to 1).
export type {
  CheckpointMonitoraggio,
  DatiMonitoraggio,
  RigaSnapshotMonitoraggio,
  SnapshotMonitoraggio,
  TaskMonitoraggio,
  WbsMonitoraggio,
} from "../servizi/trasporto/protocollo";
