// Edits shown before the back end has answered: a grid over a long list
// reloads the whole list after every change, which at ten thousand rows
// takes longer than a user waits to see what was typed. The typed value is
// laid over its row at once, its cells marked provisional, until the list
// loaded after the change arrives and shows the stored value; a refused
// change takes its value away again, leaving the stored one.
import { useCallback, useEffect, useMemo, useState } from "react";
import { versioneDati } from "./versioneDati";

/** A row with the columns whose values are still on their way to the back end. */
export type ConProvvisorie<R> = R & { provvisorie?: readonly string[] };

interface Voce<R> {
  id: string;
  colonna: string;
  valori: Partial<R>;
  /** The data version raised by the saved change; null while it is being sent. */
  versione: number | null;
}

const chiave = (id: string, colonna: string) => `${id}\u0000${colonna}`;

// Still shown: sent and not yet answered, or saved and not yet in the list.
const inAttesa = (v: Voce<unknown>, versioneCaricata: number | null) =>
  v.versione === null || versioneCaricata === null || versioneCaricata < v.versione;

/** Lays `valori` over `riga`, the columns listed as provisional. */
function sovrapponi<R>(riga: R, voci: Voce<R>[]): ConProvvisorie<R> {
  const valori = Object.assign({}, ...voci.map((v) => v.valori)) as Partial<R>;
  return { ...riga, ...valori, provvisorie: voci.map((v) => v.colonna) };
}

/**
 * The rows with the edits still on their way laid over them, and `invia`,
 * which shows `valori` in the row's `colonna` while `salva` runs: `salva`
 * answers whether the change was saved (and the data version raised).
 * `versioneCaricata` is the data version the rows were loaded for.
 */
export function useModificheProvvisorie<R extends { id: string | number }>(righe: R[], versioneCaricata: number | null) {
  const [voci, setVoci] = useState<ReadonlyMap<string, Voce<R>>>(new Map());

  const cambia = useCallback((k: string, vecchia: Voce<R> | undefined, nuova: Voce<R> | null) => {
    setVoci((attuali) => {
      // A later edit of the same cell has taken this one's place.
      if (vecchia !== undefined && attuali.get(k) !== vecchia) return attuali;
      const copia = new Map(attuali);
      if (nuova) copia.set(k, nuova);
      else copia.delete(k);
      return copia;
    });
  }, []);

  const invia = useCallback(
    async (id: string, colonna: string, valori: Partial<R>, salva: () => Promise<boolean>) => {
      const k = chiave(id, colonna);
      const voce: Voce<R> = { id, colonna, valori, versione: null };
      cambia(k, undefined, voce);
      const salvata = await salva();
      cambia(k, voce, salvata ? { ...voce, versione: versioneDati.getState().versione } : null);
    },
    [cambia],
  );

  // Once the list holds the stored values, the edits laid over it go.
  useEffect(() => {
    setVoci((attuali) => {
      const restanti = [...attuali].filter(([, v]) => inAttesa(v, versioneCaricata));
      return restanti.length === attuali.size ? attuali : new Map(restanti);
    });
  }, [versioneCaricata]);

  const mostrate = useMemo((): ConProvvisorie<R>[] => {
    const perRiga = new Map<string, Voce<R>[]>();
    for (const v of voci.values()) if (inAttesa(v, versioneCaricata)) perRiga.set(v.id, [...(perRiga.get(v.id) ?? []), v]);
    if (perRiga.size === 0) return righe;
    // Only the rows edited are new objects: the table redraws those alone.
    return righe.map((r) => {
      const sue = perRiga.get(String(r.id));
      return sue ? sovrapponi(r, sue) : r;
    });
  }, [righe, voci, versioneCaricata]);

  return { righe: mostrate, invia };
}
