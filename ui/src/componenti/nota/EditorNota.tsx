// A Markdown note typed in a compact line that opens a large editor: an
// insert toolbar, a monospaced area and a live preview. Every keystroke
// hands the whole text back; the caller keeps the note.
import { useState } from "react";
import { DialogoModale } from "../DialogoModale";
import { Pulsante } from "../Pulsante";
import { notaSuUnaRiga } from "./inserimenti";
import { AnteprimaMarkdown, BarraInserimenti, useAreaMarkdown } from "./StrumentiMarkdown";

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
  const { area, applica } = useAreaMarkdown(onCambia);
  return (
    <DialogoModale titolo={titolo} onChiudi={onChiudi} className="dialogo-largo editor-nota">
      <BarraInserimenti applica={applica} />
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
        <AnteprimaMarkdown testo={valore} />
      </div>
      <div className="dialogo-pulsanti">
        <Pulsante onClick={onChiudi}>Done</Pulsante>
      </div>
    </DialogoModale>
  );
}
