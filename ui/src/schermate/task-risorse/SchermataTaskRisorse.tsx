// Tasks and resources: the task grid, the resources and the assignments,
// each in its own tab. A tab is mounted when first opened and then stays,
// keeping its state while another is shown; the tabs share their lists.
import * as Tabs from "@radix-ui/react-tabs";
import { useState } from "react";
import { PannelloVuoto } from "../../componenti/pezzi";
import { statoProgetto } from "../../servizi/stato/statoProgetto";
import { SchedaAssegnazioni } from "./SchedaAssegnazioni";
import { SchedaRisorse } from "./SchedaRisorse";
import { SchedaTask } from "./SchedaTask";

export function SchermataTaskRisorse() {
  const percorso = statoProgetto((s) => s.percorso);
  const [aperte, setAperte] = useState<ReadonlySet<string>>(() => new Set(["task"]));
  if (percorso === null) return <PannelloVuoto>Open or create a project to manage tasks.</PannelloVuoto>;
  // An opened tab is kept mounted (hidden while another is shown).
  const tenuta = (scheda: string) => aperte.has(scheda) || undefined;
  return (
    <Tabs.Root
      className="schermata schermata-task-risorse"
      defaultValue="task"
      onValueChange={(scheda) => setAperte((a) => (a.has(scheda) ? a : new Set(a).add(scheda)))}
    >
      <Tabs.List className="schede" aria-label="Tasks and resources">
        <Tabs.Trigger value="task">Task</Tabs.Trigger>
        <Tabs.Trigger value="risorse">Resources</Tabs.Trigger>
        <Tabs.Trigger value="assegnazioni">Assignments</Tabs.Trigger>
      </Tabs.List>
      <Tabs.Content value="task" forceMount={tenuta("task")} className="scheda-contenuto">
        <SchedaTask percorso={percorso} />
      </Tabs.Content>
      <Tabs.Content value="risorse" forceMount={tenuta("risorse")} className="scheda-contenuto">
        <SchedaRisorse percorso={percorso} />
      </Tabs.Content>
      <Tabs.Content value="assegnazioni" forceMount={tenuta("assegnazioni")} className="scheda-contenuto">
        <SchedaAssegnazioni percorso={percorso} />
      </Tabs.Content>
    </Tabs.Root>
  );
}
