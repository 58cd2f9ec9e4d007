// The two header rows: sort buttons with resize handles (headers can be
// dragged to reorder the columns) and the column filters.
import { DndContext, PointerSensor, useSensor, useSensors, type DragEndEvent } from "@dnd-kit/core";
import { horizontalListSortingStrategy, SortableContext, useSortable } from "@dnd-kit/sortable";
import { CSS } from "@dnd-kit/utilities";
import type { Column, Header, Table } from "@tanstack/react-table";
import type { CSSProperties } from "react";
import { IconaGiu, IconaSu } from "../icone";
import type { ColonnaDati } from "./tipi";

export function stileColonna<R>(colonna: Column<R, unknown>, extra?: CSSProperties): CSSProperties {
  const fissata = colonna.getIsPinned() === "left";
  return { width: colonna.getSize(), ...(fissata ? { left: colonna.getStart("left") } : {}), ...extra };
}

const colonnaDi = <R,>(c: Column<R, unknown>) => (c.columnDef.meta as { colonna: ColonnaDati<R> }).colonna;

function Intestazione<R>({ header }: { header: Header<R, unknown> }) {
  const colonna = header.column;
  const fissata = colonna.getIsPinned() === "left";
  const { attributes, listeners, setNodeRef, transform, isDragging } = useSortable({ id: colonna.id, disabled: fissata });
  const verso = colonna.getIsSorted();
  const indice = colonna.getSortIndex();
  const piuOrdinamenti = header.getContext().table.getState().sorting.length > 1;
  const def = colonnaDi(colonna);
  return (
    <div
      ref={setNodeRef}
      {...attributes}
      {...listeners}
      role="columnheader"
      aria-sort={verso === "asc" ? "ascending" : verso === "desc" ? "descending" : "none"}
      className={["tabella-intestazione", def.align === "right" ? "destra" : "", fissata ? "fissata" : ""].join(" ")}
      style={stileColonna(colonna, {
        transform: CSS.Translate.toString(transform),
        zIndex: isDragging ? 5 : undefined,
      })}
      tabIndex={-1}
    >
      <button type="button" className="ordina" onClick={colonna.getToggleSortingHandler()} title={def.header}>
        <span>{def.header}</span>
        {verso === "asc" && <IconaSu dimensione={14} aria-label="ascending" />}
        {verso === "desc" && <IconaGiu dimensione={14} aria-label="descending" />}
        {verso && piuOrdinamenti && <small>{indice + 1}</small>}
      </button>
      <div
        className={colonna.getIsResizing() ? "maniglia-larghezza attiva" : "maniglia-larghezza"}
        onPointerDown={(e) => e.stopPropagation()}
        onMouseDown={header.getResizeHandler()}
        onTouchStart={header.getResizeHandler()}
        onDoubleClick={() => colonna.resetSize()}
        aria-hidden="true"
      />
    </div>
  );
}

function Filtro<R>({ colonna }: { colonna: Column<R, unknown> }) {
  const def = colonnaDi(colonna);
  const fissata = colonna.getIsPinned() === "left";
  return (
    <div className={fissata ? "tabella-filtro fissata" : "tabella-filtro"} style={stileColonna(colonna)}>
      {def.filterable !== false && (
        <input
          type="search"
          placeholder="Filter…"
          aria-label={`Filter ${def.header}`}
          value={(colonna.getFilterValue() as string | undefined) ?? ""}
          onChange={(e) => colonna.setFilterValue(e.target.value === "" ? undefined : e.target.value)}
        />
      )}
    </div>
  );
}

export function TestataTabella<R>({
  table,
  colonne,
  ordineCompleto,
}: {
  table: Table<R>;
  colonne: Column<R, unknown>[];
  /** All column ids in their current order, hidden ones included. */
  ordineCompleto: string[];
}) {
  const sensori = useSensors(useSensor(PointerSensor, { activationConstraint: { distance: 4 } }));
  const intestazioni = new Map(table.getFlatHeaders().map((h) => [h.column.id, h]));
  const spostabili = colonne.filter((c) => c.getIsPinned() !== "left").map((c) => c.id);

  const trascinata = ({ active, over }: DragEndEvent) => {
    if (!over || active.id === over.id) return;
    const ordine = ordineCompleto.filter((id) => id !== active.id);
    ordine.splice(ordineCompleto.indexOf(String(over.id)), 0, String(active.id));
    table.setColumnOrder(ordine);
  };

  return (
    <div className="tabella-testata" role="rowgroup">
      <DndContext sensors={sensori} onDragEnd={trascinata}>
        <SortableContext items={spostabili} strategy={horizontalListSortingStrategy}>
          <div className="tabella-riga" role="row">
            {colonne.map((c) => (
              <Intestazione key={c.id} header={intestazioni.get(c.id)!} />
            ))}
          </div>
        </SortableContext>
      </DndContext>
      <div className="tabella-riga" role="row">
        {colonne.map((c) => (
          <Filtro key={c.id} colonna={c} />
        ))}
      </div>
    </div>
  );
}
