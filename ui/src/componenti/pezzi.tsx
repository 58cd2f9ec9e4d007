// Presentational pieces shared by every screen.
import type { ReactNode } from "react";

/** A centred grey notice filling the screen: "Loading…", "Open or create a project…". */
export function PannelloVuoto({ children }: { children: ReactNode }) {
  return (
    <div className="pannello-vuoto" role="status">
      {children}
    </div>
  );
}

/** A section with a heading bar (title and optional actions) over its content. */
export function Sezione({ titolo, azioni, children }: { titolo: string; azioni?: ReactNode; children: ReactNode }) {
  return (
    <section className="sezione" aria-label={titolo}>
      <header className="sezione-testata">
        <h2>{titolo}</h2>
        {azioni && <div>{azioni}</div>}
      </header>
      <div className="sezione-corpo">{children}</div>
    </section>
  );
}

/** A field with its label above the input. */
export function CampoEtichettato({ etichetta, htmlFor, children }: { etichetta: string; htmlFor: string; children: ReactNode }) {
  return (
    <div className="campo">
      <label htmlFor={htmlFor}>{etichetta}</label>
      {children}
    </div>
  );
}

/** A key figure: small upper-case label, large value, optional note. */
export function SchedaCifra({ etichetta, valore, nota }: { etichetta: string; valore: ReactNode; nota?: ReactNode }) {
  return (
    <div className="scheda-cifra">
      <div className="scheda-cifra-etichetta">{etichetta}</div>
      <div className="scheda-cifra-valore">{valore}</div>
      {nota && <div className="scheda-cifra-nota">{nota}</div>}
    </div>
  );
}
