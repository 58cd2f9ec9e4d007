// The tasks on a board, each removable, and the form that puts another
// task on it: any task that is not a summary and not already here, tasks
// of other boards included (assigning moves them).
import { type FormEvent, useState } from "react";
import { IconaCestino } from "../../componenti/icone";
import { Sezione } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import { eseguiModifica } from "../../servizi/trasporto/comandi";
import type { LavagnaKanban, RigaTaskEvm } from "../../servizi/trasporto/risultati";
import { kanbanAssegnaLavagna } from "./chiamate";

export function TaskDellaLavagna({
  percorso,
  lavagna,
  task,
}: {
  percorso: string;
  lavagna: LavagnaKanban;
  task: readonly RigaTaskEvm[];
}) {
  const [chiuso, setChiuso] = useState(false);
  const [scelto, setScelto] = useState("");
  const presenti = task.filter((t) => t.kanbanBoardId === lavagna.id);
  const candidati = task.filter((t) => !t.riepilogo && t.kanbanBoardId !== lavagna.id);

  const assegna = async (e: FormEvent) => {
    e.preventDefault();
    const argomenti = { uid: scelto, boardId: lavagna.id };
    if (await eseguiModifica("Assignment not saved", () => kanbanAssegnaLavagna(percorso, argomenti), "Task assigned to this board")) {
      setScelto("");
    }
  };
  const togli = (uid: string) =>
    eseguiModifica(
      "Assignment not removed",
      () => kanbanAssegnaLavagna(percorso, { uid, boardId: null }),
      "Task removed from this board",
    );

  return (
    <Sezione titolo={`Tasks assigned to "${lavagna.nome}"`}>
      <Pulsante variante="ghost" dimensione="sm" aria-expanded={!chiuso} onClick={() => setChiuso((c) => !c)}>
        {chiuso ? `Show ${presenti.length} task(s)` : "Collapse task list"}
      </Pulsante>
      {!chiuso &&
        (presenti.length === 0 ? (
          <p className="segnaposto">No task assigned to this board yet: assign one below.</p>
        ) : (
          <ul className="kanban-task" aria-label="Tasks on this board">
            {presenti.map((t) => (
              <li key={t.id}>
                <span className="kanban-uid">{t.uid}</span>
                <span>{t.nome}</span>
                <Pulsante variante="ghost" dimensione="icon" aria-label={`Remove ${t.uid} from this board`} title="Remove from this board" onClick={() => togli(t.uid)}>
                  <IconaCestino dimensione={14} />
                </Pulsante>
              </li>
            ))}
          </ul>
        ))}
      {candidati.length > 0 && (
        <form className="kanban-assegna" aria-label="Assign a task" onSubmit={assegna}>
          <label htmlFor="kanban-assegna-task">Assign a task to this board</label>
          <select id="kanban-assegna-task" required value={scelto} onChange={(e) => setScelto(e.target.value)}>
            <option value="">— choose —</option>
            {candidati.map((t) => (
              <option key={t.id} value={t.uid}>
                {`${t.uid} · ${t.nome}`}
                {t.kanbanBoardId !== null && ` (currently: ${t.kanbanBoardNome ?? t.kanbanBoardId})`}
              </option>
            ))}
          </select>
          <Pulsante type="submit" dimensione="sm">
            Assign
          </Pulsante>
        </form>
      )}
    </Sezione>
  );
}
