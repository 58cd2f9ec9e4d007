// An estimate row of the analysis workbook for tests: 5 PERT days of 8 h at
// 25 €/h (direct cost 1,000), every other field empty unless given.
import type { AttivitaWorkbook } from "../engine";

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
