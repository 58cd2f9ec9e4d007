// A column of the board: a drop target for cards, collapsed to a narrow
// strip or expanded with its header, colour, counter and cards. A column
// holding more cards than its WIP limit is drawn as overloaded; nothing
// stops a card from joining it. While a card is dragged over it the column
// is ringed.
import type { ReactNode } from "react";
import { IconaCestino, IconaMatita } from "../../componenti/icone";
import { Pulsante } from "../../componenti/Pulsante";
import { formatoNumero2 } from "../../servizi/formati/formato";
import type { ColonnaKanban, SottotaskKanban } from "../../servizi/trasporto/risultati";
import { SceltaColore } from "./SceltaColore";
import { stileColore } from "./tavolozza";
import { segnoRilascio } from "./trascinamento";

export interface AzioniColonna {
  onAlternaCollassata(): void;
  onSposta(verso: -1 | 1): void;
  onModifica(): void;
  onRimuovi(): void;
  onColora(colore: string | null): void;
}

export function ColonnaLavagna({
  colonna,
  carte,
  collassata,
  prima,
  ultima,
  azioni,
  children,
}: {
  colonna: ColonnaKanban;
  /** The column's cards in display order. */
  carte: readonly SottotaskKanban[];
  collassata: boolean;
  prima: boolean;
  ultima: boolean;
  azioni: AzioniColonna;
  /** The card list and what goes below it. */
  children: ReactNode;
}) {
  const isOver = segnoRilascio((s) => s.segno?.colonnaId === colonna.id);
  const conteggio = colonna.wipLimit === null ? `${carte.length}` : `${carte.length}/${colonna.wipLimit}`;
  const classi = ["kanban-colonna", collassata ? "collassata" : "", isOver ? "sopra" : ""];

  if (collassata) {
    return (
      <section className={classi.join(" ")} style={stileColore(colonna.colore)} aria-label={colonna.nome} data-id={colonna.id}>
        <Pulsante variante="ghost" dimensione="icon" aria-label={`Expand column ${colonna.nome}`} title="Expand column" onClick={azioni.onAlternaCollassata}>
          +
        </Pulsante>
        <span className="kanban-nome-verticale">{colonna.nome}</span>
        <span className="kanban-conteggio">{conteggio}</span>
      </section>
    );
  }

  const sovraccarica = colonna.wipLimit !== null && carte.length > colonna.wipLimit;
  if (sovraccarica) classi.push("sovraccarica");
  const ore = carte.reduce((s, c) => s + c.puntiEffort, 0);
  return (
    <section className={classi.join(" ")} style={stileColore(colonna.colore)} aria-label={colonna.nome} data-id={colonna.id}>
      <header className="kanban-colonna-testata">
        <button type="button" className="kanban-colonna-nome" aria-label={`Collapse column ${colonna.nome}`} onClick={azioni.onAlternaCollassata}>
          {colonna.nome}
          {colonna.isDone && <span className="tenue"> (done)</span>}
        </button>
        <Pulsante variante="ghost" dimensione="icon" aria-label={`Move ${colonna.nome} left`} disabled={prima} onClick={() => azioni.onSposta(-1)}>
          ←
        </Pulsante>
        <Pulsante variante="ghost" dimensione="icon" aria-label={`Move ${colonna.nome} right`} disabled={ultima} onClick={() => azioni.onSposta(1)}>
          →
        </Pulsante>
        <Pulsante variante="ghost" dimensione="icon" aria-label={`Edit column ${colonna.nome}`} title="Edit column" onClick={azioni.onModifica}>
          <IconaMatita dimensione={14} />
        </Pulsante>
        <Pulsante variante="ghost" dimensione="icon" aria-label={`Remove column ${colonna.nome}`} title="Remove column" onClick={azioni.onRimuovi}>
          <IconaCestino dimensione={14} />
        </Pulsante>
      </header>
      <SceltaColore etichetta={`Color of column ${colonna.nome}`} valore={colonna.colore} onScegli={azioni.onColora} />
      <div
        className="kanban-conteggio"
        data-testid="conteggio"
        title={sovraccarica ? `WIP limit exceeded (${carte.length}/${colonna.wipLimit})` : undefined}
      >
        {`${conteggio} · ${formatoNumero2(ore)} h`}
      </div>
      {children}
    </section>
  );
}

