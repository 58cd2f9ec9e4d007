import {
  bufferHealth,
  checkContingency,
  checkManagementReserve,
  remainingBuffer,
  type SaluteBuffer,
  type StatoContingency,
  type StatoRiservaGestione,
} from "./riserve";
import type { PuntoMonitoraggio, VistaMonitoraggio } from "./vista";
import type { ConsumoRiserva, DatiRiserve } from "../servizi/trasporto/protocollo";

// Adapters from the answer of `riserve_dati` (as the command table declares
// it) to the reserve checks. The project parameters hold whole percents, a
// usage's amount is euro for the two reserves and days for the time buffer;
// the checks take euro and days.
export type { ConsumoRiserva, DatiRiserve, Rischio } from "../servizi/trasporto/protocollo";

export type TipoRiserva = "contingency" | "management_reserve" | "buffer_tempo";

function consumiDi(riserve: DatiRiserve, tipo: TipoRiserva): ConsumoRiserva[] {
  return riserve.consumi.filter((c) => c.tipo === tipo);
}

export function statoContingency(riserve: DatiRiserve): StatoContingency {
  return checkContingency(
    riserve.rischi.map((r) => ({ allocated: r.contingenza ?? 0, used: r.utilizzato ?? 0, usageDate: r.dataUtilizzo })),
    ((riserve.bacTotale ?? 0) * riserve.contingencyPct) / 100,
  );
}

export function statoRiservaGestione(riserve: DatiRiserve): StatoRiservaGestione {
  const usi = consumiDi(riserve, "management_reserve");
  return checkManagementReserve(
    ((riserve.bacTotale ?? 0) * riserve.mgmtReservePct) / 100,
    usi.reduce((s, c) => s + c.importo, 0),
    usi.every((c) => c.approvato),
  );
}

/** Days of time buffer used. */
export function bufferTempoUsato(riserve: DatiRiserve): number {
  return consumiDi(riserve, "buffer_tempo").reduce((s, c) => s + c.importo, 0);
}

/** Days of time buffer left. */
export function bufferTempoResiduo(riserve: DatiRiserve): number {
  return remainingBuffer(riserve.timeBufferDays, bufferTempoUsato(riserve));
}

/** Health of the time buffer against the completed percentage of the work. */
export function saluteBuffer(riserve: DatiRiserve, pctCompletato: number): SaluteBuffer {
  const pctConsumato = riserve.timeBufferDays > 0 ? (bufferTempoUsato(riserve) / riserve.timeBufferDays) * 100 : 0;
  return bufferHealth(pctConsumato, pctCompletato);
}

/**
 * Completed percentage of the project: the shown point's EV over the BAC of
 * the whole-project view, × 100; 0 without a point or a BAC above 0.
 */
export function pctCompletato(vista: Pick<VistaMonitoraggio, "bac">, punto: Pick<PuntoMonitoraggio, "ev"> | undefined): number {
  return punto && vista.bac > 0 ? (punto.ev / vista.bac) * 100 : 0;
}
