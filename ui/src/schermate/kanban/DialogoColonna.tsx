// Editing a column: its name, WIP limit (empty for none) and done flag,
// saved together.
import { type FormEvent, useState } from "react";
import { CampoNumero } from "../../componenti/CampoNumero";
import { DialogoModale } from "../../componenti/DialogoModale";
import { CampoEtichettato } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import { eseguiModifica } from "../../servizi/trasporto/comandi";
import type { ColonnaKanban } from "../../servizi/trasporto/risultati";
import { kanbanRinominaColonna } from "./chiamate";

export const ETICHETTA_FATTA = "Done column (its hours count as completed)";

export function DialogoColonna({ percorso, colonna, onChiudi }: { percorso: string; colonna: ColonnaKanban; onChiudi(): void }) {
  const [nome, setNome] = useState(colonna.nome);
  const [limite, setLimite] = useState(colonna.wipLimit === null ? "" : String(colonna.wipLimit));
  const [fatta, setFatta] = useState(colonna.isDone);

  const salva = async (e: FormEvent) => {
    e.preventDefault();
    const argomenti = { id: colonna.id, nome, isDone: fatta, wipLimit: limite.trim() === "" ? null : Number(limite.trim()) };
    if (await eseguiModifica("Column not updated", () => kanbanRinominaColonna(percorso, argomenti), "Column updated")) {
      onChiudi();
    }
  };

  return (
    <DialogoModale titolo="Edit column" onChiudi={onChiudi}>
      <form className="modulo" onSubmit={salva}>
        <CampoEtichettato etichetta="Name" htmlFor="kanban-nome-colonna">
          <input id="kanban-nome-colonna" required autoFocus value={nome} onChange={(e) => setNome(e.target.value)} />
        </CampoEtichettato>
        <CampoEtichettato etichetta="WIP limit (max sub-tasks, empty = none)" htmlFor="kanban-limite-wip">
          {/* A whole number from 1: the browser refuses anything else before the call. */}
          <CampoNumero
            id="kanban-limite-wip"
            inputMode="numeric"
            pattern="\s*(0*[1-9][0-9]*)?\s*"
            title="A whole number from 1, or empty for no limit"
            value={limite}
            onChange={(e) => setLimite(e.target.value)}
          />
        </CampoEtichettato>
        <label className="casella">
          <input type="checkbox" checked={fatta} onChange={(e) => setFatta(e.target.checked)} />
          {ETICHETTA_FATTA}
        </label>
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
