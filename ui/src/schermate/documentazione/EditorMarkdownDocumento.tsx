// The markdown editor of document and template bodies: the note editor's
// insert toolbar plus "Page break", over a spell-checked monospaced area.
// Toolbar buttons keep the focus in the text.
//
// The area keeps its own text: a key changes only the text box, which paints
// it at once however long the body is, instead of the page writing the whole
// body back into it at every key. The text is read once the typing pauses,
// so that between keys the page renders nothing, and at once when the area
// loses the focus, when it goes, or when the caller asks (`leggi`, before a
// save). The caller's text is written into the area only when it is not the
// one last read from it: a text set from outside, such as an applied
// template.
import { useCallback, useImperativeHandle, useLayoutEffect, useRef, type Ref } from "react";
import { interruzionePagina } from "../../componenti/nota/inserimenti";
import { BarraInserimenti, useAreaMarkdown, type Inserimento } from "../../componenti/nota/StrumentiMarkdown";

const INTERRUZIONE: readonly Inserimento[] = [
  {
    marcatore: "interruzionePagina",
    etichetta: "Page break",
    modifica: interruzionePagina,
    suggerimento: "Insert a page break (DOCX and PDF)",
  },
];

/** The pause in the typing after which the area's text is read. */
export const PAUSA_LETTURA_MS = 150;

/** What the caller may ask of the area. */
export interface AreaMarkdown {
  /** Hands a text typed and not read yet to `onCambia` now. */
  leggi(): void;
}

export function EditorMarkdownDocumento({
  valore,
  onCambia,
  onDigita,
  etichetta,
  ref,
}: {
  valore: string;
  onCambia(testo: string): void;
  /** Each key, before its text is read. */
  onDigita?(): void;
  etichetta: string;
  ref?: Ref<AreaMarkdown>;
}) {
  const avvisa = useRef(onCambia);
  useLayoutEffect(() => {
    avvisa.current = onCambia;
  });
  // The text last read from the area or written into it; null before the first.
  const letto = useRef<string | null>(null);
  // Keys typed and not read yet.
  const daLeggere = useRef(false);

  // Handed over even when it is the text read before (a key typed and taken
  // back): the caller was told of the keys and learns they left nothing.
  const consegna = useCallback((testo: string) => {
    daLeggere.current = false;
    letto.current = testo;
    avvisa.current(testo);
  }, []);
  const { area, applica } = useAreaMarkdown(consegna);
  const leggiDa = useCallback(
    (el: HTMLTextAreaElement | null) => {
      if (el && daLeggere.current) consegna(el.value);
    },
    [consegna],
  );
  useImperativeHandle(ref, () => ({ leggi: () => leggiDa(area.current) }), [leggiDa, area]);

  // Written in by hand rather than as the element's default value, which
  // React would write again, body and all, at every render.
  useLayoutEffect(() => {
    const el = area.current;
    if (el && valore !== letto.current) {
      el.value = valore;
      letto.current = valore;
      daLeggere.current = false;
    }
  }, [valore, area]);

  // Keys typed just before the area goes are not lost: the detached area still holds them.
  useLayoutEffect(() => {
    const el = area.current;
    return () => leggiDa(el);
  }, [area, leggiDa]);

  const attesa = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const digitato = () => {
    onDigita?.();
    daLeggere.current = true;
    clearTimeout(attesa.current);
    attesa.current = setTimeout(() => leggiDa(area.current), PAUSA_LETTURA_MS);
  };

  return (
    <div className="doc-editor-markdown">
      <BarraInserimenti applica={applica} altri={INTERRUZIONE} />
      <textarea
        ref={area}
        className="doc-editor-area"
        aria-label={etichetta}
        placeholder="Write the document in markdown…"
        spellCheck
        onInput={digitato}
        onBlur={() => leggiDa(area.current)}
      />
    </div>
  );
}
