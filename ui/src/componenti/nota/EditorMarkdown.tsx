// A Markdown text box: the insert toolbar over a monospaced text area and
// its live preview side by side, and a larger window with the same three
// parts for long texts. Both edit the caller's one value.
import { useState } from "react";
import { DialogoModale } from "../DialogoModale";
import { Pulsante } from "../Pulsante";
import { AnteprimaMarkdown, BarraInserimenti, useAreaMarkdown } from "./StrumentiMarkdown";

export interface PropsEditorMarkdown {
  valore: string;
  onCambia(testo: string): void;
  segnaposto?: string;
  /** The larger window's title. */
  titolo?: string;
  /** The text area's accessible name. */
  etichetta?: string;
}

function AreaConAnteprima({
  valore,
  onCambia,
  segnaposto,
  etichetta,
  fuoco = false,
}: PropsEditorMarkdown & { fuoco?: boolean }) {
  const { area, applica } = useAreaMarkdown(onCambia);
  return (
    <>
      <BarraInserimenti applica={applica} />
      <div className="editor-nota-corpo">
        <textarea
          ref={area}
          className="editor-nota-area"
          aria-label={etichetta}
          placeholder={segnaposto}
          value={valore}
          spellCheck={false}
          autoFocus={fuoco}
          onChange={(e) => onCambia(e.target.value)}
        />
        <AnteprimaMarkdown testo={valore} />
      </div>
    </>
  );
}

export function EditorMarkdown(props: PropsEditorMarkdown) {
  const [grande, setGrande] = useState(false);
  const chiudi = () => setGrande(false);
  return (
    <div className="editor-markdown">
      <div className="editor-markdown-testa">
        <Pulsante variante="ghost" dimensione="sm" title="Open in a larger window" onClick={() => setGrande(true)}>
          Expand editor
        </Pulsante>
      </div>
      <AreaConAnteprima {...props} />
      {grande && (
        <DialogoModale titolo={props.titolo ?? "Edit note"} onChiudi={chiudi} className="dialogo-largo editor-markdown-grande">
          <AreaConAnteprima {...props} fuoco />
          <div className="dialogo-pulsanti">
            <Pulsante onClick={chiudi}>Done</Pulsante>
          </div>
        </DialogoModale>
      )}
    </div>
  );
}
