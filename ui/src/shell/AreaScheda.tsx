// The active tab's screen, in the tab's rendering guard. Keyed by the tab,
// the screen is rebuilt from scratch whenever another tab becomes active.
import { PannelloVuoto } from "../componenti/pezzi";
import { statoLayout } from "../servizi/stato/statoLayout";
import { ContenutoSchermata } from "./contenuti";
import { GuardiaRendering } from "./GuardiaRendering";

export function AreaScheda() {
  const scheda = statoLayout((s) => s.tabs.find((t) => t.id === s.activeTabId) ?? null);
  const closeTab = statoLayout((s) => s.closeTab);
  if (scheda === null) return <PannelloVuoto>No tab open. Use Ctrl+K to open a screen.</PannelloVuoto>;
  return (
    <GuardiaRendering key={scheda.id} tipo="scheda" onChiudiScheda={() => closeTab(scheda.id)}>
      <ContenutoSchermata screenId={scheda.screenId} titolo={scheda.title} />
    </GuardiaRendering>
  );
}
