// The status bar of the main window: coverage, the plan's synchronisation,
// the open anomalies and whether every change is in a saved version. Each
// part claims only what the project actually reports; a part whose state
// is unknown shows nothing.
import { useEffect } from "react";
import { formatoPercentuale } from "../servizi/formato";
import { statoLayout } from "../servizi/statoLayout";
import { statoProgetto } from "../servizi/statoProgetto";
import { IconaSpunta } from "./icone";
import { useSondaggio } from "./sondaggio";

interface ConteggioProblemi {
  critici: number;
  avvisi: number;
  info: number;
}

function Piano() {
  const planSynced = statoProgetto((s) => s.planSynced);
  const hash = statoProgetto((s) => s.planSyncHash);
  // Without a recorded plan hash nothing is known about the plan's sync.
  if (hash === null && planSynced) return null;
  return (
    <span className="stato-voce">
      Plan:{" "}
      {planSynced ? (
        <span className="stato-ok">
          synced <IconaSpunta dimensione={12} /> {hash !== null && `(hash ${hash})`}
        </span>
      ) : (
        <span className="stato-rosso">needs re-sync</span>
      )}
    </span>
  );
}

function Anomalie({ percorso }: { percorso: string }) {
  const conteggio = useSondaggio<ConteggioProblemi>("conteggio_problemi", percorso);
  const anomalie = statoProgetto((s) => s.anomalyCount);
  const setAnomalyCount = statoProgetto((s) => s.setAnomalyCount);

  useEffect(() => {
    if (conteggio !== null) setAnomalyCount(conteggio.critici + conteggio.avvisi + conteggio.info);
  }, [conteggio, setAnomalyCount]);

  return (
    <button
      type="button"
      className="stato-voce stato-anomalie"
      onClick={() => statoLayout.getState().openScreen("qualita-dati", "Data quality")}
    >
      {conteggio === null ? "—" : anomalie} anomalies
    </button>
  );
}

function Salvataggio({ percorso }: { percorso: string }) {
  const nonSalvate = useSondaggio<number>("modifiche_non_salvate", percorso);
  if (nonSalvate === null) return null;
  if (nonSalvate === 0) return <span className="stato-voce">Saved</span>;
  return (
    <span className="stato-voce">{nonSalvate === 1 ? "1 unsaved change" : `${nonSalvate} unsaved changes`}</span>
  );
}

export function BarraStato() {
  const percorso = statoProgetto((s) => s.percorso);
  const copertura = statoProgetto((s) => s.coveragePct);
  return (
    <footer className="barra-stato" aria-label="Status bar">
      <span className="stato-voce">
        Coverage {copertura === null ? "—" : formatoPercentuale(copertura, 0)} BAC
      </span>
      <Piano />
      {percorso !== null && <Anomalie percorso={percorso} />}
      <span className="spazio" />
      {percorso !== null && <Salvataggio percorso={percorso} />}
    </footer>
  );
}
