import { EngineInputError } from "./errori";

// Day numbers count days from 1970-01-01 (day 0, a Thursday) on the
// proleptic Gregorian calendar, as the back end counts them.

const FORMA_DATA = /^(\d{4})-(\d{2})-(\d{2})$/;
const GIORNI_PER_ERA = 146097;
const SCOSTAMENTO_EPOCA = 719468;

function giornoDaCivile(anno: number, mese: number, giorno: number): number {
  const a = mese <= 2 ? anno - 1 : anno;
  const era = Math.floor(a / 400);
  const annoEra = a - era * 400;
  const giornoAnno = Math.floor((153 * ((mese + 9) % 12) + 2) / 5) + giorno - 1;
  const giornoEra = annoEra * 365 + Math.floor(annoEra / 4) - Math.floor(annoEra / 100) + giornoAnno;
  return era * GIORNI_PER_ERA + giornoEra - SCOSTAMENTO_EPOCA;
}

/** Text `YYYY-MM-DD` of a day number. */
export function formatIsoDate(numeroGiorno: number): string {
  const z = numeroGiorno + SCOSTAMENTO_EPOCA;
  const era = Math.floor(z / GIORNI_PER_ERA);
  const giornoEra = z - era * GIORNI_PER_ERA;
  const annoEra = Math.floor(
    (giornoEra - Math.floor(giornoEra / 1460) + Math.floor(giornoEra / 36524) - Math.floor(giornoEra / 146096)) / 365,
  );
  const giornoAnno = giornoEra - (365 * annoEra + Math.floor(annoEra / 4) - Math.floor(annoEra / 100));
  const m = Math.floor((5 * giornoAnno + 2) / 153);
  const giorno = giornoAnno - Math.floor((153 * m + 2) / 5) + 1;
  const mese = m < 10 ? m + 3 : m - 9;
  const anno = annoEra + era * 400 + (mese <= 2 ? 1 : 0);
  const testoAnno = anno < 0 ? `-${String(-anno).padStart(4, "0")}` : String(anno).padStart(4, "0");
  return `${testoAnno}-${String(mese).padStart(2, "0")}-${String(giorno).padStart(2, "0")}`;
}

/** Day number of a strict `YYYY-MM-DD` text; raises "DATE_FORMAT" or "DATE_RANGE". */
export function parseIsoDate(testo: string): number {
  const parti = typeof testo === "string" ? FORMA_DATA.exec(testo) : null;
  if (!parti) throw new EngineInputError("DATE_FORMAT", `data non in formato YYYY-MM-DD: ${String(testo)}`);
  const [anno, mese, giorno] = [Number(parti[1]), Number(parti[2]), Number(parti[3])];
  if (mese < 1 || mese > 12 || giorno < 1 || giorno > 31) {
    throw new EngineInputError("DATE_RANGE", `data non valida: ${testo}`);
  }
  const numero = giornoDaCivile(anno, mese, giorno);
  // Days 29 to 31 that the month lacks roll into the next month on the way back.
  if (formatIsoDate(numero) !== testo) throw new EngineInputError("DATE_RANGE", `data inesistente: ${testo}`);
  return numero;
}

/** Day number of b minus day number of a. */
export function daysBetween(a: string, b: string): number {
  return parseIsoDate(b) - parseIsoDate(a);
}

/** The date n days after the given one (n may be negative). */
export function addDays(data: string, n: number): string {
  return formatIsoDate(parseIsoDate(data) + n);
}

/** The names the Gantt layout, the task tab and the resources tab call. */
export const giornoDaData = parseIsoDate;
export const dataDaGiorno = formatIsoDate;
