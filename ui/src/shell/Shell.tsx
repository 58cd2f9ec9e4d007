// The main window: with a project open and nobody signed in, only the
// sign-in screen and the notices; otherwise the whole layout (whose screen
// area holds the notices) with the palette, the dialogs and the context
// menu mounted once over it.
import { useEffect } from "react";
import { DialogoDiagnostica } from "../componenti/DialogoDiagnostica";
import { PilaAvvisi } from "../componenti/PilaAvvisi";
import { precaricaSchermate, SchermataAccesso } from "../schermate";
import { ContestoComandi } from "../servizi/esecutoreComandi";
import { statoLayout } from "../servizi/statoLayout";
import { statoProgetto } from "../servizi/statoProgetto";
import { Disposizione } from "./Disposizione";
import { eseguiComando } from "./elencoComandi";
import { GuardiaRendering } from "./GuardiaRendering";
import { MenuContestuale } from "./MenuContestuale";
import { useScorciatoie } from "./scorciatoie";
import { Tavolozza } from "./Tavolozza";

let avviata = false;

/** What the page waits, once it has started, before it fetches the screens loaded apart. */
const ATTESA_PRECARICAMENTO_MS = 1000;

/**
 * The first time the layout shows with no restored tab, Home opens; a
 * moment after the page has started, the screens loaded apart are fetched.
 */
function useAvvio() {
  useEffect(() => {
    if (avviata) return;
    avviata = true;
    const { tabs, openScreen } = statoLayout.getState();
    if (tabs.length === 0) openScreen("home", "Home");
    setTimeout(precaricaSchermate, ATTESA_PRECARICAMENTO_MS);
  }, []);
}

function Applicazione() {
  useAvvio();
  return (
    <>
      <Disposizione />
      <Tavolozza />
      <DialogoDiagnostica />
    </>
  );
}

export function Shell() {
  const percorso = statoProgetto((s) => s.percorso);
  const projectName = statoProgetto((s) => s.projectName);
  const accessoRichiesto = statoProgetto((s) => s.percorso !== null && s.attoreId === null);
  useScorciatoie(!accessoRichiesto);

  return (
    <ContestoComandi.Provider value={eseguiComando}>
      <GuardiaRendering tipo="finestra">
        {accessoRichiesto && percorso !== null ? (
          <>
            <SchermataAccesso key={percorso} percorso={percorso} nomeProgetto={projectName} />
            <PilaAvvisi />
          </>
        ) : (
          <Applicazione />
        )}
      </GuardiaRendering>
      <MenuContestuale />
    </ContestoComandi.Provider>
  );
}
