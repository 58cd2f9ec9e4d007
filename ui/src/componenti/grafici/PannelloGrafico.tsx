// The chart panel: a box of fixed height in which one chart is drawn from
// its description. The chart library loads with the first panel shown, or
// earlier when a screen with charts asks for it, so the screens without
// charts never fetch it.
import { Suspense } from "react";
import { modulo, pigro } from "../pigro";
import type { Tema } from "../../servizi/stato/statoAspetto";
import type { DescrizioneGrafico } from "./descrizione";

const caricaGrafico = modulo(() => import("./GraficoRecharts"));
const Grafico = pigro(caricaGrafico, (m) => m.default);

/**
 * Fetches the chart library now: a screen calls it when it first shows, so
 * the library arrives while the screen's data is still being loaded.
 */
export function precaricaGrafici(): void {
  void caricaGrafico().catch(() => {
    // The panel's own load reports the failure.
  });
}

export function PannelloGrafico({
  titolo,
  descrizione,
  tema,
}: {
  titolo: string;
  descrizione: DescrizioneGrafico;
  /** A new theme builds the chart anew rather than updating it. */
  tema: Tema;
}) {
  return (
    <figure className="pannello-grafico" aria-label={titolo}>
      <figcaption>{titolo}</figcaption>
      <div className="pannello-grafico-area">
        <Suspense fallback={null}>
          <Grafico key={tema} descrizione={descrizione} />
        </Suspense>
      </div>
    </figure>
  );
}
