// The commands this area runs, one function each: its components call
// these and only render and dispatch.
import { chiamaComando } from "../../servizi/trasporto/comandi";

export const salvaVersione = (percorso: string) => chiamaComando(percorso, "salva_versione");
