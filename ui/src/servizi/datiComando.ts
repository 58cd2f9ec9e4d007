// Data hooks: a screen's list, loaded when the screen is shown and again
// whenever its command, project, arguments or the data version change.
import { useCallback, useEffect, useState } from "react";
import { chiamaComando } from "./comandi";
import { mostraErrore } from "./avvisi";
import { versioneDati } from "./versioneDati";

export interface DatiCaricati<T> {
  /** The latest answer; null until the first one arrives. */
  dati: T | null;
  ricarica(): void;
}

function caricaDati<T>(nome: string, percorso: string | null, argomentiJson: string | null): DatiCaricati<T> {
  const [dati, setDati] = useState<T | null>(null);
  const [richiesta, setRichiesta] = useState(0);
  const versione = versioneDati((s) => s.versione);

  useEffect(() => {
    if (percorso === null || argomentiJson === null) return;
    let valida = true;
    chiamaComando<T>(percorso, nome, JSON.parse(argomentiJson) as Record<string, unknown>).then(
      (risposta) => {
        if (valida) setDati(risposta);
      },
      (errore) => {
        // The previous answer stays on screen.
        if (valida) mostraErrore(`Loading failed (${nome})`, errore);
      },
    );
    // An answer for a screen that has gone or moved on is dropped.
    return () => {
      valida = false;
    };
  }, [nome, percorso, argomentiJson, versione, richiesta]);

  const ricarica = useCallback(() => setRichiesta((n) => n + 1), []);
  return { dati, ricarica };
}

/** Loads a project command with `percorso` only; nothing without a path. */
export function datiComando<T = unknown>(nome: string, percorso: string | null | undefined): DatiCaricati<T> {
  return caricaDati<T>(nome, percorso ?? null, "{}");
}

/**
 * Loads a project command with arguments; calls only when both the path and
 * the arguments are given. Arguments are compared by their JSON text.
 */
export function datiComandoConArgomenti<T = unknown>(
  nome: string,
  percorso: string | null | undefined,
  argomenti: Record<string, unknown> | null | undefined,
): DatiCaricati<T> {
  return caricaDati<T>(nome, percorso ?? null, argomenti == null ? null : JSON.stringify(argomenti));
}
