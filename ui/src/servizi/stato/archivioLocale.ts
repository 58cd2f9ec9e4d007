// The webview's local storage, read and written without ever failing: a
// storage that is missing, full, forbidden or holding text that is not
// JSON reads as empty and swallows writes. Presentation preferences are
// all it keeps, so losing them is better than breaking the page.
import type { PersistStorage, StorageValue } from "zustand/middleware";

function archivio(): Storage | null {
  try {
    return globalThis.localStorage ?? null;
  } catch {
    return null;
  }
}

/** The parsed JSON under the key, or null when absent or unreadable. */
export function leggiJson(chiave: string): unknown {
  try {
    const testo = archivio()?.getItem(chiave);
    return testo == null ? null : (JSON.parse(testo) as unknown);
  } catch {
    return null;
  }
}

export function scriviJson(chiave: string, valore: unknown): void {
  try {
    archivio()?.setItem(chiave, JSON.stringify(valore));
  } catch {
    // Storage full or forbidden: the preference is simply not kept.
  }
}

/** Plain text under a key, for libraries that keep their own JSON; never throws. */
export const archivioTesto: Pick<Storage, "getItem" | "setItem"> = {
  getItem(chiave) {
    try {
      return archivio()?.getItem(chiave) ?? null;
    } catch {
      return null;
    }
  },
  setItem(chiave, valore) {
    try {
      archivio()?.setItem(chiave, valore);
    } catch {
      // Storage full or forbidden: the value is simply not kept.
    }
  },
};

/**
 * Storage for a persisted store, written as {"state": …, "version": 0}.
 * Anything that is not such an object, of version 0, reads as nothing
 * stored.
 */
export function archivioStato<S>(): PersistStorage<S> {
  return {
    getItem(chiave) {
      const valore = leggiJson(chiave);
      if (typeof valore !== "object" || valore === null || Array.isArray(valore)) return null;
      const { state, version } = valore as { state?: unknown; version?: unknown };
      if (typeof state !== "object" || state === null || Array.isArray(state) || version !== 0) return null;
      return { state, version } as StorageValue<S>;
    },
    setItem(chiave, valore) {
      scriviJson(chiave, valore);
    },
    removeItem(chiave) {
      try {
        archivio()?.removeItem(chiave);
      } catch {
        // Nothing to do: the storage is not usable.
      }
    },
  };
}
