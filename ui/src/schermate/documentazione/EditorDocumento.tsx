// The editor of one document: title, save status and actions on top, the
// field row, the optional layout panel, and the markdown body beside its
// live preview. It saves by itself (see useEditorDocumento).
import * as DropdownMenu from "@radix-ui/react-dropdown-menu";
import { useCallback, useEffect, useRef, useState } from "react";
import { DialogoConfermaEliminazione } from "../../componenti/DialogoConfermaEliminazione";
import { PannelloVuoto } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import { avvisa } from "../../servizi/stato/avvisi";
import { statoProgetto } from "../../servizi/stato/statoProgetto";
import { AnteprimaStampa } from "./AnteprimaStampa";
import { useContestoSegnaposto } from "./contesto";
import { DialogoApplicaTemplate, DialogoSalvaComeTemplate } from "./DialoghiEditor";
import { documentazioneStore } from "./documentazioneStore";
import { type AreaMarkdown, EditorMarkdownDocumento } from "./EditorMarkdownDocumento";
import { esportaDocumento, type FormatoEsportazione } from "./esportazione/esportaDocumento";
import { applicaTemplate, templateDaDocumento } from "./operazioniModelli";
import { PannelloImpaginazione } from "./PannelloImpaginazione";
import { CATEGORIE_DOCUMENTO, type DatiDocumentoEditor, STATI_DOCUMENTO } from "./tipi";
import { ETICHETTE_SALVATAGGIO, useEditorDocumento } from "./useEditorDocumento";

type Dialogo = "applica" | "salva-template" | "elimina" | null;

/** A choice over a fixed list that keeps a stored value outside it as an extra first option. */
function opzioni(elenco: readonly { id: string; label: string }[], valore: string) {
  const fuori = elenco.some((x) => x.id === valore) ? [] : [{ id: valore, label: valore }];
  return [...fuori, ...elenco].map((x) => (
    <option key={x.id} value={x.id}>
      {x.label}
    </option>
  ));
}

export function EditorDocumento({
  percorso,
  id,
  onSeleziona,
  onEliminato,
}: {
  percorso: string;
  id: number;
  onSeleziona(id: number): void;
  onEliminato(): void;
}) {
  const editor = useEditorDocumento(percorso, id);
  const attoreId = statoProgetto((s) => s.attoreId);
  const contesto = useContestoSegnaposto();
  const salvaTemplate = documentazioneStore((s) => s.salvaTemplate);
  const [impaginazione, setImpaginazione] = useState(false);
  const [dialogo, setDialogo] = useState<Dialogo>(null);
  const [esportazione, setEsportazione] = useState<FormatoEsportazione | null>(null);
  const corpo = useRef<AreaMarkdown>(null);
  const { dati, stato, cambia, salva } = editor;
  // The body's last keys may not be read yet: a save takes them first.
  const salvaTutto = useCallback(() => {
    corpo.current?.leggi();
    return salva();
  }, [salva]);

  // Ctrl+S or Cmd+S anywhere in the page saves, instead of the browser's own action.
  useEffect(() => {
    const tasto = (e: KeyboardEvent) => {
      if ((e.ctrlKey || e.metaKey) && e.key.toLowerCase() === "s") {
        e.preventDefault();
        void salvaTutto();
      }
    };
    window.addEventListener("keydown", tasto);
    return () => window.removeEventListener("keydown", tasto);
  }, [salvaTutto]);

  if (dati === null) return <PannelloVuoto>Loading…</PannelloVuoto>;
  const campo = <K extends keyof DatiDocumentoEditor>(k: K, v: DatiDocumentoEditor[K]) => cambia((d) => ({ ...d, [k]: v }));

  return (
    <div className="doc-editor">
      <div className="doc-editor-barra">
        <input className="doc-titolo" aria-label="Title" value={dati.title} onChange={(e) => campo("title", e.target.value)} />
        <span className={`doc-stato-salvataggio doc-salvataggio-${stato}`} role="status">
          {ETICHETTE_SALVATAGGIO[stato]}
        </span>
        <Pulsante dimensione="sm" title="Save (Ctrl+S)" onClick={() => void salvaTutto()}>
          Save
        </Pulsante>
        {(["DOCX", "PDF"] as const).map((formato) => (
          <Pulsante
            key={formato}
            variante="outline"
            dimensione="sm"
            disabled={esportazione !== null}
            title={`Export ${formato}`}
            onClick={() => void esportaDocumento(formato, dati, contesto, (attiva) => setEsportazione(attiva ? formato : null))}
          >
            {esportazione === formato ? "Exporting…" : formato}
          </Pulsante>
        ))}
        <DropdownMenu.Root>
          <DropdownMenu.Trigger asChild>
            <Pulsante variante="outline" dimensione="sm">
              More actions
            </Pulsante>
          </DropdownMenu.Trigger>
          <DropdownMenu.Portal>
            <DropdownMenu.Content className="sovrapposto" align="end" sideOffset={4}>
              <DropdownMenu.Item className="voce-menu" onSelect={() => setDialogo("applica")}>
                Apply a template…
              </DropdownMenu.Item>
              <DropdownMenu.Item className="voce-menu" onSelect={() => setDialogo("salva-template")}>
                Save as my template…
              </DropdownMenu.Item>
              <DropdownMenu.Item
                className="voce-menu"
                onSelect={() => void editor.duplica(attoreId).then((copia) => copia !== null && onSeleziona(copia))}
              >
                Duplicate
              </DropdownMenu.Item>
              <DropdownMenu.Item className="voce-menu" onSelect={() => setDialogo("elimina")}>
                Delete…
              </DropdownMenu.Item>
            </DropdownMenu.Content>
          </DropdownMenu.Portal>
        </DropdownMenu.Root>
      </div>
      <div className="doc-editor-campi">
        <label className="doc-campo">
          Document number
          <input value={dati.docCode ?? ""} onChange={(e) => campo("docCode", e.target.value === "" ? null : e.target.value)} />
        </label>
        <label className="doc-campo">
          Revision
          <input value={dati.revision} onChange={(e) => campo("revision", e.target.value)} />
        </label>
        <label className="doc-campo">
          Category
          <select value={dati.category} onChange={(e) => campo("category", e.target.value)}>
            {opzioni(CATEGORIE_DOCUMENTO, dati.category)}
          </select>
        </label>
        <label className="doc-campo">
          Status
          <select value={dati.state} onChange={(e) => campo("state", e.target.value)}>
            {opzioni(STATI_DOCUMENTO, dati.state)}
          </select>
        </label>
        <Pulsante variante="outline" dimensione="sm" aria-expanded={impaginazione} onClick={() => setImpaginazione(!impaginazione)}>
          Logo, header, signatures, footer
        </Pulsante>
      </div>
      {impaginazione && <PannelloImpaginazione dati={dati} onCambia={(modifiche) => cambia((d) => ({ ...d, ...modifiche }))} />}
      <div className="doc-area-lavoro">
        <EditorMarkdownDocumento
          ref={corpo}
          valore={dati.bodyMd}
          onCambia={(t) => campo("bodyMd", t)}
          onDigita={editor.digitato}
          etichetta="Document body"
        />
        <AnteprimaStampa titolo="Document preview" dati={dati} contesto={contesto} />
      </div>
      {dialogo === "applica" && (
        <DialogoApplicaTemplate onApplica={(t) => cambia((d) => applicaTemplate(d, t, contesto))} onChiudi={() => setDialogo(null)} />
      )}
      {dialogo === "salva-template" && (
        <DialogoSalvaComeTemplate
          nomeIniziale={dati.title}
          onSalva={(nome) => {
            salvaTemplate(templateDaDocumento(dati, nome));
            avvisa("Template saved", `"${nome}" is now in My templates.`);
          }}
          onChiudi={() => setDialogo(null)}
        />
      )}
      <DialogoConfermaEliminazione
        aperto={dialogo === "elimina"}
        onApertoChange={(aperto) => aperto || setDialogo(null)}
        titolo="Delete document"
        descrizione={`"${dati.title}" will be deleted from the project. It stays in the version history until the next version is saved.`}
        onConferma={() => void editor.elimina().then((fatto) => fatto && onEliminato())}
      />
    </div>
  );
}
