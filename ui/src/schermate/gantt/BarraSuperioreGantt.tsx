// The bar over the chart: the plan's span, the zoom levels, the arrows
// switch, the legend, the editing hint and the export button.
import { Pulsante } from "../../componenti/Pulsante";
import type { SchemaCalendario } from "../../servizi/risultati";
import type { LayoutGantt } from "./layout";
import { type IdZoom, LIVELLI_ZOOM } from "./zoom";

export function BarraSuperioreGantt({
  layout,
  calendario,
  baseline,
  zoom,
  onZoom,
  dipendenze,
  onDipendenze,
  onEsporta,
}: {
  layout: LayoutGantt;
  calendario: SchemaCalendario | null;
  baseline: string;
  zoom: IdZoom;
  onZoom(id: IdZoom): void;
  dipendenze: boolean;
  onDipendenze(attive: boolean): void;
  onEsporta(): void;
}) {
  return (
    <div className="gantt-barra-superiore">
      <span className="gantt-sommario" data-testid="gantt-sommario">
        From <b>{layout.inizio}</b> to <b>{layout.fine}</b>
        {` · ${layout.conDate} dated activities`}
        {calendario && ` · calendar "${calendario.nome}"`}
        {` · baseline "${baseline}"`}
      </span>
      <span className="gantt-zoom" role="group" aria-label="Zoom">
        {LIVELLI_ZOOM.map((l) => (
          <Pulsante
            key={l.id}
            dimensione="sm"
            variante={l.id === zoom ? "outline" : "ghost"}
            aria-pressed={l.id === zoom}
            onClick={() => onZoom(l.id)}
          >
            {l.etichetta}
          </Pulsante>
        ))}
      </span>
      <label className="gantt-interruttore">
        <input type="checkbox" checked={dipendenze} onChange={(e) => onDipendenze(e.target.checked)} />
        Dependencies
      </label>
      <span className="gantt-legenda" aria-label="Legend">
        <span><i className="campione task" />task</span>
        <span><i className="campione critico" />critical</span>
        <span><i className="campione riepilogo" />summary</span>
        <span><i className="campione milestone" />milestone</span>
        <span><i className="campione baseline" />baseline</span>
      </span>
      <span className="gantt-suggerimento-modifica">Click Start, Finish or Predecessors to edit; the chart updates on every change.</span>
      <Pulsante dimensione="sm" onClick={onEsporta}>
        Export PDF
      </Pulsante>
    </div>
  );
}
