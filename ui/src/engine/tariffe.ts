/** A resource as the rate checks read it; a null rate is missing. */
export interface ResourceRates {
  name: string;
  rate: number | null;
  realHourlyCost: number | null;
}

/** A resource finding; it carries its own severity and never a task. */
export interface ResourceIssue {
  code: "Q007" | "Q013";
  severity: "avviso" | "info";
  taskId?: undefined;
  message: string;
  ref: string;
}

export function resourcesWithoutRate(risorse: readonly ResourceRates[]): ResourceIssue[] {
  return risorse
    .filter((r) => r.rate == null)
    .map((r) => ({ code: "Q007", severity: "avviso", message: `Resource ${r.name} has no rate`, ref: "§2.3" }));
}

/** Resources priced only at the imported rate: their real cost may be higher. */
export function unverifiedHourlyCosts(risorse: readonly ResourceRates[]): ResourceIssue[] {
  return risorse
    .filter((r) => r.rate != null && r.realHourlyCost == null)
    .map((r) => ({
      code: "Q013",
      severity: "info",
      message: `Unverified hourly cost for ${r.name}: possible underestimate`,
      ref: "§6-bis.7",
    }));
}

/** Both rate checks for the resources tab: every missing rate first, then the unverified costs. */
export function controlliTariffe(risorse: readonly ResourceRates[]): ResourceIssue[] {
  return [...resourcesWithoutRate(risorse), ...unverifiedHourlyCosts(risorse)];
}
