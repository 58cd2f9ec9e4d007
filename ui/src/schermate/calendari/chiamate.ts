// The commands this area runs, one function each: its components call
// these and only render and dispatch.
import { comandoProgetto } from "../../servizi/trasporto/comandi";

export const creaCalendario = comandoProgetto("crea_calendario");
export const impostaCalendarioPredefinito = comandoProgetto("imposta_calendario_predefinito");
export const ricalcolaDurate = comandoProgetto("ricalcola_durate");
