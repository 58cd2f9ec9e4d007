// The input of a cell being edited. Enter commits and moves down, Tab moves
// right (Shift+Tab left), Escape cancels, leaving the input commits unless
// the focus went into the cell's calendar. One edit commits at most once.
import { useEffect, useRef, useState } from "react";
import { CalendarioData, nelCalendario } from "../CalendarioData";
import { leggiDataDigitata } from "../../servizi/formati/date";
import type { Direzione } from "./navigazione";

/**
 * Where the active cell goes after a commit: a neighbour, "qui" (it stays
 * and keeps the focus, after a calendar choice), or null (the focus went
 * elsewhere and stays there).
 */
export type Mossa = Direzione | "qui" | null;

export function EditorCella({
  testoIniziale,
  data,
  placeholder,
  etichetta,
  onConferma,
  onAnnulla,
}: {
  testoIniziale: string;
  data: boolean;
  placeholder?: string;
  etichetta: string;
  onConferma(testo: string, mossa: Mossa): void;
  onAnnulla(): void;
}) {
  const [testo, setTesto] = useState(testoIniziale);
  const campo = useRef<HTMLInputElement>(null);
  const chiuso = useRef(false);

  useEffect(() => {
    campo.current?.focus();
    campo.current?.select();
  }, []);

  const conferma = (valore: string, mossa: Mossa) => {
    if (chiuso.current) return;
    chiuso.current = true;
    onConferma(valore, mossa);
  };

  return (
    <>
      <input
        ref={campo}
        className="editor"
        value={testo}
        placeholder={placeholder}
        aria-label={etichetta}
        onChange={(e) => setTesto(e.target.value)}
        onKeyDown={(e) => {
          e.stopPropagation();
          if (e.key === "Enter") {
            e.preventDefault();
            conferma(testo, "giu");
          } else if (e.key === "Tab") {
            e.preventDefault();
            conferma(testo, e.shiftKey ? "sinistra" : "destra");
          } else if (e.key === "Escape") {
            e.preventDefault();
            chiuso.current = true;
            onAnnulla();
          }
        }}
        onPaste={(e) => e.stopPropagation()}
        onBlur={(e) => {
          if (!nelCalendario(e.relatedTarget)) conferma(testo, null);
        }}
      />
      {data && (
        <CalendarioData
          valore={leggiDataDigitata(testo)}
          onScegli={(giorno) => conferma(giorno, "qui")}
          onChiuso={() => campo.current?.focus()}
        />
      )}
    </>
  );
}
