// The two header rows: sort buttons with resize handles (headers can be
// dragged to reorder the columns) and the column filters.
import { DndContext, PointerSensor, useSensor, useSensors, type DragEndEvent } from "@dnd-kit/core";
import { horizontalListSortingStrategy, SortableContext, useSortable } from "@dnd-kit/sortable";
import { CSS } from "@dnd-kit/utilities";
import type { ColumnFiltersState, Header, SortingState, Table } from "@tanstack/react-table";
import { memo, type CSSProperties } from "react";
import { IconaGiu, IconaSu } from "../icone";
import type { ColonnaDisegnata } from "./RigaTabella";

function stileColonna<R>({ larghezza, sinistra }: ColonnaDisegnata<R>, extra?: CSSProperties): CSSProperties {
  return { width: larghezza, ...(sinistra === undefined ? {} : { left: sinistra }), ...extra };
}

function Intestazione<R>({
  disegnata,
  header,
  ordinamento,
  ridimensionata,
}: {
  disegnata: ColonnaDisegnata<R>;
  header: Header<R, unknown>;
  ordinamento: SortingState;
  ridimensionata: boolean;
}) {
  const def = disegnata.colonna;
  const fissata = disegnata.sinistra !== undefined;
  const { attributes, listeners, setNodeRef, transform, isDragging } = useSortable({ id: def.id, disabled: fissata });
  const indice = ordinamento.findIndex((o) => o.id === def.id);
  const verso = indice < 0 ? false : ordinamento[indice].desc ? "desc" : "asc";
  const piuOrdinamenti = ordinamento.length > 1;
  // A pinned header cannot be dragged: it carries none of the drag handle's
  // attributes, which would announce it as a disabled control.
  return (
    <div
      ref={setNodeRef}
      {...(fissata ? {} : { ...attributes, ...listeners })}
      role="columnheader"
      aria-sort={verso === "asc" ? "ascending" : verso === "desc" ? "descending" : "none"}
      className={["tabella-intestazione", def.align === "right" ? "destra" : "", fissata ? "fissata" : ""].join(" ")}
      style={stileColonna(disegnata, {
        transform: CSS.Translate.toString(transform),
        zIndex: isDragging ? 5 : undefined,
      })}
      tabIndex={-1}
    >
      <button type="button" className="ordina" onClick={header.column.getToggleSortingHandler()} title={def.header}>
        <span>{def.header}</span>
        {verso === "asc" && <IconaSu dimensione={14} aria-label="ascending" />}
        {verso === "desc" && <IconaGiu dimensione={14} aria-label="descending" />}
        {verso && piuOrdinamenti && <small>{indice + 1}</small>}
      </button>
      <div
        className={ridimensionata ? "maniglia-larghezza attiva" : "maniglia-larghezza"}
        onPointerDown={(e) => e.stopPropagation()}
        onMouseDown={header.getResizeHandler()}
        onTouchStart={header.getResizeHandler()}
        onDoubleClick={() => header.column.resetSize()}
        aria-hidden="true"
      />
    </div>
  );
}

function Filtro<R>({
  disegnata,
  valore,
  onCambia,
}: {
  disegnata: ColonnaDisegnata<R>;
  valore: string;
  onCambia(valore: string | undefined): void;
}) {
  const def = disegnata.colonna;
  return (
    <div
      className={disegnata.sinistra === undefined ? "tabella-filtro" : "tabella-filtro fissata"}
      style={stileColonna(disegnata)}
    >
      {def.filterable !== false && (
        <input
          type="search"
          placeholder="Filter…"
          aria-label={`Filter ${def.header}`}
          value={valore}
          onChange={(e) => onCambia(e.target.value === "" ? undefined : e.target.value)}
        />
      )}
    </div>
  );
}

/**
 * Drawn from its props alone, so that it redraws only when what it shows
 * changes; the table is used for the actions.
 */
function TestataTabellaBase<R>({
  table,
  colonne,
  ordineCompleto,
  ordinamento,
  filtri,
  ridimensionata,
}: {
  table: Table<R>;
  colonne: ColonnaDisegnata<R>[];
  /** All column ids in their current order, hidden ones included. */
  ordineCompleto: string[];
  ordinamento: SortingState;
  filtri: ColumnFiltersState;
  /** The id of the column being resized, if any. */
  ridimensionata: string | false;
}) {
  const sensori = useSensors(useSensor(PointerSensor, { activationConstraint: { distance: 4 } }));
  const intestazioni = new Map(table.getFlatHeaders().map((h) => [h.column.id, h]));
  const spostabili = colonne.filter((c) => c.sinistra === undefined).map((c) => c.colonna.id);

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
              <Intestazione
                key={c.colonna.id}
                disegnata={c}
                header={intestazioni.get(c.colonna.id)!}
                ordinamento={ordinamento}
                ridimensionata={ridimensionata === c.colonna.id}
              />
            ))}
          </div>
        </SortableContext>
      </DndContext>
      <div className="tabella-riga" role="row">
        {colonne.map((c) => (
          <Filtro
            key={c.colonna.id}
            disegnata={c}
            valore={(filtri.find((f) => f.id === c.colonna.id)?.value as string | undefined) ?? ""}
            onCambia={(valore) => table.getColumn(c.colonna.id)?.setFilterValue(valore)}
          />
        ))}
      </div>
    </div>
  );
}

export const TestataTabella = memo(TestataTabellaBase) as typeof TestataTabellaBase;
