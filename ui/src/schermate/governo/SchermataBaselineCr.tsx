// Baselines and change requests: four tabs, all kept mounted so that typed
// forms and chosen baselines survive a change of tab. Managing (lock,
// archive, decide a request, edit the scope) needs the plan coordinator
// role; raising a change request is open to every user.
import * as Tabs from "@radix-ui/react-tabs";
import { PannelloVuoto } from "../../componenti/pezzi";
import { useDatiComando } from "../../servizi/trasporto/datiComando";
import { statoProgetto } from "../../servizi/stato/statoProgetto";
import { SchedaBaseline } from "./SchedaBaseline";
import { SchedaChangeRequest } from "./SchedaChangeRequest";
import { SchedaConfronto } from "./SchedaConfronto";
import { SchedaScope } from "./SchedaScope";
import "./governo.css";

export const SOLA_LETTURA =
  "Read-only: management actions on this screen (lock/archive a baseline, decide a change request, edit scope) require the plan coordinator role. Sign in as a user with that role to manage them.";

export function SchermataBaselineCr() {
  const percorso = statoProgetto((s) => s.percorso);
  if (percorso === null) return <PannelloVuoto>Open or create a project for baseline and change requests.</PannelloVuoto>;
  return <BaselineCr percorso={percorso} />;
}

function BaselineCr({ percorso }: { percorso: string }) {
  const puoGestire = statoProgetto((s) => s.userRuoli.includes("coordinatore_piano"));
  const governance = useDatiComando("governance", percorso);
  if (governance.dati === null) return <PannelloVuoto>Loading…</PannelloVuoto>;
  const comune = { percorso, dati: governance.dati, puoGestire, ricarica: governance.ricarica };

  return (
    <Tabs.Root className="schermata schermata-baseline-cr" defaultValue="baseline">
      <Tabs.List className="schede" aria-label="Baseline and change requests">
        <Tabs.Trigger value="baseline">Baseline</Tabs.Trigger>
        <Tabs.Trigger value="confronto">Comparison</Tabs.Trigger>
        <Tabs.Trigger value="richieste">Change request</Tabs.Trigger>
        <Tabs.Trigger value="scope">Scope</Tabs.Trigger>
      </Tabs.List>
      {!puoGestire && (
        <p className="banner-sola-lettura" role="note">
          {SOLA_LETTURA}
        </p>
      )}
      <Tabs.Content value="baseline" forceMount className="scheda-contenuto">
        <SchedaBaseline {...comune} />
      </Tabs.Content>
      <Tabs.Content value="confronto" forceMount className="scheda-contenuto">
        <SchedaConfronto percorso={percorso} baseline={governance.dati.baseline} />
      </Tabs.Content>
      <Tabs.Content value="richieste" forceMount className="scheda-contenuto">
        <SchedaChangeRequest {...comune} />
      </Tabs.Content>
      <Tabs.Content value="scope" forceMount className="scheda-contenuto">
        <SchedaScope percorso={percorso} baseline={governance.dati.baseline} puoGestire={puoGestire} />
      </Tabs.Content>
    </Tabs.Root>
  );
}
