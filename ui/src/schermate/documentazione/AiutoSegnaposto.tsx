import { SEGNAPOSTO } from "./segnaposto";

/** The folding list of the placeholders with what each prints. */
export function AiutoSegnaposto() {
  return (
    <details className="doc-aiuto">
      <summary>Placeholders you can use in header, footer and body</summary>
      <dl>
        {SEGNAPOSTO.map((s) => (
          <div key={s.nome}>
            <dt>
              <code>{`{{${s.nome}}}`}</code>
            </dt>
            <dd>{s.descrizione}</dd>
          </div>
        ))}
      </dl>
    </details>
  );
}
