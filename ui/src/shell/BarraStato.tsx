// The status bar of the main window: coverage, the plan's synchronisation,
// the open anomalies and whether every change is in a saved version. Each
// part claims only what the project actually reports; a part whose state
// is unknown shows nothing.
import { useEffect } from "react";
import { formatoPercentuale } from "../servizi/formati/formato";
import type { ConteggioProblemi } from "../servizi/trasporto/risultati";
import { statoLayout } from "../servizi/stato/statoLayout";
import { statoProgetto } from "../servizi/stato/statoProgetto";
import { IconaSpunta } from "./icone";
import { useSondaggio } from "../servizi/trasporto/sondaggio";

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
          synced
          <IconaSpunta dimensione={12} />
          {hash !== null && ` (hash ${hash})`}
        </span>
      ) : (
        <span className="stato-rosso">needs re-sync</span>
      )}
    </span>
  );
}

const numero = (v: unknown): v is number => typeof v === "number" && Number.isFinite(v);

/** The open issues of all three severities; null for an answer of another shape. */
function totaleAnomalie(conteggio: ConteggioProblemi | null): number | null {
  if (conteggio === null || typeof conteggio !== "object") return null;
  const { critici, avvisi, info } = conteggio;
  return numero(critici) && numero(avvisi) && numero(info) ? critici + avvisi + info : null;
}

function Anomalie({ percorso }: { percorso: string }) {
  const totale = totaleAnomalie(useSondaggio("conteggio_problemi", percorso));
  const anomalie = statoProgetto((s) => s.anomalyCount);
  const setAnomalyCount = statoProgetto((s) => s.setAnomalyCount);

  useEffect(() => {
    if (totale !== null) setAnomalyCount(totale);
  }, [totale, setAnomalyCount]);

  return (
    <button
      type="button"
      className="stato-voce stato-anomalie"
      onClick={() => statoLayout.getState().openScreen("qualita-dati", "Data quality")}
    >
      {totale === null ? "—" : anomalie} anomalies
    </button>
  );
}

function Salvataggio({ percorso }: { percorso: string }) {
  const nonSalvate = useSondaggio("modifiche_non_salvate", percorso);
  if (!numero(nonSalvate)) return null;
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
