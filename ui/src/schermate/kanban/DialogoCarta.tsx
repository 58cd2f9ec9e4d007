// Editing a card: its name and estimated hours. A refusal keeps it open.
import { type FormEvent, useState } from "react";
import { CampoNumero } from "../../componenti/CampoNumero";
import { DialogoModale } from "../../componenti/DialogoModale";
import { CampoEtichettato } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import { mostraErrore } from "../../servizi/stato/avvisi";
import { eseguiModifica } from "../../servizi/trasporto/comandi";
import { numeroDaDigitare } from "../../servizi/formati/formato";
import type { SottotaskKanban } from "../../servizi/trasporto/risultati";
import { leggiOre, ORE_NON_VALIDE } from "./ore";
import { kanbanModificaSottotask } from "./chiamate";

export function DialogoCarta({ percorso, carta, onChiudi }: { percorso: string; carta: SottotaskKanban; onChiudi(): void }) {
  const [nome, setNome] = useState(carta.nome);
  const [ore, setOre] = useState(numeroDaDigitare(carta.puntiEffort));

  const salva = async (e: FormEvent) => {
    e.preventDefault();
    const puntiEffort = leggiOre(ore);
    if (puntiEffort === null) {
      mostraErrore("Sub-task not updated", ORE_NON_VALIDE);
      return;
    }
    const argomenti = { id: carta.id, nome, puntiEffort };
    if (await eseguiModifica("Sub-task not updated", () => kanbanModificaSottotask(percorso, argomenti), "Sub-task updated")) {
      onChiudi();
    }
  };

  return (
    <DialogoModale titolo="Edit sub-task" onChiudi={onChiudi}>
      <p className="dialogo-descrizione">{`${carta.taskUid} · ${carta.taskNome}`}</p>
      <form className="modulo" onSubmit={salva}>
        <CampoEtichettato etichetta="Name" htmlFor="kanban-nome-carta">
          <input id="kanban-nome-carta" required autoFocus value={nome} onChange={(e) => setNome(e.target.value)} />
        </CampoEtichettato>
        <CampoEtichettato etichetta="Estimated development hours" htmlFor="kanban-ore-carta">
          <CampoNumero id="kanban-ore-carta" value={ore} onChange={(e) => setOre(e.target.value)} />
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
