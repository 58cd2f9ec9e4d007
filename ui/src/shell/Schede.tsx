// The tab strip: one tab per open screen, in stored order. Tabs are
// activated by a click, closed by their button or a middle click, detached
// into a window, and reordered by dragging (or with the keyboard).
import * as Menu from "@radix-ui/react-dropdown-menu";
import { Suspense, useEffect, useRef, type WheelEvent } from "react";
import { IconaChiudi } from "../componenti/icone";
import { modulo, pigro } from "../componenti/pigro";
import { Suggerimento } from "../componenti/Suggerimento";
import { statoLayout, type Scheda as DatiScheda } from "../servizi/stato/statoLayout";
import { IconaPiu } from "./icone";
import { IconaSchermata, Scheda } from "./Scheda";

// The drag and drop code comes apart, fetched as the page starts: until it
// has arrived the tabs are drawn the same, only not yet draggable.
const caricaOrdinamento = modulo(() => import("./SchedeOrdinabili"));
const SchedeOrdinabili = pigro(caricaOrdinamento, (m) => m.SchedeOrdinabili);

function SchedeFisse({ schede, attiva }: { schede: DatiScheda[]; attiva: string | null }) {
  return schede.map((t) => <Scheda key={t.id} scheda={t} attiva={t.id === attiva} />);
}

function TutteLeSchede({ schede }: { schede: DatiScheda[] }) {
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
  const openScreen = statoLayout((s) => s.openScreen);
  const striscia = useRef<HTMLDivElement>(null);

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

  return (
    <div className="barra-schede">
      <div ref={striscia} className="schede-striscia" role="tablist" aria-label="Open tabs" onWheel={suRotella}>
        <Suspense fallback={<SchedeFisse schede={schede} attiva={attiva} />}>
          <SchedeOrdinabili schede={schede} attiva={attiva} />
        </Suspense>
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
