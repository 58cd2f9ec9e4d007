// The page's earned-value engine: pure functions over plain records, no
// state, no storage, no I/O. Screens import from here.

export * from "./errori";
export * from "./parametri";
export * from "./giorni";
export * from "./stima";
export * from "./misure";
export * from "./costi";
export * from "./dati";
export * from "./dizionario";
export * from "./allocazione";
export * from "./valorePianificato";
export * from "./serie";
export * from "./vista";
export * from "./perimetro";
export * from "./copertura";
export * from "./earnedSchedule";
export * from "./riserve";
export * from "./statoRiserve";
export * from "./flusso";
export * from "./programma";
export * from "./tariffe";
export * from "./workbook";
export * from "./qualita";
export * from "./cacheExport";
