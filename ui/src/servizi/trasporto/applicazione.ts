// The commands of the application rather than of one area: its version,
// and reading and writing a file the user chose.
import { invocaComando } from "./comandi";
import type { Protocollo } from "./protocollo";

export const versioneApp = () => invocaComando("versione_app");
export const leggiTesto = (argomenti: Protocollo["leggi_testo"]) => invocaComando("leggi_testo", argomenti);
export const salvaTesto = (argomenti: Protocollo["salva_testo"]) => invocaComando("salva_testo", argomenti);
export const salvaBinario = (argomenti: Protocollo["salva_binario"]) => invocaComando("salva_binario", argomenti);
