// A stand-in for the webview's local storage in unit tests.
import { vi } from "vitest";

export class ArchivioFinto implements Storage {
  private voci = new Map<string, string>();
  guasto: "lettura" | "scrittura" | null = null;

  get length() {
    return this.voci.size;
  }
  clear() {
    this.voci.clear();
  }
  getItem(chiave: string) {
    if (this.guasto === "lettura") throw new Error("storage unavailable");
    return this.voci.get(chiave) ?? null;
  }
  key(i: number) {
    return [...this.voci.keys()][i] ?? null;
  }
  removeItem(chiave: string) {
    this.voci.delete(chiave);
  }
  setItem(chiave: string, valore: string) {
    if (this.guasto === "scrittura") throw new Error("QuotaExceededError");
    this.voci.set(chiave, String(valore));
  }
  json(chiave: string): unknown {
    const t = this.voci.get(chiave);
    return t === undefined ? undefined : JSON.parse(t);
  }
}

/** Puts a fresh fake storage in place and answers it. */
export function archivioFinto(voci: Record<string, string> = {}): ArchivioFinto {
  const a = new ArchivioFinto();
  for (const [k, v] of Object.entries(voci)) a.setItem(k, v);
  vi.stubGlobal("localStorage", a);
  return a;
}
