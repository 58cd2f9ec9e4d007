// The Task tab: the KPI cards of the chosen monitoring point, the task grid
// with its inline edits, the reorder dialog and the New task form.
import { useCallback, useMemo, useState } from "react";
import { SchedaCifra } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import { Suggerimento } from "../../componenti/Suggerimento";
import { TabellaDati } from "../../componenti/tabella/TabellaDati";
import type { FiltroRapido } from "../../componenti/tabella/tipi";
import { mostraErrore } from "../../servizi/stato/avvisi";
import { type ChiamataProgetto, eseguiModifica } from "../../servizi/trasporto/comandi";
import { eseguiChiamata } from "./chiamate";
import { useDatiComando } from "../../servizi/trasporto/datiComando";
import { dialogoDomanda } from "../../servizi/trasporto/dialoghi";
import { formatoImporto, formatoNumero2 } from "../../servizi/formati/formato";
import { type ConProvvisorie, useModificheProvvisorie } from "../../servizi/stato/modificheProvvisorie";
import type { RigaTaskEvm } from "../../servizi/trasporto/risultati";
import { statoProgetto } from "../../servizi/stato/statoProgetto";
import { codiceDelPerimetro, useMisureDelContesto } from "../../regole/contestoMisure";
import { IndiceConLuce } from "../../componenti/IndiceConLuce";
import { type AzioniRiga, colonneTask, COLONNE_MODIFICABILI } from "./colonneTask";
import { ModuloNuovoTask } from "./ModuloNuovoTask";
import { modificaTask, TITOLO_MODIFICA, valoriProvvisori } from "./modificheTask";
import { derivateTask, livelliTask, righeGrigliaTask, type DerivateTask } from "./righeTask";
import { useTaskPiano } from "./listePiano";
import { DialogoRiordino } from "./riordino/DialogoRiordino";

const filtriRapidi = (derivate: DerivateTask): FiltroRapido<RigaTaskEvm>[] => [
  {
    id: "fuori-soglia",
    label: "Off-threshold",
    predicate: (r) => {
      const misure = derivate.misure(r);
      return misure !== undefined && [misure.cpiLight, misure.spiLight].some((l) => l === "rosso" || l === "giallo");
    },
  },
  { id: "critici", label: "Critical", predicate: (r) => r.critico },
  { id: "milestone", label: "Milestones", predicate: (r) => r.milestone },
];
const FISSATE = ["uid", "wbs", "nome"];

const tipoCella = (r: ConProvvisorie<RigaTaskEvm>, colonna: string) =>
  r.provvisorie?.includes(colonna) ? "provvisorio" : COLONNE_MODIFICABILI.has(colonna) ? "input" : "normale";

export function SchedaTask({ percorso }: { percorso: string }) {
  const { scopeId, snapshotId, statusDate } = statoProgetto();
  const tasks = useTaskPiano(percorso);
  // The grid draws its rows from the task list alone: the monitoring data
  // that fills the EV columns and the cards is asked for once the list is
  // there, so that its answer and its measures never hold the first rows up.
  const monitoraggio = useDatiComando("dati_monitoraggio", tasks.dati !== null ? percorso : null);
  const perimetri = useDatiComando("perimetri_elenco", percorso);
  const codiceScelto = codiceDelPerimetro(perimetri.dati, scopeId);
  const [riordino, setRiordino] = useState(false);
  const ricarica = tasks.ricarica;

  const misure = useMisureDelContesto(monitoraggio.dati, codiceScelto, { snapshotId, statusDate });
  // The rows are the listed tasks themselves; what the grid shows beyond
  // their fields is worked out for the rows drawn, sorted or filtered only.
  const livelli = useMemo(() => livelliTask(tasks.dati ?? []), [tasks.dati]);
  const punto = misure?.punto;
  const derivate = useMemo(() => derivateTask(tasks.dati ?? [], punto, livelli), [tasks.dati, punto, livelli]);
  const righeSalvate = useMemo(() => (tasks.dati ? righeGrigliaTask(tasks.dati, codiceScelto) : []), [tasks.dati, codiceScelto]);
  // An edit shows at once; the reloaded list confirms it.
  const { righe, invia: inviaProvvisoria } = useModificheProvvisorie(righeSalvate, tasks.versioneCaricata);

  const salva = useCallback(
    (titoloErrore: string, chiamata: ChiamataProgetto, titoloSuccesso?: string) =>
      eseguiModifica(titoloErrore, () => eseguiChiamata(percorso, chiamata), titoloSuccesso),
    [percorso],
  );
  const invia = useCallback(
    async (titoloErrore: string, chiamata: ChiamataProgetto, titoloSuccesso?: string) => {
      await salva(titoloErrore, chiamata, titoloSuccesso);
    },
    [salva],
  );

  const colonne = useMemo(() => {
    const azioni: AzioniRiga = {
      onCritico: (r, critico) => void invia("Critical flag not saved", { comando: "task_imposta_critico", argomenti: { id: r.id, critico } }),
      onMilestone: (r, milestone) => void invia("Milestone not saved", { comando: "task_imposta_milestone", argomenti: { id: r.id, milestone } }),
      onElimina: async (r) => {
        const si = await dialogoDomanda({
          titolo: "Delete task",
          testo: `Delete task ${r.uid} "${r.nome}"? Its dependencies, assignments and progress entries are removed too.`,
        });
        if (si) await invia("Task not deleted", { comando: "task_elimina", argomenti: { id: r.id } }, "Task deleted");
      },
    };
    return colonneTask(azioni, derivate);
  }, [invia, derivate]);
  const filtri = useMemo(() => filtriRapidi(derivate), [derivate]);

  // Indexed on the first edit, not before the grid draws.
  const rigaPerId = useMemo(() => {
    let indice: Map<number, RigaTaskEvm> | undefined;
    return (id: number) => (indice ??= new Map(righe.map((r) => [r.id, r]))).get(id);
  }, [righe]);
  const onCellEdit = useCallback(
    (rowId: number, colonna: string, testo: string) => {
      const riga = rigaPerId(rowId);
      const modifica = riga ? modificaTask(riga, colonna, testo) : null;
      if (modifica === null) ricarica();
      else if ("rifiuto" in modifica) mostraErrore(TITOLO_MODIFICA, modifica.rifiuto);
      else void inviaProvvisoria(String(rowId), colonna, valoriProvvisori(modifica), () => salva(TITOLO_MODIFICA, modifica));
    },
    [rigaPerId, inviaProvvisoria, salva, ricarica],
  );

  return (
    <div className="scheda-task">
      {misure && punto && (
        <div className="schede-cifre" aria-label="Key figures">
          <SchedaCifra
            etichetta="BAC"
            valore={formatoImporto(misure.vista.bac)}
            nota={misure.copertura < 1 ? `${formatoNumero2(misure.copertura * 100)}% covered` : undefined}
          />
          <SchedaCifra etichetta="PV" valore={formatoImporto(punto.pv)} />
          <SchedaCifra etichetta="EV" valore={formatoImporto(punto.ev)} />
          <SchedaCifra etichetta="AC" valore={formatoImporto(punto.ac)} />
          <SchedaCifra etichetta="CPI" valore={<IndiceConLuce valore={punto.evm.cpi} luce={punto.evm.cpiLight} />} />
          <SchedaCifra etichetta="SPI" valore={<IndiceConLuce valore={punto.evm.spi} luce={punto.evm.spiLight} />} />
          <SchedaCifra etichetta="Tasks" valore={righe.length} />
        </div>
      )}
      <div className="griglia-task">
        <TabellaDati
          tableId="task-evm"
          columns={colonne}
          data={righe}
          quickFilters={filtri}
          pinnedColumnIds={FISSATE}
          getCellKind={tipoCella}
          onCellEdit={onCellEdit}
          emptyMessage="No task. Fill in the form below or import a plan."
          // While the list loads the grid's frame is already drawn, so only
          // the rows are left to draw when it arrives.
          loading={tasks.dati === null}
          strumenti={
            <Suggerimento testo="Change the order of the tasks; the UIDs are renumbered to match">
              <Pulsante variante="outline" dimensione="sm" disabled={(tasks.dati?.length ?? 0) < 2} onClick={() => setRiordino(true)}>
                Reorder tasks…
              </Pulsante>
            </Suggerimento>
          }
        />
      </div>
      <ModuloNuovoTask percorso={percorso} />
      {riordino && tasks.dati && (
        <DialogoRiordino
          percorso={percorso}
          tasks={tasks.dati}
          onChiudi={() => setRiordino(false)}
          onApplicato={() => setRiordino(false)}
        />
      )}
    </div>
  );
}
