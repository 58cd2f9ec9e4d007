import { EPSILON, type EngineWarning } from "./errori";
import { type EngineParams, PARAMETRI_SERIE, withDefaults } from "./parametri";

export type TrafficLight = "verde" | "giallo" | "rosso" | "nd";

/** Amounts of one measuring point, euro. */
export interface EvmInput {
  bac: number;
  pv: number;
  ev: number;
  ac: number;
}

export interface EvmMeasures {
  cv: number;
  sv: number;
  cpi: number | null;
  spi: number | null;
  etc: number;
  eac: number;
  eacOptimistic: number;
  eacLinear: number | null;
  vac: number;
  tcpi: number | null;
  /** ETC was taken at the planned rate because CPI is undefined. */
  etcFallback: boolean;
  cpiLight: TrafficLight;
  spiLight: TrafficLight;
  warnings: EngineWarning[];
}

/** Light of a performance index: higher is better, both bounds inclusive. */
export function trafficLight(
  indice: number | null,
  soglie: Pick<EngineParams, "greenThreshold" | "yellowThreshold">,
): TrafficLight {
  if (indice === null) return "nd";
  if (indice >= soglie.greenThreshold) return "verde";
  if (indice >= soglie.yellowThreshold) return "giallo";
  return "rosso";
}

/**
 * Earned-value measures of one point. Undefined quotients are null with a
 * warning; nothing is rounded or clamped (EV above BAC gives a negative ETC).
 */
export function computeEvm(input: EvmInput, parametri: Partial<EngineParams> = {}): EvmMeasures {
  // Already complete parameters (the series passes the same ones for every
  // task and point) need no copy.
  const soglie = parametri === PARAMETRI_SERIE ? PARAMETRI_SERIE : withDefaults(parametri);
  const { bac, pv, ev, ac } = input;
  const warnings: EngineWarning[] = [];

  let cpi: number | null = null;
  if (ac > EPSILON && ev > EPSILON) cpi = ev / ac;
  else {
    const motivo = ev <= EPSILON ? "EV = 0" : "AC = 0";
    warnings.push({ code: "EVM_CPI_UNDEFINED", message: `CPI non definito: ${motivo}`, ref: "§3.6" });
  }

  let spi: number | null = null;
  if (pv > EPSILON) spi = ev / pv;
  else if (ev > EPSILON) {
    warnings.push({ code: "EVM_SPI_UNDEFINED", message: "SPI non definito: PV = 0 con EV > 0", ref: "§3.6" });
  }

  const etcFallback = cpi === null;
  const etc = cpi === null ? bac - ev : (bac - ev) / cpi;
  if (etcFallback) {
    warnings.push({ code: "EVM_NO_CPI", message: "ETC stimato a ritmo di piano: CPI non definito", ref: "§3.7" });
  }
  const eac = ac + etc;

  return {
    cv: ev - ac,
    sv: ev - pv,
    cpi,
    spi,
    etc,
    eac,
    eacOptimistic: ac + (bac - ev),
    eacLinear: cpi === null ? null : bac / cpi,
    vac: bac - eac,
    tcpi: bac - ac > EPSILON ? (bac - ev) / (bac - ac) : null,
    etcFallback,
    cpiLight: trafficLight(cpi, soglie),
    spiLight: trafficLight(spi, soglie),
    warnings,
  };
}

export function sumEvmInputs(inputs: readonly EvmInput[]): EvmInput {
  const somma: EvmInput = { bac: 0, pv: 0, ev: 0, ac: 0 };
  for (const i of inputs) {
    somma.bac += i.bac;
    somma.pv += i.pv;
    somma.ev += i.ev;
    somma.ac += i.ac;
  }
  return somma;
}
