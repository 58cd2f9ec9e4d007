// The chart panel: a box of fixed height in which one chart is drawn from
// its description. The chart library loads with the first panel shown, so
// the screens without charts never fetch it.
import { lazy, Suspense } from "react";
import type { Tema } from "../../servizi/statoAspetto";
import type { DescrizioneGrafico } from "./descrizione";

const Grafico = lazy(() => import("./GraficoRecharts"));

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
