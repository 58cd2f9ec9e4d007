// The date field: typed dates in any accepted form, normalised on leaving
// the field, with a month calendar at its right end. The screen receives
// "YYYY-MM-DD", or the empty text while the field is empty or unreadable.
import { useEffect, useRef, useState } from "react";
import { leggiDataDigitata } from "../servizi/formati/date";
import { CalendarioData } from "./CalendarioData";

export const FORME_DATA = "YYYY-MM-DD, DD.MM.YYYY, D.M.YYYY, YYYY.M.D, DD/MM/YY…";
export const DATA_NON_RICONOSCIUTA = `Unrecognised date. Accepted: ${FORME_DATA}`;

/** What a typed text means: its date, or the empty text. */
const significato = (testo: string) => leggiDataDigitata(testo) ?? "";

export interface PropsCampoData {
  value: string;
  onChange(data: string): void;
  required?: boolean;
  placeholder?: string;
  disabled?: boolean;
  id?: string;
  "aria-label"?: string;
  /**
   * What Enter in the field confirms, when it is not the whole form: a
   * field that adds its date to a list confirms that date, and the form
   * around it is not submitted.
   */
  onEnter?(): void;
  /**
   * The text as typed, for a caller that keeps it itself (a row edit that
   * outlives the field, or that must refuse a text that is not a date rather
   * than read it as empty). With it, `onTesto` receives every keystroke.
   */
  testo?: string;
  onTesto?(testo: string): void;
}

export function CampoData({
  value,
  onChange,
  required,
  placeholder = "YYYY-MM-DD",
  disabled,
  id,
  onEnter,
  testo: testoEsterno,
  onTesto,
  ...resto
}: PropsCampoData) {
  const [testoInterno, setTestoInterno] = useState(value);
  const testo = testoEsterno ?? testoInterno;
  const setTesto = (nuovo: string) => (onTesto ? onTesto(nuovo) : setTestoInterno(nuovo));
  const campo = useRef<HTMLInputElement>(null);
  const nonValido = testo.trim() !== "" && leggiDataDigitata(testo) === null;

  // A new value from outside replaces the text, unless the user is typing
  // or the text already means it.
  useEffect(() => {
    if (testoEsterno !== undefined || document.activeElement === campo.current) return;
    setTestoInterno((attuale) => (significato(attuale) === value ? attuale : value));
  }, [value, testoEsterno]);

  useEffect(() => {
    campo.current?.setCustomValidity(nonValido ? DATA_NON_RICONOSCIUTA : "");
  }, [nonValido]);

  const cambia = (nuovo: string) => {
    setTesto(nuovo);
    const data = significato(nuovo);
    if (data !== value) onChange(data);
  };

  return (
    <div className="campo-data">
      <input
        ref={campo}
        id={id}
        type="text"
        value={testo}
        placeholder={placeholder}
        required={required}
        disabled={disabled}
        aria-label={resto["aria-label"]}
        aria-invalid={nonValido}
        title={nonValido ? DATA_NON_RICONOSCIUTA : `Any of: ${FORME_DATA}`}
        onChange={(e) => cambia(e.target.value)}
        onKeyDown={(e) => {
          if (e.key !== "Enter" || !onEnter) return;
          e.preventDefault();
          onEnter();
        }}
        onBlur={() => {
          const data = leggiDataDigitata(testo);
          if (data !== null) setTesto(data);
        }}
      />
      {!disabled && (
        <CalendarioData
          valore={leggiDataDigitata(testo)}
          onScegli={(data) => {
            setTesto(data);
            onChange(data);
          }}
        />
      )}
    </div>
  );
}
