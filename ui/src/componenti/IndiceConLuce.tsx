// A performance index with its light: "1,02 (green)", coloured by the light.
import type { TrafficLight } from "../engine";
import { formatoNumero2, MANCANTE } from "../servizi/formati/formato";

export const PAROLA_LUCE: Record<TrafficLight, string> = { verde: "green", giallo: "yellow", rosso: "red", nd: "n/a" };

export function IndiceConLuce({ valore, luce, titoloMancante }: { valore: number | null | undefined; luce: TrafficLight; titoloMancante?: string }) {
  if (valore == null) return <span title={titoloMancante}>{MANCANTE}</span>;
  return (
    <span className={`luce luce-${luce}`}>
      {formatoNumero2(valore)} ({PAROLA_LUCE[luce]})
    </span>
  );
}
