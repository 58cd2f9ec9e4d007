// What a detached window takes over from the window it came from: the open
// project, the signed-in user and the context choices, so its screen shows
// the same data at once. Never a password: the user is already signed in.
import { statoProgetto, type DatiProgetto } from "../servizi/stato/statoProgetto";

/** The project store's fields a detached window takes over, with a project open. */
export type Consegna = Pick<
  DatiProgetto,
  | "projectName"
  | "dataInizio"
  | "dataFinePrevista"
  | "statusDate"
  | "statusDateState"
  | "snapshotId"
  | "perimetro"
  | "scopeId"
  | "baseline"
  | "baselineId"
  | "evBaseMode"
  | "attoreId"
  | "userName"
  | "userRuoli"
> & { percorso: string };

/** This window's project and context to hand over; null without a project. */
export function consegnaCorrente(): Consegna | null {
  const s = statoProgetto.getState();
  if (s.percorso === null) return null;
  return {
    percorso: s.percorso,
    projectName: s.projectName,
    dataInizio: s.dataInizio,
    dataFinePrevista: s.dataFinePrevista,
    statusDate: s.statusDate,
    statusDateState: s.statusDateState,
    snapshotId: s.snapshotId,
    perimetro: s.perimetro,
    scopeId: s.scopeId,
    baseline: s.baseline,
    baselineId: s.baselineId,
    evBaseMode: s.evBaseMode,
    attoreId: s.attoreId,
    userName: s.userName,
    userRuoli: [...s.userRuoli],
  };
}

const testo = (v: unknown): v is string => typeof v === "string";
const testoONull = (v: unknown) => v === null || testo(v);
const idONull = (v: unknown) => v === null || (typeof v === "number" && Number.isInteger(v));

function valida(c: unknown): c is Consegna {
  if (typeof c !== "object" || c === null) return false;
  const v = c as Record<string, unknown>;
  return (
    testo(v.percorso) &&
    testo(v.projectName) &&
    testoONull(v.dataInizio) &&
    testoONull(v.dataFinePrevista) &&
    testo(v.statusDate) &&
    ["bozza", "provvisorio", "finale"].includes(v.statusDateState as string) &&
    idONull(v.snapshotId) &&
    testo(v.perimetro) &&
    idONull(v.scopeId) &&
    testo(v.baseline) &&
    idONull(v.baselineId) &&
    ["bac_senza_contingency", "bac_con_contingency"].includes(v.evBaseMode as string) &&
    idONull(v.attoreId) &&
    testo(v.userName) &&
    Array.isArray(v.userRuoli) &&
    v.userRuoli.every(testo)
  );
}

/** Takes over a handed-over project and context; false when there is none or it is malformed. */
export function applicaConsegna(c: unknown): boolean {
  if (!valida(c)) return false;
  const s = statoProgetto.getState();
  s.impostaProgetto({
    projectName: c.projectName,
    percorso: c.percorso,
    statusDate: c.statusDate,
    dataInizio: c.dataInizio,
    dataFinePrevista: c.dataFinePrevista,
  });
  s.setSnapshot(c.snapshotId, c.statusDate, c.statusDateState);
  s.setScope(c.scopeId, c.perimetro);
  s.setBaseline(c.baselineId, c.baseline);
  s.setEvBaseMode(c.evBaseMode);
  s.setAttore(c.attoreId, c.userName, c.userRuoli);
  return true;
}
