// The four deviation cells a WBS row shows on the analysis screens: CV, SV, CPI and SPI.
import { IndiceConLuce } from "../../componenti/IndiceConLuce";
import type { EvmMeasures } from "../../engine";
import { formatoEuroIntero } from "../../servizi/formati/formato";

export function CelleScostamento({ misure: m }: { misure: EvmMeasures }) {
  return (
    <>
      <td className="destra">{formatoEuroIntero(m.cv)}</td>
      <td className="destra">{formatoEuroIntero(m.sv)}</td>
      <td>
        <IndiceConLuce valore={m.cpi} luce={m.cpiLight} titoloMancante="not defined" />
      </td>
      <td>
        <IndiceConLuce valore={m.spi} luce={m.spiLight} titoloMancante="not defined" />
      </td>
    </>
  );
}
