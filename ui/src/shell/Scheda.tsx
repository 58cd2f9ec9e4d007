// One tab of the strip: its icon, its title, and the buttons that detach it
// into a window and close it. A click or Enter activates it, a middle click
// closes it. Whoever draws it may add the handle that lets it be dragged.
import type { DraggableAttributes, DraggableSyntheticListeners } from "@dnd-kit/core";
import type { CSSProperties, ReactNode } from "react";
import { IconaChiudi } from "../componenti/icone";
import { Suggerimento } from "../componenti/Suggerimento";
import { statoLayout, type Scheda as DatiScheda } from "../servizi/stato/statoLayout";
import { IconaStacca } from "./icone";
import { schermata } from "./schermate";
import { staccaScheda } from "./staccaScheda";

const TASTO_CENTRALE = 1;

export function IconaSchermata({ screenId }: { screenId: string }) {
  const sc = schermata(screenId);
  return sc ? <sc.Icona dimensione={14} className="scheda-icona" /> : null;
}

/** What makes a tab draggable: its node, attributes, listeners and the shift while it moves. */
export interface Presa {
  setNodeRef(nodo: HTMLElement | null): void;
  attributes: DraggableAttributes;
  listeners: DraggableSyntheticListeners;
  style: CSSProperties;
  isDragging: boolean;
}

/** A tab's small button: neither its press nor its click reaches the tab under it. */
function PulsanteScheda({
  testo,
  classe,
  azione,
  children,
}: {
  testo: string;
  classe: string;
  azione: () => void;
  children: ReactNode;
}) {
  return (
    <Suggerimento testo={testo}>
      <button
        type="button"
        className={`scheda-pulsante ${classe}`}
        aria-label={testo}
        onPointerDown={(e) => e.stopPropagation()}
        onClick={(e) => {
          e.stopPropagation();
          azione();
        }}
      >
        {children}
      </button>
    </Suggerimento>
  );
}

export function Scheda({ scheda, attiva, presa }: { scheda: DatiScheda; attiva: boolean; presa?: Presa }) {
  const setActiveTab = statoLayout((s) => s.setActiveTab);
  const closeTab = statoLayout((s) => s.closeTab);
  return (
    <div
      ref={presa?.setNodeRef}
      tabIndex={0}
      {...presa?.attributes}
      {...presa?.listeners}
      role="tab"
      aria-selected={attiva}
      aria-label={scheda.title}
      data-scheda-id={scheda.id}
      className={["scheda", attiva ? "attiva" : "", presa?.isDragging ? "trascinata" : ""].join(" ")}
      style={presa?.style}
      title={scheda.title}
      onClick={() => setActiveTab(scheda.id)}
      onKeyDown={(e) => {
        // Enter activates; Space picks the tab up to move it with the arrows.
        if (e.key === "Enter") setActiveTab(scheda.id);
        else presa?.listeners?.onKeyDown?.(e);
      }}
      onMouseDown={(e) => {
        // No autoscroll from the middle button.
        if (e.button === TASTO_CENTRALE) e.preventDefault();
      }}
      onAuxClick={(e) => {
        if (e.button === TASTO_CENTRALE) closeTab(scheda.id);
      }}
    >
      <IconaSchermata screenId={scheda.screenId} />
      <span className="scheda-titolo">{scheda.title}</span>
      <PulsanteScheda testo="Detach into a window" classe="scheda-stacca" azione={() => void staccaScheda(scheda)}>
        <IconaStacca dimensione={13} />
      </PulsanteScheda>
      <PulsanteScheda testo="Close tab" classe="scheda-chiudi" azione={() => closeTab(scheda.id)}>
        <IconaChiudi dimensione={13} />
      </PulsanteScheda>
    </div>
  );
}
