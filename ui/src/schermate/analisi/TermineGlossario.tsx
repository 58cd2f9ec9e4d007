// A label explained by the glossary: dotted-underlined and focusable, with
// the term's card as its tooltip. A label the glossary lacks stays plain.
import { Suggerimento } from "../../componenti/Suggerimento";
import { voceGlossario } from "../../regole/glossario";

export function TermineGlossario({ termine }: { termine: string }) {
  const voce = voceGlossario(termine);
  if (!voce) return <>{termine}</>;
  return (
    <Suggerimento
      testo={
        <div className="glossario">
          <strong>
            {termine} · {voce.nome}
          </strong>
          <div>{voce.significato}</div>
          <div className="tenue">{voce.lettura}</div>
          <code>{voce.formula}</code>
          <div className="tenue">Book {voce.riferimento}</div>
        </div>
      }
    >
      <span className="termine-glossario" tabIndex={0}>
        {termine}
      </span>
    </Suggerimento>
  );
}
