// The reserve kinds as the cost-governance and buffer-and-reserves screens
// show them, and how each kind's amounts are read.
import { formatoEuro, formatoNumero2 } from "../../servizi/formati/formato";

export const TIPI_RISERVA = [
  { tipo: "contingency", etichetta: "Contingency" },
  { tipo: "management_reserve", etichetta: "Management reserve" },
  { tipo: "buffer_tempo", etichetta: "Time buffer" },
] as const;

/** A reserve kind's label; an unknown kind shows as its raw text. */
export function etichettaRiserva(tipo: string): string {
  return TIPI_RISERVA.find((t) => t.tipo === tipo)?.etichetta ?? tipo;
}

/** Time-buffer usages are days, the two reserves euro. */
export const inGiorni = (tipo: string) => tipo === "buffer_tempo";

/** A usage's amount in the ledger: "3,00 days" for the time buffer, euro otherwise. */
export function importoConsumo(tipo: string, importo: number): string {
  return inGiorni(tipo) ? `${formatoNumero2(importo)} days` : formatoEuro(importo);
}
