// The editor of a personal template: an unsaved copy until "Save template".
import { useState } from "react";
import { DialogoConfermaEliminazione } from "../../componenti/DialogoConfermaEliminazione";
import { Pulsante } from "../../componenti/Pulsante";
import { avvisa, mostraErrore } from "../../servizi/stato/avvisi";
import { AiutoSegnaposto } from "./AiutoSegnaposto";
import { documentazioneStore } from "./documentazioneStore";
import { EditorFirme } from "./EditorFirme";
import { EditorMarkdownDocumento } from "./EditorMarkdownDocumento";
import { AnteprimaTemplate } from "./AnteprimaTemplate";
import { CATEGORIE_DOCUMENTO, type PosizioneFirme, type TemplateDocumento } from "./tipi";
import { valoriUguali } from "./valoriUguali";

export function EditorTemplate({ template, onEliminato }: { template: TemplateDocumento; onEliminato(): void }) {
  const { salvaTemplate, eliminaTemplate } = documentazioneStore.getState();
  const [copia, setCopia] = useState(template);
  const [dettagli, setDettagli] = useState(false);
  const [elimina, setElimina] = useState(false);
  const cambiato = !valoriUguali(copia, template);
  const campo = <K extends keyof TemplateDocumento>(k: K, v: TemplateDocumento[K]) => setCopia((c) => ({ ...c, [k]: v }));

  const salva = () => {
    if (copia.nome.trim() === "") {
      mostraErrore("Template not saved", "The name is required.");
      return;
    }
    const salvato = { ...copia, nome: copia.nome.trim() };
    salvaTemplate(salvato);
    setCopia(salvato);
    avvisa("Template saved");
  };

  return (
    <div className="doc-editor">
      <div className="doc-editor-campi">
        <label className="doc-campo">
          Name
          <input value={copia.nome} onChange={(e) => campo("nome", e.target.value)} />
        </label>
        <label className="doc-campo">
          Category
          <select value={copia.categoria} onChange={(e) => campo("categoria", e.target.value)}>
            {CATEGORIE_DOCUMENTO.map((c) => (
              <option key={c.id} value={c.id}>
                {c.label}
              </option>
            ))}
          </select>
        </label>
        <label className="doc-campo">
          Default title
          <input value={copia.titolo} onChange={(e) => campo("titolo", e.target.value)} />
        </label>
        <label className="doc-campo">
          Number prefix
          <input value={copia.prefissoCodice} onChange={(e) => campo("prefissoCodice", e.target.value.toUpperCase())} />
        </label>
        <label className="doc-campo">
          Description
          <input value={copia.descrizione} onChange={(e) => campo("descrizione", e.target.value)} />
        </label>
        <Pulsante variante="outline" dimensione="sm" aria-expanded={dettagli} onClick={() => setDettagli(!dettagli)}>
          Header, signatures, footer
        </Pulsante>
        <Pulsante variante="ghost" dimensione="sm" aria-label="Delete template" title="Delete template" onClick={() => setElimina(true)}>
          Delete
        </Pulsante>
        <Pulsante dimensione="sm" disabled={!cambiato} onClick={salva}>
          {cambiato ? "Save template" : "Saved"}
        </Pulsante>
      </div>
      {dettagli && (
        <section className="doc-impaginazione" aria-label="Layout">
          <label className="doc-campo">
            Header (empty = letterhead's)
            <textarea rows={3} value={copia.intestazione ?? ""} onChange={(e) => campo("intestazione", e.target.value)} />
          </label>
          <label className="doc-campo">
            Footer (empty = letterhead's)
            <textarea rows={2} value={copia.piePagina ?? ""} onChange={(e) => campo("piePagina", e.target.value)} />
          </label>
          <AiutoSegnaposto />
          <EditorFirme
            firme={copia.firme}
            posizione={copia.posizioneFirme}
            onCambia={(firme, posizione) => setCopia((c) => ({ ...c, firme, posizioneFirme: posizione as PosizioneFirme }))}
          />
        </section>
      )}
      <div className="doc-area-lavoro">
        <EditorMarkdownDocumento valore={copia.corpo} onCambia={(t) => campo("corpo", t)} etichetta="Template body" />
        <AnteprimaTemplate template={copia} />
      </div>
      <DialogoConfermaEliminazione
        aperto={elimina}
        onApertoChange={setElimina}
        titolo="Delete template"
        descrizione={`"${template.nome}" will be removed from My templates. Documents already created from it are not affected.`}
        onConferma={() => {
          eliminaTemplate(template.chiave);
          onEliminato();
        }}
      />
    </div>
  );
}
