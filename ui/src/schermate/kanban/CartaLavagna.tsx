// A card on a column: dragged by its grip only, its name toggling between
// full and compact, its notes count and hours; in full mode the task it
// works on, its colour, edit and remove (at once, without a question).
//
// A board holds thousands of cards: a card is drawn again only when it
// changes, or when a drag of it starts or ends (it fades while dragged). A
// reloaded board brings new objects for unchanged cards: they compare by
// their fields.
import { memo, type PointerEvent } from "react";
import { IconaCestino, IconaManiglia, IconaMatita, IconaNote } from "../../componenti/icone";
import { Pulsante } from "../../componenti/Pulsante";
import { eseguiModifica } from "../../servizi/trasporto/comandi";
import type { SottotaskKanban } from "../../servizi/trasporto/risultati";
import { formatoOre } from "./ore";
import { SceltaColore } from "./SceltaColore";
import { stileColore } from "./tavolozza";
import { cartaTrascinata } from "./trascinamento";
import { kanbanEliminaSottotask, kanbanImpostaColoreSottotask } from "./chiamate";

interface PropsCarta {
  percorso: string;
  carta: SottotaskKanban;
  /** The card's index in its column, which the drop marker counts from. */
  indice: number;
  /** Takes the drawn card, whose height the column's list keeps. */
  misura(elemento: HTMLLIElement | null): void;
  compatta: boolean;
  onAlternaCompatta(id: number): void;
  onModifica(carta: SottotaskKanban): void;
  onNote(carta: SottotaskKanban): void;
  /** A press on the grip, which may start a drag. */
  onPremiManiglia(evento: PointerEvent, carta: number): void;
}

const stessaCarta = (a: SottotaskKanban, b: SottotaskKanban) =>
  a === b || (Object.keys(a) as (keyof SottotaskKanban)[]).every((k) => a[k] === b[k]);

function stesseProps<P extends { carta: SottotaskKanban }>(prima: P, dopo: P): boolean {
  return (Object.keys(prima) as (keyof P)[]).every((k) =>
    k === "carta" ? stessaCarta(prima.carta, dopo.carta) : prima[k] === dopo[k],
  );
}

export const CartaLavagna = memo(function CartaLavagna({ indice, misura, ...props }: PropsCarta) {
  const trascinata = cartaTrascinata((s) => s.carta === props.carta.id);
  return (
    <li
      ref={misura}
      className="kanban-carta"
      data-id={props.carta.id}
      data-index={indice}
      aria-label={props.carta.nome}
      style={{ ...stileColore(props.carta.colore), opacity: trascinata ? 0.4 : undefined }}
    >
      <CorpoCarta {...props} />
    </li>
  );
}, stesseProps);

const CorpoCarta = memo(function CorpoCarta({
  percorso,
  carta,
  compatta,
  onAlternaCompatta,
  onModifica,
  onNote,
  onPremiManiglia,
}: Omit<PropsCarta, "indice" | "misura">) {
  const colora = (colore: string | null) =>
    eseguiModifica("Sub-task color not saved", () => kanbanImpostaColoreSottotask(percorso, { id: carta.id, colore }));
  const rimuovi = () =>
    eseguiModifica("Sub-task not removed", () => kanbanEliminaSottotask(percorso, { id: carta.id }), "Sub-task removed");

  return (
    <>
      <div className="kanban-carta-riga">
        <button
          type="button"
          className="maniglia-trascinamento"
          aria-label={`Drag sub-task ${carta.nome}`}
          onPointerDown={(e) => onPremiManiglia(e, carta.id)}
        >
          <IconaManiglia dimensione={14} />
        </button>
        <div className="kanban-carta-testo">
          <button
            type="button"
            className="kanban-carta-nome"
            aria-label={`${compatta ? "Expand" : "Compact"} sub-task ${carta.nome}`}
            title={carta.nome}
            onClick={() => onAlternaCompatta(carta.id)}
          >
            {carta.nome}
          </button>
          {!compatta && <div className="kanban-carta-task">{`${carta.taskUid} · ${carta.taskNome}`}</div>}
        </div>
        <Pulsante variante="ghost" dimensione="sm" aria-label={`Notes on ${carta.nome} (${carta.numeroNote})`} onClick={() => onNote(carta)}>
          <IconaNote dimensione={14} />
          {carta.numeroNote > 0 && carta.numeroNote}
        </Pulsante>
        <span className="kanban-ore">{formatoOre(carta.puntiEffort)}</span>
      </div>
      {!compatta && (
        <div className="kanban-carta-riga">
          <SceltaColore etichetta={`Color of sub-task ${carta.nome}`} valore={carta.colore} onScegli={colora} />
          <Pulsante variante="ghost" dimensione="icon" aria-label={`Edit sub-task ${carta.nome}`} title="Edit sub-task" onClick={() => onModifica(carta)}>
            <IconaMatita dimensione={14} />
          </Pulsante>
          <Pulsante variante="ghost" dimensione="icon" aria-label={`Remove sub-task ${carta.nome}`} title="Remove sub-task" onClick={rimuovi}>
            <IconaCestino dimensione={14} />
          </Pulsante>
        </div>
      )}
    </>
  );
}, stesseProps);
