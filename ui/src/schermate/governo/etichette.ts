// The governance screens' words for stored values, how they show day
// counts, and the colour of a cost deviation between two baselines.
import { MANCANTE } from "../../servizi/formati/formato";

const TIPI_BASELINE: Record<string, string> = { startup: "Startup", stima: "Estimate", altra: "Other" };
const STATI_RICHIESTA: Record<string, string> = { pending: "Pending", approved: "Approved", rejected: "Rejected" };

/** The baseline kinds a lock may choose, in the form's order. */
export const SCELTE_TIPO_BASELINE = Object.keys(TIPI_BASELINE);

const etichettaDi = (tabella: Record<string, string>, valore: string) => (Object.hasOwn(tabella, valore) ? tabella[valore] : valore);

/** A baseline kind's label; an unknown kind shows unchanged. */
export const etichettaTipoBaseline = (tipo: string) => etichettaDi(TIPI_BASELINE, tipo);

/** A change request state's label; an unknown state shows unchanged. */
export const etichettaStatoRichiesta = (stato: string) => etichettaDi(STATI_RICHIESTA, stato);

/** A "Δ %" between two baselines: red above 30 either way, yellow above 20, else not coloured. */
export function luceDeltaPct(valore: number | null): "rosso" | "giallo" | null {
  if (valore === null) return null;
  const assoluto = Math.abs(valore);
  return assoluto > 30 ? "rosso" : assoluto > 20 ? "giallo" : null;
}

const giorni = new Intl.NumberFormat("it-IT", { maximumFractionDigits: 2 });

/** A number of days as stored ("2,5"), "—" when missing. */
export const formatoGiorni = (valore: number | null) => (valore === null ? MANCANTE : giorni.format(valore));
