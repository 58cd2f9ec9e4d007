// A template choice grouped as built-ins and My templates, with the chosen
// template's description below it.
import type { TemplateDocumento } from "./tipi";

export function SceltaTemplate({
  template,
  personali,
  scelto,
  onScegli,
}: {
  template: readonly TemplateDocumento[];
  personali: readonly TemplateDocumento[];
  scelto: TemplateDocumento;
  onScegli(t: TemplateDocumento): void;
}) {
  const incorporati = template.filter((t) => !personali.includes(t));
  const opzione = (t: TemplateDocumento) => (
    <option key={t.chiave} value={t.chiave}>
      {t.nome}
    </option>
  );
  return (
    <>
      <label className="doc-campo">
        Template
        <select value={scelto.chiave} onChange={(e) => onScegli(template.find((t) => t.chiave === e.target.value)!)}>
          <optgroup label="Built-in templates">{incorporati.map(opzione)}</optgroup>
          {personali.length > 0 && <optgroup label="My templates">{personali.map(opzione)}</optgroup>}
        </select>
      </label>
      <p className="tenue doc-descrizione">{scelto.descrizione}</p>
    </>
  );
}
