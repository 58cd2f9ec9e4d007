// The markdown editor of document and template bodies: the note editor's
// insert toolbar plus "Page break", over a spell-checked monospaced area.
// Toolbar buttons keep the focus in the text.
import { useLayoutEffect, useRef } from "react";
import {
  grassetto,
  interruzionePagina,
  prefissaRiga,
  tabella,
  type TestoSelezionato,
} from "../../componenti/nota/inserimenti";
import { Pulsante } from "../../componenti/Pulsante";

type Modifica = (t: TestoSelezionato) => TestoSelezionato;

const STRUMENTI: readonly { nome: string; modifica: Modifica; suggerimento?: string }[] = [
  { nome: "Bold", modifica: grassetto },
  { nome: "Heading", modifica: (t) => prefissaRiga(t, "## ") },
  { nome: "Bullet list", modifica: (t) => prefissaRiga(t, "- ") },
  { nome: "Numbered list", modifica: (t) => prefissaRiga(t, "1. ") },
  { nome: "Table", modifica: tabella },
  { nome: "Page break", modifica: interruzionePagina, suggerimento: "Insert a page break (DOCX and PDF)" },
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
  const area = useRef<HTMLTextAreaElement>(null);
  const selezioneDopo = useRef<[number, number] | null>(null);

  useLayoutEffect(() => {
    const s = selezioneDopo.current;
    if (s && area.current) {
      area.current.focus();
      area.current.setSelectionRange(s[0], s[1]);
      selezioneDopo.current = null;
    }
  });

  const applica = (modifica: Modifica) => {
    const el = area.current;
    if (!el) return;
    const esito = modifica({ testo: el.value, inizio: el.selectionStart, fine: el.selectionEnd });
    selezioneDopo.current = [esito.inizio, esito.fine];
    onCambia(esito.testo);
  };

  return (
    <div className="doc-editor-markdown">
      <div className="editor-nota-strumenti" role="toolbar" aria-label="Insert">
        {STRUMENTI.map((s) => (
          <Pulsante
            key={s.nome}
            variante="outline"
            dimensione="sm"
            title={s.suggerimento}
            onMouseDown={(e) => e.preventDefault()}
            onClick={() => applica(s.modifica)}
          >
            {s.nome}
          </Pulsante>
        ))}
      </div>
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
