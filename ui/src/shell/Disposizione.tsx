// The main window's layout: the sidebar beside the workspace, which stacks
// the header, the context bar (with a project open), the tab strip, the
// active screen and the status bar. The split is saved only once the user
// has moved the divider.
import { useEffect } from "react";
import { Group, Panel, Separator, useDefaultLayout, usePanelRef } from "react-resizable-panels";
import { archivioTesto } from "../servizi/stato/archivioLocale";
import { statoLayout } from "../servizi/stato/statoLayout";
import { statoProgetto } from "../servizi/stato/statoProgetto";
import { PilaAvvisi } from "../componenti/PilaAvvisi";
import { AreaScheda } from "./AreaScheda";
import { BarraContesto } from "./BarraContesto";
import { BarraLaterale } from "./BarraLaterale";
import { BarraStato } from "./BarraStato";
import { Schede } from "./Schede";
import { Testata } from "./Testata";

const ID_DISPOSIZIONE = "app-shell";
const LATERALE = { predefinita: 208, minima: 180, massima: 420, compressa: 48 };
const LAVORO_MINIMO = 300;
// Below this window width the sidebar's room goes to the screen.
const FINESTRA_STRETTA = "(max-width: 1023px)";

/** Collapses the sidebar while the window is narrow (see `fitSidebarToWindow`). */
function useBarraSecondoFinestra() {
  useEffect(() => {
    const stretta = window.matchMedia(FINESTRA_STRETTA);
    const adatta = () => statoLayout.getState().fitSidebarToWindow(stretta.matches);
    adatta();
    stretta.addEventListener("change", adatta);
    return () => stretta.removeEventListener("change", adatta);
  }, []);
}

/** Keeps the sidebar panel and the layout store's collapsed flag in step. */
function useBarraComprimibile() {
  const pannello = usePanelRef();
  const compressa = statoLayout((s) => s.sidebarCollapsed);

  useEffect(() => {
    const p = pannello.current;
    if (!p) return;
    if (compressa && !p.isCollapsed()) p.collapse();
    if (!compressa && p.isCollapsed()) p.expand();
  }, [compressa, pannello]);

  // Dragging the divider past the minimum collapses the panel: the flag follows.
  const suRidimensiona = (_: unknown, __: unknown, precedente: unknown) => {
    const chiusa = pannello.current?.isCollapsed();
    if (precedente === undefined || chiusa === undefined) return;
    if (chiusa !== statoLayout.getState().sidebarCollapsed) statoLayout.getState().toggleSidebar();
  };

  return { pannello, suRidimensiona };
}

export function Disposizione() {
  const percorso = statoProgetto((s) => s.percorso);
  const { defaultLayout, onLayoutChanged } = useDefaultLayout({
    id: ID_DISPOSIZIONE,
    storage: archivioTesto,
    onlySaveAfterUserInteractions: true,
  });
  const { pannello, suRidimensiona } = useBarraComprimibile();
  useBarraSecondoFinestra();

  return (
    <Group
      id={ID_DISPOSIZIONE}
      orientation="horizontal"
      className="app-shell"
      defaultLayout={defaultLayout}
      onLayoutChanged={onLayoutChanged}
    >
      <Panel
        id="barra-laterale"
        panelRef={pannello}
        collapsible
        collapsedSize={LATERALE.compressa}
        defaultSize={LATERALE.predefinita}
        minSize={LATERALE.minima}
        maxSize={LATERALE.massima}
        groupResizeBehavior="preserve-pixel-size"
        onResize={suRidimensiona}
      >
        <BarraLaterale />
      </Panel>
      <Separator className="divisore" />
      <Panel id="area-lavoro" minSize={LAVORO_MINIMO}>
        <div className="area-lavoro">
          <Testata />
          {percorso !== null && <BarraContesto key={percorso} percorso={percorso} />}
          <Schede />
          <main className="schermo">
            <PilaAvvisi />
            <AreaScheda />
          </main>
          <BarraStato />
        </div>
      </Panel>
    </Group>
  );
}
