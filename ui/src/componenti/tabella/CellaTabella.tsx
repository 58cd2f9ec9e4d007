// One body cell: its colour by kind, its text or its own drawing, a lock
// with the reason when it cannot be edited, the calendar of an active date
// cell, and the editor while it is being edited.
import type { CSSProperties, ReactNode } from "react";
import { CalendarioData, nelCalendario } from "../CalendarioData";
import { IconaLucchetto } from "../icone";
import { Suggerimento } from "../Suggerimento";
import { leggiDataDigitata } from "../../servizi/formati/date";
import { EditorCella } from "./EditorCella";
import type { Mossa } from "./EditorCella";
import type { ColonnaDati, TipoCella } from "./tipi";
import { testoDaModificare, testoMostrato } from "./valori";

export interface PropsCella<R> {
  riga: R;
  rowId: string;
  colonna: ColonnaDati<R>;
  valore: unknown;
  tipo: TipoCella;
  /** The column's place among the visible ones, from 0. */
  indiceColonna: number;
  motivoBlocco: string | null;
  attiva: boolean;
  inModifica: boolean;
  stile: CSSProperties;
  classeFissata: string;
  onAttiva(): void;
  onIniziaModifica(): void;
  onConferma(testo: string, mossa: Mossa): void;
  onAnnulla(): void;
  onSceltaData(data: string): void;
}

export function CellaTabella<R>(p: PropsCella<R>) {
  const { colonna, valore, tipo } = p;
  const modificabile = colonna.editable === true && tipo !== "calcolato";
  const classi = ["tabella-cella", `tipo-${tipo}`];
  if (colonna.align === "right") classi.push("destra");
  if (p.attiva) classi.push("attiva");
  if (p.classeFissata) classi.push(p.classeFissata);

  let contenuto: ReactNode;
  if (p.inModifica) {
    contenuto = (
      <EditorCella
        testoIniziale={testoDaModificare(valore)}
        data={colonna.data === true}
        placeholder={colonna.placeholder}
        etichetta={colonna.header}
        onConferma={p.onConferma}
        onAnnulla={p.onAnnulla}
      />
    );
  } else {
    const disegnata = colonna.cell && (!colonna.editable || colonna.customDisplay);
    const mostrato = disegnata ? null : testoMostrato(colonna, valore);
    // Missing values read "—"; an empty editable cell stays empty for typing.
    const testo = mostrato === "" && !modificabile ? "—" : mostrato;
    contenuto = (
      <>
        {!modificabile && p.motivoBlocco && (
          <Suggerimento testo={p.motivoBlocco}>
            <span className="lucchetto" aria-label={p.motivoBlocco} role="img">
              <IconaLucchetto dimensione={12} />
            </span>
          </Suggerimento>
        )}
        {disegnata ? (
          colonna.cell!(p.riga)
        ) : testo === "" && modificabile && colonna.placeholder ? (
          <span className="segnaposto">{colonna.placeholder}</span>
        ) : (
          <span className="testo-cella">{testo}</span>
        )}
        {p.attiva && modificabile && colonna.data && (
          <CalendarioData valore={typeof valore === "string" ? leggiDataDigitata(valore) : null} onScegli={p.onSceltaData} />
        )}
      </>
    );
  }

  return (
    <div
      role="gridcell"
      className={classi.join(" ")}
      style={p.stile}
      tabIndex={p.attiva ? 0 : -1}
      data-riga={p.rowId}
      data-colonna={colonna.id}
      aria-colindex={p.indiceColonna + 1}
      aria-readonly={!modificabile}
      aria-selected={p.attiva}
      onClick={
        colonna.editable
          ? (e) => {
              // Clicks inside the editor or the calendar (whose popover sits
              // in this cell's tree) keep the edit going.
              if (!p.inModifica && !nelCalendario(e.target)) p.onAttiva();
            }
          : undefined
      }
      onDoubleClick={modificabile ? p.onIniziaModifica : undefined}
    >
      {contenuto}
    </div>
  );
}
