/** Which BAC the earned value is measured against. */
export type EvBaseMode = "bac_senza_contingency" | "bac_con_contingency";

/**
 * Parameters of the engine. Percentages are fractions (0.15 is 15 %);
 * callers holding whole percents divide by 100 first.
 */
export interface EngineParams {
  overheadPct: number;
  contingencyPct: number;
  mgmtReservePct: number;
  greenThreshold: number;
  yellowThreshold: number;
  startDate: string;
  plannedEndDate: string;
  timeBufferDays: number;
  evBaseMode: EvBaseMode;
  loeShareThreshold: number;
}

const PREDEFINITI: EngineParams = {
  overheadPct: 0,
  contingencyPct: 0,
  mgmtReservePct: 0,
  greenThreshold: 0.95,
  yellowThreshold: 0.85,
  startDate: "1970-01-01",
  plannedEndDate: "1970-01-01",
  timeBufferDays: 0,
  evBaseMode: "bac_senza_contingency",
  loeShareThreshold: 0.15,
};

/**
 * Completes partial parameters. A field the caller gives wins; one left out
 * or given as undefined takes its default, so `{ greenThreshold: soglia }`
 * with no threshold at hand does not turn every light red.
 */
export function withDefaults(parziali: Partial<EngineParams> = {}): EngineParams {
  const completi: EngineParams = { ...PREDEFINITI };
  for (const chiave of Object.keys(PREDEFINITI) as (keyof EngineParams)[]) {
    const valore = parziali[chiave];
    if (valore !== undefined) (completi as unknown as Record<string, unknown>)[chiave] = valore;
  }
  return completi;
}

/**
 * Parameters of the monitoring series and of every screen light derived from
 * it: fixed thresholds, never the project's own (those serve the workbook).
 */
export const PARAMETRI_SERIE: EngineParams = withDefaults({ greenThreshold: 0.95, yellowThreshold: 0.85 });
