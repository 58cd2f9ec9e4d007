// The parts every Markdown editor of the page shares: the text area's
// toolbar edits, which put the selection back once the new text is in, the
// five insert buttons, and the live preview.
import { useRef, type RefObject } from "react";
import { Pulsante } from "../Pulsante";
import { grassetto, prefissaRiga, tabella, type TestoSelezionato } from "./inserimenti";
import { NotaMarkdown } from "./MarkdownPigro";

export type ModificaTesto = (t: TestoSelezionato) => TestoSelezionato;

/**
 * A text area's ref and the way to apply a toolbar edit to it: the new text
 * and its selection go into the area at once, whether the caller controls
 * the area's value or the area keeps its own, then to `onCambia`.
 */
export function useAreaMarkdown(onCambia: (testo: string) => void): {
  area: RefObject<HTMLTextAreaElement | null>;
  applica(modifica: ModificaTesto): void;
} {
  const area = useRef<HTMLTextAreaElement>(null);
  const applica = (modifica: ModificaTesto) => {
    const el = area.current;
    if (!el) return;
    const esito = modifica({ testo: el.value, inizio: el.selectionStart, fine: el.selectionEnd });
    el.value = esito.testo;
    el.focus();
    el.setSelectionRange(esito.inizio, esito.fine);
    onCambia(esito.testo);
  };
  return { area, applica };
}

/** One button of the insert toolbar. */
export type Inserimento = { marcatore: string; etichetta: string; modifica: ModificaTesto; suggerimento?: string };

const INSERIMENTI: readonly Inserimento[] = [
  { marcatore: "grassetto", etichetta: "Bold", modifica: grassetto },
  { marcatore: "titolo", etichetta: "Heading", modifica: (t) => prefissaRiga(t, "## ") },
  { marcatore: "elenco", etichetta: "Bullet list", modifica: (t) => prefissaRiga(t, "- ") },
  { marcatore: "elencoNumerato", etichetta: "Numbered list", modifica: (t) => prefissaRiga(t, "1. ") },
  { marcatore: "tabella", etichetta: "Table", modifica: tabella },
];

/**
 * The insert toolbar, with the editor's own insertions after the five shared
 * ones. Its buttons never take the focus, so the area keeps its selection.
 */
export function BarraInserimenti({
  applica,
  altri = [],
}: {
  applica(modifica: ModificaTesto): void;
  altri?: readonly Inserimento[];
}) {
  return (
    <div className="editor-nota-strumenti" role="toolbar" aria-label="Insert">
      {[...INSERIMENTI, ...altri].map((i) => (
        <Pulsante
          key={i.marcatore}
          variante="outline"
          dimensione="sm"
          title={i.suggerimento}
          data-marcatore={i.marcatore}
          onMouseDown={(e) => e.preventDefault()}
          onClick={() => applica(i.modifica)}
        >
          {i.etichetta}
        </Pulsante>
      ))}
    </div>
  );
}

/** The text as formatted Markdown; a blank text shows the grey word "Preview". */
export function AnteprimaMarkdown({ testo }: { testo: string }) {
  return (
    <div className="editor-nota-anteprima" aria-label="Preview">
      {testo.trim() ? <NotaMarkdown testo={testo} /> : <p className="tenue">Preview</p>}
    </div>
  );
}
