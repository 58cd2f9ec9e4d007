// The table's toolbar: the screen's own controls, the quick-filter chips,
// then the Columns and Views menus (icons alone in a narrow table).
import * as DropdownMenu from "@radix-ui/react-dropdown-menu";
import type { Table } from "@tanstack/react-table";
import type { ReactNode } from "react";
import { IconaColonne } from "../icone";
import { Pulsante } from "../Pulsante";
import { MenuViste, type StatoVista } from "./MenuViste";
import type { ColonnaDati, FiltroRapido } from "./tipi";

export function BarraTabella<R>({
  table,
  tableId,
  filtri,
  attivi,
  onCambiaFiltro,
  applicaVista,
  strumenti,
}: {
  table: Table<R>;
  tableId: string;
  filtri: FiltroRapido<R>[];
  attivi: string[];
  onCambiaFiltro(id: string): void;
  applicaVista(vista: StatoVista): void;
  strumenti?: ReactNode;
}) {
  const statoAttuale = (): StatoVista => {
    const s = table.getState();
    return {
      sorting: s.sorting,
      columnFilters: s.columnFilters,
      columnVisibility: s.columnVisibility,
      columnOrder: s.columnOrder,
      columnSizing: s.columnSizing,
    };
  };
  return (
    <div className="tabella-barra">
      {strumenti}
      {filtri.map((f) => (
        <button
          key={f.id}
          type="button"
          className="filtro-rapido"
          aria-pressed={attivi.includes(f.id)}
          onClick={() => onCambiaFiltro(f.id)}
        >
          {f.label}
        </button>
      ))}
      <span className="spazio" />
      <DropdownMenu.Root>
        <DropdownMenu.Trigger asChild>
          <Pulsante variante="outline" dimensione="sm" aria-label="Columns">
            <IconaColonne dimensione={14} /> <span className="etichetta-comprimibile">Columns</span>
          </Pulsante>
        </DropdownMenu.Trigger>
        <DropdownMenu.Portal>
          <DropdownMenu.Content className="sovrapposto" align="end" sideOffset={4}>
            {table.getAllLeafColumns().map((c) => (
              <DropdownMenu.CheckboxItem
                key={c.id}
                className="voce-menu"
                checked={c.getIsVisible()}
                onCheckedChange={(v) => c.toggleVisibility(v === true)}
                onSelect={(e) => e.preventDefault()}
              >
                <input type="checkbox" readOnly checked={c.getIsVisible()} tabIndex={-1} aria-hidden="true" />
                {(c.columnDef.meta as { colonna: ColonnaDati<R> }).colonna.header}
              </DropdownMenu.CheckboxItem>
            ))}
          </DropdownMenu.Content>
        </DropdownMenu.Portal>
      </DropdownMenu.Root>
      <MenuViste tableId={tableId} statoAttuale={statoAttuale} applica={applicaVista} />
    </div>
  );
}
