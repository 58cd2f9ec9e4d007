// One body row. Rows are memoised: while the list scrolls only the rows
// coming into view are drawn, and a change of the active cell redraws the
// rows it leaves and enters.
import { memo } from "react";
import { CellaTabella } from "./CellaTabella";
import type { Mossa } from "./EditorCella";
import type { Cella, ColonnaDati, TipoCella } from "./tipi";
import { valoreColonna } from "./valori";

/** A visible column as the body draws it: width, offset in the row, position among the visible columns, and left offset when pinned. */
export interface ColonnaDisegnata<R> {
  colonna: ColonnaDati<R>;
  larghezza: number;
  inizio: number;
  indice: number;
  sinistra?: number;
}

/** What the cells ask of the table; one stable object for all rows. */
export interface AzioniCelle {
  attiva(cella: Cella): void;
  iniziaModifica(cella: Cella): void;
  conferma(cella: Cella, testo: string, mossa: Mossa): void;
  annulla(cella: Cella): void;
  sceltaData(cella: Cella, giorno: string): void;
}

export interface PropsRiga<R> {
  riga: R;
  rowId: string;
  indice: number;
  inizio: number;
  altezza: number;
  larghezza: number;
  colonne: ColonnaDisegnata<R>[];
  colonnaAttiva: string | null;
  colonnaInModifica: string | null;
  getCellKind?(row: R, columnId: string): TipoCella;
  getLockedReason?(row: R, columnId: string): string | null | undefined;
  azioni: AzioniCelle;
}

function RigaTabellaBase<R>(p: PropsRiga<R>) {
  return (
    <div
      className="tabella-riga"
      role="row"
      aria-rowindex={p.indice + 1}
      style={{ height: p.altezza, width: p.larghezza, transform: `translateY(${p.inizio}px)` }}
    >
      {p.colonne.map(({ colonna, larghezza, inizio, indice, sinistra }) => {
        const cella = { rowId: p.rowId, columnId: colonna.id };
        return (
          <CellaTabella
            key={colonna.id}
            riga={p.riga}
            rowId={p.rowId}
            colonna={colonna}
            valore={valoreColonna(colonna, p.riga)}
            tipo={p.getCellKind?.(p.riga, colonna.id) ?? "normale"}
            motivoBlocco={p.getLockedReason?.(p.riga, colonna.id) ?? null}
            attiva={p.colonnaAttiva === colonna.id}
            inModifica={p.colonnaInModifica === colonna.id}
            indiceColonna={indice}
            // Pinned cells come first and stick; the others sit at their own
            // offset, so the columns not built leave their room empty.
            stile={
              sinistra === undefined
                ? { position: "absolute", top: 0, left: inizio, width: larghezza, height: p.altezza }
                : { width: larghezza, height: p.altezza, left: sinistra }
            }
            classeFissata={sinistra === undefined ? "" : "fissata"}
            onAttiva={() => p.azioni.attiva(cella)}
            onIniziaModifica={() => p.azioni.iniziaModifica(cella)}
            onConferma={(testo, mossa) => p.azioni.conferma(cella, testo, mossa)}
            onAnnulla={() => p.azioni.annulla(cella)}
            onSceltaData={(giorno) => p.azioni.sceltaData(cella, giorno)}
          />
        );
      })}
    </div>
  );
}

export const RigaTabella = memo(RigaTabellaBase) as typeof RigaTabellaBase;
