// The punch list and the open points as the page shows them: the two
// registers differ only in their classification (severity with a free
// category, or priority), their commands and their words; the labels of
// stored values, the state counters, the filter and the CSV file are shared.
import { testoCsv } from "../../servizi/formati/csv";
import type { VoceOpenPoint, VocePunchList } from "../../servizi/trasporto/risultati";

export type StatoVoce = "open" | "in_progress" | "closed" | "verified";

/** An item of either register: the classification under one name. */
export interface VoceRegistro {
  id: number;
  taskUid: string | null;
  taskNome: string | null;
  description: string;
  category: string | null;
  classe: string;
  ownerNome: string | null;
  dueDate: string | null;
  state: string;
  createdByNome: string | null;
}

export interface Registro {
  tipo: "punch-list" | "open-point";
  /** The item's name in sentences: "punch item", "open point". */
  voce: string;
  /** The same with a capital: notices, the dialog and the form. */
  Voce: string;
  senzaProgetto: string;
  nessunaVoce: string;
  classe: { etichetta: string; valori: readonly string[]; predefinita: string };
  conCategoria: boolean;
  csv: { titolo: string; nomeFile: string };
}

export const PUNCH_LIST: Registro = {
  tipo: "punch-list",
  voce: "punch item",
  Voce: "Punch item",
  senzaProgetto: "Open or create a project for the Punch List.",
  nessunaVoce: "No punch item matches these filters.",
  classe: { etichetta: "Severity", valori: ["minor", "major", "critical"], predefinita: "minor" },
  conCategoria: true,
  csv: { titolo: "Export punch list", nomeFile: "punch-list.csv" },
};

export const OPEN_POINT: Registro = {
  tipo: "open-point",
  voce: "open point",
  Voce: "Open point",
  senzaProgetto: "Open or create a project for Open Points.",
  nessunaVoce: "No open point matches these filters.",
  classe: { etichetta: "Priority", valori: ["low", "medium", "high"], predefinita: "medium" },
  conCategoria: false,
  csv: { titolo: "Export open points", nomeFile: "open-points.csv" },
};

const ETICHETTE: Record<string, string> = {
  minor: "Minor",
  major: "Major",
  critical: "Critical",
  low: "Low",
  medium: "Medium",
  high: "High",
  open: "Open",
  in_progress: "In progress",
  closed: "Closed",
  verified: "Verified",
};

/** The label of a stored value; a value the page does not know is shown as stored. */
export const etichetta = (valore: string): string => (Object.hasOwn(ETICHETTE, valore) ? ETICHETTE[valore] : valore);

/** The traffic-light colour of a classification: red, yellow, or muted. */
export function luceClasse(classe: string): "rosso" | "giallo" | "spento" {
  if (classe === "critical" || classe === "high") return "rosso";
  if (classe === "major" || classe === "medium") return "giallo";
  return "spento";
}

/** Either register's record under the shared shape. */
export function voceRegistro(v: VocePunchList | VoceOpenPoint): VoceRegistro {
  const punch = "severity" in v;
  return {
    id: v.id,
    taskUid: v.taskUid,
    taskNome: v.taskNome,
    description: v.description,
    category: punch ? v.category : null,
    classe: punch ? v.severity : v.priority,
    ownerNome: v.ownerNome,
    dueDate: v.dueDate,
    state: v.state,
    createdByNome: v.createdByNome,
  };
}

export interface Conteggi {
  open: number;
  inProgress: number;
  closed: number;
}

/** The counters over the whole list, whatever the filter; verified items are not counted. */
export function contaStati(voci: readonly VoceRegistro[]): Conteggi {
  const conta = (stato: string) => voci.filter((v) => v.state === stato).length;
  return { open: conta("open"), inProgress: conta("in_progress"), closed: conta("closed") };
}

/** The filter buttons, "All" first: null shows every item. */
export const FILTRI: readonly { stato: StatoVoce | null; etichetta: string }[] = [
  { stato: null, etichetta: "All" },
  { stato: "open", etichetta: "Open" },
  { stato: "in_progress", etichetta: "In progress" },
  { stato: "closed", etichetta: "Closed" },
  { stato: "verified", etichetta: "Verified" },
];

export const filtraPerStato = (voci: readonly VoceRegistro[], stato: StatoVoce | null): VoceRegistro[] =>
  stato === null ? [...voci] : voci.filter((v) => v.state === stato);

/** The state actions that apply to an item, in the order the row shows them. */
export function azioniApplicabili(stato: string, puoVerificare: boolean) {
  return {
    avvia: stato === "open",
    chiudi: stato === "open" || stato === "in_progress",
    verifica: stato === "closed" && puoVerificare,
    riapri: stato !== "open",
  };
}

export const puoVerificare = (ruoli: readonly string[]): boolean =>
  ruoli.includes("supervisore") || ruoli.includes("coordinatore_piano");

/** The CSV file of the items as shown, in the page's CSV form. */
export function contenutoCsv(registro: Registro, voci: readonly VoceRegistro[]): string {
  const intestazione = [registro.classe.etichetta, "Task", ...(registro.conCategoria ? ["Category"] : [])];
  intestazione.push("Description", "Owner", "Due date", "State", "Created by");
  const righe = voci.map((v) => [
    etichetta(v.classe),
    v.taskUid ?? "",
    ...(registro.conCategoria ? [v.category ?? ""] : []),
    v.description,
    v.ownerNome ?? "",
    v.dueDate ?? "",
    etichetta(v.state),
    v.createdByNome ?? "",
  ]);
  return testoCsv(intestazione, righe);
}
