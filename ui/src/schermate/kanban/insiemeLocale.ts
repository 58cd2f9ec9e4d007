// A set of row ids kept in the webview's local storage as a JSON array:
// read once when its part is first shown (anything unreadable reads as
// empty) and written back whole on every change. The ids are bare row ids,
// shared by every project and board.
import { useCallback, useState } from "react";
import { leggiJson, scriviJson } from "../../servizi/stato/archivioLocale";

export const CHIAVE_COLONNE_COLLASSATE = "orvanta.kanban-colonne-collassate";
export const CHIAVE_CARTE_COMPATTE = "orvanta.kanban-card-collassate";

function leggiInsieme(chiave: string): ReadonlySet<number> {
  const valore = leggiJson(chiave);
  if (!Array.isArray(valore)) return new Set();
  return new Set(valore.filter((v): v is number => Number.isInteger(v)));
}

export interface InsiemeLocale {
  ids: ReadonlySet<number>;
  /** Replaces the whole set. */
  imposta(ids: Iterable<number>): void;
  /** Adds the id when missing, removes it when present. */
  alterna(id: number): void;
}

export function useInsiemeLocale(chiave: string): InsiemeLocale {
  const [ids, setIds] = useState(() => leggiInsieme(chiave));
  const imposta = useCallback(
    (nuovi: Iterable<number>) => {
      const insieme = new Set(nuovi);
      scriviJson(chiave, [...insieme]);
      setIds(insieme);
    },
    [chiave],
  );
  const alterna = useCallback(
    (id: number) => {
      setIds((prima) => {
        const insieme = new Set(prima);
        if (!insieme.delete(id)) insieme.add(id);
        scriviJson(chiave, [...insieme]);
        return insieme;
      });
    },
    [chiave],
  );
  return { ids, imposta, alterna };
}
