// The weekdays of a working-days mask: bit 0 = Monday … bit 6 = Sunday.

export const GIORNI_SETTIMANA = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"] as const;

/** Monday to Friday. */
export const MASCHERA_FERIALE = 31;

/** "Mon, Tue, …" for the set bits, or "none". */
export function giorniDellaMaschera(maschera: number): string {
  const giorni = GIORNI_SETTIMANA.filter((_, bit) => (maschera >> bit) & 1);
  return giorni.length === 0 ? "none" : giorni.join(", ");
}

/** The holidays kept sorted and without repeats. */
export function aggiungiFestivo(festivi: readonly string[], data: string): string[] {
  return festivi.includes(data) ? [...festivi] : [...festivi, data].sort();
}
