import { describe, expect, it } from "vitest";
import { attivitaDiProva, parametriDiProva } from "../prove/attivitaDiProva";
import { type DatiWorkbook, type ParametriWorkbook, sintesiWorkbook } from "./index";

// Direct cost 1,000 (PERT 5 days × 8 h × 25 €/h), overhead 10 %, contingency
// 5 %, management reserve 10 %: BAC 1,155 with contingency, 1,100 without,
// approved budget 1,270.5.
function dati(parametri: Partial<ParametriWorkbook> = {}, campi: Partial<DatiWorkbook> = {}): DatiWorkbook {
  return {
    meta: null,
    parametri: parametriDiProva(parametri),
    attivita: [
      attivitaDiProva(),
      {
        id: "A2",
        attivita: null,
        fase: null,
        risorsa: null,
        costoOrario: null,
        o: null,
        m: null,
        p: null,
        oreGiorno: null,
        materiali: null,
        serviziEsterni: null,
        dataInizio: null,
        filone: null,
      },
    ],
    checkpoint: [
      { date: "2024-02-01", note: "Avvio", pctPlanned: 0.5, pctActual: 0.4, ac: 500 },
      { date: "2024-03-01", note: null, pctPlanned: null, pctActual: null, ac: null },
    ],
    rischi: [
      { descrizione: "Pioggia", probabilita: 20, impatto: 100, contingenza: 55, dataUtilizzo: "2024-02-10", importoUtilizzato: 10 },
    ],
    cache: { totali: {}, checkpoint: [] },
    avvisi: [],
    ...campi,
  };
}

describe("sintesiWorkbook", () => {
  it("is null without estimate rows", () => {
    expect(sintesiWorkbook(dati({}, { attivita: [] }))).toBeNull();
  });

  it.each([
    ["bac_senza_contingency", 1100, "BAC without contingency"],
    ["BAC SENZA contingency", 1100, "BAC without contingency"],
    ["bac_con_contingency", 1155, "BAC with contingency"],
    [null, 1155, "BAC with contingency"],
  ] as const)("measures the checkpoints on the base of %s", (baseEv, base, etichetta) => {
    const s = sintesiWorkbook(dati({ baseEv }))!;
    expect(s.stima.bacTotal).toBeCloseTo(1155, 9);
    expect(s.stima.budgetApproved).toBeCloseTo(1270.5, 9);
    expect(s.baseMisura).toBeCloseTo(base, 9);
    expect(s.etichettaBase).toBe(etichetta);
    expect(s.checkpoint[0].pv).toBeCloseTo(base * 0.5, 9);
    expect(s.checkpoint[0].ev).toBeCloseTo(base * 0.4, 9);
  });

  it("reads missing numbers as 0 and names as the empty text", () => {
    const s = sintesiWorkbook(dati())!;
    expect(s.nomi).toEqual(["Scavo", ""]);
    expect(s.stima.activities[1]).toMatchObject({ pert: 0, directCost: 0 });
    expect(s.checkpoint[1]).toMatchObject({ pctPianificato: 0, pctReale: 0, pv: 0, ev: 0, ac: 0, cpi: null, spi: null });
    expect(s.checkpoint[1].motivi).toEqual(["CPI non definito: EV = 0", "ETC stimato a ritmo di piano: CPI non definito"]);
  });

  it.each([
    // CPI 440 / 500 = 0.88, SPI 0.8.
    [null, null, "giallo", "rosso"],
    [80, null, "verde", "verde"],
    [95, 89, "rosso", "rosso"],
  ] as const)("lights the checkpoints with the workbook's thresholds %s / %s", (sogliaVerde, sogliaGialla, cpi, spi) => {
    const c = sintesiWorkbook(dati({ sogliaVerde, sogliaGialla }))!.checkpoint[0];
    expect(c.cpi).toBeCloseTo(0.88, 9);
    expect(c.spi).toBeCloseTo(0.8, 9);
    expect([c.cpiLight, c.spiLight]).toEqual([cpi, spi]);
  });

  it("checks the contingency against the estimate's and leaves the reserve unconsumed", () => {
    const s = sintesiWorkbook(dati())!;
    expect(s.contingenza).toMatchObject({ used: 10, residual: 45, allocatedTotal: 55, warnings: [] });
    expect(s.riservaGestione.consumed).toBe(0);
    expect(s.riservaGestione.residual).toBeCloseTo(115.5, 9);
    expect(s.avvisi).toEqual([]);
  });

  it("lists the estimate's warnings before the contingency check's", () => {
    const s = sintesiWorkbook(
      dati({}, { rischi: [], attivita: [{ ...dati().attivita[0], o: 6, m: 5, p: 7 }] }),
    )!;
    expect(s.avvisi).toEqual([
      "Attività A1: attesa O ≤ M ≤ P (ricevuto 6, 5, 7)",
      expect.stringMatching(/^Contingency a budget .* diversa dalla somma stanziata 0.00 €$/),
    ]);
  });

  it("lets an engine input error of the estimate reach the caller", () => {
    expect(() => sintesiWorkbook(dati({}, { attivita: [{ ...dati().attivita[0], o: -1 }] }))).toThrow(
      "O (A1) deve essere un numero finito ≥ 0 (ricevuto -1)",
    );
  });
});
