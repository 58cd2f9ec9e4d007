// Data hooks: a screen's list, loaded when the screen is shown and again
// whenever its command, project, arguments or the data version change; a
// screen shown again while the data are unchanged shows the answer kept
// from its last showing without asking again.
import { useCallback, useEffect, useRef, useState } from "react";
import type { ArgomentiProgetto, ComandoProgetto, ComandoSoloPercorso } from "./comandi";
import { mostraErrore } from "../stato/avvisi";
import type { Risultato } from "./risultati";
import { chiaveLettura, inizioLettura, letturaValida, ricordaLettura } from "./memoriaLetture";
import { invoke } from "./trasporto";
import { versioneDati } from "../stato/versioneDati";

export interface DatiCaricati<T> {
  /** The latest answer; null until the first one arrives. */
  dati: T | null;
  ricarica(): void;
}

/**
 * A list loaded with arguments, which also says whether its latest load
 * failed and how fresh the list shown is.
 */
export interface DatiCaricatiConEsito<T> extends DatiCaricati<T> {
  /** True from a failed load until the next answer arrives. */
  fallito: boolean;
  /**
   * The data version the latest settled load (answer or failure) was asked
   * for; null before the first. A load asked for an older version is
   * dropped, so once this reaches a version every change made before it
   * has been read, or its reading failed with a notice.
   */
  versioneCaricata: number | null;
  /**
   * True when `dati` answer the command, project and arguments asked for
   * now; false while nothing or an answer kept from earlier ones is shown.
   */
  attuale: boolean;
}

function useCaricaDati<T>(
  nome: ComandoProgetto,
  percorso: string | null,
  argomentiJson: string | null,
): DatiCaricatiConEsito<T> {
  const chiave = percorso === null || argomentiJson === null ? null : chiaveLettura(nome, percorso, argomentiJson);
  // The answer kept from an earlier showing is drawn in the first render.
  const [tenuta] = useState(() => {
    const v = versioneDati.getState().versione;
    const dati = chiave === null ? undefined : (letturaValida(chiave, v) as T | undefined);
    return dati === undefined ? null : { dati, versione: v };
  });
  // The latest answer, with the reading it answers.
  const [letto, setLetto] = useState<{ dati: T; chiave: string } | null>(
    tenuta === null || chiave === null ? null : { dati: tenuta.dati, chiave },
  );
  const [fallito, setFallito] = useState(false);
  const [versioneCaricata, setVersioneCaricata] = useState<number | null>(tenuta?.versione ?? null);
  const [richiesta, setRichiesta] = useState(0);
  const richiestaServita = useRef(0);
  const versione = versioneDati((s) => s.versione);

  useEffect(() => {
    if (percorso === null || argomentiJson === null || chiave === null) return;
    // Asked for again by the screen: read afresh, whatever is kept.
    const forzata = richiesta !== richiestaServita.current;
    richiestaServita.current = richiesta;
    // The same answer to the same reading keeps its record: no render for nothing.
    const tieni = (dati: T) => setLetto((prima) => (prima?.dati === dati && prima.chiave === chiave ? prima : { dati, chiave }));
    const tenuta = forzata ? undefined : (letturaValida(chiave, versione) as T | undefined);
    if (tenuta !== undefined) {
      tieni(tenuta);
      setFallito(false);
      setVersioneCaricata(versione);
      return;
    }
    let valida = true;
    const inizio = inizioLettura(versione);
    invoke(nome, { ...(JSON.parse(argomentiJson) as Record<string, unknown>), percorso }).then(
      (risposta) => {
        ricordaLettura(chiave, risposta, inizio);
        if (!valida) return;
        tieni(risposta as T);
        setFallito(false);
        setVersioneCaricata(versione);
      },
      (errore) => {
        if (!valida) return;
        // The previous answer stays on screen.
        setFallito(true);
        setVersioneCaricata(versione);
        mostraErrore(`Loading failed (${nome})`, errore);
      },
    );
    // An answer for a screen that has gone or moved on is dropped.
    return () => {
      valida = false;
    };
  }, [nome, percorso, argomentiJson, chiave, versione, richiesta]);

  const ricarica = useCallback(() => setRichiesta((n) => n + 1), []);
  return { dati: letto?.dati ?? null, ricarica, fallito, versioneCaricata, attuale: letto !== null && letto.chiave === chiave };
}

/** Loads a project command with `percorso` only; nothing without a path. */
export function useDatiComando<N extends ComandoSoloPercorso>(
  nome: N,
  percorso: string | null | undefined,
): DatiCaricati<Risultato<N>> {
  return useCaricaDati(nome, percorso ?? null, "{}");
}

/**
 * Loads a project command with arguments; calls only when both the path and
 * the arguments are given. Arguments are compared by their JSON text.
 */
export function useDatiComandoConArgomenti<N extends ComandoProgetto>(
  nome: N,
  percorso: string | null | undefined,
  argomenti: ArgomentiProgetto<N> | null | undefined,
): DatiCaricatiConEsito<Risultato<N>> {
  return useCaricaDati(nome, percorso ?? null, argomenti == null ? null : JSON.stringify(argomenti));
}
