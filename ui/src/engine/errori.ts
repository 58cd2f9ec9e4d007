/** Why the engine refused its input. */
export type CodiceErroreMotore = "INPUT_NEGATIVE" | "DATE_FORMAT" | "DATE_RANGE" | "EMPTY_ACTIVITIES";

/**
 * Raised for input the engine cannot use; nothing is returned half-computed.
 * Its text form is "EngineInputError: {message}", which is what the screens'
 * error panel and the workbook findings show.
 */
export class EngineInputError extends Error {
  readonly code: CodiceErroreMotore;

  constructor(code: CodiceErroreMotore, message: string) {
    super(message);
    this.name = "EngineInputError";
    this.code = code;
  }
}

/**
 * A finding that never stops a computation. `ref` names the section of the
 * reference method the rule comes from ("§3.6") or a rule number ("Q011").
 */
export interface EngineWarning {
  code: string;
  message: string;
  ref: string;
}

/** Guard under which a quotient's divisor counts as zero. */
export const EPSILON = 1e-9;

/** The value when it is a finite number not below zero; raises otherwise. */
export function requireNonNegative(value: number, label: string): number {
  if (typeof value !== "number" || !Number.isFinite(value) || value < 0) {
    throw new EngineInputError("INPUT_NEGATIVE", `${label} deve essere un numero finito ≥ 0 (ricevuto ${String(value)})`);
  }
  return value;
}
