// The commands this area runs: its components call these and only render
// and dispatch.
import { leggiComando } from "../../servizi/trasporto/comandi";

/** One day's daily report, read like the screens' lists. */
export const datiGiornoDailyReport = (percorso: string, id: number) => leggiComando(percorso, "daily_report_dati_giorno", { id });
