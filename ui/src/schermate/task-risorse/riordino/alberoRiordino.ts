// The order of the reorder dialog, kept as a tree: each parent's ordered
// children. A task moves only among its siblings, so flattening the tree
// always keeps a summary's descendants right after it.
import type { RigaTaskEvm } from "../../../servizi/trasporto/risultati";

/** The parent key of the tasks without a parent. */
export const RADICE = 0;

/** Parent id (or RADICE) → ordered child ids. */
export type MappaFigli = ReadonlyMap<number, readonly number[]>;

export interface VoceRiordino {
  id: number;
  padre: number;
  livello: number;
}

/** Children in task-list order; a parent UID that names no task puts the task at the root. */
export function costruisciMappaFigli(tasks: readonly RigaTaskEvm[]): MappaFigli {
  const idPerUid = new Map(tasks.map((t) => [t.uid, t.id]));
  const mappa = new Map<number, number[]>();
  for (const t of tasks) {
    const padre = (t.padreUid != null && idPerUid.get(t.padreUid)) || RADICE;
    const figli = mappa.get(padre);
    if (figli) figli.push(t.id);
    else mappa.set(padre, [t.id]);
  }
  return mappa;
}

/** Depth-first from the root; tasks in a loop of parents are never reached. */
export function appiattisci(mappa: MappaFigli): VoceRiordino[] {
  const voci: VoceRiordino[] = [];
  const visti = new Set<number>();
  // An explicit stack: a deep chain of parents must not exhaust the call stack.
  const pila: VoceRiordino[] = [...(mappa.get(RADICE) ?? [])].reverse().map((id) => ({ id, padre: RADICE, livello: 0 }));
  while (pila.length > 0) {
    const voce = pila.pop()!;
    if (visti.has(voce.id)) continue;
    visti.add(voce.id);
    voci.push(voce);
    const figli = mappa.get(voce.id) ?? [];
    for (let i = figli.length - 1; i >= 0; i--) pila.push({ id: figli[i], padre: voce.id, livello: voce.livello + 1 });
  }
  return voci;
}

/** Moves a child from one position to another among its siblings; an impossible target changes nothing. */
export function sposta(mappa: MappaFigli, padre: number, da: number, a: number): MappaFigli {
  const figli = mappa.get(padre);
  if (!figli || da < 0 || da >= figli.length || a < 0 || a >= figli.length || da === a) return mappa;
  const nuovi = [...figli];
  const [id] = nuovi.splice(da, 1);
  nuovi.splice(a, 0, id);
  return new Map(mappa).set(padre, nuovi);
}

export type EsitoTrascinamento = { tipo: "spostato"; mappa: MappaFigli } | { tipo: "altro-padre" } | { tipo: "nessuno" };

/** Dropping one task on another: it takes the target's place among their common parent's children. */
export function trascina(mappa: MappaFigli, voci: readonly VoceRiordino[], trascinato: number, bersaglio: number | null): EsitoTrascinamento {
  if (bersaglio === null || bersaglio === trascinato) return { tipo: "nessuno" };
  const da = voci.find((v) => v.id === trascinato);
  const a = voci.find((v) => v.id === bersaglio);
  if (!da || !a) return { tipo: "nessuno" };
  if (da.padre !== a.padre) return { tipo: "altro-padre" };
  const figli = mappa.get(da.padre) ?? [];
  return { tipo: "spostato", mappa: sposta(mappa, da.padre, figli.indexOf(trascinato), figli.indexOf(bersaglio)) };
}

const collazione = new Intl.Collator(undefined, { numeric: true });

/** WBS codes segment by segment, digit runs by value; on a common prefix the shorter code first. */
export function confrontaWbs(a: string, b: string): number {
  const sa = a.split(".");
  const sb = b.split(".");
  for (let i = 0; i < Math.min(sa.length, sb.length); i++) {
    const c = collazione.compare(sa[i], sb[i]);
    if (c !== 0) return c;
  }
  return sa.length - sb.length;
}

/** A comparison where tasks without the value go last. */
function mancantiInFondo(valore: (t: RigaTaskEvm) => string | null, confronta: (a: string, b: string) => number) {
  return (a: RigaTaskEvm, b: RigaTaskEvm) => {
    const va = valore(a);
    const vb = valore(b);
    if (va == null || vb == null) return (va == null ? 1 : 0) - (vb == null ? 1 : 0);
    return confronta(va, vb);
  };
}

export const PER_WBS = mancantiInFondo((t) => t.wbs, confrontaWbs);
export const PER_INIZIO = mancantiInFondo((t) => t.inizioPianificato, (a, b) => collazione.compare(a, b));

/** Every children list sorted at once; ties keep their order (the sort is stable). */
export function ordinaLivelli(
  mappa: MappaFigli,
  perId: ReadonlyMap<number, RigaTaskEvm>,
  confronta: (a: RigaTaskEvm, b: RigaTaskEvm) => number,
): MappaFigli {
  const nuova = new Map<number, number[]>();
  for (const [padre, figli] of mappa) nuova.set(padre, [...figli].sort((a, b) => confronta(perId.get(a)!, perId.get(b)!)));
  return nuova;
}

export function stessaMappa(a: MappaFigli, b: MappaFigli): boolean {
  if (a.size !== b.size) return false;
  for (const [padre, figli] of a) {
    const altri = b.get(padre);
    if (!altri || altri.length !== figli.length || figli.some((id, i) => altri[i] !== id)) return false;
  }
  return true;
}

/** The entries whose UID differs from their new one, their position plus 1. */
export function contaCambiati(voci: readonly VoceRiordino[], perId: ReadonlyMap<number, RigaTaskEvm>): number {
  return voci.filter((v, i) => perId.get(v.id)?.uid !== String(i + 1)).length;
}
