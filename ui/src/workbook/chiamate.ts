// The commands this area runs, one function each: its components call
// these and only render and dispatch.
import { chiamaComando, invocaComando, type ArgomentiProgetto } from "../servizi/trasporto/comandi";
import type { Protocollo } from "../servizi/trasporto/protocollo";

export const anteprimaWorkbook = (argomenti: Protocollo["anteprima_workbook"]) => invocaComando("anteprima_workbook", argomenti);
export const esportaWorkbook = (percorso: string, argomenti: ArgomentiProgetto<"esporta_workbook">) =>
  chiamaComando(percorso, "esporta_workbook", argomenti);
export const importaWorkbook = (argomenti: Protocollo["importa_workbook"]) => invocaComando("importa_workbook", argomenti);
export const inputWorkbook = (percorso: string) => chiamaComando(percorso, "input_workbook");
