// The insert toolbar of the note editor, as plain edits of a text and its
// selection: each takes the text with the selection's start and end and
// answers the new text with the selection to put back.

export interface TestoSelezionato {
  testo: string;
  inizio: number;
  fine: number;
}

const TESTO_GRASSETTO = "bold text";

/** Wraps the selection in "**" (an empty one becomes "bold text") and selects the wrapped text. */
export function grassetto({ testo, inizio, fine }: TestoSelezionato): TestoSelezionato {
  const scelto = testo.slice(inizio, fine) || TESTO_GRASSETTO;
  return {
    testo: `${testo.slice(0, inizio)}**${scelto}**${testo.slice(fine)}`,
    inizio: inizio + 2,
    fine: inizio + 2 + scelto.length,
  };
}

export type PrefissoRiga = "## " | "- " | "1. ";

/** Puts `prefisso` at the start of the line holding the cursor; the selection moves with its text. */
export function prefissaRiga({ testo, inizio, fine }: TestoSelezionato, prefisso: PrefissoRiga): TestoSelezionato {
  const riga = testo.lastIndexOf("\n", inizio - 1) + 1;
  return {
    testo: testo.slice(0, riga) + prefisso + testo.slice(riga),
    inizio: inizio + prefisso.length,
    fine: fine + prefisso.length,
  };
}

const SCHELETRO_TABELLA = "| Header | Header |\n| --- | --- |\n| Cell | Cell |\n";

/** Inserts a two-column table at the start of the selection, on lines of its own, and puts the cursor after it. */
export function tabella({ testo, inizio }: TestoSelezionato): TestoSelezionato {
  const aInizioRiga = inizio === 0 || testo[inizio - 1] === "\n";
  const inserito = (aInizioRiga ? "" : "\n") + SCHELETRO_TABELLA;
  const dopo = inizio + inserito.length;
  return { testo: testo.slice(0, inizio) + inserito + testo.slice(inizio), inizio: dopo, fine: dopo };
}

/** The note on one line: runs of white space as one blank, trimmed. */
export function notaSuUnaRiga(nota: string): string {
  return nota.replace(/\s+/g, " ").trim();
}

const MARCATORE_INTERRUZIONE = "<!-- pagebreak -->";

/** What separates a block from the text on one side: nothing after a blank line or at the edge, one break after one, else two. */
function separatore(accanto: string, lato: "prima" | "dopo"): string {
  if (accanto === "") return "";
  const bordo = lato === "prima" ? accanto.slice(-2) : accanto.slice(0, 2);
  if (bordo === "\n\n") return "";
  return (lato === "prima" ? bordo.endsWith("\n") : bordo.startsWith("\n")) ? "\n" : "\n\n";
}

/** Replaces the selection by the page-break marker as a block of its own; the cursor goes after it. */
export function interruzionePagina({ testo, inizio, fine }: TestoSelezionato): TestoSelezionato {
  const prima = testo.slice(0, inizio);
  const dopo = testo.slice(fine);
  const blocco = separatore(prima, "prima") + MARCATORE_INTERRUZIONE + separatore(dopo, "dopo");
  const cursore = inizio + blocco.length;
  return { testo: prima + blocco + dopo, inizio: cursore, fine: cursore };
}
