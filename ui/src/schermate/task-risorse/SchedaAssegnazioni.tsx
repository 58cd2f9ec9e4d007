// The Assignments tab: every assignment with its share of the task's
// hours, planned hours and cost, and the New assignment form, whose task
// and resource are picked with a search over the whole list.
import { useCallback, useMemo, useState, type FormEvent } from "react";
import { CampoEtichettato, PannelloVuoto, Sezione } from "../../componenti/pezzi";
import { IconaCestino } from "../../componenti/icone";
import { Pulsante } from "../../componenti/Pulsante";
import { SceltaConRicerca, type VoceScelta } from "../../componenti/SceltaConRicerca";
import { TabellaDati } from "../../componenti/tabella/TabellaDati";
import type { ColonnaDati } from "../../componenti/tabella/tipi";
import { mostraErrore } from "../../servizi/stato/avvisi";
import { eseguiModifica } from "../../servizi/trasporto/comandi";
import { formatoImporto, MANCANTE } from "../../servizi/formati/formato";
import { CampoNumero } from "../../componenti/CampoNumero";
import { leggiUnita, PERCENTUALE_NON_VALIDA, righeAssegnazioni, type RigaGrigliaAssegnazione } from "../../regole/costiPianificati";
import { useListePiano } from "./listePiano";
import { creaAssegnazione, eliminaAssegnazione, impostaUnitaAssegnazione } from "./chiamate";

const FISSATE = ["taskUid"];
const tipoCella = (_: RigaGrigliaAssegnazione, colonna: string) =>
  colonna === "percentuale" ? "input" : colonna === "orePianificate" || colonna === "costoPianificato" ? "calcolato" : "normale";

export function SchedaAssegnazioni({ percorso }: { percorso: string }) {
  const { risorse, assegnazioni, tasks, calendario } = useListePiano(percorso);
  const [taskUid, setTaskUid] = useState("");
  const [risorsaId, setRisorsaId] = useState("");
  const [percentuale, setPercentuale] = useState("100");

  const righe = useMemo(
    () =>
      assegnazioni.dati && risorse.dati ? righeAssegnazioni(assegnazioni.dati, risorse.dati, tasks.dati ?? [], calendario) : [],
    [assegnazioni.dati, risorse.dati, tasks.dati, calendario],
  );

  const colonne = useMemo(
    (): ColonnaDati<RigaGrigliaAssegnazione>[] => [
      { id: "taskUid", header: "UID", size: 70 },
      { id: "taskNome", header: "Task", size: 200 },
      { id: "risorsaNome", header: "Resource", size: 160 },
      { id: "percentuale", header: "Hours on task (%)", size: 140, align: "right", editable: true },
      { id: "orePianificate", header: "Planned hours", align: "right", cell: (r) => (r.orePianificate == null ? MANCANTE : String(r.orePianificate)) },
      { id: "costoPianificato", header: "Planned cost", align: "right", cell: (r) => formatoImporto(r.costoPianificato) },
      {
        id: "azioni",
        header: "",
        size: 60,
        filterable: false,
        valore: () => null,
        cell: (r) => (
          <Pulsante
            variante="ghost"
            dimensione="icon"
            aria-label={`Remove assignment of ${r.risorsaNome} to ${r.taskUid}`}
            onClick={() =>
              void eseguiModifica(
                "Assignment not removed",
                () => eliminaAssegnazione(percorso, { id: Number(r.id) }),
                "Assignment removed",
              )
            }
          >
            <IconaCestino />
          </Pulsante>
        ),
      },
    ],
    [percorso],
  );

  const onCellEdit = useCallback(
    async (rowId: string, colonna: string, testo: string) => {
      if (colonna !== "percentuale") return;
      const unita = leggiUnita(testo);
      if (unita === null) {
        mostraErrore("Hours % not saved", PERCENTUALE_NON_VALIDA);
        return;
      }
      await eseguiModifica("Hours % not saved", () =>
        impostaUnitaAssegnazione(percorso, { id: Number(rowId), unita }),
      );
    },
    [percorso],
  );

  const vociTask = useMemo(
    (): VoceScelta[] => (tasks.dati ?? []).map((t) => ({ valore: t.uid, etichetta: `${t.uid} · ${t.nome}` })),
    [tasks.dati],
  );
  const vociRisorse = useMemo(
    (): VoceScelta[] => (risorse.dati ?? []).map((r) => ({ valore: String(r.id), etichetta: r.nome })),
    [risorse.dati],
  );

  const assegna = async (e: FormEvent) => {
    e.preventDefault();
    if (taskUid === "" || risorsaId === "") {
      mostraErrore("Assignment not created", "Choose a task and a resource.");
      return;
    }
    const unita = leggiUnita(percentuale);
    if (unita === null) {
      mostraErrore("Assignment not created", PERCENTUALE_NON_VALIDA);
      return;
    }
    const argomenti = { taskUid, risorsaId: Number(risorsaId), unita };
    await eseguiModifica("Assignment not created", () => creaAssegnazione(percorso, argomenti), "Resource assigned");
  };

  if (assegnazioni.dati === null || risorse.dati === null) return <PannelloVuoto>Loading…</PannelloVuoto>;
  return (
    <div className="scheda-assegnazioni">
      <div className="griglia-assegnazioni">
        <TabellaDati
          tableId="assegnazioni"
          columns={colonne}
          data={righe}
          pinnedColumnIds={FISSATE}
          getCellKind={tipoCella}
          onCellEdit={onCellEdit}
          emptyMessage="No assignment."
        />
      </div>
      <Sezione titolo="New assignment">
        <form className="modulo-riga" onSubmit={assegna} aria-label="New assignment">
          <CampoEtichettato etichetta="Task" htmlFor="assegnazione-task">
            <SceltaConRicerca
              id="assegnazione-task"
              voci={vociTask}
              valore={taskUid}
              onScegli={setTaskUid}
              etichettaRicerca="Search tasks"
            />
          </CampoEtichettato>
          <CampoEtichettato etichetta="Resource" htmlFor="assegnazione-risorsa">
            <SceltaConRicerca
              id="assegnazione-risorsa"
              voci={vociRisorse}
              valore={risorsaId}
              onScegli={setRisorsaId}
              etichettaRicerca="Search resources"
            />
          </CampoEtichettato>
          <CampoEtichettato etichetta="Hours on task (%)" htmlFor="assegnazione-percentuale">
            <CampoNumero
              id="assegnazione-percentuale"
              required
              value={percentuale}
              onChange={(e) => setPercentuale(e.target.value)}
            />
          </CampoEtichettato>
          <Pulsante type="submit">Assign</Pulsante>
        </form>
        <p className="nota">
          Actual hours/cost columns aren't available yet (see DECISIONS.md); each task's AC is entered in the Progress
          screen.
        </p>
      </Sezione>
    </div>
  );
}
