// A detached screen window: a title bar and the one screen, with the
// notices and the context menu; no sidebar, menus, tabs or sign-in. Its
// project store starts empty, so project screens ask for a project.
import { PilaAvvisi } from "../componenti/PilaAvvisi";
import { ContestoComandi } from "../servizi/esecutoreComandi";
import { ContenutoSchermata } from "./contenuti";
import { eseguiComando } from "./elencoComandi";
import { GuardiaRendering } from "./GuardiaRendering";
import { MenuContestuale } from "./MenuContestuale";
import { useScorciatoie } from "./scorciatoie";

export function FinestraStaccata({ screenId, titolo }: { screenId: string; titolo: string }) {
  useScorciatoie(false);
  return (
    <ContestoComandi.Provider value={eseguiComando}>
      <div className="finestra-staccata">
        <header className="staccata-titolo">{titolo}</header>
        <main className="schermo">
          <GuardiaRendering tipo="finestra">
            <ContenutoSchermata screenId={screenId} titolo={titolo} />
          </GuardiaRendering>
        </main>
      </div>
      <PilaAvvisi />
      <MenuContestuale />
    </ContestoComandi.Provider>
  );
}
