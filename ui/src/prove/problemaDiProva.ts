// A stored data-quality issue for tests: open, a warning of the engine with
// no task, WBS node or suggestion, unless given.
import type { Problema } from "../servizi/trasporto/risultati";

export const problemaDiProva = (id: number, campi: Partial<Problema> = {}): Problema => ({
  id,
  snapshotId: null,
  code: `C${id}`,
  severity: "avviso",
  category: "costi",
  taskUid: null,
  wbsCodice: null,
  scopeId: null,
  message: `Messaggio ${id}`,
  suggestion: null,
  state: "aperta",
  acceptedBy: null,
  acceptedReason: null,
  acceptedAt: null,
  resolvedAt: null,
  source: "motore",
  createdAt: "2026-01-01T00:00:00Z",
  ...campi,
});
