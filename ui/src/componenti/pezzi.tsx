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

/**
 * A labelled password field. A new password must have at least 4 characters
 * (the back end counts bytes and says so if it disagrees); the browser's
 * password manager is told which kind it is.
 */
export function CampoPassword({
  etichetta,
  id,
  valore,
  onChange,
  nuova = false,
  autoFocus = false,
}: {
  etichetta: string;
  id: string;
  valore: string;
  onChange: (valore: string) => void;
  nuova?: boolean;
  autoFocus?: boolean;
}) {
  return (
    <CampoEtichettato etichetta={etichetta} htmlFor={id}>
      <input
        id={id}
        type="password"
        required
        minLength={nuova ? 4 : undefined}
        autoFocus={autoFocus}
        autoComplete={nuova ? "new-password" : "current-password"}
        value={valore}
        onChange={(e) => onChange(e.target.value)}
      />
    </CampoEtichettato>
  );
}

/** A key figure: small upper-case label, large value, optional note. */
export function SchedaCifra({ etichetta, valore, nota }: { etichetta: ReactNode; valore: ReactNode; nota?: ReactNode }) {
  return (
    <div className="scheda-cifra">
      <div className="scheda-cifra-etichetta">{etichetta}</div>
      <div className="scheda-cifra-valore">{valore}</div>
      {nota && <div className="scheda-cifra-nota">{nota}</div>}
    </div>
  );
}
