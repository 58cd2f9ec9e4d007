// @vitest-environment jsdom
// The baselines and change requests screen against a stand-in back end.
import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { beforeEach, describe, expect, test, vi } from "vitest";
import { backEndFinto } from "../../prove/backEndFinto";
import { elencoAvvisi } from "../../servizi/stato/avvisi";
import type { DatiGovernance, VoceBaseline, VoceChangeRequest } from "../../servizi/trasporto/risultati";
import { statoProgetto, statoProgettoIniziale } from "../../servizi/stato/statoProgetto";
import { versioneDati } from "../../servizi/stato/versioneDati";
import { SchermataBaselineCr, SOLA_LETTURA } from "./SchermataBaselineCr";
import { BUDGET_WBS_A_ZERO } from "./SchedaBaseline";

const backEnd = backEndFinto();

const baseline = (id: number, campi: Partial<VoceBaseline> = {}): VoceBaseline => ({
  id,
  nome: `B${id}`,
  tipo: "startup",
  creataIl: "2026-03-01T10:00:00Z",
  creataDa: null,
  bloccata: true,
  archiviata: false,
  bacDiretto: 1000,
  bacIndiretto: 100,
  bacContingency: 55,
  bacTotale: 1155,
  ...campi,
});
const richiesta = (id: number, campi: Partial<VoceChangeRequest> = {}): VoceChangeRequest => ({
  id,
  richiestaIl: "2026-03-02T08:00:00Z",
  richiestaDa: "Eva",
  motivo: "Extra scope",
  deltaCosto: null,
  deltaDurata: null,
  deltaScope: null,
  stato: "pending",
  approvataIl: null,
  approvataDa: null,
  baselineDaId: null,
  baselineAId: null,
  ...campi,
});

let governance: DatiGovernance;

beforeEach(() => {
  vi.spyOn(HTMLElement.prototype, "clientWidth", "get").mockReturnValue(4000);
  elencoAvvisi.setState({ avvisi: [] });
  statoProgetto.setState({
    ...statoProgettoIniziale,
    percorso: "/p/g.orvanta",
    attoreId: 3,
    userName: "Carla",
    userRuoli: ["coordinatore_piano"],
  });
  governance = {
    budgetTotale: 1000,
    wbsConBudget: 2,
    contingencyPct: 5,
    contingencyStanziata: 0,
    contingencyUsata: 0,
    riservaGestionePct: 0,
    riservaGestioneUsata: 0,
    consumi: [],
    baseline: [baseline(1, { nome: "Startup", bloccata: false, creataDa: "Carla" }), baseline(2, { nome: "Old", archiviata: true })],
    changeRequest: [richiesta(1), richiesta(2, { stato: "rejected", approvataDa: "Carla", approvataIl: "2026-03-03T09:00:00Z" })],
  };
  backEnd.comandi = {
    governance: () => governance,
    blocca_baseline_budget: 7,
    archivia_baseline: null,
    crea_change_request: 3,
    approva_change_request: 4,
    rifiuta_change_request: null,
    confronta_baseline: [],
    baseline_scope_elenco: [
      { wbsId: 10, codice: "1", nome: "Site", incluso: true, nota: "core" },
      { wbsId: 11, codice: "2", nome: "Roads", incluso: false, nota: null },
    ],
    imposta_baseline_scope: null,
  };
});

async function apri() {
  render(<SchermataBaselineCr />);
  await act(async () => {});
}
const scheda = (nome: string) => act(async () => void fireEvent.mouseDown(screen.getByRole("tab", { name: nome })));
const avvisi = () => elencoAvvisi.getState().avvisi.map(({ title, description }) => ({ title, description }));
const testo = (e: Element | null) => (e?.textContent ?? "").replace(/\u00a0/g, " ");
const cella = (griglia: string, riga: string | number, colonna: string) =>
  document.querySelector<HTMLElement>(`.${griglia} .tabella-corpo [data-riga="${riga}"][data-colonna="${colonna}"]`)!;
const modulo = (nome: string) => within(screen.getByRole("form", { name: nome }));
const scrivi = (campo: HTMLElement, valore: string) => fireEvent.change(campo, { target: { value: valore } });
const sceltaScope = () => document.getElementById("scope-baseline") as HTMLSelectElement;
const invia = (nome: string) => act(async () => void fireEvent.submit(screen.getByRole("form", { name: nome })));

describe("Baseline tab", () => {
  test("without a project only the notice shows", async () => {
    statoProgetto.setState({ percorso: null });
    await apri();
    expect(screen.getByText("Open or create a project for baseline and change requests.")).toBeTruthy();
    expect(backEnd.nomi()).toEqual([]);
  });

  test("active baselines in the grid, the archived ones counted under it", async () => {
    await apri();
    expect(document.querySelectorAll(".griglia-baseline .tabella-corpo [data-riga]").length).toBeGreaterThan(0);
    expect(cella("griglia-baseline", 2, "nome")).toBeNull();
    expect(["nome", "tipo", "creataIl", "creataDa", "bloccata", "bacTotale"].map((c) => testo(cella("griglia-baseline", 1, c)))).toEqual([
      "Startup",
      "Startup",
      "2026-03-01",
      "Carla",
      "editable",
      "1.155 €",
    ]);
    expect(screen.getByText("1 archived baseline(s): they remain in the database with their date and content.")).toBeTruthy();
    expect(screen.queryByText(SOLA_LETTURA)).toBeNull();

    await act(async () => fireEvent.click(within(cella("griglia-baseline", 1, "archivia")).getByRole("button", { name: "Archive" })));
    expect(backEnd.chiamate("archivia_baseline")).toEqual([{ percorso: "/p/g.orvanta", attoreId: 3, id: 1 }]);
    expect(avvisi()).toEqual([{ title: "Baseline archived", description: undefined }]);
    expect(backEnd.chiamate("governance")).toHaveLength(2);
  });

  test("a lock asks for confirmation naming the WBS budgets and the total BAC, then sends the typed amounts and empties the form", async () => {
    await apri();
    const m = modulo("Lock a new budget baseline");
    expect(screen.queryByText(BUDGET_WBS_A_ZERO)).toBeNull();
    scrivi(m.getByLabelText("Baseline name"), "Budget 2026");
    scrivi(m.getByLabelText("Type"), "stima");
    scrivi(m.getByLabelText("Indirect BAC (€)"), "100");
    scrivi(m.getByLabelText("Contingency (€)"), "55");
    await invia("Lock a new budget baseline");
    const dialogo = screen.getByRole("dialog", { name: "Confirm baseline lock" });
    expect(testo(dialogo.querySelector("p"))).toBe(
      'A budget baseline takes its direct BAC from the WBS budgets: 1.000 €. "Budget 2026" will be locked with total BAC 1.155 € (indirect 100 €, contingency 55 €). A locked baseline is immutable: changing it afterwards requires an approved change request.',
    );
    expect(backEnd.nomi()).not.toContain("blocca_baseline_budget");

    await act(async () => fireEvent.click(within(dialogo).getByRole("button", { name: "Confirm lock" })));
    expect(backEnd.chiamate("blocca_baseline_budget")).toEqual([
      { percorso: "/p/g.orvanta", attoreId: 3, nome: "Budget 2026", tipo: "stima", bacIndiretto: 100, bacContingency: 55 },
    ]);
    expect(avvisi()).toEqual([{ title: "Budget baseline locked", description: undefined }]);
    expect(screen.queryByRole("dialog")).toBeNull();
    expect((m.getByLabelText("Baseline name") as HTMLInputElement).value).toBe("");
    expect((m.getByLabelText("Indirect BAC (€)") as HTMLInputElement).value).toBe("0");
  });

  test.each([
    ["abc", "0", "Indirect BAC (€): Type a number like 1.250,50 or 1250.50."],
    ["0", "0,005", "Contingency (€): use steps of 0.01."],
    ["-1", "0", "Indirect BAC (€): use 0 or more."],
    ["0", "1.0.0", "Contingency (€): Type a number like 1.250,50 or 1250.50."],
  ])("indirect %j and contingency %j are refused before any confirmation, the inputs kept", async (indiretto, contingency, motivo) => {
    await apri();
    const m = modulo("Lock a new budget baseline");
    scrivi(m.getByLabelText("Baseline name"), "B");
    scrivi(m.getByLabelText("Indirect BAC (€)"), indiretto);
    scrivi(m.getByLabelText("Contingency (€)"), contingency);
    await invia("Lock a new budget baseline");
    expect(avvisi()).toEqual([{ title: "Baseline not created", description: motivo }]);
    expect(screen.queryByRole("dialog")).toBeNull();
    expect((m.getByLabelText("Indirect BAC (€)") as HTMLInputElement).value).toBe(indiretto);
  });

  test("emptied amounts lock at 0, decimal commas are read, and a refusal keeps the form", async () => {
    backEnd.comandi.blocca_baseline_budget = new Error("il nome della baseline è obbligatorio");
    await apri();
    const m = modulo("Lock a new budget baseline");
    scrivi(m.getByLabelText("Baseline name"), "   ");
    scrivi(m.getByLabelText("Indirect BAC (€)"), "");
    scrivi(m.getByLabelText("Contingency (€)"), "1200,5");
    await invia("Lock a new budget baseline");
    expect(testo(screen.getByRole("dialog"))).toContain("total BAC 2.201 €");
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Confirm lock" })));
    expect(backEnd.chiamate("blocca_baseline_budget")[0]).toMatchObject({ nome: "   ", bacIndiretto: 0, bacContingency: 1200.5 });
    expect(avvisi()).toEqual([{ title: "Baseline not created", description: "il nome della baseline è obbligatorio" }]);
    expect((m.getByLabelText("Contingency (€)") as HTMLInputElement).value).toBe("1200,5");
  });

  test.each([
    ["no WBS node has a budget", 0, 0],
    ["the WBS budgets sum to zero", 0, 2],
  ])("when %s the form says what the lock needs and offers no lock", async (_caso, budgetTotale, wbsConBudget) => {
    governance = { ...governance, budgetTotale, wbsConBudget };
    await apri();
    const m = modulo("Lock a new budget baseline");
    expect(screen.getByRole("note").textContent).toBe(BUDGET_WBS_A_ZERO);
    expect((m.getByRole("button", { name: "Lock baseline" }) as HTMLButtonElement).disabled).toBe(true);
    expect(screen.queryByText(/^Direct BAC is computed/)).toBeNull();
    // Even a submission that gets past the disabled button is not offered the lock.
    scrivi(m.getByLabelText("Baseline name"), "Budget 2026");
    await invia("Lock a new budget baseline");
    const dialogo = screen.getByRole("dialog", { name: "Confirm baseline lock" });
    expect(testo(dialogo)).toContain(BUDGET_WBS_A_ZERO);
    expect(testo(dialogo)).not.toContain("will be locked");
    expect(within(dialogo).queryByRole("button", { name: "Confirm lock" })).toBeNull();
    expect(backEnd.nomi()).not.toContain("blocca_baseline_budget");
  });

  test("budgets that go while the confirmation is open take the lock away from it", async () => {
    await apri();
    const m = modulo("Lock a new budget baseline");
    scrivi(m.getByLabelText("Baseline name"), "Budget 2026");
    await invia("Lock a new budget baseline");
    expect(within(screen.getByRole("dialog")).getByRole("button", { name: "Confirm lock" })).toBeTruthy();
    governance = { ...governance, budgetTotale: 0, wbsConBudget: 0 };
    await act(async () => versioneDati.getState().aggiorna());
    const dialogo = screen.getByRole("dialog", { name: "Confirm baseline lock" });
    expect(testo(dialogo)).toContain(BUDGET_WBS_A_ZERO);
    expect(within(dialogo).queryByRole("button", { name: "Confirm lock" })).toBeNull();
    await act(async () => fireEvent.click(within(dialogo).getByRole("button", { name: "Cancel" })));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(backEnd.nomi()).not.toContain("blocca_baseline_budget");
  });

  test("typed inputs survive a change of tab", async () => {
    await apri();
    scrivi(modulo("Lock a new budget baseline").getByLabelText("Baseline name"), "Kept");
    await scheda("Scope");
    await scheda("Baseline");
    expect((modulo("Lock a new budget baseline").getByLabelText("Baseline name") as HTMLInputElement).value).toBe("Kept");
  });
});

describe("Comparison tab", () => {
  const riga = (codice: string, deltaCostoPct: number | null) => ({
    codice,
    nome: `N${codice}`,
    costoA: 100,
    costoB: 0,
    deltaCosto: -100,
    deltaCostoPct,
    durataA: null,
    durataB: null,
    deltaDurata: null,
    inizioA: null,
    inizioB: null,
    fineA: null,
    fineB: null,
    deltaInizio: 3,
    deltaFine: null,
  });

  test("both choices load the comparison; Δ % is red above 30, yellow above 20", async () => {
    backEnd.comandi.confronta_baseline = [riga("1", -100), riga("2", 30), riga("3", 20), riga("4", null)];
    await apri();
    await scheda("Comparison");
    expect(screen.getByText("Choose two baselines to compare them by WBS.")).toBeTruthy();
    expect([...(screen.getByLabelText("Baseline A") as HTMLSelectElement).options].map((o) => o.text)).toEqual(["— choose —", "Startup", "Old"]);
    await act(async () => scrivi(screen.getByLabelText("Baseline A"), "1"));
    expect(backEnd.nomi()).not.toContain("confronta_baseline");
    await act(async () => scrivi(screen.getByLabelText("Baseline B"), "2"));
    expect(backEnd.chiamate("confronta_baseline")).toEqual([{ percorso: "/p/g.orvanta", baselineA: 1, baselineB: 2 }]);

    const delta = (codice: string) => cella("griglia-confronto-baseline", codice, "deltaCostoPct");
    expect(["1", "2", "3", "4"].map((c) => [testo(delta(c)), delta(c).querySelector("span")?.className ?? null])).toEqual([
      ["-100,00%", "luce-rosso"],
      ["30,00%", "luce-giallo"],
      ["20,00%", null],
      ["—", null],
    ]);
    expect(["costoB", "deltaInizio", "deltaFine"].map((c) => testo(cella("griglia-confronto-baseline", "1", c)))).toEqual(["0 €", "3", "—"]);
  });

  test("a failed comparison empties the grid and says so", async () => {
    backEnd.comandi.confronta_baseline = ({ baselineA }: { baselineA: number }) =>
      baselineA === 2 ? new Error("baseline non trovata") : [riga("1", 5)];
    await apri();
    await scheda("Comparison");
    await act(async () => scrivi(screen.getByLabelText("Baseline A"), "1"));
    await act(async () => scrivi(screen.getByLabelText("Baseline B"), "1"));
    expect(cella("griglia-confronto-baseline", "1", "codice")).not.toBeNull();
    await act(async () => scrivi(screen.getByLabelText("Baseline A"), "2"));
    expect(cella("griglia-confronto-baseline", "1", "codice")).toBeNull();
    expect(screen.getByText(/^No comparable data/)).toBeTruthy();
    expect(avvisi()).toEqual([{ title: "Loading failed (confronta_baseline)", description: "baseline non trovata" }]);
  });
});

describe("Change request tab", () => {
  test("approve and reject act at once; a decided request shows who decided and when", async () => {
    await apri();
    await scheda("Change request");
    expect(testo(cella("griglia-change-request", 2, "decisione"))).toBe("Carla on 2026-03-03");
    expect(testo(cella("griglia-change-request", 2, "stato"))).toBe("Rejected");
    await act(async () => fireEvent.click(within(cella("griglia-change-request", 1, "decisione")).getByRole("button", { name: "Approve" })));
    await act(async () => fireEvent.click(within(cella("griglia-change-request", 1, "decisione")).getByRole("button", { name: "Reject" })));
    expect(backEnd.chiamate("approva_change_request")).toEqual([{ percorso: "/p/g.orvanta", attoreId: 3, id: 1 }]);
    expect(backEnd.chiamate("rifiuta_change_request")).toEqual([{ percorso: "/p/g.orvanta", attoreId: 3, id: 1 }]);
    expect(avvisi().map((a) => a.title)).toEqual(["Change request approved: new baseline created", "Change request rejected"]);
  });

  test("a request with empty deltas sends nulls; a delta off its step is refused naming the field", async () => {
    await apri();
    await scheda("Change request");
    const m = modulo("Request a change");
    expect((m.getByLabelText("Requester") as HTMLInputElement).value).toBe("Carla");
    scrivi(m.getByLabelText("Reason"), "More piles");
    scrivi(m.getByLabelText("Δ duration (days)"), "2,25");
    await invia("Request a change");
    expect(avvisi()).toEqual([{ title: "Change request not created", description: "Δ duration (days): use steps of 0.5." }]);

    scrivi(m.getByLabelText("Δ duration (days)"), "");
    await invia("Request a change");
    expect(backEnd.chiamate("crea_change_request")).toEqual([
      { percorso: "/p/g.orvanta", richiedente: "Carla", motivo: "More piles", deltaCosto: null, deltaDurata: null, deltaScope: null },
    ]);
    expect((m.getByLabelText("Reason") as HTMLInputElement).value).toBe("");
    expect((m.getByLabelText("Requester") as HTMLInputElement).value).toBe("Carla");
  });
});

describe("Scope tab", () => {
  test("the first baseline is taken; inclusion flips with the note kept, and every finished note edit is sent", async () => {
    await apri();
    await scheda("Scope");
    expect(backEnd.chiamate("baseline_scope_elenco")).toEqual([{ percorso: "/p/g.orvanta", baselineId: 1 }]);
    await act(async () => fireEvent.click(within(cella("griglia-baseline-scope", 10, "incluso")).getByRole("button", { name: "Included" })));
    fireEvent.doubleClick(cella("griglia-baseline-scope", 11, "nota"));
    const editor = within(cella("griglia-baseline-scope", 11, "nota")).getByRole("textbox");
    fireEvent.change(editor, { target: { value: "not now" } });
    await act(async () => fireEvent.keyDown(editor, { key: "Enter" }));
    expect(backEnd.chiamate("imposta_baseline_scope")).toEqual([
      { percorso: "/p/g.orvanta", attoreId: 3, baselineId: 1, wbsId: 10, incluso: false, nota: "core" },
      { percorso: "/p/g.orvanta", attoreId: 3, baselineId: 1, wbsId: 11, incluso: false, nota: "not now" },
    ]);
    expect(avvisi()).toEqual([]);
    expect(backEnd.chiamate("baseline_scope_elenco")).toHaveLength(3);

    await act(async () => scrivi(sceltaScope(), "2"));
    expect(backEnd.chiamate("baseline_scope_elenco").at(-1)).toEqual({ percorso: "/p/g.orvanta", baselineId: 2 });
  });

  test("with no baseline the choice says so and nothing is loaded", async () => {
    governance.baseline = [];
    await apri();
    await scheda("Scope");
    expect([...(sceltaScope()).options].map((o) => o.text)).toEqual(["No baseline yet"]);
    expect(screen.getByText("No WBS node yet.")).toBeTruthy();
    expect(backEnd.nomi()).not.toContain("baseline_scope_elenco");
  });
});

describe("without the plan coordinator role", () => {
  test("the banner shows, every management control is disabled, and a request can still be raised", async () => {
    statoProgetto.setState({ userRuoli: ["amministratore", "project_engineer"], userName: "—" });
    await apri();
    expect(screen.getByText(SOLA_LETTURA)).toBeTruthy();
    const disabilitati = (elementi: HTMLElement[]) => elementi.every((e) => (e as HTMLButtonElement).disabled);
    const lock = modulo("Lock a new budget baseline");
    expect(disabilitati([...lock.getAllByRole("textbox"), lock.getByRole("combobox"), lock.getByRole("button", { name: "Lock baseline" })])).toBe(true);
    expect(disabilitati(screen.getAllByRole("button", { name: "Archive" }))).toBe(true);
    expect(disabilitati([...screen.getAllByRole("button", { name: "Approve" }), ...screen.getAllByRole("button", { name: "Reject" })])).toBe(true);

    await scheda("Scope");
    expect(disabilitati(within(cella("griglia-baseline-scope", 10, "incluso")).getAllByRole("button"))).toBe(true);
    expect(testo(cella("griglia-baseline-scope", 11, "nota"))).toBe("—");
    fireEvent.doubleClick(cella("griglia-baseline-scope", 11, "nota"));
    expect(within(cella("griglia-baseline-scope", 11, "nota")).queryByRole("textbox")).toBeNull();

    await scheda("Change request");
    const m = modulo("Request a change");
    expect((m.getByLabelText("Requester") as HTMLInputElement).value).toBe("");
    scrivi(m.getByLabelText("Requester"), "Piero");
    scrivi(m.getByLabelText("Reason"), "Delay");
    scrivi(m.getByLabelText("Δ cost (€)"), "1.250,50");
    await invia("Request a change");
    expect(backEnd.chiamate("crea_change_request")[0]).toMatchObject({ richiedente: "Piero", deltaCosto: 1250.5 });
    expect(backEnd.nomi()).not.toContain("imposta_baseline_scope");
  });
});
