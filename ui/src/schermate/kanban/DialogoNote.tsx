// The notes of a card: read when the dialog opens, each editable (one at a
// time) and removable at once; a new note goes below.
import { type FormEvent, useState } from "react";
import { DialogoModale } from "../../componenti/DialogoModale";
import { IconaCestino, IconaMatita } from "../../componenti/icone";
import { Pulsante } from "../../componenti/Pulsante";
import { eseguiModifica } from "../../servizi/trasporto/comandi";
import { useDatiComandoConArgomenti } from "../../servizi/trasporto/datiComando";
import { formatoData, MANCANTE } from "../../servizi/formati/formato";
import type { NotaSottotask, SottotaskKanban } from "../../servizi/trasporto/risultati";
import { statoProgetto } from "../../servizi/stato/statoProgetto";
import { kanbanCreaNotaSottotask, kanbanEliminaNotaSottotask, kanbanModificaNotaSottotask } from "./chiamate";

export function DialogoNote({ percorso, carta, onChiudi }: { percorso: string; carta: SottotaskKanban; onChiudi(): void }) {
  const note = useDatiComandoConArgomenti("kanban_note_sottotask", percorso, { subtaskId: carta.id });
  const attoreId = statoProgetto((s) => s.attoreId);
  const [nuova, setNuova] = useState("");
  const [inModifica, setInModifica] = useState<number | null>(null);

  const aggiungi = async (e: FormEvent) => {
    e.preventDefault();
    const argomenti = { attoreId, subtaskId: carta.id, contenuto: nuova };
    if (await eseguiModifica("Note not added", () => kanbanCreaNotaSottotask(percorso, argomenti), "Note added")) {
      setNuova("");
    }
  };
  const elimina = (id: number) =>
    eseguiModifica("Note not removed", () => kanbanEliminaNotaSottotask(percorso, { id }), "Note removed");

  return (
    <DialogoModale titolo={`Notes — ${carta.nome}`} onChiudi={onChiudi} className="kanban-dialogo-note">
      {note.dati === null ? (
        <p className="segnaposto">Loading…</p>
      ) : note.dati.length === 0 ? (
        <p className="segnaposto">No note yet: add one below.</p>
      ) : (
        <ul className="kanban-note" aria-label="Notes">
          {note.dati.map((n) =>
            n.id === inModifica ? (
              <ModificaNota key={n.id} percorso={percorso} nota={n} onFine={() => setInModifica(null)} />
            ) : (
              <li key={n.id}>
                <p className="kanban-nota-testo">{n.contenuto}</p>
                <div className="kanban-nota-piede">
                  <span>
                    {`${n.creatoDaNome ?? MANCANTE} · ${formatoData(n.creatoIl)}`}
                    {n.modificatoIl !== null && " (edited)"}
                  </span>
                  <Pulsante variante="ghost" dimensione="icon" aria-label="Edit note" title="Edit note" onClick={() => setInModifica(n.id)}>
                    <IconaMatita dimensione={14} />
                  </Pulsante>
                  <Pulsante variante="ghost" dimensione="icon" aria-label="Delete note" title="Delete note" onClick={() => elimina(n.id)}>
                    <IconaCestino dimensione={14} />
                  </Pulsante>
                </div>
              </li>
            ),
          )}
        </ul>
      )}
      <form className="modulo" aria-label="Add a note" onSubmit={aggiungi}>
        <textarea required placeholder="New note…" aria-label="New note" value={nuova} onChange={(e) => setNuova(e.target.value)} />
        <div className="dialogo-pulsanti">
          <Pulsante type="submit">Add note</Pulsante>
        </div>
      </form>
    </DialogoModale>
  );
}

function ModificaNota({ percorso, nota, onFine }: { percorso: string; nota: NotaSottotask; onFine(): void }) {
  const [testo, setTesto] = useState(nota.contenuto);
  const salva = async (e: FormEvent) => {
    e.preventDefault();
    const argomenti = { id: nota.id, contenuto: testo };
    if (await eseguiModifica("Note not updated", () => kanbanModificaNotaSottotask(percorso, argomenti), "Note updated")) {
      onFine();
    }
  };
  return (
    <li>
      <form className="modulo" aria-label="Edit note" onSubmit={salva}>
        <textarea required autoFocus aria-label="Note text" value={testo} onChange={(e) => setTesto(e.target.value)} />
        <div className="dialogo-pulsanti">
          <Pulsante variante="outline" dimensione="sm" onClick={onFine}>
            Cancel
          </Pulsante>
          <Pulsante type="submit" dimensione="sm">
            Save
          </Pulsante>
        </div>
      </form>
    </li>
  );
}
