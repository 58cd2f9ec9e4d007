// The monitoring point the plan screens show: the dataset restricted to the
// chosen scope, its series, the point of the context's status date and the
// baseline coverage.
import {
  coperturaBaseline,
  filtraPerimetro,
  puntoDelContesto,
  serieMonitoraggio,
  type DatiMonitoraggio,
  type PuntoMonitoraggio,
  type VistaMonitoraggio,
} from "../../engine";
import type { Perimetro } from "../../servizi/risultati";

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

/**
 * The measures of the chosen scope, by its code rather than the scope list:
 * the list arriving after the dataset does not compute them again.
 */
export function misureDelContesto(
  datiInteri: DatiMonitoraggio,
  codicePerimetro: string | null,
  contesto: ContestoScelto,
): MisureContesto {
  const dati = filtraPerimetro(datiInteri, codicePerimetro);
  const vista = serieMonitoraggio(dati);
  const punto = puntoDelContesto(vista, { snapshotId: contesto.snapshotId, statusDate: contesto.statusDate });
  return { codicePerimetro, dati, vista, punto, copertura: coperturaBaseline(dati) };
}
