// The workbook import dialog's state: the chosen file and its previewed
// dataset with the page's findings. Not persisted.
import { create } from "zustand";
import type { DatiWorkbook } from "../engine";

export interface StatoImportWorkbook {
  aperto: boolean;
  origine: string | null;
  dati: DatiWorkbook | null;
  modalita: "nuovo";
  apri(origine: string, dati: DatiWorkbook): void;
  chiudi(): void;
}

export const statoImportWorkbook = create<StatoImportWorkbook>()((set) => ({
  aperto: false,
  origine: null,
  dati: null,
  modalita: "nuovo",
  apri: (origine, dati) => set({ aperto: true, origine, dati, modalita: "nuovo" }),
  chiudi: () => set({ aperto: false, origine: null, dati: null }),
}));
