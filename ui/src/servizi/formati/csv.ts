// The CSV files the page writes: a byte-order mark so that spreadsheets read
// UTF-8, a header line without quotes, every field in double quotes with
// inner quotes doubled (commas and line breaks kept), lines ended by a line
// feed. A field that a spreadsheet would take for a formula (it begins with
// =, +, -, @, a tab or a carriage return) gets a leading apostrophe inside
// its quotes: names, UIDs and messages typed by users never run as formulas.

const INIZIO_FORMULA = /^[=+\-@\t\r]/;

export function campoCsv(testo: string): string {
  const sicuro = INIZIO_FORMULA.test(testo) ? `'${testo}` : testo;
  return `"${sicuro.replaceAll('"', '""')}"`;
}

export function testoCsv(intestazione: readonly string[], righe: readonly (readonly string[])[]): string {
  const linee = righe.map((campi) => campi.map(campoCsv).join(","));
  return `\uFEFF${[intestazione.join(","), ...linee].join("\n")}\n`;
}
