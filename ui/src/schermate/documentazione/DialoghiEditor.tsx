// The editor's two dialogs from "More actions": apply a template to the
// document, and save the document as a personal template.
import { useState } from "react";
import { DialogoModale } from "../../componenti/DialogoModale";
import { Pulsante } from "../../componenti/Pulsante";
import { documentazioneStore, tuttiITemplate } from "./documentazioneStore";
import { SceltaTemplate } from "./SceltaTemplate";
import type { TemplateDocumento } from "./tipi";

export function DialogoApplicaTemplate({
  onApplica,
  onChiudi,
}: {
  onApplica(t: TemplateDocumento): void;
  onChiudi(): void;
}) {
  const personali = documentazioneStore((s) => s.templatePersonali);
  const template = tuttiITemplate(personali);
  const [scelto, setScelto] = useState(template[0]);
  return (
    <DialogoModale titolo="Apply a template" onChiudi={onChiudi}>
      <div className="doc-modulo">
        <SceltaTemplate template={template} personali={personali} scelto={scelto} onScegli={setScelto} />
        <p className="doc-avvertenza">
          The body text and the signature table of this document are replaced by the template's. Title, number,
          revision, status and logo stay as they are.
        </p>
        <div className="dialogo-pulsanti">
          <Pulsante variante="outline" onClick={onChiudi}>
            Cancel
          </Pulsante>
          <Pulsante
            variante="destructive"
            onClick={() => {
              onApplica(scelto);
              onChiudi();
            }}
          >
            Replace content
          </Pulsante>
        </div>
      </div>
    </DialogoModale>
  );
}

export function DialogoSalvaComeTemplate({
  nomeIniziale,
  onSalva,
  onChiudi,
}: {
  nomeIniziale: string;
  onSalva(nome: string): void;
  onChiudi(): void;
}) {
  const [nome, setNome] = useState(nomeIniziale);
  return (
    <DialogoModale titolo="Save as my template" onChiudi={onChiudi}>
      <form
        className="doc-modulo"
        onSubmit={(e) => {
          e.preventDefault();
          if (nome.trim() === "") return;
          onSalva(nome.trim());
          onChiudi();
        }}
      >
        <label className="doc-campo">
          Template name
          <input autoFocus value={nome} onChange={(e) => setNome(e.target.value)} />
        </label>
        <div className="dialogo-pulsanti">
          <Pulsante type="button" variante="outline" onClick={onChiudi}>
            Cancel
          </Pulsante>
          <Pulsante type="submit" disabled={nome.trim() === ""}>
            Save
          </Pulsante>
        </div>
      </form>
    </DialogoModale>
  );
}
