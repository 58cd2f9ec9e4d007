// The inline form that adds a card to a column, for one of the board's
// tasks (preselected when the board has only one). Escape cancels it.
import { type FormEvent, useState } from "react";
import { CampoNumero } from "../../componenti/CampoNumero";
import { CampoEtichettato } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import { mostraErrore } from "../../servizi/stato/avvisi";
import { eseguiModifica } from "../../servizi/trasporto/comandi";
import type { RigaTaskEvm } from "../../servizi/trasporto/risultati";
import { leggiOre, ORE_NON_VALIDE } from "./ore";
import { kanbanCreaSottotask } from "./chiamate";

export function ModuloNuovaCarta({
  percorso,
  colonnaId,
  task,
  onChiudi,
}: {
  percorso: string;
  colonnaId: number;
  task: readonly RigaTaskEvm[];
  onChiudi(): void;
}) {
  const [taskUid, setTaskUid] = useState(task.length === 1 ? task[0].uid : "");
  const [nome, setNome] = useState("");
  const [ore, setOre] = useState("");
  const id = (campo: string) => `kanban-nuova-${campo}-${colonnaId}`;

  const aggiungi = async (e: FormEvent) => {
    e.preventDefault();
    const puntiEffort = leggiOre(ore);
    if (puntiEffort === null) {
      mostraErrore("Sub-task not created", ORE_NON_VALIDE);
      return;
    }
    const argomenti = { taskUid, colonnaId, nome, puntiEffort };
    if (await eseguiModifica("Sub-task not created", () => kanbanCreaSottotask(percorso, argomenti), "Sub-task created")) {
      onChiudi();
    }
  };

  return (
    <form
      className="modulo kanban-nuova-carta"
      aria-label="Add card"
      onSubmit={aggiungi}
      onKeyDown={(e) => {
        if (e.key === "Escape") onChiudi();
      }}
    >
      <CampoEtichettato etichetta="Task" htmlFor={id("task")}>
        <select id={id("task")} required value={taskUid} onChange={(e) => setTaskUid(e.target.value)}>
          <option value="">— task —</option>
          {task.map((t) => (
            <option key={t.id} value={t.uid}>{`${t.uid} · ${t.nome}`}</option>
          ))}
        </select>
      </CampoEtichettato>
      <CampoEtichettato etichetta="Name" htmlFor={id("nome")}>
        <input id={id("nome")} required autoFocus placeholder="Sub-task name" value={nome} onChange={(e) => setNome(e.target.value)} />
      </CampoEtichettato>
      <CampoEtichettato etichetta="Hours" htmlFor={id("ore")}>
        <CampoNumero id={id("ore")} placeholder="Hours" value={ore} onChange={(e) => setOre(e.target.value)} />
      </CampoEtichettato>
      <div className="dialogo-pulsanti">
        <Pulsante variante="outline" dimensione="sm" onClick={onChiudi}>
          Cancel
        </Pulsante>
        <Pulsante type="submit" dimensione="sm">
          Add
        </Pulsante>
      </div>
    </form>
  );
}
