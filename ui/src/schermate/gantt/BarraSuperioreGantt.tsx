// The bar over the chart: the plan's span, the zoom levels, the arrows
// switch, the legend, the editing hint and the export button. In a narrow
// window (gantt.css) it keeps to two lines: the legend and the hint move
// into a popover under a Legend button.
import * as Popover from "@radix-ui/react-popover";
import { Pulsante } from "../../componenti/Pulsante";
import type { SchemaCalendario } from "../../servizi/trasporto/risultati";
import type { LayoutGantt } from "./layout";
import { type IdZoom, LIVELLI_ZOOM } from "./zoom";

const SUGGERIMENTO_MODIFICA = "Click Start, Finish or Predecessors to edit; the chart updates on every change.";

function Legenda() {
  return (
    <span className="gantt-legenda" aria-label="Legend">
      <span><i className="campione task" />task</span>
      <span><i className="campione critico" />critical</span>
      <span><i className="campione riepilogo" />summary</span>
      <span><i className="campione milestone" />milestone</span>
      <span><i className="campione baseline" />baseline</span>
    </span>
  );
}

function LegendaCompatta() {
  return (
    <Popover.Root>
      <Popover.Trigger asChild>
        <Pulsante dimensione="sm" variante="ghost" className="gantt-legenda-compatta">
          Legend
        </Pulsante>
      </Popover.Trigger>
      <Popover.Portal>
        <Popover.Content className="sovrapposto gantt-riquadro-legenda" align="end" sideOffset={4} aria-label="Legend">
          <Legenda />
          <p className="gantt-suggerimento-modifica">{SUGGERIMENTO_MODIFICA}</p>
        </Popover.Content>
      </Popover.Portal>
    </Popover.Root>
  );
}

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
  /** The baseline the bars are compared with; null when there is none. */
  baseline: string | null;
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
        {baseline === null ? " · no baseline" : ` · baseline "${baseline}"`}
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
      <Legenda />
      <span className="gantt-suggerimento-modifica">{SUGGERIMENTO_MODIFICA}</span>
      <LegendaCompatta />
      <Pulsante dimensione="sm" className="gantt-esporta" onClick={onEsporta}>
        Export PDF
      </Pulsante>
    </div>
  );
}
