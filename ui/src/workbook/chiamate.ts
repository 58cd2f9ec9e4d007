// The commands this area runs, one function each: its components call
// these and only render and dispatch.
import { comando, comandoProgetto } from "../servizi/trasporto/comandi";

export const anteprimaWorkbook = comando("anteprima_workbook");
export const esportaWorkbook = comandoProgetto("esporta_workbook");
export const importaWorkbook = comando("importa_workbook");
export const inputWorkbook = comandoProgetto("input_workbook");
