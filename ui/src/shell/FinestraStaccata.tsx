// A detached screen window: a title bar and the one screen, with the
// notices and the context menu; no sidebar, menus, tabs or sign-in. It
// opens on the project, user and context the main window handed over
// through the shell; with nothing handed over its project screens ask for
// a project as usual.
import { useEffect, useState } from "react";
import { PilaAvvisi } from "../componenti/PilaAvvisi";
import { ContestoComandi } from "../servizi/stato/esecutoreComandi";
import { consegnaFinestra } from "../servizi/trasporto/finestre";
import { applicaConsegna } from "./consegnaFinestra";
import { ContenutoSchermata } from "./contenuti";
import { eseguiComando } from "./elencoComandi";
import { GuardiaRendering } from "./GuardiaRendering";
import { MenuContestuale } from "./MenuContestuale";
import { useScorciatoie } from "./scorciatoie";

function useConsegna(etichetta: string | null): boolean {
  const [pronta, setPronta] = useState(etichetta === null);
  useEffect(() => {
    if (etichetta === null) return;
    let attiva = true;
    consegnaFinestra(etichetta)
      .then((consegna) => {
        if (attiva) applicaConsegna(consegna);
      })
      .catch(() => {})
      .finally(() => {
        if (attiva) setPronta(true);
      });
    return () => {
      attiva = false;
    };
  }, [etichetta]);
  return pronta;
}

export function FinestraStaccata({ screenId, titolo, etichetta }: { screenId: string; titolo: string; etichetta: string | null }) {
  useScorciatoie(false);
  const pronta = useConsegna(etichetta);
  return (
    <ContestoComandi.Provider value={eseguiComando}>
      <div className="finestra-staccata">
        <header className="staccata-titolo">{titolo}</header>
        <main className="schermo">
          <PilaAvvisi />
          {pronta ? (
            <GuardiaRendering tipo="finestra">
              <ContenutoSchermata screenId={screenId} titolo={titolo} />
            </GuardiaRendering>
          ) : (
            <p className="segnaposto">Loading…</p>
          )}
        </main>
      </div>
      <MenuContestuale />
    </ContestoComandi.Provider>
  );
}
