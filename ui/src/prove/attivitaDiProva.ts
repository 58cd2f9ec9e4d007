// An estimate row of the analysis workbook for tests: 5 PERT days of 8 h at
// 25 €/h (direct cost 1,000), every other field empty unless given; and the
// workbook parameters the tests start from.
import type { AttivitaWorkbook, ParametriWorkbook } from "../engine";

/** Overhead 10 %, contingency 5 %, management reserve 10 %, EV on the BAC without contingency; the rest empty unless given. */
export const parametriDiProva = (campi: Partial<ParametriWorkbook> = {}): ParametriWorkbook => ({
  overhead: 10,
  contingency: 5,
  riservaGestione: 10,
  sogliaVerde: null,
  sogliaGialla: null,
  inizio: null,
  fine: null,
  bufferGiorni: null,
  baseEv: "bac_senza_contingency",
  ...campi,
});

export const attivitaDiProva = (campi: Partial<AttivitaWorkbook> = {}): AttivitaWorkbook => ({
  id: "A1",
  attivita: "Scavo",
  fase: null,
  risorsa: null,
  costoOrario: 25,
  o: 5,
  m: 5,
  p: 5,
  oreGiorno: 8,
  materiali: null,
  serviziEsterni: null,
  dataInizio: null,
  filone: null,
  ...campi,
});
