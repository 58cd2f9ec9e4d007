// A long body is turned into HTML a piece at a time, each piece kept by its
// text: a keystroke renders again only the piece it falls in, not the whole
// body, so a body of hundreds of kilobytes refreshes its preview without
// holding the typing. Pieces end only where the Markdown around them cannot
// join them: at a blank line outside fenced code and comments, before a line
// that starts a paragraph or a heading at the margin, after a block that is
// neither a list, a table, a quote nor indented. A body with reference
// definitions or footnotes, which reach across the whole text, stays whole.

/** About how long a piece grows before it may end. */
const LUNGHEZZA_PEZZO = 8 * 1024;
const DEFINIZIONE = /^ {0,3}\[[^\]]+\]:/m;
const INIZIO_RECINTO = /^ {0,3}(`{3,}|~{3,})/;
// A line that can only open a paragraph or a heading, whatever came before.
const INIZIO_LIBERO = /^[A-Za-z\u00C0-\uFFFF#_"'(]/;
// A line that may belong to a list, a table, a quote or indented text.
const CONTINUAZIONE = /^(\s|[-*+>|]|\d+[.)])/;

/** The pieces of a Markdown text, which rendered one by one and joined give the text's own rendering. */
export function pezziMarkdown(testo: string): string[] {
  if (testo.length <= LUNGHEZZA_PEZZO || DEFINIZIONE.test(testo)) return [testo];
  const righe = testo.split("\n");
  const pezzi: string[] = [];
  let inizio = 0;
  let lunghezza = 0;
  let recinto: string | null = null;
  let commento = false;
  let precedente = "";
  for (let i = 0; i < righe.length; i++) {
    const riga = righe[i];
    if (recinto === null && !commento && lunghezza >= LUNGHEZZA_PEZZO && riga.trim() === "" && i + 1 < righe.length) {
      const seguente = righe[i + 1];
      if (INIZIO_LIBERO.test(seguente) && !CONTINUAZIONE.test(precedente) && precedente.trim() !== "") {
        pezzi.push(righe.slice(inizio, i + 1).join("\n"));
        inizio = i + 1;
        lunghezza = 0;
        continue;
      }
    }
    lunghezza += riga.length + 1;
    const apertura = INIZIO_RECINTO.exec(riga);
    if (recinto !== null) {
      if (apertura && apertura[1][0] === recinto[0] && apertura[1].length >= recinto.length) recinto = null;
    } else if (apertura) recinto = apertura[1];
    else if (!commento && riga.includes("<!--") && !riga.slice(riga.lastIndexOf("<!--")).includes("-->")) commento = true;
    else if (commento && riga.includes("-->")) commento = false;
    if (riga.trim() !== "") precedente = riga;
  }
  pezzi.push(righe.slice(inizio).join("\n"));
  return pezzi;
}

const MASSIMO_TENUTI = 2000;

/**
 * Renders each piece of `testo` with `rendi`, reusing the pieces rendered
 * before from `tenuti`: the pieces' HTML, those that render to nothing
 * left out.
 */
export async function rendiPezzi(testo: string, rendi: (pezzo: string) => Promise<string>, tenuti: Map<string, Promise<string>>): Promise<string[]> {
  if (tenuti.size > MASSIMO_TENUTI) tenuti.clear();
  const html = await Promise.all(
    pezziMarkdown(testo).map((pezzo) => {
      let fatto = tenuti.get(pezzo);
      if (!fatto) {
        fatto = rendi(pezzo);
        tenuti.set(pezzo, fatto);
        // A failed rendering is tried again next time.
        fatto.catch(() => tenuti.delete(pezzo));
      }
      return fatto;
    }),
  );
  return html.filter((h) => h !== "");
}
