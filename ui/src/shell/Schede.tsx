// The tab strip: one tab per open screen, in stored order. Tabs are
// activated by a click, closed by their button or a middle click, detached
// into a window, and reordered by dragging (or with the keyboard).
import {
  closestCenter,
  DndContext,
  KeyboardSensor,
  PointerSensor,
  useSensor,
  useSensors,
  type DragEndEvent,
} from "@dnd-kit/core";
import { horizontalListSortingStrategy, SortableContext, sortableKeyboardCoordinates, useSortable } from "@dnd-kit/sortable";
import { CSS } from "@dnd-kit/utilities";
import * as Menu from "@radix-ui/react-dropdown-menu";
import { useEffect, useRef, type WheelEvent } from "react";
import { IconaChiudi } from "../componenti/icone";
import { Suggerimento } from "../componenti/Suggerimento";
import { statoLayout, type Scheda } from "../servizi/statoLayout";
import { IconaPiu, IconaStacca } from "./icone";
import { schermata } from "./schermate";
import { staccaScheda } from "./staccaScheda";

// A press that moves less than this is a click, not a drag.
const SOGLIA_TRASCINAMENTO_PX = 4;
const TASTO_CENTRALE = 1;

function IconaSchermata({ screenId }: { screenId: string }) {
  const sc = schermata(screenId);
  return sc ? <sc.Icona dimensione={14} className="scheda-icona" /> : null;
}

function SchedaOrdinabile({ scheda, attiva }: { scheda: Scheda; attiva: boolean }) {
  const setActiveTab = statoLayout((s) => s.setActiveTab);
  const closeTab = statoLayout((s) => s.closeTab);
  const { attributes, listeners, setNodeRef, transform, transition, isDragging } = useSortable({ id: scheda.id });
  return (
    <div
      ref={setNodeRef}
      {...attributes}
      {...listeners}
      role="tab"
      aria-selected={attiva}
      aria-label={scheda.title}
      data-scheda-id={scheda.id}
      className={["scheda", attiva ? "attiva" : "", isDragging ? "trascinata" : ""].join(" ")}
      style={{ transform: CSS.Translate.toString(transform), transition }}
      title={scheda.title}
      onClick={() => setActiveTab(scheda.id)}
      onKeyDown={(e) => {
        // Enter activates; Space picks the tab up to move it with the arrows.
        if (e.key === "Enter") setActiveTab(scheda.id);
        else listeners?.onKeyDown?.(e);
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
      <Suggerimento testo="Detach into a window">
        <button
          type="button"
          className="scheda-pulsante scheda-stacca"
          aria-label="Detach into a window"
          onPointerDown={(e) => e.stopPropagation()}
          onClick={(e) => {
            e.stopPropagation();
            void staccaScheda(scheda);
          }}
        >
          <IconaStacca dimensione={13} />
        </button>
      </Suggerimento>
      <Suggerimento testo="Close tab">
        <button
          type="button"
          className="scheda-pulsante scheda-chiudi"
          aria-label="Close tab"
          onPointerDown={(e) => e.stopPropagation()}
          onClick={(e) => {
            e.stopPropagation();
            closeTab(scheda.id);
          }}
        >
          <IconaChiudi dimensione={13} />
        </button>
      </Suggerimento>
    </div>
  );
}

function TutteLeSchede({ schede }: { schede: Scheda[] }) {
  const setActiveTab = statoLayout((s) => s.setActiveTab);
  const closeTab = statoLayout((s) => s.closeTab);
  const closeAllTabs = statoLayout((s) => s.closeAllTabs);
  return (
    <Menu.Root>
      <Suggerimento testo="All open tabs">
        <Menu.Trigger asChild>
          <button type="button" className="pulsante-schede conteggio" aria-label="All open tabs">
            {schede.length}
          </button>
        </Menu.Trigger>
      </Suggerimento>
      <Menu.Portal>
        <Menu.Content className="sovrapposto menu-schede" align="end" sideOffset={4}>
          {schede.map((t) => (
            <Menu.Item key={t.id} className="voce-menu" onSelect={() => setActiveTab(t.id)}>
              <IconaSchermata screenId={t.screenId} />
              <span className="voce-etichetta">{t.title}</span>
              <button
                type="button"
                className="scheda-pulsante"
                aria-label="Close tab"
                title="Close tab"
                onClick={(e) => {
                  e.stopPropagation();
                  closeTab(t.id);
                }}
              >
                <IconaChiudi dimensione={13} />
              </button>
            </Menu.Item>
          ))}
          <Menu.Separator className="separatore-menu" />
          <Menu.Item className="voce-menu" onSelect={closeAllTabs}>
            Close all tabs
          </Menu.Item>
        </Menu.Content>
      </Menu.Portal>
    </Menu.Root>
  );
}

export function Schede() {
  const schede = statoLayout((s) => s.tabs);
  const attiva = statoLayout((s) => s.activeTabId);
  const reorderTabs = statoLayout((s) => s.reorderTabs);
  const openScreen = statoLayout((s) => s.openScreen);
  const striscia = useRef<HTMLDivElement>(null);
  const sensori = useSensors(
    useSensor(PointerSensor, { activationConstraint: { distance: SOGLIA_TRASCINAMENTO_PX } }),
    useSensor(KeyboardSensor, {
      coordinateGetter: sortableKeyboardCoordinates,
      keyboardCodes: { start: ["Space"], cancel: ["Escape"], end: ["Space", "Enter"] },
    }),
  );

  useEffect(() => {
    if (attiva === null) return;
    const elemento = [...(striscia.current?.querySelectorAll("[data-scheda-id]") ?? [])].find(
      (e) => e.getAttribute("data-scheda-id") === attiva,
    );
    elemento?.scrollIntoView?.({ block: "nearest", inline: "nearest" });
  }, [attiva, schede.length]);

  const suRotella = (e: WheelEvent<HTMLDivElement>) => {
    // A vertical wheel moves the strip sideways.
    if (striscia.current && Math.abs(e.deltaY) > Math.abs(e.deltaX)) striscia.current.scrollLeft += e.deltaY;
  };

  const suRilascio = ({ active, over }: DragEndEvent) => {
    if (over && active.id !== over.id) reorderTabs(String(active.id), String(over.id));
  };

  return (
    <div className="barra-schede">
      <div ref={striscia} className="schede-striscia" role="tablist" aria-label="Open tabs" onWheel={suRotella}>
        <DndContext sensors={sensori} collisionDetection={closestCenter} onDragEnd={suRilascio}>
          <SortableContext items={schede.map((t) => t.id)} strategy={horizontalListSortingStrategy}>
            {schede.map((t) => (
              <SchedaOrdinabile key={t.id} scheda={t} attiva={t.id === attiva} />
            ))}
          </SortableContext>
        </DndContext>
      </div>
      <Suggerimento testo="New tab">
        <button type="button" className="pulsante-schede" aria-label="New tab" onClick={() => openScreen("dashboard", "Dashboard")}>
          <IconaPiu dimensione={15} />
        </button>
      </Suggerimento>
      {schede.length > 0 && <TutteLeSchede schede={schede} />}
    </div>
  );
}
