import type { ReactNode } from "react";

/** How a cell is coloured; `calcolato` cells are never editable. */
export type TipoCella = "input" | "calcolato" | "provvisorio" | "conflitto" | "normale";

export type IdRiga = string | number;

export interface ColonnaDati<R> {
  id: string;
  header: string;
  /** How the cell is drawn; without it the value is shown as text. */
  cell?: (row: R) => ReactNode;
  /** The value for sorting, filtering and editing; without it `row[id]`. */
  valore?: (row: R) => unknown;
  /** Width in pixels (140 unless given, at least 60). */
  size?: number;
  editable?: boolean;
  /** The column holds dates "YYYY-MM-DD": edits are normalised and offer the calendar. */
  data?: boolean;
  align?: "left" | "right";
  /** Shown in an empty editable cell and in its editor. */
  placeholder?: string;
  /** An editable column draws its cells with `cell` instead of its value text. */
  customDisplay?: boolean;
  /** False hides the column's filter. */
  filterable?: boolean;
}

export interface FiltroRapido<R> {
  id: string;
  label: string;
  predicate(row: R): boolean;
}

export interface Cella {
  rowId: string;
  columnId: string;
}

export interface PropsTabellaDati<R extends { id: IdRiga }> {
  /** Key of the table's saved views. */
  tableId: string;
  columns: ColonnaDati<R>[];
  data: R[];
  quickFilters?: FiltroRapido<R>[];
  pinnedColumnIds?: string[];
  getCellKind?(row: R, columnId: string): TipoCella;
  getLockedReason?(row: R, columnId: string): string | null | undefined;
  /**
   * A committed edit, a pasted value or a filled-down value, as text. The
   * screen decides what the column accepts; numbers are read with
   * the page's one number reader, `leggiNumero`.
   */
  onCellEdit?(rowId: R["id"], columnId: string, testo: string): void;
  rowHeight?: number;
  emptyMessage?: string;
  /** The rows are still being loaded: the table shows its frame, empty and marked busy. */
  loading?: boolean;
  /** The screen's own controls for the table, at the start of its toolbar. */
  strumenti?: ReactNode;
}
