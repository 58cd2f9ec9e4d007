// Export Excel workbook… against a stand-in back end: what is sent, and what
// the notice says of the file written.
import { beforeEach, describe, expect, test } from "vitest";
import type { DatiWorkbook } from "../engine";
import { attivitaDiProva, parametriDiProva } from "../prove/attivitaDiProva";
import { backEndFinto } from "../prove/backEndFinto";
import { elencoAvvisi } from "../servizi/stato/avvisi";
import { statoProgetto, statoProgettoIniziale } from "../servizi/stato/statoProgetto";
import { esportaWorkbookDaPagina, SENZA_ATTIVITA } from "./esportaWorkbook";

const backEnd = backEndFinto();

const workbook = (campi: Partial<DatiWorkbook>): DatiWorkbook => ({
  meta: null,
  parametri: parametriDiProva(),
  attivita: [],
  checkpoint: [],
  rischi: [],
  cache: { totali: {}, checkpoint: [] },
  avvisi: [],
  ...campi,
});

beforeEach(() => {
  elencoAvvisi.setState({ avvisi: [] });
  statoProgetto.setState({ ...statoProgettoIniziale, percorso: "/p/s.orvanta" });
  backEnd.servizi.dialogo_salva = "/p/brevalto.xlsx";
  backEnd.comandi.esporta_workbook = null;
});

const avvisi = () => elencoAvvisi.getState().avvisi.map(({ title, description, variant }) => ({ title, description, variant }));

describe("Export Excel workbook…", () => {
  test("a project with workbook activities: the notice names the file, the cache carries the estimate", async () => {
    backEnd.comandi.input_workbook = workbook({ attivita: [attivitaDiProva()] });
    await esportaWorkbookDaPagina();
    const [inviato] = backEnd.chiamate("esporta_workbook");
    expect(inviato).toMatchObject({ percorso: "/p/s.orvanta", destinazione: "/p/brevalto.xlsx" });
    expect((inviato.cache as { righe: unknown[] }).righe).toHaveLength(1);
    expect(avvisi()).toEqual([{ title: "Workbook exported", description: "/p/brevalto.xlsx", variant: undefined }]);
  });

  test("a project without workbook activities (one made from a plan) is told why the estimate is empty", async () => {
    backEnd.comandi.input_workbook = workbook({
      checkpoint: [{ date: "2024-02-01", note: null, pctPlanned: 0.5, pctActual: 0.4, ac: 500 }],
    });
    await esportaWorkbookDaPagina();
    expect(backEnd.chiamate("esporta_workbook")[0].cache).toEqual({ righe: [], sintesi: {}, checkpoint: [], buffer: {} });
    expect(avvisi()).toEqual([
      { title: "Workbook exported", description: `/p/brevalto.xlsx — ${SENZA_ATTIVITA}`, variant: undefined },
    ]);
  });
});
