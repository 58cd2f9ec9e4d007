// The markdown editor of document and template bodies: the note editor's
// insert toolbar plus "Page break", over a spell-checked monospaced area.
// Toolbar buttons keep the focus in the text.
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

export function EditorMarkdownDocumento({
  valore,
  onCambia,
  etichetta,
}: {
  valore: string;
  onCambia(testo: string): void;
  etichetta: string;
}) {
  const { area, applica } = useAreaMarkdown(onCambia);

  return (
    <div className="doc-editor-markdown">
      <BarraInserimenti applica={applica} altri={INTERRUZIONE} />
      <textarea
        ref={area}
        className="doc-editor-area"
        aria-label={etichetta}
        placeholder="Write the document in markdown…"
        spellCheck
        value={valore}
        onChange={(e) => onCambia(e.target.value)}
      />
    </div>
  );
}
