// The Templates tab: my templates and the built-ins on the left; a built-in
// is shown read-only with its preview, a personal one opens its editor.
import { useState } from "react";
import { Pulsante } from "../../componenti/Pulsante";
import { avvisa } from "../../servizi/stato/avvisi";
import { AnteprimaTemplate } from "./AnteprimaTemplate";
import { documentazioneStore } from "./documentazioneStore";
import { EditorTemplate } from "./EditorTemplate";
import { esportaTemplate, importaTemplateDaFile } from "./fileModelli";
import { MODELLI_INCORPORATI } from "./modelliIncorporati";
import { copiaPersonale, nuovoTemplatePersonale } from "./operazioniModelli";
import { etichettaCategoria, type TemplateDocumento } from "./tipi";

export function SchedaModelli() {
  const personali = documentazioneStore((s) => s.templatePersonali);
  const salvaTemplate = documentazioneStore((s) => s.salvaTemplate);
  const [chiave, setChiave] = useState(MODELLI_INCORPORATI[0].chiave);
  const scelto =
    personali.find((t) => t.chiave === chiave) ?? MODELLI_INCORPORATI.find((t) => t.chiave === chiave) ?? MODELLI_INCORPORATI[0];
  const personale = personali.includes(scelto);

  const voce = (t: TemplateDocumento) => (
    <li key={t.chiave}>
      <button type="button" aria-current={t.chiave === scelto.chiave} onClick={() => setChiave(t.chiave)}>
        <span className="doc-elenco-titolo">{t.nome}</span>
        <span className="tenue">{etichettaCategoria(t.categoria)}</span>
      </button>
    </li>
  );

  return (
    <div className="doc-scheda">
      <div className="doc-colonna">
        <div className="doc-pulsanti">
          <Pulsante
            dimensione="sm"
            onClick={() => {
              const nuovo = nuovoTemplatePersonale();
              salvaTemplate(nuovo);
              setChiave(nuovo.chiave);
            }}
          >
            New
          </Pulsante>
          <Pulsante variante="outline" dimensione="sm" title="Import templates from a JSON file" onClick={() => void importaTemplateDaFile()}>
            Import
          </Pulsante>
          <Pulsante variante="outline" dimensione="sm" title="Export My templates to a JSON file" onClick={() => void esportaTemplate()}>
            Export
          </Pulsante>
        </div>
        <h3>My templates</h3>
        {personali.length === 0 ? (
          <p className="tenue">None yet: copy a built-in one, or save a document as template.</p>
        ) : (
          <ul className="doc-elenco" aria-label="My templates">
            {personali.map(voce)}
          </ul>
        )}
        <h3>Built-in</h3>
        <ul className="doc-elenco" aria-label="Built-in templates">
          {MODELLI_INCORPORATI.map(voce)}
        </ul>
      </div>
      <div className="doc-destra">
        {personale ? (
          <EditorTemplate key={scelto.chiave} template={scelto} onEliminato={() => setChiave(MODELLI_INCORPORATI[0].chiave)} />
        ) : (
          <div className="doc-editor">
            <div className="doc-editor-barra">
              <h2>{scelto.nome}</h2>
              <Pulsante
                dimensione="sm"
                onClick={() => {
                  const copia = copiaPersonale(scelto);
                  salvaTemplate(copia);
                  setChiave(copia.chiave);
                  avvisa("Template copied to My templates");
                }}
              >
                Copy to my templates
              </Pulsante>
            </div>
            <p className="tenue">{scelto.descrizione} Built-in templates are read-only.</p>
            <div className="doc-area-lavoro doc-area-sola-anteprima">
              <AnteprimaTemplate template={scelto} />
            </div>
          </div>
        )}
      </div>
    </div>
  );
}
