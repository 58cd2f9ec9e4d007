import type { EngineWarning } from "./errori";
import type { TrafficLight } from "./misure";

/** Ratios of buffer consumed to work completed; lower is better. */
export interface SoglieBuffer {
  yellow: number;
  red: number;
}

export interface SaluteBuffer {
  ratio: number | null;
  light: TrafficLight;
  warnings: EngineWarning[];
}

/**
 * Time buffer consumed against work completed (both percentages): green up
 * to `yellow`, yellow up to `red`, red above, bounds inclusive.
 */
export function bufferHealth(
  pctConsumato: number,
  pctCompletato: number,
  soglie: SoglieBuffer = { yellow: 1, red: 1.5 },
): SaluteBuffer {
  if (pctCompletato <= 0) {
    return {
      ratio: null,
      light: "nd",
      warnings: [
        { code: "BUFFER_NO_PROGRESS", message: "Lavoro completato zero: indice di salute non calcolabile", ref: "§3.7" },
      ],
    };
  }
  const ratio = pctConsumato / pctCompletato;
  const light: TrafficLight = ratio <= soglie.yellow ? "verde" : ratio <= soglie.red ? "giallo" : "rosso";
  return { ratio, light, warnings: [] };
}

export function remainingBuffer(buffer: number, usato: number): number {
  return buffer - usato;
}

/** One risk as the contingency check reads it, euro. */
export interface ContingencyRisk {
  allocated: number;
  used: number;
  usageDate: string | null;
}

export interface StatoContingency {
  used: number;
  residual: number;
  allocatedTotal: number;
  warnings: EngineWarning[];
}

/** Contingency used and left over the risks, against the budgeted contingency. */
export function checkContingency(rischi: readonly ContingencyRisk[], budget: number): StatoContingency {
  const used = rischi.reduce((s, r) => s + r.used, 0);
  const allocatedTotal = rischi.reduce((s, r) => s + r.allocated, 0);
  const warnings: EngineWarning[] = [];
  if (used > 0 && !rischi.some((r) => r.usageDate != null)) {
    warnings.push({
      code: "RES_CONT_NO_RISK",
      message: "Contingency utilizzata senza rischi con data di utilizzo",
      ref: "§3.7",
    });
  }
  // Differences up to one euro are rounding between the budget and the risks.
  if (Math.abs(budget - allocatedTotal) > 1) {
    warnings.push({
      code: "RES_CONT_MISMATCH",
      message: `Contingency a budget ${budget.toFixed(2)} € diversa dalla somma stanziata ${allocatedTotal.toFixed(2)} €`,
      ref: "§3.7",
    });
  }
  return { used, residual: allocatedTotal - used, allocatedTotal, warnings };
}

export interface StatoRiservaGestione {
  consumed: number;
  residual: number;
  warnings: EngineWarning[];
}

export function checkManagementReserve(importo: number, consumato: number, approvato: boolean): StatoRiservaGestione {
  const warnings: EngineWarning[] = [];
  if (consumato > 0 && !approvato) {
    warnings.push({
      code: "RES_MR_UNAPPROVED",
      message: "Management reserve usata senza approvazione registrata",
      ref: "§3.7",
    });
  }
  return { consumed: consumato, residual: importo - consumato, warnings };
}
