// @vitest-environment jsdom
// The cost-governance and buffer-and-reserves screens against a stand-in back end.
import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { beforeEach, describe, expect, test } from "vitest";
import type { ConsumoRiserva, DatiMonitoraggio, DatiRiserve } from "../../engine";
import { backEndFinto } from "../../prove/backEndFinto";
import { elencoAvvisi } from "../../servizi/stato/avvisi";
import type { DatiGovernance } from "../../servizi/trasporto/risultati";
import { statoProgetto, statoProgettoIniziale } from "../../servizi/stato/statoProgetto";
import { SchermataBufferRiserve } from "./SchermataBufferRiserve";
import { SchermataGovernanceCosti } from "./SchermataGovernanceCosti";

const backEnd = backEndFinto();

const consumo = (id: number, tipo: string, importo: number, campi: Partial<ConsumoRiserva> = {}): ConsumoRiserva => ({
  id,
  tipo,
  importo,
  data: "2026-03-10",
  nota: null,
  approvato: false,
  ...campi,
});

// Task 1 half done out of a BAC of 2000: 25 % completed at the status date.
const monitoraggio: DatiMonitoraggio = {
  wbs: [
    { codice: "1.1", budget: 1000 },
    { codice: "1.2", budget: 1000 },
  ],
  task: [
    { uid: "1", wbs: "1.1", filone: null, riepilogo: false, inizio: "2026-03-02", fine: "2026-03-13", costoBaseline: 1000 },
    { uid: "2", wbs: "1.2", filone: null, riepilogo: false, inizio: "2026-03-16", fine: "2026-03-20", costoBaseline: 1000 },
  ],
  snapshot: [{ data: "2026-03-13", etichetta: null, sorgente: "", righe: [{ uid: "1", pct: 0.5, ac: 400 }] }],
  checkpoint: [],
};

let governance: DatiGovernance;
let riserve: DatiRiserve;

beforeEach(() => {
  elencoAvvisi.setState({ avvisi: [] });
  statoProgetto.setState({ ...statoProgettoIniziale, percorso: "/p/r.orvanta", attoreId: 3, userRuoli: ["coordinatore_piano"] });
  governance = {
    budgetTotale: 0,
    wbsConBudget: 0,
    contingencyPct: 5,
    contingencyStanziata: 0,
    contingencyUsata: 0,
    riservaGestionePct: 10,
    riservaGestioneUsata: 0,
    consumi: [],
    baseline: [],
    changeRequest: [],
  };
  riserve = {
    contingencyPct: 5,
    mgmtReservePct: 10,
    timeBufferDays: 10,
    bacTotale: 20000,
    contingenzaAllocata: 1000,
    rischi: [
      { id: 1, descrizione: "Flood", probabilitaPct: 20, impatto: 5000, contingenza: 1000, utilizzato: 300, dataUtilizzo: "2026-03-05", stato: "aperto" },
      { id: 2, descrizione: "Strike", probabilitaPct: null, impatto: null, contingenza: null, utilizzato: null, dataUtilizzo: null, stato: "aperto" },
    ],
    consumi: [
      consumo(1, "management_reserve", 500, { approvato: true }),
      consumo(2, "management_reserve", 250, { nota: "crane" }),
      consumo(3, "buffer_tempo", 1.5),
    ],
  };
  backEnd.comandi = {
    governance: () => governance,
    riserve_dati: () => riserve,
    dati_monitoraggio: monitoraggio,
    registra_consumo: null,
    aggiorna_parametri: null,
    crea_rischio: 5,
    approva_consumo_riserva: null,
  };
});

const avvisi = () => elencoAvvisi.getState().avvisi.map(({ title, description }) => ({ title, description }));
const testo = (e: Element | null) => (e?.textContent ?? "").replace(/\u00a0/g, " ");
const cifre = (sezione: string) =>
  [...screen.getByRole("region", { name: sezione }).querySelectorAll(".scheda-cifra")].map((c) => testo(c));
const righe = (tabella: string) =>
  within(screen.getByRole("table", { name: tabella }))
    .getAllByRole("row")
    .slice(1)
    .map((r) => within(r).getAllByRole("cell").map((c) => testo(c)));
const scrivi = (campo: HTMLElement, valore: string) => fireEvent.change(campo, { target: { value: valore } });

async function apri(Schermata: () => React.JSX.Element) {
  render(<Schermata />);
  await act(async () => {});
}

describe("Cost governance screen", () => {
  test("a project without WBS budgets: zero budget, its warning, no consumption", async () => {
    await apri(SchermataGovernanceCosti);
    expect(cifre("Budget and reserves")[0]).toBe("WBS budget0,00 €0 nodes with budget");
    expect(screen.getByText("No budget assigned to the WBS: assign it in the WBS screen to get the BAC.")).toBeTruthy();
    expect(screen.getByText("No consumption recorded.")).toBeTruthy();
  });

  test("the tiles and the ledger, time-buffer usages shown as days", async () => {
    governance = {
      ...governance,
      budgetTotale: 20000,
      wbsConBudget: 3,
      contingencyStanziata: 1200,
      contingencyUsata: 300,
      riservaGestioneUsata: 250.5,
      consumi: [consumo(1, "buffer_tempo", 3), consumo(2, "contingency", 300, { nota: "pump" }), consumo(3, "altro", 1)],
    };
    await apri(SchermataGovernanceCosti);
    expect(cifre("Budget and reserves")).toEqual([
      "WBS budget20.000,00 €3 nodes with budget",
      "Contingency1.000,00 €5% of budget",
      "Allocated contingency1.200,00 €used 300,00 €",
      "Management reserve2.000,00 €10% — used 250,50 €",
    ]);
    expect(screen.queryByText(/No budget assigned/)).toBeNull();
    expect(righe("Reserve consumption")).toEqual([
      ["10/03/2026", "Time buffer", "3,00 days", "—"],
      ["10/03/2026", "Contingency", "300,00 €", "pump"],
      ["10/03/2026", "altro", "1,00 €", "—"],
    ]);
  });

  test("the form labels the amount Days for the time buffer and sends what was typed; the kind stays", async () => {
    await apri(SchermataGovernanceCosti);
    const modulo = within(screen.getByRole("form", { name: "Record consumption" }));
    scrivi(modulo.getByLabelText("Reserve"), "buffer_tempo");
    scrivi(modulo.getByLabelText("Days"), "2,5");
    scrivi(modulo.getByLabelText("Date"), "31.12.2025");
    await act(async () => fireEvent.submit(screen.getByRole("form", { name: "Record consumption" })));
    expect(backEnd.chiamate("registra_consumo")).toEqual([
      { percorso: "/p/r.orvanta", tipo: "buffer_tempo", importo: 2.5, data: "2025-12-31", nota: null },
    ]);
    expect(avvisi()).toEqual([{ title: "Consumption recorded", description: undefined }]);
    expect((modulo.getByLabelText("Days") as HTMLInputElement).value).toBe("");
    expect((modulo.getByLabelText("Reserve") as HTMLSelectElement).value).toBe("buffer_tempo");

    scrivi(modulo.getByLabelText("Reserve"), "contingency");
    expect(modulo.getByLabelText("Amount (€)")).toBeTruthy();
  });

  test.each([
    ["12x", "2026-03-01", "Amount (€): Type a number like 1.250,50 or 1250.50."],
    ["0,005", "2026-03-01", "Amount (€): use steps of 0.01."],
    ["10", "31/02/2026", "Date: Unrecognised date. Accepted: YYYY-MM-DD, DD.MM.YYYY, D.M.YYYY, YYYY.M.D, DD/MM/YY…"],
    ["", "2026-03-01", "Amount (€): required."],
  ])("amount %j on %j is refused naming the field, the inputs kept", async (importo, data, motivo) => {
    await apri(SchermataGovernanceCosti);
    const modulo = within(screen.getByRole("form", { name: "Record consumption" }));
    scrivi(modulo.getByLabelText("Amount (€)"), importo);
    scrivi(modulo.getByLabelText("Date"), data);
    await act(async () => fireEvent.submit(screen.getByRole("form", { name: "Record consumption" })));
    expect(avvisi()).toEqual([{ title: "Consumption not recorded", description: motivo }]);
    expect(backEnd.nomi()).not.toContain("registra_consumo");
    expect((modulo.getByLabelText("Date") as HTMLInputElement).value).toBe(data);
  });
});

describe("Buffer and reserves screen", () => {
  test("parameters, the checks of the engine and the three ledgers", async () => {
    await apri(SchermataBufferRiserve);
    expect(testo(screen.getByRole("region", { name: "Parameters" }).querySelector("p"))).toBe(
      "Contingency: 5 % · Management reserve: 10 % · Time buffer: 10 days · BAC: 20.000 € · Project completed: 25,00%",
    );
    expect(cifre("Contingency")).toEqual(["Allocated1.000 €", "Used300 €", "Residual700 €"]);
    expect(righe("Risks")).toEqual([
      ["Flood", "20 %", "5.000 €", "1.000 €", "300 €", "700 €", "aperto"],
      ["Strike", "— %", "—", "—", "—", "—", "aperto"],
    ]);
    expect(cifre("Management reserve")).toEqual(["Consumed750 €", "Residual1.250 €"]);
    expect(screen.getByText("Management reserve usata senza approvazione registrata")).toBeTruthy();
    expect(righe("Management reserve consumption")).toEqual([
      ["10/03/2026", "500 €", "—", "approved"],
      ["10/03/2026", "250 €", "crane", "Approve"],
    ]);
    // 15 % of the buffer consumed against 25 % completed.
    expect(cifre("Time buffer")).toEqual(["Consumed (days)1,50", "Residual (days)8,50", "Health index0,60 (green)consumed ÷ completed"]);
    expect(screen.getByRole("region", { name: "Time buffer" }).querySelector(".luce-verde")).not.toBeNull();
    expect(righe("Time buffer consumption")).toEqual([["10/03/2026", "1,50", "—"]]);
  });

  test("with nothing completed the health index is undefined and the check says why", async () => {
    backEnd.comandi.dati_monitoraggio = { ...monitoraggio, snapshot: [] };
    riserve = { ...riserve, bacTotale: null };
    await apri(SchermataBufferRiserve);
    expect(cifre("Time buffer")[2]).toBe("Health index—consumed ÷ completed");
    expect(screen.getByText("Lavoro completato zero: indice di salute non calcolabile")).toBeTruthy();
    expect(testo(screen.getByRole("region", { name: "Parameters" }).querySelector("p"))).toContain("BAC: — · Project completed: 0,00%");
  });

  test("approving needs the plan coordinator role", async () => {
    await apri(SchermataBufferRiserve);
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Approve" })));
    expect(backEnd.chiamate("approva_consumo_riserva")).toEqual([{ percorso: "/p/r.orvanta", attoreId: 3, id: 2 }]);
    expect(avvisi()).toEqual([{ title: "Consumption approved", description: undefined }]);
  });

  test("without the role the Approve button is disabled", async () => {
    statoProgetto.setState({ userRuoli: ["amministratore"] });
    await apri(SchermataBufferRiserve);
    expect((screen.getByRole("button", { name: "Approve" }) as HTMLButtonElement).disabled).toBe(true);
  });

  test.each([
    [["", "", ""], { contingencyPct: 5, mgmtReservePct: 10, timeBufferDays: 10 }, null],
    [["0", "100", "2,5"], { contingencyPct: 0, mgmtReservePct: 100, timeBufferDays: 2.5 }, null],
    [["7,5", "", ""], null, { title: "Invalid percentage", description: "use an integer between 0 and 100" }],
    [["", "101", ""], null, { title: "Invalid percentage", description: "use an integer between 0 and 100" }],
    [["abc", "", ""], null, { title: "Parameters not saved", description: "Contingency %: Type a number like 1.250,50 or 1250.50." }],
    [["", "", "1,2"], null, { title: "Parameters not saved", description: "Time buffer (days): use steps of 0.5." }],
  ])("parameters typed %j send %j or refuse with %j", async ([contingency, riserva, buffer], inviati, rifiuto) => {
    await apri(SchermataBufferRiserve);
    const modulo = within(screen.getByRole("form", { name: "Parameters" }));
    scrivi(modulo.getByLabelText("Contingency %"), contingency);
    scrivi(modulo.getByLabelText("Management reserve %"), riserva);
    scrivi(modulo.getByLabelText("Time buffer (days)"), buffer);
    await act(async () => fireEvent.submit(screen.getByRole("form", { name: "Parameters" })));
    expect(backEnd.chiamate("aggiorna_parametri")).toEqual(inviati ? [{ percorso: "/p/r.orvanta", ...inviati }] : []);
    expect(avvisi()).toEqual([rifiuto ?? { title: "Parameters saved", description: undefined }]);
  });

  test("a risk sends null for empty fields; a fractional probability is refused", async () => {
    await apri(SchermataBufferRiserve);
    const modulo = within(screen.getByRole("form", { name: "Record risk" }));
    scrivi(modulo.getByLabelText("Description"), "Landslide");
    scrivi(modulo.getByLabelText("Probability %"), "12,5");
    await act(async () => fireEvent.submit(screen.getByRole("form", { name: "Record risk" })));
    expect(avvisi()).toEqual([{ title: "Invalid probability", description: "use an integer between 0 and 100" }]);

    scrivi(modulo.getByLabelText("Probability %"), "");
    scrivi(modulo.getByLabelText("Allocated contingency (€)"), "1.500");
    await act(async () => fireEvent.submit(screen.getByRole("form", { name: "Record risk" })));
    expect(backEnd.chiamate("crea_rischio")).toEqual([
      { percorso: "/p/r.orvanta", descrizione: "Landslide", probabilitaPct: null, impatto: null, contingenza: 1500 },
    ]);
    expect((modulo.getByLabelText("Description") as HTMLInputElement).value).toBe("");
  });

  test("each reserve section records its own kind; the time buffer's amount is Days", async () => {
    await apri(SchermataBufferRiserve);
    const moduli = screen.getAllByRole("form", { name: "Record consumption" });
    scrivi(within(moduli[0]).getByLabelText("Amount (€)"), "99,99");
    scrivi(within(moduli[0]).getByLabelText("Date"), "2026-03-11");
    await act(async () => fireEvent.submit(moduli[0]));
    scrivi(within(moduli[1]).getByLabelText("Days"), "1");
    scrivi(within(moduli[1]).getByLabelText("Date"), "20260312");
    scrivi(within(moduli[1]).getByLabelText("Note"), "rain");
    await act(async () => fireEvent.submit(moduli[1]));
    expect(backEnd.chiamate("registra_consumo")).toEqual([
      { percorso: "/p/r.orvanta", tipo: "management_reserve", importo: 99.99, data: "2026-03-11", nota: null },
      { percorso: "/p/r.orvanta", tipo: "buffer_tempo", importo: 1, data: "2026-03-12", nota: "rain" },
    ]);
  });
});
