// The commands of the application rather than of one area: its version,
// and reading and writing a file the user chose.
import { comando } from "./comandi";

export const versioneApp = comando("versione_app");
export const leggiTesto = comando("leggi_testo");
export const salvaTesto = comando("salva_testo");
export const salvaBinario = comando("salva_binario");
