// A Markdown note typed in a compact line that opens a large editor: an
// insert toolbar, a monospaced area and a live preview. Every keystroke
// hands the whole text back; the caller keeps the note.
import { useLayoutEffect, useRef, useState } from "react";
import { DialogoModale } from "../DialogoModale";
import { Pulsante } from "../Pulsante";
import { grassetto, notaSuUnaRiga, prefissaRiga, tabella, type TestoSelezionato } from "./inserimenti";
import { NotaMarkdown } from "./MarkdownPigro";

export interface PropsEditorNota {
  valore: string;
  onCambia(testo: string): void;
  /** The dialog's title. */
  titolo: string;
  segnaposto?: string;
  /** The compact line's accessible name. */
  etichetta?: string;
  disabilitato?: boolean;
}

export function EditorNota({ valore, onCambia, titolo, segnaposto = "", etichetta, disabilitato }: PropsEditorNota) {
  const [aperto, setAperto] = useState(false);
  const riga = notaSuUnaRiga(valore);
  return (
    <>
      <button
        type="button"
        className="editor-nota-riga"
        aria-label={etichetta}
        title={riga ? valore : undefined}
        disabled={disabilitato}
        onClick={() => setAperto(true)}
      >
        {riga ? <span>{riga}</span> : <span className="tenue">{segnaposto}</span>}
      </button>
      {aperto && <DialogoNota valore={valore} onCambia={onCambia} titolo={titolo} onChiudi={() => setAperto(false)} />}
    </>
  );
}

function DialogoNota({
  valore,
  onCambia,
  titolo,
  onChiudi,
}: {
  valore: string;
  onCambia(testo: string): void;
  titolo: string;
  onChiudi(): void;
}) {
  const area = useRef<HTMLTextAreaElement>(null);
  // The selection to restore after a toolbar edit, once the new text is in.
  const selezioneDopo = useRef<[number, number] | null>(null);

  useLayoutEffect(() => {
    const s = selezioneDopo.current;
    if (s && area.current) {
      area.current.focus();
      area.current.setSelectionRange(s[0], s[1]);
      selezioneDopo.current = null;
    }
  });

  const applica = (modifica: (t: TestoSelezionato) => TestoSelezionato) => {
    const el = area.current;
    if (!el) return;
    const esito = modifica({ testo: el.value, inizio: el.selectionStart, fine: el.selectionEnd });
    selezioneDopo.current = [esito.inizio, esito.fine];
    onCambia(esito.testo);
  };

  return (
    <DialogoModale titolo={titolo} onChiudi={onChiudi} className="dialogo-largo editor-nota">
      <div className="editor-nota-strumenti" role="toolbar" aria-label="Insert">
        <Pulsante variante="outline" dimensione="sm" onClick={() => applica(grassetto)}>
          Bold
        </Pulsante>
        <Pulsante variante="outline" dimensione="sm" onClick={() => applica((t) => prefissaRiga(t, "## "))}>
          Heading
        </Pulsante>
        <Pulsante variante="outline" dimensione="sm" onClick={() => applica((t) => prefissaRiga(t, "- "))}>
          Bullet list
        </Pulsante>
        <Pulsante variante="outline" dimensione="sm" onClick={() => applica((t) => prefissaRiga(t, "1. "))}>
          Numbered list
        </Pulsante>
        <Pulsante variante="outline" dimensione="sm" onClick={() => applica(tabella)}>
          Table
        </Pulsante>
      </div>
      <div className="editor-nota-corpo">
        <textarea
          ref={area}
          className="editor-nota-area"
          aria-label="Note text"
          value={valore}
          spellCheck={false}
          onChange={(e) => onCambia(e.target.value)}
          autoFocus
        />
        <div className="editor-nota-anteprima" aria-label="Preview">
          {valore.trim() ? <NotaMarkdown testo={valore} /> : <p className="tenue">Preview</p>}
        </div>
      </div>
      <div className="dialogo-pulsanti">
        <Pulsante onClick={onChiudi}>Done</Pulsante>
      </div>
    </DialogoModale>
  );
}
