// The reorder dialog: the tasks as a tree, moved among their siblings by
// drag, keyboard or arrows, or sorted level by level; Apply renumbers the
// UIDs 1, 2, 3… in the order shown.
import {
  DndContext,
  KeyboardSensor,
  PointerSensor,
  closestCenter,
  useSensor,
  useSensors,
  type DragEndEvent,
} from "@dnd-kit/core";
import { SortableContext, sortableKeyboardCoordinates, useSortable, verticalListSortingStrategy } from "@dnd-kit/sortable";
import { CSS } from "@dnd-kit/utilities";
import * as Dialog from "@radix-ui/react-dialog";
import { useMemo, useState } from "react";
import { IconaChiudi, IconaGiu, IconaManiglia, IconaSu } from "../../../componenti/icone";
import { Pulsante } from "../../../componenti/Pulsante";
import { avvisa, mostraErrore } from "../../../servizi/avvisi";
import { chiamaComando } from "../../../servizi/comandi";
import { versioneDati } from "../../../servizi/versioneDati";
import { MANCANTE } from "../../../servizi/formato";
import type { RigaTaskEvm } from "../../../servizi/risultati";
import {
  appiattisci,
  contaCambiati,
  costruisciMappaFigli,
  ordinaLivelli,
  PER_INIZIO,
  PER_WBS,
  sposta,
  stessaMappa,
  trascina,
  type MappaFigli,
  type VoceRiordino,
} from "./alberoRiordino";

export function testoRinumerati(n: number): string {
  if (n === 0) return "Order unchanged";
  return n === 1 ? "1 task renumbered" : `${n} tasks renumbered`;
}

interface PropsRiga {
  voce: VoceRiordino;
  task: RigaTaskEvm;
  nuovoUid: string;
  posizione: number;
  fratelli: number;
  onSposta(a: number): void;
}

function RigaRiordino({ voce, task, nuovoUid, posizione, fratelli, onSposta }: PropsRiga) {
  const { attributes, listeners, setNodeRef, setActivatorNodeRef, transform, transition } = useSortable({ id: voce.id });
  return (
    <tr ref={setNodeRef} style={{ transform: CSS.Translate.toString(transform), transition }} data-id={voce.id}>
      <td>
        <button
          type="button"
          className="maniglia-trascinamento"
          ref={setActivatorNodeRef}
          aria-label={`Drag ${task.uid}`}
          {...attributes}
          {...listeners}
        >
          <IconaManiglia />
        </button>
      </td>
      <td>
        {task.uid === nuovoUid ? (
          task.uid
        ) : (
          <>
            <s>{task.uid}</s> → <b>{nuovoUid}</b>
          </>
        )}
      </td>
      <td title={task.nome} style={{ paddingLeft: `${voce.livello * 16}px` }}>
        {task.riepilogo ? <b>{task.nome}</b> : task.nome}
      </td>
      <td>{task.wbs ?? MANCANTE}</td>
      <td>{task.inizioPianificato ?? MANCANTE}</td>
      <td>
        <Pulsante variante="ghost" dimensione="icon" aria-label={`Move ${task.uid} up`} disabled={posizione === 0} onClick={() => onSposta(posizione - 1)}>
          <IconaSu />
        </Pulsante>
        <Pulsante
          variante="ghost"
          dimensione="icon"
          aria-label={`Move ${task.uid} down`}
          disabled={posizione === fratelli - 1}
          onClick={() => onSposta(posizione + 1)}
        >
          <IconaGiu />
        </Pulsante>
      </td>
    </tr>
  );
}

export function DialogoRiordino({
  percorso,
  tasks,
  onChiudi,
  onApplicato,
}: {
  percorso: string;
  tasks: readonly RigaTaskEvm[];
  onChiudi(): void;
  onApplicato(): void;
}) {
  const iniziale = useMemo(() => costruisciMappaFigli(tasks), [tasks]);
  const perId = useMemo(() => new Map(tasks.map((t) => [t.id, t])), [tasks]);
  const [mappa, setMappa] = useState<MappaFigli>(iniziale);
  const [invio, setInvio] = useState(false);
  const voci = useMemo(() => appiattisci(mappa), [mappa]);
  const cambiati = contaCambiati(voci, perId);
  const sensori = useSensors(
    useSensor(PointerSensor, { activationConstraint: { distance: 4 } }),
    useSensor(KeyboardSensor, { coordinateGetter: sortableKeyboardCoordinates }),
  );

  const fineTrascinamento = ({ active, over }: DragEndEvent) => {
    const esito = trascina(mappa, voci, Number(active.id), over ? Number(over.id) : null);
    if (esito.tipo === "spostato") setMappa(esito.mappa);
    else if (esito.tipo === "altro-padre") {
      avvisa(
        "Move it among tasks with the same parent",
        "A task moves together with its summary. To put it under another summary, change its Parent (UID) in the task table.",
      );
    }
  };

  const applica = async () => {
    setInvio(true);
    try {
      const n = await chiamaComando(percorso, "task_rinumera", { ordine: voci.map((v) => v.id) });
      avvisa(testoRinumerati(n));
      onApplicato();
      // Every list showing the tasks follows their new numbers.
      versioneDati.getState().aggiorna();
    } catch (errore) {
      mostraErrore("Tasks not reordered", errore);
      setInvio(false);
    }
  };

  return (
    <Dialog.Root open onOpenChange={(aperto) => !aperto && onChiudi()}>
      <Dialog.Portal>
        <Dialog.Overlay className="dialogo-velo" />
        <Dialog.Content className="dialogo dialogo-largo" aria-describedby={undefined}>
          <Dialog.Title className="dialogo-titolo">Reorder tasks and renumber UIDs</Dialog.Title>
          <Dialog.Close asChild>
            <Pulsante variante="ghost" dimensione="icon" className="dialogo-chiudi" aria-label="Close">
              <IconaChiudi />
            </Pulsante>
          </Dialog.Close>
          <p>
            Drag a task (or use the arrows) to move it among the tasks with the same parent: a summary moves with its
            children. On <b>Apply</b> the UIDs become 1, 2, 3… in this order. Dependencies, progress, baselines,
            assignments and Kanban follow their task.
          </p>
          <p>
            If the plan comes from MS Project or Primavera, each task keeps its original ID for re-sync. Workbooks,
            reports and documents exported earlier still show the old UIDs.
          </p>
          <div className="barra-strumenti">
            <span>Sort within each level:</span>
            <Pulsante variante="outline" dimensione="sm" onClick={() => setMappa(ordinaLivelli(mappa, perId, PER_WBS))}>
              By WBS
            </Pulsante>
            <Pulsante variante="outline" dimensione="sm" onClick={() => setMappa(ordinaLivelli(mappa, perId, PER_INIZIO))}>
              By planned start
            </Pulsante>
            <Pulsante variante="outline" dimensione="sm" disabled={stessaMappa(mappa, iniziale)} onClick={() => setMappa(iniziale)}>
              Reset
            </Pulsante>
            <span className="spazio" />
            <span role="status">{cambiati === 0 ? "No UID changes" : `${cambiati} of ${voci.length} UIDs will change`}</span>
          </div>
          <div className="riordino-elenco">
            <DndContext sensors={sensori} collisionDetection={closestCenter} onDragEnd={fineTrascinamento}>
              <SortableContext items={voci.map((v) => v.id)} strategy={verticalListSortingStrategy}>
                <table className="semplice" aria-label="Task order">
                  <thead>
                    <tr>
                      <th aria-label="Drag" />
                      <th>UID</th>
                      <th>Name</th>
                      <th>WBS</th>
                      <th>Planned start</th>
                      <th aria-label="Move" />
                    </tr>
                  </thead>
                  <tbody>
                    {voci.map((v, i) => {
                      const fratelli = mappa.get(v.padre) ?? [];
                      const posizione = fratelli.indexOf(v.id);
                      return (
                        <RigaRiordino
                          key={v.id}
                          voce={v}
                          task={perId.get(v.id)!}
                          nuovoUid={String(i + 1)}
                          posizione={posizione}
                          fratelli={fratelli.length}
                          onSposta={(a) => setMappa((m) => sposta(m, v.padre, posizione, a))}
                        />
                      );
                    })}
                  </tbody>
                </table>
              </SortableContext>
            </DndContext>
          </div>
          <div className="dialogo-pulsanti">
            <Pulsante variante="outline" onClick={onChiudi}>
              Cancel
            </Pulsante>
            <Pulsante disabled={invio || cambiati === 0} onClick={applica}>
              {invio ? "Applying…" : "Apply"}
            </Pulsante>
          </div>
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
