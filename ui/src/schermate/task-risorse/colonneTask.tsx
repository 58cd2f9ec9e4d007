// The columns of the task grid.
import type { ColonnaDati } from "../../componenti/tabella/tipi";
import { IconaCestino } from "../../componenti/icone";
import { Pulsante } from "../../componenti/Pulsante";
import { formatoImporto, formatoPercentuale, MANCANTE } from "../../servizi/formati/formato";
import { IndiceConLuce } from "../../componenti/IndiceConLuce";
import type { RigaTaskEvm } from "../../servizi/trasporto/risultati";
import type { DerivateTask } from "./righeTask";

export const COLONNE_MODIFICABILI = new Set([
  "wbs",
  "nome",
  "padreUid",
  "predecessori",
  "durataGiorni",
  "inizioPianificato",
  "finePianificata",
]);

export interface AzioniRiga {
  onCritico(riga: RigaTaskEvm, valore: boolean): void;
  onMilestone(riga: RigaTaskEvm, valore: boolean): void;
  onElimina(riga: RigaTaskEvm): void;
}

type Importo = "bac" | "pv" | "ev" | "ac";

const importo = (id: string, header: string, valore: (r: RigaTaskEvm) => number | null): ColonnaDati<RigaTaskEvm> => ({
  id,
  header,
  align: "right",
  valore,
  cell: (r) => formatoImporto(valore(r)),
});

export function colonneTask(azioni: AzioniRiga, derivate: DerivateTask): ColonnaDati<RigaTaskEvm>[] {
  const daImporti = (id: Importo) => (r: RigaTaskEvm) => derivate.importi(r)?.[id] ?? null;
  const daMisure = (id: "cv" | "sv" | "cpi" | "spi") => (r: RigaTaskEvm) => derivate.misure(r)?.[id] ?? null;
  return [
    { id: "uid", header: "UID", size: 70 },
    { id: "wbs", header: "WBS", size: 80, editable: true, placeholder: MANCANTE },
    {
      id: "nome",
      header: "Name",
      size: 220,
      editable: true,
      customDisplay: true,
      cell: (r) => (
        <span className="testo-cella" title={r.nome} style={{ paddingLeft: `${derivate.livello(r) * 16}px` }}>
          {r.riepilogo ? <b>{r.nome}</b> : r.nome}
        </span>
      ),
    },
    { id: "padreUid", header: "Parent (UID)", size: 90, editable: true, placeholder: MANCANTE },
    { id: "predecessori", header: "Predecessors", size: 120, editable: true, placeholder: MANCANTE },
    { id: "durataGiorni", header: "Duration (d)", size: 100, editable: true, align: "right", placeholder: MANCANTE },
    { id: "kanbanBoardNome", header: "Kanban board" },
    { id: "metodoEv", header: "EV method" },
    { id: "inizioPianificato", header: "Planned start", editable: true, data: true, placeholder: "YYYY-MM-DD" },
    { id: "finePianificata", header: "Planned finish", editable: true, data: true, placeholder: "YYYY-MM-DD" },
    { id: "inizioBaseline", header: "Baseline start", data: true },
    { id: "fineBaseline", header: "Baseline finish", data: true },
    {
      id: "deltaFineGiorni",
      header: "Δ finish (d)",
      align: "right",
      valore: derivate.deltaFineGiorni,
      cell: (r) => {
        const delta = derivate.deltaFineGiorni(r);
        return delta == null ? MANCANTE : delta > 0 ? `+${delta}` : String(delta);
      },
    },
    {
      id: "pctReale",
      header: "% actual",
      align: "right",
      cell: (r) => (r.pctReale == null ? MANCANTE : formatoPercentuale(r.pctReale * 100, 2)),
    },
    importo("bac", "BAC", daImporti("bac")),
    importo("pv", "PV", daImporti("pv")),
    importo("ev", "EV", daImporti("ev")),
    importo("ac", "AC", daImporti("ac")),
    importo("cv", "CV", daMisure("cv")),
    importo("sv", "SV", daMisure("sv")),
    {
      id: "cpi",
      header: "CPI",
      align: "right",
      valore: daMisure("cpi"),
      cell: (r) => <IndiceConLuce valore={derivate.misure(r)?.cpi ?? null} luce={derivate.misure(r)?.cpiLight ?? "nd"} />,
    },
    {
      id: "spi",
      header: "SPI",
      align: "right",
      valore: daMisure("spi"),
      cell: (r) => <IndiceConLuce valore={derivate.misure(r)?.spi ?? null} luce={derivate.misure(r)?.spiLight ?? "nd"} />,
    },
    { id: "floatDays", header: "Float", align: "right" },
    {
      id: "critico",
      header: "Critical",
      size: 80,
      cell: (r) => (
        <input
          type="checkbox"
          aria-label={`Critical ${r.uid}`}
          title="Critical task (shown in red in the Gantt)"
          checked={r.critico}
          onChange={(e) => azioni.onCritico(r, e.target.checked)}
        />
      ),
    },
    {
      id: "milestone",
      header: "Milestone",
      size: 90,
      cell: (r) => (
        <input
          type="checkbox"
          aria-label={`Milestone ${r.uid}`}
          checked={r.milestone}
          onChange={(e) => azioni.onMilestone(r, e.target.checked)}
        />
      ),
    },
    {
      id: "azioni",
      header: "",
      size: 50,
      filterable: false,
      valore: () => null,
      cell: (r) => (
        <Pulsante variante="ghost" dimensione="icon" aria-label={`Delete task ${r.uid}`} onClick={() => azioni.onElimina(r)}>
          <IconaCestino />
        </Pulsante>
      ),
    },
  ];
}
