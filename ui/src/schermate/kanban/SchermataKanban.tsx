// Kanban: the project's boards in a bar, then the shown board (its tasks,
// columns and cards) and the flow periods in two tabs, both kept mounted
// so that typed forms survive a switch.
import * as Tabs from "@radix-ui/react-tabs";
import { useState } from "react";
import { PannelloVuoto } from "../../componenti/pezzi";
import { useDatiComando } from "../../servizi/trasporto/datiComando";
import { useListaCondivisa } from "../../servizi/trasporto/listeCondivise";
import { statoProgetto } from "../../servizi/stato/statoProgetto";
import { BarraLavagne } from "./BarraLavagne";
import { SchedaFlusso } from "./SchedaFlusso";
import { SchedaLavagna } from "./SchedaLavagna";
import "./kanban.css";

export function SchermataKanban() {
  const percorso = statoProgetto((s) => s.percorso);
  if (percorso === null) return <PannelloVuoto>Open or create a project for Kanban.</PannelloVuoto>;
  return <Kanban percorso={percorso} />;
}

function Kanban({ percorso }: { percorso: string }) {
  const lavagne = useDatiComando("kanban_lavagne", percorso);
  const periodi = useDatiComando("flusso_elenco", percorso);
  const task = useListaCondivisa("task_evm_elenco", percorso);
  const [scelta, setScelta] = useState<number | null>(null);

  if (lavagne.dati === null || periodi.dati === null || task.dati === null) return <PannelloVuoto>Loading…</PannelloVuoto>;
  const mostrata = lavagne.dati.find((l) => l.id === scelta) ?? lavagne.dati[0] ?? null;

  return (
    <div className="schermata schermata-kanban">
      <BarraLavagne
        percorso={percorso}
        lavagne={lavagne.dati}
        mostrata={mostrata?.id ?? null}
        onScegli={setScelta}
        onRimossa={(id) => setScelta((s) => (s === id || s === null ? null : s))}
      />
      {mostrata === null ? (
        <p className="segnaposto">No board yet: create one above.</p>
      ) : (
        <Tabs.Root className="kanban-schede" defaultValue="lavagna">
          <Tabs.List className="schede" aria-label="Kanban">
            <Tabs.Trigger value="lavagna">Board</Tabs.Trigger>
            <Tabs.Trigger value="flusso">Flow</Tabs.Trigger>
          </Tabs.List>
          <Tabs.Content value="lavagna" forceMount className="scheda-contenuto">
            <SchedaLavagna key={mostrata.id} percorso={percorso} lavagna={mostrata} task={task.dati} />
          </Tabs.Content>
          <Tabs.Content value="flusso" forceMount className="scheda-contenuto">
            <SchedaFlusso percorso={percorso} periodi={periodi.dati} />
          </Tabs.Content>
        </Tabs.Root>
      )}
    </div>
  );
}
