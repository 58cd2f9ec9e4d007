// Tasks and resources: the task grid, the resources and the assignments,
// each in its own tab. All three stay mounted, so each loads its lists at
// once and keeps its state while another tab is shown.
import * as Tabs from "@radix-ui/react-tabs";
import { PannelloVuoto } from "../../componenti/pezzi";
import { statoProgetto } from "../../servizi/statoProgetto";
import { SchedaAssegnazioni } from "./SchedaAssegnazioni";
import { SchedaRisorse } from "./SchedaRisorse";
import { SchedaTask } from "./SchedaTask";

export function SchermataTaskRisorse() {
  const percorso = statoProgetto((s) => s.percorso);
  if (percorso === null) return <PannelloVuoto>Open or create a project to manage tasks.</PannelloVuoto>;
  return (
    <Tabs.Root className="schermata schermata-task-risorse" defaultValue="task">
      <Tabs.List className="schede" aria-label="Tasks and resources">
        <Tabs.Trigger value="task">Task</Tabs.Trigger>
        <Tabs.Trigger value="risorse">Resources</Tabs.Trigger>
        <Tabs.Trigger value="assegnazioni">Assignments</Tabs.Trigger>
      </Tabs.List>
      <Tabs.Content value="task" forceMount className="scheda-contenuto">
        <SchedaTask percorso={percorso} />
      </Tabs.Content>
      <Tabs.Content value="risorse" forceMount className="scheda-contenuto">
        <SchedaRisorse percorso={percorso} />
      </Tabs.Content>
      <Tabs.Content value="assegnazioni" forceMount className="scheda-contenuto">
        <SchedaAssegnazioni percorso={percorso} />
      </Tabs.Content>
    </Tabs.Root>
  );
}
