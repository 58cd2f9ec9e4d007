// The tabs of the strip made draggable: by the pointer past a few pixels, or
// with the keyboard (Space picks a tab up, the arrows move it, Space or Enter
// drops it, Escape puts it back). Dropped on another tab, it takes its place.
import {
  closestCenter,
  DndContext,
  KeyboardSensor,
  PointerSensor,
  useSensor,
  useSensors,
  type DragEndEvent,
} from "@dnd-kit/core";
import { horizontalListSortingStrategy, SortableContext, sortableKeyboardCoordinates, useSortable } from "@dnd-kit/sortable";
import { CSS } from "@dnd-kit/utilities";
import { statoLayout, type Scheda as DatiScheda } from "../servizi/stato/statoLayout";
import { Scheda } from "./Scheda";

// A press that moves less than this is a click, not a drag.
const SOGLIA_TRASCINAMENTO_PX = 4;

function SchedaOrdinabile({ scheda, attiva }: { scheda: DatiScheda; attiva: boolean }) {
  const { attributes, listeners, setNodeRef, transform, transition, isDragging } = useSortable({ id: scheda.id });
  const style = { transform: CSS.Translate.toString(transform), transition };
  return <Scheda scheda={scheda} attiva={attiva} presa={{ setNodeRef, attributes, listeners, style, isDragging }} />;
}

export function SchedeOrdinabili({ schede, attiva }: { schede: DatiScheda[]; attiva: string | null }) {
  const reorderTabs = statoLayout((s) => s.reorderTabs);
  const sensori = useSensors(
    useSensor(PointerSensor, { activationConstraint: { distance: SOGLIA_TRASCINAMENTO_PX } }),
    useSensor(KeyboardSensor, {
      coordinateGetter: sortableKeyboardCoordinates,
      keyboardCodes: { start: ["Space"], cancel: ["Escape"], end: ["Space", "Enter"] },
    }),
  );
  const suRilascio = ({ active, over }: DragEndEvent) => {
    if (over && active.id !== over.id) reorderTabs(String(active.id), String(over.id));
  };
  return (
    <DndContext sensors={sensori} collisionDetection={closestCenter} onDragEnd={suRilascio}>
      <SortableContext items={schede.map((t) => t.id)} strategy={horizontalListSortingStrategy}>
        {schede.map((t) => (
          <SchedaOrdinabile key={t.id} scheda={t} attiva={t.id === attiva} />
        ))}
      </SortableContext>
    </DndContext>
  );
}
