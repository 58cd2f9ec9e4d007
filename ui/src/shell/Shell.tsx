// The main window: with a project open and nobody signed in, only the
// sign-in screen and the notices; otherwise the whole layout (whose screen
// area holds the notices) with the palette, the dialogs and the context
// menu over it. The palette and the diagnostics are mounted while open, their
// code loaded the first time, so that the page starts without it.
import { Suspense, useEffect } from "react";
import { PilaAvvisi } from "../componenti/PilaAvvisi";
import { modulo, pigro } from "../componenti/pigro";
import { DialogoImportaPiano } from "../importazione/DialogoImportaPiano";
import { DialogoRisincronizza } from "../importazione/DialogoRisincronizza";
import { DialogoImportaWorkbook } from "../workbook/DialogoImportaWorkbook";
import { precaricaListeAllApertura, precaricaSchermate, SchermataAccesso } from "../schermate";
import { ContestoComandi } from "../servizi/stato/esecutoreComandi";
import { statoLayout } from "../servizi/stato/statoLayout";
import { statoProgetto } from "../servizi/stato/statoProgetto";
import { Disposizione } from "./Disposizione";
import { eseguiComando } from "./elencoComandi";
import { GuardiaRendering } from "./GuardiaRendering";
import { MenuContestuale } from "./MenuContestuale";
import { useScorciatoie } from "./scorciatoie";

const Tavolozza = pigro(
  modulo(() => import("./Tavolozza")),
  (m) => m.Tavolozza,
);
const DialogoDiagnostica = pigro(
  modulo(() => import("../componenti/DialogoDiagnostica")),
  (m) => m.DialogoDiagnostica,
);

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
  const tavolozza = statoLayout((s) => s.commandPaletteOpen);
  const diagnostica = statoLayout((s) => s.diagnosticsDialogOpen);
  return (
    <>
      <Disposizione />
      {tavolozza && (
        <Suspense fallback={null}>
          <Tavolozza />
        </Suspense>
      )}
      {diagnostica && (
        <Suspense fallback={null}>
          <DialogoDiagnostica />
        </Suspense>
      )}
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
  useEffect(precaricaListeAllApertura, []);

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
