import { describe, expect, test } from "vitest";
import { taskDiProva as t } from "../../../prove/taskDiProva";
import {
  appiattisci,
  confrontaWbs,
  contaCambiati,
  costruisciMappaFigli,
  ordinaLivelli,
  PER_INIZIO,
  PER_WBS,
  RADICE,
  sposta,
  trascina,
} from "./alberoRiordino";

// Summary 10 (UID "1") with children 20, 30; a root task 40; a task whose
// parent UID names nobody (50, at the root).
const piano = [
  t({ id: 10, uid: "1", riepilogo: true }),
  t({ id: 20, uid: "2", padreUid: "1" }),
  t({ id: 30, uid: "3", padreUid: "1" }),
  t({ id: 40, uid: "4" }),
  t({ id: 50, uid: "5", padreUid: "99" }),
];
const perId = (tasks = piano) => new Map(tasks.map((x) => [x.id, x]));
const ordine = (m: ReturnType<typeof costruisciMappaFigli>) => appiattisci(m).map((v) => v.id);

describe("reorder tree", () => {
  test("builds the tree with an unknown parent at the root, levels from 0, and counts no change when already numbered", () => {
    const mappa = costruisciMappaFigli(piano);
    expect(mappa.get(RADICE)).toEqual([10, 40, 50]);
    expect(appiattisci(mappa)).toEqual([
      { id: 10, padre: RADICE, livello: 0 },
      { id: 20, padre: 10, livello: 1 },
      { id: 30, padre: 10, livello: 1 },
      { id: 40, padre: RADICE, livello: 0 },
      { id: 50, padre: RADICE, livello: 0 },
    ]);
    expect(contaCambiati(appiattisci(mappa), perId())).toBe(0);
  });

  test("moving a summary down past its sibling carries its children, whose new UIDs follow it", () => {
    const mossa = sposta(costruisciMappaFigli(piano), RADICE, 0, 1);
    expect(ordine(mossa)).toEqual([40, 10, 20, 30, 50]);
    expect(contaCambiati(appiattisci(mossa), perId())).toBe(4);
  });

  test.each([
    ["below the first", 0, -1],
    ["past the last", 2, 3],
  ])("a move %s changes nothing", (_, da, a) => {
    const mappa = costruisciMappaFigli(piano);
    expect(sposta(mappa, RADICE, da, a)).toBe(mappa);
  });

  test("dropping on a sibling takes its place; on another parent's task, on itself or outside, nothing moves", () => {
    const mappa = costruisciMappaFigli(piano);
    const voci = appiattisci(mappa);
    const esito = trascina(mappa, voci, 50, 10);
    expect(esito.tipo === "spostato" && ordine(esito.mappa)).toEqual([50, 10, 20, 30, 40]);
    expect(trascina(mappa, voci, 20, 40)).toEqual({ tipo: "altro-padre" });
    expect(trascina(mappa, voci, 20, 20)).toEqual({ tipo: "nessuno" });
    expect(trascina(mappa, voci, 20, null)).toEqual({ tipo: "nessuno" });
  });

  test("a loop of parents is never reached, so its tasks are left out of the order", () => {
    const tasks = [t({ id: 1, uid: "1" }), t({ id: 2, uid: "2", padreUid: "3" }), t({ id: 3, uid: "3", padreUid: "2" })];
    expect(ordine(costruisciMappaFigli(tasks))).toEqual([1]);
  });

  test("a chain of ten thousand parents is walked without exhausting the stack", () => {
    const tasks = Array.from({ length: 10_000 }, (_, i) => t({ id: i + 1, uid: String(i + 1), padreUid: i === 0 ? null : String(i) }));
    const voci = appiattisci(costruisciMappaFigli(tasks));
    expect(voci).toHaveLength(10_000);
    expect(voci.at(-1)).toEqual({ id: 10_000, padre: 9_999, livello: 9_999 });
  });

  test.each([
    ["1.9", "1.10", -1],
    ["1.2", "1.2.1", -1],
    ["2", "10", -1],
    ["1.a", "1.b", -1],
    ["1.2", "1.2", 0],
  ])("WBS %s against %s", (a, b, segno) => {
    expect(Math.sign(confrontaWbs(a, b))).toBe(segno);
    expect(Math.sign(confrontaWbs(b, a))).toBe(-segno || 0);
  });

  test("sorting by WBS or start acts on every level, puts missing values last and keeps ties in order", () => {
    const tasks = [
      t({ id: 1, uid: "1", wbs: null, inizioPianificato: "2026-03-01" }),
      t({ id: 2, uid: "2", wbs: "1.10", inizioPianificato: null }),
      t({ id: 3, uid: "3", wbs: "1.9", inizioPianificato: "2026-01-10" }),
      t({ id: 4, uid: "4", wbs: "1.9", inizioPianificato: "2026-01-05", riepilogo: true }),
      t({ id: 5, uid: "5", padreUid: "4", wbs: "1.9.2" }),
      t({ id: 6, uid: "6", padreUid: "4", wbs: "1.9.1" }),
    ];
    const mappa = costruisciMappaFigli(tasks);
    expect(ordine(ordinaLivelli(mappa, perId(tasks), PER_WBS))).toEqual([3, 4, 6, 5, 2, 1]);
    expect(ordine(ordinaLivelli(mappa, perId(tasks), PER_INIZIO))).toEqual([4, 5, 6, 3, 1, 2]);
  });
});
