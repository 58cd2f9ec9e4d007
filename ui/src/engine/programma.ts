import { type Dizionario, voce } from "./dizionario";
import type { EngineWarning } from "./errori";
import { formatIsoDate, parseIsoDate } from "./giorni";
import { computeEvm, type EvmInput, sumEvmInputs, type TrafficLight } from "./misure";
import { type EngineParams, withDefaults } from "./parametri";
import type { MisureDelPunto } from "./serie";
import type { Filone } from "../servizi/trasporto/protocollo";

/** One row of a workstream; `loe` marks level of effort. */
export interface ProgrammeRow extends EvmInput {
  loe: boolean;
}

export interface ProgrammeWorkstream {
  name: string;
  kind: string;
  variableScope: boolean;
  rows: readonly ProgrammeRow[];
}

/** A hand-over between workstreams, due at `dueDate` with a buffer of `bufferDays`. */
export interface ProgrammeGate {
  fromWorkstream: string;
  toWorkstream: string;
  dueDate: string;
  bufferDays: number;
}

export interface ProgrammeWorkstreamResult {
  name: string;
  kind: string;
  bac: number;
  pv: number;
  ev: number;
  ac: number;
  cpi: number | null;
  spi: number | null;
  loeShare: number;
  /** SPI on the non-LOE rows when LOE weighs above the threshold. */
  spiExLoe: number | null;
  evShare: number;
  acShare: number;
  cpiLight: TrafficLight;
  spiLight: TrafficLight;
}

export interface ProgrammeResult {
  bacProgram: number;
  pvProgram: number;
  evProgram: number;
  acProgram: number;
  cpiProgram: number | null;
  spiProgram: number | null;
  workstreams: ProgrammeWorkstreamResult[];
  warnings: EngineWarning[];
}

/**
 * Warns when a variable-scope workstream is forecast to deliver later than
 * its gate's due date plus the gate's buffer. Dates are parsed strictly.
 */
export function checkGate(gate: ProgrammeGate, dataPrevista: string, scopeVariabile: boolean): EngineWarning | undefined {
  if (!scopeVariabile) return undefined;
  const prevista = parseIsoDate(dataPrevista);
  const ritardo = prevista - parseIsoDate(gate.dueDate);
  if (ritardo <= 0 || gate.bufferDays >= ritardo) return undefined;
  return {
    code: "GATE_NO_BUFFER",
    message:
      `Gate ${gate.fromWorkstream} → ${gate.toWorkstream}: consegna prevista ${formatIsoDate(prevista)}, ` +
      `ritardo ${ritardo} gg oltre un buffer di ${gate.bufferDays} gg`,
    ref: "§3.9.7",
  };
}

function quota(parte: number, totale: number): number {
  return totale > 0 ? parte / totale : 0;
}

/**
 * The programme over workstreams: totals and measures, each workstream's
 * share, the LOE rule (a workstream heavy in level of effort takes its SPI on
 * the other rows) and the gates of the workstreams that have a forecast date.
 */
export function computeProgramme(
  filoni: readonly ProgrammeWorkstream[],
  gates: readonly ProgrammeGate[],
  parametri: Partial<EngineParams>,
  previsioni: Readonly<Dizionario<string>> = {},
): ProgrammeResult {
  const par = withDefaults(parametri);
  const avvisiLoe: EngineWarning[] = [];
  const perFilone = filoni.map((f) => {
    const totali = sumEvmInputs(f.rows);
    const loeShare = quota(sumEvmInputs(f.rows.filter((r) => r.loe)).bac, totali.bac);
    let base = totali;
    if (loeShare > par.loeShareThreshold) {
      base = sumEvmInputs(f.rows.filter((r) => !r.loe));
      avvisiLoe.push({
        code: "LOE_SHARE",
        message: `Filone ${f.name}: quota LOE ${(loeShare * 100).toFixed(1)}% oltre la soglia, SPI calcolato senza LOE`,
        ref: "§3.5",
      });
    }
    return { filone: f, totali, loeShare, spiExLoe: base.pv > 0 ? base.ev / base.pv : null };
  });

  const programma = sumEvmInputs(perFilone.map((x) => x.totali));
  const misure = computeEvm(programma, par);
  const avvisiProgramma = misure.warnings.map((w) => ({ ...w, message: `Programma: ${w.message}` }));

  const avvisiGate: EngineWarning[] = [];
  for (const g of gates) {
    const filone = filoni.find((f) => f.name === g.fromWorkstream);
    const prevista = voce(previsioni, g.fromWorkstream);
    if (!filone || prevista === undefined) continue;
    const avviso = checkGate(g, prevista, filone.variableScope === true);
    if (avviso) avvisiGate.push(avviso);
  }

  return {
    bacProgram: programma.bac,
    pvProgram: programma.pv,
    evProgram: programma.ev,
    acProgram: programma.ac,
    cpiProgram: misure.cpi,
    spiProgram: misure.spi,
    workstreams: perFilone.map(({ filone, totali, loeShare, spiExLoe }) => {
      const m = computeEvm(totali, par);
      return {
        name: filone.name,
        kind: filone.kind,
        ...totali,
        cpi: m.cpi,
        spi: m.spi,
        loeShare,
        spiExLoe,
        evShare: quota(totali.ev, programma.ev),
        acShare: quota(totali.ac, programma.ac),
        cpiLight: m.cpiLight,
        spiLight: m.spiLight,
      };
    }),
    warnings: [...avvisiLoe, ...avvisiProgramma, ...avvisiGate],
  };
}


/** A workstream as `elenco_filoni` answers it. */
export type { Filone } from "../servizi/trasporto/protocollo";

/** Parameters of the programme view: the fixed screen thresholds and an LOE threshold of 0.15. */
export const opzioniProgramma: EngineParams = withDefaults({
  greenThreshold: 0.95,
  yellowThreshold: 0.85,
  loeShareThreshold: 0.15,
});

/**
 * The programme of the project's workstreams at a point: each workstream one
 * non-LOE row holding its sums at the point (zero when it has no task there),
 * no gates.
 */
export function programmaDaFiloni(
  filoni: readonly Pick<Filone, "nome" | "tipo" | "scopeVariabile">[],
  punto: Pick<MisureDelPunto, "perFiloneMisure">,
): ProgrammeResult {
  const workstreams = filoni.map((f): ProgrammeWorkstream => {
    const somme = voce(punto.perFiloneMisure, f.nome) ?? { bac: 0, pv: 0, ev: 0, ac: 0 };
    return { name: f.nome, kind: f.tipo, variableScope: f.scopeVariabile, rows: [{ ...somme, loe: false }] };
  });
  return computeProgramme(workstreams, [], opzioniProgramma);
}
