// The monitoring point the plan screens show: the dataset restricted to the
// chosen scope, its series, the point of the context's status date and the
// baseline coverage.
import { useMemo } from "react";
import {
  coperturaBaseline,
  filtraPerimetro,
  puntoDelContesto,
  serieMonitoraggio,
  type DatiMonitoraggio,
  type PuntoMonitoraggio,
  type VistaMonitoraggio,
} from "../engine";
import type { Perimetro } from "../servizi/trasporto/risultati";

export interface ContestoScelto {
  snapshotId: number | null;
  statusDate: string;
}

export interface MisureContesto {
  /** The chosen scope's WBS code; null for the whole project. */
  codicePerimetro: string | null;
  dati: DatiMonitoraggio;
  vista: VistaMonitoraggio;
  /** Undefined when the project has no status snapshot. */
  punto: PuntoMonitoraggio | undefined;
  copertura: number;
}

/** The scope code of the context: none when no scope is chosen or it is not listed. */
export function codiceDelPerimetro(perimetri: readonly Perimetro[] | null, scopeId: number | null): string | null {
  if (scopeId === null) return null;
  return perimetri?.find((p) => p.id === scopeId)?.codiceWbs ?? null;
}

type VistaDelPerimetro = Omit<MisureContesto, "punto">;

function vistaDelPerimetro(datiInteri: DatiMonitoraggio, codicePerimetro: string | null): VistaDelPerimetro {
  const dati = filtraPerimetro(datiInteri, codicePerimetro);
  return { codicePerimetro, dati, vista: serieMonitoraggio(dati), copertura: coperturaBaseline(dati) };
}

/**
 * The measures of the chosen scope, by its code rather than the scope list
 * (the list arriving after the dataset does not compute them again). The
 * series is built once per dataset and scope, so a new status date only
 * picks another of its points.
 */
export function useMisureDelContesto(
  datiInteri: DatiMonitoraggio | null,
  codicePerimetro: string | null,
  contesto: ContestoScelto,
): MisureContesto | null {
  const base = useMemo(
    () => (datiInteri ? vistaDelPerimetro(datiInteri, codicePerimetro) : null),
    [datiInteri, codicePerimetro],
  );
  const { snapshotId, statusDate } = contesto;
  return useMemo(
    () => (base ? { ...base, punto: puntoDelContesto(base.vista, { snapshotId, statusDate }) } : null),
    [base, snapshotId, statusDate],
  );
}
