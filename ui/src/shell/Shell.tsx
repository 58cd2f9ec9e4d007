// The main window: with a project open and nobody signed in, only the
// sign-in screen and the notices; otherwise the whole layout (whose screen
// area holds the notices) with the palette, the dialogs and the context
// menu mounted once over it.
import { useEffect } from "react";
import { DialogoDiagnostica } from "../componenti/DialogoDiagnostica";
import { PilaAvvisi } from "../componenti/PilaAvvisi";
import { DialogoImportaPiano } from "../importazione/DialogoImportaPiano";
import { DialogoRisincronizza } from "../importazione/DialogoRisincronizza";
import { DialogoImportaWorkbook } from "../importazione/workbook/DialogoImportaWorkbook";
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

/** The first time the layout shows with no restored tab, Home opens. */
function useAvvio() {
  useEffect(() => {
    if (avviata) return;
    avviata = true;
    const { tabs, openScreen } = statoLayout.getState();
    if (tabs.length === 0) openScreen("home", "Home");
  }, []);
}

function Applicazione() {
  useAvvio();
  return (
    <>
      <Disposizione />
      <Tavolozza />
      <DialogoDiagnostica />
      <DialogoImportaPiano />
      <DialogoRisincronizza />
      <DialogoImportaWorkbook />
    </>
  );
}

export function Shell() {
  const percorso = statoProgetto((s) => s.percorso);
  const projectName = statoProgetto((s) => s.projectName);
  const accessoRichiesto = statoProgetto((s) => s.percorso !== null && s.attoreId === null);
  useScorciatoie(!accessoRichiesto);
  // Once the page has drawn and is idle, whatever it shows first (the
  // sign-in screen too), the screens loaded apart are fetched, so that one
  // opened later is there at once.
  useEffect(precaricaSchermate, []);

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
