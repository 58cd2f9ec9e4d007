// Working days over the project's calendar, as the back end counts them:
// a weekday mask (bit 0 = Monday … bit 6 = Sunday) and holidays.
import { dataDaGiorno, giornoDaData } from "../engine";
import type { SchemaCalendario } from "../servizi/trasporto/risultati";

export interface CalendarioLavorativo {
  maschera: number;
  festivi: ReadonlySet<string>;
}

/** Monday to Friday without holidays: the calendar of a project without a default one. */
export const CALENDARIO_STANDARD: CalendarioLavorativo = { maschera: 31, festivi: new Set() };

/** The calendar in force: the lowest id among those marked default. */
export function calendarioInVigore(schemi: readonly SchemaCalendario[] | null | undefined): CalendarioLavorativo {
  const predefiniti = (schemi ?? []).filter((s) => s.predefinito);
  if (predefiniti.length === 0) return CALENDARIO_STANDARD;
  const scelto = predefiniti.reduce((a, b) => (b.id < a.id ? b : a));
  return { maschera: scelto.maschera, festivi: new Set(scelto.festivi) };
}

/** Day number of a date text, or null when it is not a date. */
function giornoOppureNull(data: string | null): number | null {
  if (data == null) return null;
  try {
    return giornoDaData(data);
  } catch {
    return null;
  }
}

/**
 * Working days from start to finish, both included; 0 when the finish is
 * before the start; null when either is not a date.
 */
export function contaGiorniLavorativi(inizio: string | null, fine: string | null, cal: CalendarioLavorativo): number | null {
  const da = giornoOppureNull(inizio);
  const a = giornoOppureNull(fine);
  if (da === null || a === null) return null;
  let conteggio = 0;
  for (let g = da; g <= a; g++) {
    // Day 0 (1970-01-01) was a Thursday: weekday 3 with Monday = 0.
    const giornoSettimana = (((g + 3) % 7) + 7) % 7;
    if ((cal.maschera >> giornoSettimana) & 1 && !(cal.festivi.size > 0 && cal.festivi.has(dataDaGiorno(g)))) conteggio++;
  }
  return conteggio;
}
