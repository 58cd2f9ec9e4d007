// What the pull preview shows and sends: values as text, conflict lines,
// row and conflict keys, and the two lists the pull with resolutions takes.
import type { Risoluzione, EntitaEsclusa } from "../../servizi/trasporto/protocollo";
import type { AnteprimaPull, Conflitto, RigaAnteprima } from "../../servizi/trasporto/risultati";

export type Lato = "mio" | "loro";

/** A value of a row image: absent or null "—", booleans yes/no, objects and arrays as JSON. */
export function mostraValore(v: unknown): string {
  if (v === undefined || v === null) return "—";
  if (typeof v === "boolean") return v ? "yes" : "no";
  if (typeof v === "object") return JSON.stringify(v);
  return String(v);
}

const NOMI_ENTITA: Record<string, string> = {
  wbs: "WBS node",
  task: "Task",
  scope: "Scope",
  resource: "Resource",
  baseline: "Baseline",
  documento: "Document",
  assignment: "Assignment",
  punch_item: "Punch item",
  open_point: "Open point",
  kanban_board: "Board",
  user_profile: "User",
  daily_report: "Daily report",
  baseline_task: "Baseline task",
  kanban_column: "Column",
  baseline_scope: "Baseline scope",
  progress_entry: "Progress entry",
  kanban_subtask: "Card",
  control_account: "Control account",
  baseline_timephased: "Baseline period",
  kanban_subtask_note: "Card note",
  daily_report_field_def: "Daily report field",
  daily_report_field_value: "Daily report value",
};

/** A preview row as users know it: the kind of row, then its name, or the start of its identity when it has none here. */
export function descriviRiga(r: { entity: string; entityGlobalUid: string; etichetta: string }): string {
  const nome = r.etichetta !== "" ? r.etichetta : `#${r.entityGlobalUid.slice(0, 8)}`;
  return `${NOMI_ENTITA[r.entity] ?? r.entity} ${nome}`;
}

export function chiaveRiga(r: { entity: string; entityGlobalUid: string }): string {
  return `${r.entity}:${r.entityGlobalUid}`;
}

function chiaveScelta(r: { entity: string; entityGlobalUid: string }, campo: string): string {
  return `${chiaveRiga(r)}:${campo}`;
}

export function chiaveConflitto(c: Conflitto): string {
  return chiaveScelta(c, c.tipo.tipo === "campoDiverso" ? c.tipo.campo : "");
}

/** The side a row that follows another goes with: yours when that row is excluded, else the side chosen for it. */
export function latoSeguito(
  seguita: { entity: string; entityGlobalUid: string },
  escluse: ReadonlySet<string>,
  scelte: ReadonlyMap<string, Lato>,
): Lato | undefined {
  if (escluse.has(chiaveRiga(seguita))) return "mio";
  return scelte.get(chiaveScelta(seguita, ""));
}

/** What becomes of a row that goes with another's deletion, with the side taken for that row. */
export function descriviRigaCheSegue(seguita: string, lato: Lato | undefined): string {
  if (lato === "mio") return `Kept with ${seguita}, as you keep yours`;
  if (lato === "loro") return `Goes with ${seguita}, as you keep theirs`;
  return `Follows the side you choose for ${seguita}`;
}

/** Rows that hang on another, counted by kind: singular and plural. */
const NOMI_APPESE: Record<string, [string, string]> = {
  wbs: ["WBS node", "WBS nodes"],
  task: ["task", "tasks"],
  scope: ["scope", "scopes"],
  resource: ["resource", "resources"],
  baseline: ["baseline", "baselines"],
  documento: ["document", "documents"],
  assignment: ["assignment", "assignments"],
  punch_item: ["punch item", "punch items"],
  open_point: ["open point", "open points"],
  kanban_board: ["board", "boards"],
  user_profile: ["user", "users"],
  daily_report: ["daily report", "daily reports"],
  baseline_task: ["baseline task", "baseline tasks"],
  kanban_column: ["column", "columns"],
  baseline_scope: ["baseline scope", "baseline scopes"],
  progress_entry: ["progress entry", "progress entries"],
  kanban_subtask: ["card", "cards"],
  control_account: ["control account", "control accounts"],
  baseline_timephased: ["baseline period", "baseline periods"],
  kanban_subtask_note: ["note", "notes"],
  daily_report_field_def: ["daily report field", "daily report fields"],
  daily_report_field_value: ["field value", "field values"],
};

/** What comes back with a row whose change is kept over a deletion: "with 1 assignment, 2 cards", or nothing. */
export function descriviRigheCheTornano(tornano: readonly { entity: string; quante: number }[]): string {
  if (tornano.length === 0) return "";
  const parti = tornano.map(({ entity, quante }) => {
    const [uno, molti] = NOMI_APPESE[entity] ?? [entity, entity];
    return plurale(quante, uno, molti);
  });
  return `with ${parti.join(", ")}`;
}

/** A task's links, as the predecessor text; "none" for a task left without. */
function mostraLegami(v: unknown): string {
  return v === "" ? "none" : mostraValore(v);
}

export function descriviConflitto(c: Conflitto): string {
  const t = c.tipo;
  switch (t.tipo) {
    case "campoDiverso":
      if (t.campo === "predecessori")
        return `Predecessors: mine ${mostraLegami(t.valoreMio)} vs theirs ${mostraLegami(t.valoreLoro)}`;
      return `Field ${t.campo}: mine ${mostraValore(t.valoreMio)} vs theirs ${mostraValore(t.valoreLoro)}`;
    case "eliminaVsModifica": {
      const con = descriviRigheCheTornano(t.tornano);
      const [base, tenendo] =
        t.latoElimina === "mio"
          ? ["You deleted this, they modified it", "keeping theirs"]
          : ["They deleted this, you modified it", "keeping yours"];
      return con === "" ? base : `${base} — ${tenendo} brings it back ${con}`;
    }
    case "rigaIntera":
      return `Overlapping fields: ${t.campiSovrapposti.join(", ")}`;
  }
}

function plurale(n: number, singolare: string, plurale: string): string {
  return `${n} ${n === 1 ? singolare : plurale}`;
}

export function sommarioAnteprima(a: AnteprimaPull): string {
  const base =
    `${plurale(a.righe.length, "entity", "entities")} would change from ${plurale(a.pacchetti, "package", "packages")}. ` +
    "Nothing has been applied yet. Every row is accepted by default — uncheck the ones you don't want yet.";
  return a.conflitti.length > 0 ? `${base} Conflicts (highlighted) also need a side chosen, unless excluded.` : base;
}

/** The conflicts whose row is included. */
export function conflittiInclusi(a: AnteprimaPull, escluse: ReadonlySet<string>): Conflitto[] {
  return a.conflitti.filter((c) => !escluse.has(chiaveRiga(c)));
}

export function manchiUnLato(a: AnteprimaPull, escluse: ReadonlySet<string>, scelte: ReadonlyMap<string, Lato>): boolean {
  return conflittiInclusi(a, escluse).some((c) => !scelte.has(chiaveConflitto(c)));
}

export function argomentiPull(
  a: AnteprimaPull,
  escluse: ReadonlySet<string>,
  scelte: ReadonlyMap<string, Lato>,
): { risoluzioni: Risoluzione[]; escludi: EntitaEsclusa[] } {
  const escludi = a.righe
    .filter((r: RigaAnteprima) => escluse.has(chiaveRiga(r)))
    .map((r) => ({ entity: r.entity, entityGlobalUid: r.entityGlobalUid }));
  const risoluzioni = conflittiInclusi(a, escluse).flatMap((c) => {
    const lato = scelte.get(chiaveConflitto(c));
    if (lato === undefined) return [];
    return [
      {
        entity: c.entity,
        entityGlobalUid: c.entityGlobalUid,
        campo: c.tipo.tipo === "campoDiverso" ? c.tipo.campo : null,
        lato,
      },
    ];
  });
  return { risoluzioni, escludi };
}

/** The conflicts of each row, by row key. */
export function conflittiPerRiga(a: AnteprimaPull): Map<string, Conflitto[]> {
  const mappa = new Map<string, Conflitto[]>();
  for (const c of a.conflitti) {
    const k = chiaveRiga(c);
    const elenco = mappa.get(k);
    if (elenco) elenco.push(c);
    else mappa.set(k, [c]);
  }
  return mappa;
}
