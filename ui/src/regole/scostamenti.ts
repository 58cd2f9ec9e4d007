// The WBS nodes that deviate most at a point: by the size of their cost
// variance, over and under budget alike.
import type { Dizionario, EvmMeasures } from "../engine";

export interface Scostamento {
  codice: string;
  misure: EvmMeasures;
}

/** The first `quanti` nodes by absolute CV, largest first; ties keep the map's order. */
export function scostamentiMaggiori(perWbs: Readonly<Dizionario<EvmMeasures>>, quanti = 10): Scostamento[] {
  return Object.entries(perWbs)
    .map(([codice, misure]) => ({ codice, misure }))
    .sort((a, b) => Math.abs(b.misure.cv) - Math.abs(a.misure.cv))
    .slice(0, quanti);
}
