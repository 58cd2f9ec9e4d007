// Saved views of the data tables, kept per table id in local storage and
// shared by every project. An unreadable list counts as empty.
import type {
  ColumnFiltersState,
  ColumnOrderState,
  ColumnSizingState,
  SortingState,
  VisibilityState,
} from "@tanstack/react-table";
import { leggiJson, scriviJson } from "./archivioLocale";

export interface VistaSalvata {
  id: string;
  name: string;
  sorting: SortingState;
  columnFilters: ColumnFiltersState;
  columnVisibility: VisibilityState;
  columnOrder: ColumnOrderState;
  columnSizing: ColumnSizingState;
}

export const chiaveViste = (tableId: string) => `orvanta.viste-salvate.${tableId}`;

const eOggetto = (v: unknown): v is Record<string, unknown> =>
  typeof v === "object" && v !== null && !Array.isArray(v);

function eVista(v: unknown): v is VistaSalvata {
  return (
    eOggetto(v) && typeof v.id === "string" && typeof v.name === "string" && Array.isArray(v.sorting) &&
    Array.isArray(v.columnFilters) && eOggetto(v.columnVisibility) && Array.isArray(v.columnOrder) &&
    eOggetto(v.columnSizing)
  );
}

export function leggiViste(tableId: string): VistaSalvata[] {
  const elenco = leggiJson(chiaveViste(tableId));
  return Array.isArray(elenco) ? elenco.filter(eVista) : [];
}

export function scriviViste(tableId: string, viste: VistaSalvata[]): void {
  scriviJson(chiaveViste(tableId), viste);
}
