import { type EvmMeasures, computeEvm, type TrafficLight } from "./misure";
import type { EngineParams } from "./parametri";
import { checkContingency, checkManagementReserve, type StatoContingency, type StatoRiservaGestione } from "./riserve";
import { estimateProject, type ProjectEstimate } from "./stima";
import type { AttivitaWorkbook, CheckpointWorkbook, DatiWorkbook, ParametriWorkbook } from "../servizi/trasporto/protocollo";

// The workbook's inputs as `input_workbook` and `anteprima_workbook` answer
// them (parameters in whole percents, checkpoints in fractions 0 to 1); the
// page's own comparison adds findings of the same record.
export type {
  AttivitaWorkbook,
  AvvisoWorkbook,
  CheckpointWorkbook,
  DatiWorkbook,
  ParametriWorkbook,
  RischioWorkbook,
} from "../servizi/trasporto/protocollo";

export interface CheckpointSintesi {
  data: string;
  nota: string | null;
  pctPianificato: number;
  pctReale: number;
  pv: number;
  ev: number;
  ac: number;
  cv: number;
  sv: number;
  cpi: number | null;
  spi: number | null;
  cpiLight: TrafficLight;
  spiLight: TrafficLight;
  etc: number;
  eac: number;
  eacOttimistica: number;
  eacLineare: number | null;
  vac: number;
  tcpi: number | null;
  /** The measures' warning messages. */
  motivi: string[];
}

export interface SintesiWorkbook {
  stima: ProjectEstimate;
  nomi: string[];
  baseMisura: number;
  etichettaBase: "BAC with contingency" | "BAC without contingency";
  checkpoint: CheckpointSintesi[];
  contingenza: StatoContingency;
  riservaGestione: StatoRiservaGestione;
  avvisi: string[];
}

function percento(valore: number | null, predefinito: number): number {
  return (valore ?? predefinito) / 100;
}

/** The workbook's parameters as the engine takes them; its own thresholds, not the series'. */
export function parametriDelWorkbook(p: ParametriWorkbook): Partial<EngineParams> {
  return {
    overheadPct: percento(p.overhead, 0),
    contingencyPct: percento(p.contingency, 0),
    mgmtReservePct: percento(p.riservaGestione, 0),
    greenThreshold: percento(p.sogliaVerde, 95),
    yellowThreshold: percento(p.sogliaGialla, 85),
    startDate: p.inizio ?? "1970-01-01",
    plannedEndDate: p.fine ?? "1970-01-01",
    timeBufferDays: p.bufferGiorni ?? 0,
    evBaseMode: (p.baseEv ?? "").toLowerCase().includes("senza") ? "bac_senza_contingency" : "bac_con_contingency",
  };
}

/** The engine's estimate of the stored activities; a missing value counts as 0. */
export function stimaDelWorkbook(attivita: readonly AttivitaWorkbook[], parametri: Partial<EngineParams>): ProjectEstimate {
  return estimateProject(
    attivita.map((a) => ({
      id: a.id,
      o: a.o ?? 0,
      m: a.m ?? 0,
      p: a.p ?? 0,
      hoursPerDay: a.oreGiorno ?? 0,
      hourlyCost: a.costoOrario ?? 0,
      materials: a.materiali ?? 0,
      externalServices: a.serviziEsterni ?? 0,
    })),
    parametri,
  );
}

function misureDelCheckpoint(c: CheckpointWorkbook, base: number, parametri: Partial<EngineParams>): CheckpointSintesi {
  const pctPianificato = c.pctPlanned ?? 0;
  const pctReale = c.pctActual ?? 0;
  const pv = pctPianificato * base;
  const ev = pctReale * base;
  const ac = c.ac ?? 0;
  const m: EvmMeasures = computeEvm({ bac: base, pv, ev, ac }, parametri);
  return {
    data: c.date,
    nota: c.note,
    pctPianificato,
    pctReale,
    pv,
    ev,
    ac,
    cv: m.cv,
    sv: m.sv,
    cpi: m.cpi,
    spi: m.spi,
    cpiLight: m.cpiLight,
    spiLight: m.spiLight,
    etc: m.etc,
    eac: m.eac,
    eacOttimistica: m.eacOptimistic,
    eacLineare: m.eacLinear,
    vac: m.vac,
    tcpi: m.tcpi,
    motivi: m.warnings.map((w) => w.message),
  };
}

/**
 * The earned-value summary of the workbook inputs stored in a project: the
 * estimate, each checkpoint measured against the estimate's BAC base, and the
 * reserve checks. Null without estimate rows; an engine input error of the
 * estimate reaches the caller.
 */
export function sintesiWorkbook(dati: DatiWorkbook): SintesiWorkbook | null {
  if (dati.attivita.length === 0) return null;
  const parametri = parametriDelWorkbook(dati.parametri);
  const stima = stimaDelWorkbook(dati.attivita, parametri);
  const base = stima.bacMeasure;
  const contingenza = checkContingency(
    dati.rischi.map((r) => ({
      allocated: r.contingenza ?? 0,
      used: r.importoUtilizzato ?? 0,
      usageDate: r.dataUtilizzo,
    })),
    stima.contingency,
  );
  return {
    stima,
    nomi: dati.attivita.map((a) => a.attivita ?? ""),
    baseMisura: base,
    etichettaBase: stima.evBaseMode === "bac_con_contingency" ? "BAC with contingency" : "BAC without contingency",
    checkpoint: dati.checkpoint.map((c) => misureDelCheckpoint(c, base, parametri)),
    contingenza,
    riservaGestione: checkManagementReserve(stima.mgmtReserve, 0, true),
    avvisi: [...stima.warnings, ...contingenza.warnings].map((w) => w.message),
  };
}
