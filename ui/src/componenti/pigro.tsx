// Code loaded apart, and components drawn from it. React's lazy suspends on
// every first render, even when the code has long arrived, and React then
// holds the revealed content back for a moment after the fallback: a screen
// or chart whose code was fetched ahead would still show late. A component
// made here renders at once when its module is already there, and falls back
// to React's lazy only while it is not.
import { type ComponentType, lazy, useState } from "react";

/** A module loaded once, on the first call; `caricato` answers it without waiting once it has arrived. */
export interface Modulo<M> {
  (): Promise<M>;
  caricato(): M | undefined;
}

export function modulo<M>(importa: () => Promise<M>): Modulo<M> {
  let pronto: M | undefined;
  let inCorso: Promise<M> | undefined;
  const carica = () =>
    (inCorso ??= importa().then(
      (m) => (pronto = m),
      (errore: unknown) => {
        // A failed fetch is tried again by the next call.
        inCorso = undefined;
        throw errore;
      },
    ));
  return Object.assign(carica, { caricato: () => pronto });
}

/**
 * The component `scegli` picks from the module. Each mount keeps the form it
 * started with, so the module arriving while one is shown does not mount it
 * again.
 */
export function pigro<M, P extends object>(carica: Modulo<M>, scegli: (m: M) => ComponentType<P>): ComponentType<P> {
  const Sospeso = lazy(async () => ({ default: scegli(await carica()) }));
  return function Pigro(props: P) {
    const [Pronto] = useState(() => {
      const m = carica.caricato();
      return m === undefined ? undefined : scegli(m);
    });
    return Pronto ? <Pronto {...props} /> : <Sospeso {...props} />;
  };
}
