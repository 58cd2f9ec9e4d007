// Reading a date typed into a date field. The rules are the back end's date
// normaliser's, except that the page also refuses the year 0000, so every
// date a field accepts is read to the same text by the back end. Both
// readers are tested against the same table of cases.

// Unicode's White_Space set. JavaScript's \s differs: it counts the
// byte-order mark U+FEFF and not next line U+0085.
const SPAZI = /[\t\n\v\f\r \u0085\u00a0\u1680\u2000-\u200a\u2028\u2029\u202f\u205f\u3000]+/;
const SEPARATORI = /[-/.]+/;
const CIFRE = /^[0-9]+$/;
const OTTO_CIFRE = /^[0-9]{8}$/;

function giorniDelMese(anno: number, mese: number): number {
  if (mese === 2) return (anno % 4 === 0 && anno % 100 !== 0) || anno % 400 === 0 ? 29 : 28;
  return mese === 4 || mese === 6 || mese === 9 || mese === 11 ? 30 : 31;
}

/** The date text of a year, month and day, or null when that day does not exist. */
export function dataEsistente(anno: number, mese: number, giorno: number): string | null {
  if (anno < 1 || anno > 9999 || mese < 1 || mese > 12 || giorno < 1) return null;
  if (giorno > giorniDelMese(anno, mese)) return null;
  const dueCifre = (n: number) => String(n).padStart(2, "0");
  return `${String(anno).padStart(4, "0")}-${dueCifre(mese)}-${dueCifre(giorno)}`;
}

/**
 * The date text "YYYY-MM-DD" of a typed date, or null. Accepted: year first
 * (2024-05-01, 2024/5/1, 2024.5.1, 2024 05 01), eight digits (20240501), day
 * first with a four- or two-digit year (01.05.2024, 1/5/24 meaning 2024).
 * There is no month-first reading. A time after a capital T or in a word
 * holding a colon is ignored.
 */
export function leggiDataDigitata(testo: string): string | null {
  const parole = testo
    .split("T", 1)[0]
    .split(SPAZI)
    .filter((parola) => parola !== "" && !parola.includes(":"));

  if (parole.length === 1 && OTTO_CIFRE.test(parole[0])) {
    const t = parole[0];
    return dataEsistente(Number(t.slice(0, 4)), Number(t.slice(4, 6)), Number(t.slice(6, 8)));
  }

  const pezzi = parole.flatMap((parola) => parola.split(SEPARATORI)).filter((pezzo) => pezzo !== "");
  if (pezzi.length !== 3 || !pezzi.every((pezzo) => CIFRE.test(pezzo))) return null;
  // Digit-only pieces read exactly as long as they could be a month or a
  // day; larger ones only need to stay out of range.
  const [primo, secondo, terzo] = pezzi.map(Number);

  if (pezzi[0].length === 4) return dataEsistente(primo, secondo, terzo);
  // Day first. A two-digit year is 2000 + YY, with no century window.
  if (pezzi[0].length > 2 || pezzi[1].length > 2) return null;
  if (pezzi[2].length === 4) return dataEsistente(terzo, secondo, primo);
  if (pezzi[2].length === 2) return dataEsistente(2000 + terzo, secondo, primo);
  return null;
}
