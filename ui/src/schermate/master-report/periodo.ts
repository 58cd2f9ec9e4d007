// The period of a master report: its default and when it is valid.

/** The period From and To (ISO dates) that is valid: both given, From not after To. */
export const periodoValido = (da: string, a: string) => da !== "" && a !== "" && da <= a;

/** Today's UTC date and the one `giorni` days before it, as ISO dates. */
export function periodoPredefinito(adesso: Date = new Date(), giorni = 7): { da: string; a: string } {
  const iso = (ms: number) => new Date(ms).toISOString().slice(0, 10);
  return { da: iso(adesso.getTime() - giorni * 86_400_000), a: iso(adesso.getTime()) };
}
