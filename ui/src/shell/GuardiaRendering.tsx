// The rendering guard: a failure while drawing the part it wraps replaces
// that part with a recoverable notice, so the rest of the page keeps
// working. The project file is never involved in drawing.
import { Component, type ErrorInfo, type ReactNode } from "react";
import { IconaAttenzione } from "../componenti/icone";
import { Pulsante } from "../componenti/Pulsante";

interface Props {
  /** A tab's guard offers "Close tab"; a window's guard does not. */
  tipo: "scheda" | "finestra";
  onChiudiScheda?(): void;
  children: ReactNode;
}

const RIAPRI = "Reload, then reopen the project if it doesn't come back on its own.";

interface Stato {
  errore: unknown;
}

function dettagli(errore: unknown): string {
  if (errore instanceof Error) return errore.stack ?? errore.message;
  return String(errore);
}

export class GuardiaRendering extends Component<Props, Stato> {
  state: Stato = { errore: null };

  static getDerivedStateFromError(errore: unknown): Stato {
    return { errore: errore ?? new Error("errore sconosciuto") };
  }

  componentDidCatch(errore: unknown, info: ErrorInfo): void {
    console.error("Errore di rendering non gestito:", errore, info.componentStack);
  }

  render() {
    const { errore } = this.state;
    if (errore === null) return this.props.children;
    const parte = this.props.tipo === "scheda" ? "tab" : "window";
    return (
      <div className="guardia" role="alert">
        <IconaAttenzione dimensione={32} className="guardia-icona" />
        <p className="guardia-titolo">Something went wrong in the interface.</p>
        <p>{`The project file on disk hasn't been touched — only this ${parte} needs a fresh start. ${RIAPRI}`}</p>
        <div className="guardia-pulsanti">
          <Pulsante onClick={() => window.location.reload()}>Reload</Pulsante>
          {this.props.tipo === "scheda" && (
            <Pulsante variante="outline" onClick={this.props.onChiudiScheda}>
              Close tab
            </Pulsante>
          )}
        </div>
        <details className="guardia-dettagli">
          <summary>Error details</summary>
          <pre>{dettagli(errore)}</pre>
        </details>
      </div>
    );
  }
}
