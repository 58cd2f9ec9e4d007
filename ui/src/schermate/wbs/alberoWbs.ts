// The WBS tree of the screen: siblings in numeric code order, the rows a
// walk shows with its expanded codes, and the flat list by deviation.
import type { MisureNodoWbs } from "../../engine";
import type { NodoWbs } from "../../servizi/trasporto/risultati";

export interface AlberoWbs {
  nodo: NodoWbs;
  figli: AlberoWbs[];
}

export interface RigaAlbero {
  nodo: NodoWbs;
  profondita: number;
  haFigli: boolean;
}

/**
 * Codes segment by segment as numbers (1.2 before 1.10; a missing or empty
 * segment counts 0, so 1 and 1.0 tie). A segment that is not a number
 * leaves the two codes undecided (0), so they keep their order.
 */
export function confrontaCodiciWbsNumerico(a: string, b: string): number {
  const sa = a.split(".");
  const sb = b.split(".");
  for (let i = 0; i < Math.max(sa.length, sb.length); i++) {
    const na = Number(sa[i] ?? 0);
    const nb = Number(sb[i] ?? 0);
    if (Number.isNaN(na) || Number.isNaN(nb)) return 0;
    if (na !== nb) return na - nb;
  }
  return 0;
}

const perCodice = (a: AlberoWbs, b: AlberoWbs) => confrontaCodiciWbsNumerico(a.nodo.codice, b.nodo.codice);

/** A node goes under its listed parent, else to the roots (a scope's top node is a root). */
export function costruisciAlberoWbs(nodi: readonly NodoWbs[]): AlberoWbs[] {
  const voci = new Map(nodi.map((n) => [n.codice, { nodo: n, figli: [] as AlberoWbs[] }]));
  const radici: AlberoWbs[] = [];
  for (const voce of voci.values()) {
    const padre = voce.nodo.genitore === null ? undefined : voci.get(voce.nodo.genitore);
    (padre && padre !== voce ? padre.figli : radici).push(voce);
  }
  for (const voce of voci.values()) voce.figli.sort(perCodice);
  return radici.sort(perCodice);
}

/** Every parent code among the nodes: the tree starts fully open. */
export function codiciEspansiIniziali(nodi: readonly NodoWbs[]): Set<string> {
  return new Set(nodi.flatMap((n) => (n.genitore === null ? [] : [n.genitore])));
}

/** Depth-first, a node's children only when its code is expanded. */
export function righeVisibiliAlbero(radici: readonly AlberoWbs[], espansi: ReadonlySet<string>): RigaAlbero[] {
  const righe: RigaAlbero[] = [];
  const pila = radici.map((voce) => ({ voce, profondita: 0 })).reverse();
  while (pila.length > 0) {
    const { voce, profondita } = pila.pop()!;
    righe.push({ nodo: voce.nodo, profondita, haFigli: voce.figli.length > 0 });
    if (espansi.has(voce.nodo.codice)) {
      for (let i = voce.figli.length - 1; i >= 0; i--) pila.push({ voce: voce.figli[i], profondita: profondita + 1 });
    }
  }
  return righe;
}

/** Every node flat, largest |CV| first; a node without measures counts 0. */
export function righePerScostamento(nodi: readonly NodoWbs[], misure: Readonly<Record<string, MisureNodoWbs>> | null): RigaAlbero[] {
  const cv = (n: NodoWbs) => Math.abs(misure?.[n.codice]?.output.cv ?? 0);
  return [...nodi].sort((a, b) => cv(b) - cv(a)).map((nodo) => ({ nodo, profondita: 0, haFigli: false }));
}

/** Red worse than yellow, yellow worse than n/a, n/a worse than green. */
const GRAVITA = { verde: 0, nd: 1, giallo: 2, rosso: 3 } as const;
const DISTINTIVO = { verde: "on track", nd: "n/a", giallo: "warning", rosso: "critical" } as const;

export function distintivoNodo(m: MisureNodoWbs): { luce: keyof typeof GRAVITA; testo: string } {
  const { cpiLight, spiLight } = m.output;
  const luce = GRAVITA[cpiLight] >= GRAVITA[spiLight] ? cpiLight : spiLight;
  return { luce, testo: DISTINTIVO[luce] };
}

export function fuoriSoglia(m: MisureNodoWbs | undefined): boolean {
  if (!m) return true;
  return [m.output.cpiLight, m.output.spiLight].some((l) => l === "rosso" || l === "giallo");
}
