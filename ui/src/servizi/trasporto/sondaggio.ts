// A value the status bar keeps fresh: read from a project command as soon
// as a project is shown, every 15 seconds, and again when the project
// changes or the data are refreshed. A failed read leaves the last value
// and says nothing; a new project starts with no value.
import { useEffect, useState } from "react";
import type { ComandoSoloPercorso } from "./comandi";
import type { Risultato } from "./risultati";
import { invoke } from "./trasporto";
import { versioneDati } from "../stato/versioneDati";

export const INTERVALLO_SONDAGGIO_MS = 15_000;

export function useSondaggio<N extends ComandoSoloPercorso>(comando: N, percorso: string | null): Risultato<N> | null {
  const versione = versioneDati((s) => s.versione);
  const [letto, setLetto] = useState<{ percorso: string; valore: Risultato<N> } | null>(null);

  useEffect(() => {
    if (percorso === null) return;
    let valido = true;
    // A read: straight through the transport, so that it does not count
    // as a call that may have changed the data kept for the screens.
    const leggi = () =>
      (invoke(comando, { percorso }) as Promise<Risultato<N>>).then(
        (valore) => {
          if (valido) setLetto({ percorso, valore });
        },
        () => {},
      );
    void leggi();
    const timer = setInterval(leggi, INTERVALLO_SONDAGGIO_MS);
    return () => {
      valido = false;
      clearInterval(timer);
    };
  }, [comando, percorso, versione]);

  return letto !== null && letto.percorso === percorso ? letto.valore : null;
}
