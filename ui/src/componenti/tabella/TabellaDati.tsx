// The shared data table: sorting, column filters, quick filters, column
// visibility, order, widths and pinning, saved views, virtual rows and
// columns (only the cells in view are drawn, so ten thousand rows stay
// smooth), cell kinds
// and locks, inline edits with keyboard navigation, paste and fill-down.
//
// Screens should keep `columns`, `data`, `quickFilters` and
// `pinnedColumnIds` stable between renders (useMemo or a constant): a new
// array means the rows are filtered and sorted again.
import {
  getCoreRowModel,
  useReactTable,
  type ColumnDef,
  type ColumnFiltersState,
  type ColumnOrderState,
  type ColumnSizingState,
  type SortingState,
  type VisibilityState,
} from "@tanstack/react-table";
import { useVirtualizer } from "@tanstack/react-virtual";
import { useEffect, useEffectEvent, useMemo, useRef, useState, type KeyboardEvent } from "react";
import { leggiDataDigitata } from "../../servizi/formati/date";
import { BarraTabella } from "./BarraTabella";
import { RigaTabella, type AzioniCelle, type ColonnaDisegnata } from "./RigaTabella";
import type { StatoVista } from "./MenuViste";
import type { Mossa } from "./EditorCella";
import { cellaSotto, cellaVicina, ordineColonne, valoriIncollati, type Direzione } from "./navigazione";
import { useColonneInVista } from "./colonneInVista";
import { righeMostrate } from "./righeMostrate";
import { useRigheStabili } from "./righeStabili";
import { VISTA_INIZIALE } from "./righeVirtuali";
import { TestataTabella } from "./TestataTabella";
import type { Cella, IdRiga, PropsTabellaDati } from "./tipi";
import { testoDaModificare, valoreColonna } from "./valori";

export const ALTEZZA_RIGA = 32;
// Rows built beyond each edge of the view. The rows coming into view are
// drawn in the scroll event itself, so a margin only covers the browser's
// own scrolling ahead of that, while every row more is drawn again at every
// frame of a long scroll.
const RIGHE_IN_PIU = 2;

/** A text as the quoted value of an attribute selector. */
const valoreAttributo = (testo: string) => testo.replace(/["\\]/g, "\\$&");

const NESSUNA_COLONNA: string[] = [];
// The table keeps the columns' state; the rows are filtered and sorted here.
const NESSUNA_RIGA: never[] = [];

const FRECCE: Record<string, Direzione> = { ArrowUp: "su", ArrowDown: "giu", ArrowLeft: "sinistra", ArrowRight: "destra" };

export function TabellaDati<R extends { id: IdRiga }>({
  tableId,
  columns,
  data,
  quickFilters = [],
  pinnedColumnIds = NESSUNA_COLONNA,
  getCellKind,
  getLockedReason,
  onCellEdit,
  rowHeight = ALTEZZA_RIGA,
  emptyMessage = "No rows to show.",
  loading = false,
  strumenti,
}: PropsTabellaDati<R>) {
  const [sorting, setSorting] = useState<SortingState>([]);
  const [columnFilters, setColumnFilters] = useState<ColumnFiltersState>([]);
  const [columnVisibility, setColumnVisibility] = useState<VisibilityState>({});
  const [columnOrder, setColumnOrder] = useState<ColumnOrderState>([]);
  const [columnSizing, setColumnSizing] = useState<ColumnSizingState>({});
  const [filtriAttivi, setFiltriAttivi] = useState<string[]>([]);
  const [attiva, setAttiva] = useState<Cella | null>(null);
  const [inModifica, setInModifica] = useState<Cella | null>(null);
  // The cell to take the keyboard focus after the next render.
  const [daFocalizzare, setDaFocalizzare] = useState<{ cella: Cella } | null>(null);
  const scorrimento = useRef<HTMLDivElement>(null);

  const stabili = useRigheStabili(data);
  const righeDati = useMemo(() => {
    const attivi = quickFilters.filter((f) => filtriAttivi.includes(f.id));
    return attivi.length === 0 ? stabili : stabili.filter((r) => attivi.every((f) => f.predicate(r)));
  }, [stabili, quickFilters, filtriAttivi]);

  const definizioni = useMemo(
    () =>
      columns.map(
        (c): ColumnDef<R, unknown> => ({
          id: c.id,
          accessorFn: (r) => valoreColonna(c, r),
          header: c.header,
          size: c.size ?? 140,
          minSize: 60,
          enableColumnFilter: c.filterable !== false,
          sortDescFirst: false,
          meta: { colonna: c },
        }),
      ),
    [columns],
  );

  const table = useReactTable<R>({
    data: NESSUNA_RIGA,
    columns: definizioni,
    state: {
      sorting,
      columnFilters,
      columnVisibility,
      columnOrder,
      columnSizing,
      columnPinning: { left: pinnedColumnIds },
    },
    onSortingChange: setSorting,
    onColumnFiltersChange: setColumnFilters,
    onColumnVisibilityChange: setColumnVisibility,
    onColumnOrderChange: setColumnOrder,
    onColumnSizingChange: setColumnSizing,
    enableMultiSort: true,
    isMultiSortEvent: () => true,
    columnResizeMode: "onChange",
    getCoreRowModel: getCoreRowModel(),
  });

  const colonnaPerId = useMemo(() => new Map(columns.map((c) => [c.id, c])), [columns]);
  const righe = useMemo(
    () => righeMostrate(righeDati, colonnaPerId, columnFilters, sorting),
    [righeDati, colonnaPerId, columnFilters, sorting],
  );
  const idRighe = useMemo(() => righe.map((r) => String(r.id)), [righe]);
  const idColonne = useMemo(
    () =>
      ordineColonne(
        columns.map((c) => c.id),
        columnOrder,
        pinnedColumnIds,
      ),
    [columns, columnOrder, pinnedColumnIds],
  );

  // The visible columns' ids, widths and pinned offsets, as text: the list
  // drawn from it changes only when the layout does, so the memoised rows
  // and header are not redrawn at every scroll.
  const disposizione = JSON.stringify(
    [...table.getLeftVisibleLeafColumns(), ...table.getCenterVisibleLeafColumns()].map((c) => [
      c.id,
      c.getSize(),
      c.getIsPinned() === "left" ? c.getStart("left") : null,
    ]),
  );
  const colonneDisegnate = useMemo(() => {
    let inizio = 0;
    return (JSON.parse(disposizione) as [string, number, number | null][]).map(
      ([id, larghezza, sinistra], indice): ColonnaDisegnata<R> => {
        const colonna = { colonna: colonnaPerId.get(id)!, larghezza, inizio, indice, sinistra: sinistra ?? undefined };
        inizio += larghezza;
        return colonna;
      },
    );
  }, [disposizione, colonnaPerId]);

  // The body builds the columns in view, and the active or edited cell's
  // wherever it is, so that it can take the focus and scroll into view.
  const { finestra, aggiorna: aggiornaColonne } = useColonneInVista(scorrimento, colonneDisegnate);
  const [primaInVista, ultimaInVista] = finestra;
  const fuoriVista = (cella: Cella | null) => {
    const i = cella === null ? -1 : colonneDisegnate.findIndex((c) => c.colonna.id === cella.columnId);
    return i >= 0 && (i < primaInVista || i > ultimaInVista) ? i : -1;
  };
  const attivaFuori = fuoriVista(attiva);
  const modificaFuori = fuoriVista(inModifica);
  const colonneInRiga = useMemo(
    () =>
      colonneDisegnate.filter(
        (c, i) =>
          c.sinistra !== undefined || (i >= primaInVista && i <= ultimaInVista) || i === attivaFuori || i === modificaFuori,
      ),
    [colonneDisegnate, primaInVista, ultimaInVista, attivaFuori, modificaFuori],
  );

  const virtuale = useVirtualizer({
    count: righe.length,
    getScrollElement: () => scorrimento.current,
    estimateSize: () => rowHeight,
    overscan: RIGHE_IN_PIU,
    // The window's size until the list is measured: the first rows are
    // built in the first render, not in a second one once the layout
    // effects have read the element (which forces a layout of its own).
    initialRect: VISTA_INIZIALE,
  });

  // Reads the rows as they are when the request is served.
  const focalizza = useEffectEvent(({ rowId, columnId }: Cella) => {
    const indice = idRighe.indexOf(rowId);
    if (indice < 0) return;
    virtuale.scrollToIndex(indice, { align: "auto" });
    const trova = () =>
      scorrimento.current?.querySelector<HTMLElement>(
        `[data-riga="${valoreAttributo(rowId)}"][data-colonna="${valoreAttributo(columnId)}"]`,
      );
    const cella = trova();
    if (cella) {
      cella.focus({ preventScroll: true });
      cella.scrollIntoView?.({ block: "nearest", inline: "nearest" });
    } else {
      // The row is drawn once the list has scrolled to it.
      requestAnimationFrame(() => trova()?.focus({ preventScroll: true }));
    }
  });
  // Only a new request moves the focus, not every change of the rows.
  useEffect(() => {
    if (daFocalizzare) focalizza(daFocalizzare.cella);
  }, [daFocalizzare]);

  // The active cell may outlive its row (deleted, or gone with new data).
  // Rows by id, indexed on the first edit rather than before the first rows draw.
  const rigaOriginale = useMemo(() => {
    let indice: Map<string, R> | undefined;
    return (rowId: string): R | undefined => (indice ??= new Map(righeDati.map((r) => [String(r.id), r]))).get(rowId);
  }, [righeDati]);
  const modificabile = (cella: Cella) => {
    const colonna = colonnaPerId.get(cella.columnId);
    const riga = rigaOriginale(cella.rowId);
    if (!colonna?.editable || riga === undefined) return false;
    return (getCellKind?.(riga, cella.columnId) ?? "normale") !== "calcolato";
  };
  const testoCella = (cella: Cella) => {
    const riga = rigaOriginale(cella.rowId);
    const colonna = colonnaPerId.get(cella.columnId);
    return riga === undefined || colonna === undefined ? "" : testoDaModificare(valoreColonna(colonna, riga));
  };
  const scrivi = (cella: Cella, testo: string) => {
    const riga = rigaOriginale(cella.rowId);
    if (riga !== undefined) onCellEdit?.(riga.id, cella.columnId, testo);
  };

  const attivaCella = (cella: Cella) => {
    setAttiva(cella);
    setDaFocalizzare({ cella });
  };

  const conferma = (cella: Cella, testo: string, mossa: Mossa) => {
    setInModifica(null);
    const finale = colonnaPerId.get(cella.columnId)?.data ? (leggiDataDigitata(testo) ?? testo) : testo;
    // Confirming an unchanged value is not an edit: it would only mark
    // the row as changed.
    if (finale !== testoCella(cella)) scrivi(cella, finale);
    if (mossa === "qui") setDaFocalizzare({ cella });
    else if (mossa) attivaCella(cellaVicina(cella, mossa, idRighe, idColonne));
    else if (document.activeElement === document.body) setDaFocalizzare({ cella });
  };

  const tasto = (e: KeyboardEvent) => {
    if (!attiva || inModifica) return;
    const direzione = FRECCE[e.key];
    if (direzione) {
      e.preventDefault();
      attivaCella(cellaVicina(attiva, direzione, idRighe, idColonne));
    } else if ((e.key === "F2" || e.key === "Enter") && modificabile(attiva)) {
      e.preventDefault();
      setInModifica(attiva);
    } else if ((e.ctrlKey || e.metaKey) && e.key.toLowerCase() === "d") {
      e.preventDefault();
      const sotto = cellaSotto(attiva, idRighe);
      if (sotto) scrivi(sotto, testoCella(attiva));
    }
  };

  const applicaVista = (v: StatoVista) => {
    setSorting(v.sorting);
    setColumnFilters(v.columnFilters);
    setColumnVisibility(v.columnVisibility);
    setColumnOrder(v.columnOrder);
    setColumnSizing(v.columnSizing);
  };

  // The latest handlers, behind one stable object so that rows stay memoised.
  const gestori = useRef({ attivaCella, conferma, setAttiva, setInModifica, setDaFocalizzare, testoCella, scrivi });
  gestori.current = { attivaCella, conferma, setAttiva, setInModifica, setDaFocalizzare, testoCella, scrivi };
  const azioni = useMemo<AzioniCelle>(
    () => ({
      attiva: (cella) => gestori.current.attivaCella(cella),
      iniziaModifica: (cella) => {
        gestori.current.setAttiva(cella);
        gestori.current.setInModifica(cella);
      },
      conferma: (cella, testo, mossa) => gestori.current.conferma(cella, testo, mossa),
      annulla: (cella) => {
        gestori.current.setInModifica(null);
        gestori.current.setDaFocalizzare({ cella });
      },
      sceltaData: (cella, giorno) => {
        if (giorno !== gestori.current.testoCella(cella)) gestori.current.scrivi(cella, giorno);
        gestori.current.setDaFocalizzare({ cella });
      },
    }),
    [],
  );

  const larghezza = table.getTotalSize();

  return (
    <div className="tabella" data-tabella={tableId}>
      {quickFilters.length > 0 && (
        <BarraTabella
          table={table}
          tableId={tableId}
          filtri={quickFilters}
          attivi={filtriAttivi}
          onCambiaFiltro={(id) => setFiltriAttivi((a) => (a.includes(id) ? a.filter((x) => x !== id) : [...a, id]))}
          applicaVista={applicaVista}
          strumenti={strumenti}
        />
      )}
      <div
        ref={scorrimento}
        onScroll={aggiornaColonne}
        className="tabella-scorrimento"
        role="grid"
        aria-rowcount={righe.length}
        aria-colcount={colonneDisegnate.length}
        aria-busy={loading}
      >
        <div style={{ width: larghezza, minWidth: "100%" }}>
          <TestataTabella
            table={table}
            colonne={colonneDisegnate}
            ordineCompleto={idColonne}
            ordinamento={sorting}
            filtri={columnFilters}
            ridimensionata={table.getState().columnSizingInfo.isResizingColumn}
          />
          {loading ? null : righe.length === 0 ? (
            <div className="tabella-vuota">{emptyMessage}</div>
          ) : (
            <div
              className="tabella-corpo"
              role="rowgroup"
              style={{ height: virtuale.getTotalSize(), width: larghezza }}
              onKeyDown={tasto}
              onPaste={(e) => {
                if (!attiva || inModifica) return;
                e.preventDefault();
                const testo = e.clipboardData.getData("text/plain");
                for (const v of valoriIncollati(testo, attiva, idRighe, idColonne)) scrivi(v, v.testo);
              }}
            >
              {virtuale.getVirtualItems().map((v) => {
                const riga = righe[v.index];
                const rowId = idRighe[v.index];
                return (
                  <RigaTabella
                    key={rowId}
                    riga={riga}
                    rowId={rowId}
                    indice={v.index}
                    inizio={v.start}
                    altezza={rowHeight}
                    larghezza={larghezza}
                    colonne={colonneInRiga}
                    colonnaAttiva={attiva?.rowId === rowId ? attiva.columnId : null}
                    colonnaInModifica={inModifica?.rowId === rowId ? inModifica.columnId : null}
                    getCellKind={getCellKind}
                    getLockedReason={getLockedReason}
                    azioni={azioni}
                  />
                );
              })}
            </div>
          )}
        </div>
      </div>
    </div>
  );
}
