// The option panels the status report and the master report share: the
// section check boxes and the export buttons.
import type { ReactNode, RefObject } from "react";
import { Pulsante } from "../../componenti/Pulsante";
import { esportaReport, stampaAnteprima } from "..";
import { SEZIONI_REPORT, type FlagSezioni } from "./sezioniReport";

export function PannelloSezioni({
  titolo,
  sezioni,
  onCambia,
}: {
  titolo: string;
  sezioni: FlagSezioni;
  onCambia(cambia: (f: FlagSezioni) => FlagSezioni): void;
}) {
  return (
    <fieldset>
      <legend>{titolo}</legend>
      {SEZIONI_REPORT.map((s) => (
        <label key={s.chiave}>
          <input
            type="checkbox"
            checked={sezioni[s.chiave]}
            onChange={(e) => onCambia((f) => ({ ...f, [s.chiave]: e.target.checked }))}
          />
          {s.etichetta}
        </label>
      ))}
    </fieldset>
  );
}

export function PannelloEsporta({
  documento,
  frame,
  titolo,
  nomePredefinito,
  children,
}: {
  documento: string;
  frame: RefObject<HTMLIFrameElement | null>;
  /** The title of the save dialog. */
  titolo: string;
  nomePredefinito: string;
  children?: ReactNode;
}) {
  return (
    <fieldset>
      <legend>Export</legend>
      <Pulsante
        variante="outline"
        dimensione="sm"
        onClick={() => void esportaReport(documento, { etichetta: "Export HTML", titolo, nomePredefinito })}
      >
        Export HTML
      </Pulsante>
      <Pulsante variante="outline" dimensione="sm" onClick={() => stampaAnteprima(frame.current)}>
        Print / Export PDF
      </Pulsante>
      {children}
    </fieldset>
  );
}
