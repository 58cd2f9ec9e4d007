// The bar of boards: one entry per board (select, rename, remove) and the
// form that creates a board. Removals ask nothing: the back end refuses a
// board that still has columns.
import { type FormEvent, useState } from "react";
import { DialogoModale } from "../../componenti/DialogoModale";
import { IconaCestino, IconaMatita } from "../../componenti/icone";
import { CampoEtichettato } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import { eseguiModifica } from "../../servizi/trasporto/comandi";
import type { LavagnaKanban } from "../../servizi/trasporto/risultati";
import { kanbanCreaLavagna, kanbanEliminaLavagna, kanbanRinominaLavagna } from "./chiamate";

export function BarraLavagne({
  percorso,
  lavagne,
  mostrata,
  onScegli,
  onRimossa,
}: {
  percorso: string;
  lavagne: readonly LavagnaKanban[];
  mostrata: number | null;
  onScegli(id: number): void;
  onRimossa(id: number): void;
}) {
  const [nome, setNome] = useState("");
  const [inModifica, setInModifica] = useState<LavagnaKanban | null>(null);

  const crea = async (e: FormEvent) => {
    e.preventDefault();
    if (await eseguiModifica("Board not created", () => kanbanCreaLavagna(percorso, { nome }), "Board created")) {
      setNome("");
    }
  };
  const rimuovi = async (id: number) => {
    if (await eseguiModifica("Board not removed", () => kanbanEliminaLavagna(percorso, { id }), "Board removed")) {
      onRimossa(id);
    }
  };

  return (
    <div className="kanban-barra-lavagne" role="toolbar" aria-label="Boards">
      {lavagne.map((l) => (
        <div key={l.id} className={l.id === mostrata ? "kanban-lavagna mostrata" : "kanban-lavagna"}>
          <Pulsante variante="ghost" dimensione="sm" aria-pressed={l.id === mostrata} onClick={() => onScegli(l.id)}>
            {l.nome}
          </Pulsante>
          <Pulsante variante="ghost" dimensione="icon" aria-label={`Edit board ${l.nome}`} title="Edit board" onClick={() => setInModifica(l)}>
            <IconaMatita dimensione={14} />
          </Pulsante>
          <Pulsante variante="ghost" dimensione="icon" aria-label={`Remove board ${l.nome}`} title="Remove board" onClick={() => rimuovi(l.id)}>
            <IconaCestino dimensione={14} />
          </Pulsante>
        </div>
      ))}
      <form className="kanban-nuova-lavagna" aria-label="New board" onSubmit={crea}>
        <input required placeholder="New board name" aria-label="New board name" value={nome} onChange={(e) => setNome(e.target.value)} />
        <Pulsante type="submit" dimensione="sm">
          New board
        </Pulsante>
      </form>
      {inModifica && <DialogoLavagna percorso={percorso} lavagna={inModifica} onChiudi={() => setInModifica(null)} />}
    </div>
  );
}

function DialogoLavagna({ percorso, lavagna, onChiudi }: { percorso: string; lavagna: LavagnaKanban; onChiudi(): void }) {
  const [nome, setNome] = useState(lavagna.nome);
  const salva = async (e: FormEvent) => {
    e.preventDefault();
    const argomenti = { id: lavagna.id, nome };
    if (await eseguiModifica("Board not updated", () => kanbanRinominaLavagna(percorso, argomenti), "Board updated")) {
      onChiudi();
    }
  };
  return (
    <DialogoModale titolo="Edit board" onChiudi={onChiudi}>
      <form className="modulo" onSubmit={salva}>
        <CampoEtichettato etichetta="Name" htmlFor="kanban-nome-lavagna">
          <input id="kanban-nome-lavagna" required autoFocus value={nome} onChange={(e) => setNome(e.target.value)} />
        </CampoEtichettato>
        <div className="dialogo-pulsanti">
          <Pulsante variante="outline" onClick={onChiudi}>
            Cancel
          </Pulsante>
          <Pulsante type="submit">Save</Pulsante>
        </div>
      </form>
    </DialogoModale>
  );
}
