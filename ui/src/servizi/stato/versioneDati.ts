// The data version: every loaded list reloads when it moves. Every change
// of the project's data raises it (`eseguiModifica`), in this window or in
// another one (`seguiAltreFinestre`); F5, Ctrl+R and the context menu's
// "Refresh" raise it through `aggiornaDati`.
import { create } from "zustand";
import { avvisa } from "./avvisi";

export interface VersioneDati {
  versione: number;
  aggiorna(): void;
}

export const versioneDati = create<VersioneDati>()((set, get) => ({
  versione: 0,
  aggiorna: () => set({ versione: get().versione + 1 }),
}));

/** The refresh action: reload every list and say so. */
export function aggiornaDati(): void {
  versioneDati.getState().aggiorna();
  avvisa("Data refreshed");
}
