// The reorder dialog's list: only the rows in view are built (ten thousand
// tasks open, sort and move at once), each a drag handle, the UID change,
// the task and its two arrows. A row that moves is kept in view.
import { DndContext, KeyboardSensor, PointerSensor, closestCenter, useSensor, useSensors, type DragEndEvent } from "@dnd-kit/core";
import { SortableContext, sortableKeyboardCoordinates, useSortable, verticalListSortingStrategy } from "@dnd-kit/sortable";
import { CSS } from "@dnd-kit/utilities";
import { useVirtualizer } from "@tanstack/react-virtual";
import { memo, useCallback, useEffect, useMemo, useRef, useState } from "react";
import { IconaGiu, IconaManiglia, IconaSu } from "../../../componenti/icone";
import { Pulsante } from "../../../componenti/Pulsante";
import { MANCANTE } from "../../../servizi/formati/formato";
import type { RigaTaskEvm } from "../../../servizi/trasporto/risultati";
import type { VoceRiordino } from "./alberoRiordino";

/** A row's height in rem, as the style sets it. */
const ALTEZZA_RIGA_REM = 2.5;
const RIGHE_IN_PIU = 8;

/** The row height in pixels at the page's text size. */
function altezzaRiga(): number {
  const rem = parseFloat(getComputedStyle(document.documentElement).fontSize);
  return ALTEZZA_RIGA_REM * (Number.isFinite(rem) && rem > 0 ? rem : 16);
}

/** Where a task stands among its siblings. */
export interface PosizioneTra {
  posizione: number;
  fratelli: number;
}

interface PropsRiga {
  voce: VoceRiordino;
  task: RigaTaskEvm;
  indice: number;
  tra: PosizioneTra;
  onSposta(voce: VoceRiordino, da: number, a: number): void;
}

const RigaRiordino = memo(function RigaRiordino({ voce, task, indice, tra, onSposta }: PropsRiga) {
  const { attributes, listeners, setNodeRef, setActivatorNodeRef, transform, transition } = useSortable({ id: voce.id });
  const nuovoUid = String(indice + 1);
  const { posizione, fratelli } = tra;
  return (
    <tr
      ref={setNodeRef}
      style={{ transform: CSS.Translate.toString(transform), transition }}
      data-id={voce.id}
      aria-rowindex={indice + 2}
    >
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
        <Pulsante
          variante="ghost"
          dimensione="icon"
          aria-label={`Move ${task.uid} up`}
          disabled={posizione === 0}
          onClick={() => onSposta(voce, posizione, posizione - 1)}
        >
          <IconaSu />
        </Pulsante>
        <Pulsante
          variante="ghost"
          dimensione="icon"
          aria-label={`Move ${task.uid} down`}
          disabled={posizione === fratelli - 1}
          onClick={() => onSposta(voce, posizione, posizione + 1)}
        >
          <IconaGiu />
        </Pulsante>
      </td>
    </tr>
  );
});

/** An empty row standing for the rows not built above or below the view. */
function Spaziatore({ altezza }: { altezza: number }) {
  if (altezza <= 0) return null;
  return (
    <tr aria-hidden="true" className="riordino-spaziatore">
      <td colSpan={6} style={{ height: altezza }} />
    </tr>
  );
}

export function ElencoRiordino({
  voci,
  perId,
  posizioni,
  seguita,
  onSposta,
  onTrascinato,
}: {
  voci: readonly VoceRiordino[];
  perId: ReadonlyMap<number, RigaTaskEvm>;
  posizioni: ReadonlyMap<number, PosizioneTra>;
  /** The task that last moved, to keep in view. */
  seguita: number | null;
  onSposta(voce: VoceRiordino, da: number, a: number): void;
  onTrascinato(evento: DragEndEvent): void;
}) {
  const scorrimento = useRef<HTMLDivElement>(null);
  const [testata, setTestata] = useState(0);
  const sensori = useSensors(
    useSensor(PointerSensor, { activationConstraint: { distance: 4 } }),
    useSensor(KeyboardSensor, { coordinateGetter: sortableKeyboardCoordinates }),
  );
  const ids = useMemo(() => voci.map((v) => v.id), [voci]);
  const misuraTestata = useCallback((e: HTMLTableSectionElement | null) => setTestata(e?.offsetHeight ?? 0), []);

  const [altezza] = useState(altezzaRiga);
  const virtuale = useVirtualizer({
    count: voci.length,
    getScrollElement: () => scorrimento.current,
    estimateSize: () => altezza,
    overscan: RIGHE_IN_PIU,
    // The rows start below the header.
    scrollMargin: testata,
    getItemKey: (indice) => voci[indice].id,
  });

  useEffect(() => {
    if (seguita === null) return;
    const indice = ids.indexOf(seguita);
    if (indice >= 0) virtuale.scrollToIndex(indice, { align: "auto" });
  }, [seguita, ids, virtuale]);

  const righe = virtuale.getVirtualItems();
  const sopra = righe.length > 0 ? righe[0].start - testata : 0;
  const sotto = righe.length > 0 ? virtuale.getTotalSize() - (righe.at(-1)!.end - testata) : 0;

  return (
    <div className="riordino-elenco" ref={scorrimento}>
      <DndContext sensors={sensori} collisionDetection={closestCenter} onDragEnd={onTrascinato}>
        <SortableContext items={ids} strategy={verticalListSortingStrategy}>
          <table className="semplice" aria-label="Task order" aria-rowcount={voci.length + 1}>
            <thead ref={misuraTestata}>
              <tr aria-rowindex={1}>
                <th aria-label="Drag" />
                <th>UID</th>
                <th>Name</th>
                <th>WBS</th>
                <th>Planned start</th>
                <th aria-label="Move" />
              </tr>
            </thead>
            <tbody>
              <Spaziatore altezza={sopra} />
              {righe.map((r) => {
                const voce = voci[r.index];
                return (
                  <RigaRiordino
                    key={voce.id}
                    voce={voce}
                    task={perId.get(voce.id)!}
                    indice={r.index}
                    tra={posizioni.get(voce.id)!}
                    onSposta={onSposta}
                  />
                );
              })}
              <Spaziatore altezza={sotto} />
            </tbody>
          </table>
        </SortableContext>
      </DndContext>
    </div>
  );
}
