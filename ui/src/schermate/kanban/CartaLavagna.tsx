// A card on a column: dragged by its grip only, its name toggling between
// full and compact, its notes count and hours; in full mode the task it
// works on, its colour, edit and remove (at once, without a question).
import { useSortable } from "@dnd-kit/sortable";
import { CSS } from "@dnd-kit/utilities";
import { IconaCestino, IconaManiglia, IconaMatita, IconaNote } from "../../componenti/icone";
import { Pulsante } from "../../componenti/Pulsante";
import { chiamaComando, eseguiModifica } from "../../servizi/comandi";
import type { SottotaskKanban } from "../../servizi/risultati";
import { idTrascinamentoCarta } from "./disposizione";
import { formatoOre } from "./ore";
import { SceltaColore } from "./SceltaColore";
import { stileColore } from "./tavolozza";

export function CartaLavagna({
  percorso,
  carta,
  compatta,
  onAlternaCompatta,
  onModifica,
  onNote,
}: {
  percorso: string;
  carta: SottotaskKanban;
  compatta: boolean;
  onAlternaCompatta(): void;
  onModifica(): void;
  onNote(): void;
}) {
  const { attributes, listeners, setNodeRef, setActivatorNodeRef, transform, transition, isDragging } = useSortable({
    id: idTrascinamentoCarta(carta.id),
  });
  const colora = (colore: string | null) =>
    eseguiModifica("Sub-task color not saved", () => chiamaComando(percorso, "kanban_imposta_colore_sottotask", { id: carta.id, colore }));
  const rimuovi = () =>
    eseguiModifica("Sub-task not removed", () => chiamaComando(percorso, "kanban_elimina_sottotask", { id: carta.id }), "Sub-task removed");

  return (
    <li
      ref={setNodeRef}
      className="kanban-carta"
      data-id={carta.id}
      aria-label={carta.nome}
      style={{
        ...stileColore(carta.colore),
        transform: CSS.Translate.toString(transform),
        transition,
        opacity: isDragging ? 0.4 : undefined,
      }}
    >
      <div className="kanban-carta-riga">
        <button
          type="button"
          ref={setActivatorNodeRef}
          className="maniglia-trascinamento"
          aria-label={`Drag sub-task ${carta.nome}`}
          {...attributes}
          {...listeners}
        >
          <IconaManiglia dimensione={14} />
        </button>
        <div className="kanban-carta-testo">
          <button
            type="button"
            className="kanban-carta-nome"
            aria-label={`${compatta ? "Expand" : "Compact"} sub-task ${carta.nome}`}
            title={carta.nome}
            onClick={onAlternaCompatta}
          >
            {carta.nome}
          </button>
          {!compatta && <div className="kanban-carta-task">{`${carta.taskUid} · ${carta.taskNome}`}</div>}
        </div>
        <Pulsante variante="ghost" dimensione="sm" aria-label={`Notes on ${carta.nome} (${carta.numeroNote})`} onClick={onNote}>
          <IconaNote dimensione={14} />
          {carta.numeroNote > 0 && carta.numeroNote}
        </Pulsante>
        <span className="kanban-ore">{formatoOre(carta.puntiEffort)}</span>
      </div>
      {!compatta && (
        <div className="kanban-carta-riga">
          <SceltaColore etichetta={`Color of sub-task ${carta.nome}`} valore={carta.colore} onScegli={colora} />
          <Pulsante variante="ghost" dimensione="icon" aria-label={`Edit sub-task ${carta.nome}`} title="Edit sub-task" onClick={onModifica}>
            <IconaMatita dimensione={14} />
          </Pulsante>
          <Pulsante variante="ghost" dimensione="icon" aria-label={`Remove sub-task ${carta.nome}`} title="Remove sub-task" onClick={rimuovi}>
            <IconaCestino dimensione={14} />
          </Pulsante>
        </div>
      )}
    </li>
  );
}
