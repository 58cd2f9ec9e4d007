// The re-sync dialog: a newer export of the open project's plan, compared
// and applied by the back end, and what changed.
import { useState } from "react";
import { DialogoModale } from "../componenti/DialogoModale";
import { Pulsante } from "../componenti/Pulsante";
import { nelShell } from "../servizi/trasporto/ambiente";
import { avvisa, mostraErrore } from "../servizi/stato/avvisi";
import { dialogoApri } from "../servizi/trasporto/dialoghi";
import { NON_ANCORA_DISPONIBILE } from "../servizi/stato/progetto";
import type { EsitoRisincronizzazione } from "../servizi/trasporto/risultati";
import { statoLayout } from "../servizi/stato/statoLayout";
import { statoProgetto } from "../servizi/stato/statoProgetto";
import { versioneDati } from "../servizi/stato/versioneDati";
import { descrizioneRisincronizzazione, FILTRO_PIANI } from "./regole";
import "./importazione.css";
import { resyncPlan } from "./chiamate";

type Fase = { tipo: "scelta" } | { tipo: "confronto" } | { tipo: "esito"; esito: EsitoRisincronizzazione } | { tipo: "fallita" };

const chiudi = () => statoLayout.getState().setResyncDialogOpen(false);

function Esito({ esito }: { esito: EsitoRisincronizzazione }) {
  return (
    <>
      <dl className="voci-import">
        {(
          [
            ["New in the file, not added", esito.added.length],
            ["Removed tasks", esito.removed.length],
            ["Moved tasks", esito.moved.length],
          ] as const
        ).map(([etichetta, numero]) => (
          <div key={etichetta}>
            <dt>{etichetta}</dt>
            <dd>{numero}</dd>
          </div>
        ))}
      </dl>
      {esito.baselineChangedLocked && (
        <div role="alert" className="riquadro-rosso">
          The locked baseline&apos;s cost differs from the new export on at least one task — check Baseline &amp; change
          request.
        </div>
      )}
      {esito.warnings.length > 0 && <p>{esito.warnings.length} warnings from the file.</p>}
    </>
  );
}

export function Risincronizzazione() {
  const percorso = statoProgetto((s) => s.percorso);
  const [fase, setFase] = useState<Fase>({ tipo: "scelta" });

  async function scegliFile(): Promise<void> {
    if (!nelShell()) {
      avvisa("Re-sync plan…", NON_ANCORA_DISPONIBILE);
      return;
    }
    try {
      const origine = await dialogoApri({ titolo: "Re-sync plan from a new export", filtri: [FILTRO_PIANI] });
      if (!origine) return;
      setFase({ tipo: "confronto" });
      const esito = await resyncPlan({ percorso: percorso ?? "", origine, dataDiStato: null });
      avvisa("Plan re-synced", descrizioneRisincronizzazione(esito));
      setFase({ tipo: "esito", esito });
      // The new dates and the re-sync's status snapshot show at once,
      // in the context bar and in every list.
      versioneDati.getState().aggiorna();
    } catch (errore) {
      mostraErrore("Re-sync failed", errore);
      setFase({ tipo: "fallita" });
    }
  }

  let corpo = null;
  if (percorso === null) corpo = <p>Open a project before re-syncing it.</p>;
  else if (fase.tipo === "scelta")
    corpo = (
      <>
        <p>
          Choose a new export of the same plan. Only read-only fields (dates, float, critical path) and progress read from
          the file are updated; progress entered in the app is never overwritten.
        </p>
        <Pulsante onClick={() => void scegliFile()}>Choose updated file…</Pulsante>
      </>
    );
  else if (fase.tipo === "confronto") corpo = <p role="status">Comparing with the open project…</p>;
  else if (fase.tipo === "esito") corpo = <Esito esito={fase.esito} />;

  return (
    <DialogoModale titolo="Re-sync plan" onChiudi={chiudi} className="dialogo-risincronizza">
      <div className="corpo-import">{corpo}</div>
      <div className="dialogo-pulsanti">
        <Pulsante variante="outline" onClick={chiudi}>
          {fase.tipo === "esito" ? "Close" : "Cancel"}
        </Pulsante>
      </div>
    </DialogoModale>
  );
}
