// @vitest-environment jsdom
// The WBS screen against a stand-in back end.
import { BUDGET_NON_VALIDO } from "./EditorBudgetWbs";
import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { beforeEach, describe, expect, test } from "vitest";
import { archivioFinto } from "../../prove/archivioFinto";
import { backEndFinto } from "../../prove/backEndFinto";
import type { NodoWbs } from "../../servizi/trasporto/risultati";
import { elencoAvvisi } from "../../servizi/stato/avvisi";
import { statoLayout } from "../../servizi/stato/statoLayout";
import { statoProgetto, statoProgettoIniziale } from "../../servizi/stato/statoProgetto";
import type { DatiMonitoraggio } from "../../engine";
import { SchermataWbs } from "./SchermataWbs";

const backEnd = backEndFinto();

const nodo = (codice: string, budget: number | null = null, task = 0): NodoWbs => ({
  id: 0,
  codice,
  nome: `N ${codice}`,
  genitore: codice.includes(".") ? codice.slice(0, codice.lastIndexOf(".")) : null,
  task,
  budget,
});
// In the back end's text order.
let nodi: NodoWbs[];
let dati: DatiMonitoraggio;

const task = (uid: string, wbs: string, costoBaseline: number) => ({
  uid,
  wbs,
  filone: null,
  riepilogo: false,
  inizio: "2026-03-02",
  fine: "2026-03-13",
  costoBaseline,
});

beforeEach(() => {
  archivioFinto();
  nodi = [nodo("1"), nodo("1.10", 500, 1), nodo("1.2", 1000, 1), nodo("1.2.1"), nodo("1.9", null, 0), nodo("2", 300, 1)];
  dati = {
    wbs: nodi.map((n) => ({ codice: n.codice, budget: n.budget })),
    task: [task("1", "1.2", 1000), task("2", "1.10", 500), task("3", "2", 300)],
    snapshot: [
      {
        data: "2026-03-13",
        etichetta: null,
        sorgente: "",
        righe: [
          { uid: "1", pct: 0.5, ac: 800 },
          { uid: "2", pct: 1, ac: 400 },
        ],
      },
    ],
    checkpoint: [],
  };
  elencoAvvisi.setState({ avvisi: [] });
  statoLayout.setState({ tabs: [], activeTabId: null });
  statoProgetto.setState({ ...statoProgettoIniziale, percorso: "/p/w.orvanta", attoreId: 1 });
  backEnd.comandi = {
    wbs_elenco: () => nodi,
    dati_monitoraggio: () => dati,
    perimetri_elenco: [{ id: 4, nome: "Area", codiceWbs: "1.2", task: 1, proprietario: null }],
  };
});

async function apri() {
  render(<SchermataWbs />);
  await act(async () => {});
}
const avvisi = () => elencoAvvisi.getState().avvisi.map(({ title, description }) => ({ title, description }));
const chiamate = backEnd.chiamate;
const corpo = () => screen.getByRole("table", { name: "WBS" }).querySelector("tbody")!;
const codiciMostrati = () => [...corpo().querySelectorAll("tr")].map((r) => r.dataset.codice);
const riga = (codice: string) => corpo().querySelector<HTMLElement>(`tr[data-codice="${codice}"]`)!;
const celle = (codice: string) => [...riga(codice).querySelectorAll("td")].map((c) => (c.textContent ?? "").replace(/\u00a0/g, " "));

describe("WBS screen", () => {
  test("empty states: no project, no node", async () => {
    statoProgetto.setState({ percorso: null });
    await apri();
    expect(screen.getByText("Open or create a project to see the WBS.")).toBeTruthy();
    cleanup();
    statoProgetto.setState({ percorso: "/p/w.orvanta" });
    nodi = [];
    await apri();
    expect(screen.getByText("No WBS node in the project.")).toBeTruthy();
  });

  test("siblings in numeric order; subtree figures, coverage, badge; the total row", async () => {
    await apri();
    expect(codiciMostrati()).toEqual(["1", "1.2", "1.2.1", "1.9", "1.10", "2"]);
    // Node 1 sums 1.2 (EV 500, AC 800) and 1.10 (EV 500, AC 400).
    expect(celle("1").slice(3, 17)).toEqual([
      "1.500 €", "1.000 €", "1.200 €", "-200 €", "-500 €", "0,83 (red)", "0,67 (red)", "1.800 €", "-300 €",
      "100,00%", "66,67%", "100,00%", "0", "critical",
    ]);
    expect(celle("2")[14]).toBe("0,00%");
    // Worse light of CPI and SPI: red for 2 (n/a, red), none red or yellow for 1.10.
    expect(celle("2").at(-1)).toContain("critical");
    expect(celle("1.10").at(-1)).toContain("on track");
    // 1.9 has no task: no measures, no badge.
    expect(celle("1.9").slice(3, 10)).toEqual(["—", "—", "—", "—", "—", "—", "—"]);
    expect(celle("1.9").at(-1)).not.toMatch(/critical|warning|n\/a|on track/);
    const totale = [...screen.getByRole("table", { name: "WBS" }).querySelectorAll("tfoot td")].map((c) =>
      (c.textContent ?? "").replace(/\u00a0/g, " "),
    );
    expect(totale.slice(1, 5)).toEqual(["1.800 €", "1.800 €", "1.000 €", "1.200 €"]);
  });

  test("a scope lists its subtree with its top node as a root", async () => {
    statoProgetto.setState({ scopeId: 4 });
    await apri();
    expect(codiciMostrati()).toEqual(["1.2", "1.2.1"]);
    expect(riga("1.2").querySelector("td")!.style.paddingLeft).toBe("0px");
  });

  test("collapse, max level, off-threshold and deviation sorting", async () => {
    await apri();
    fireEvent.click(screen.getByRole("button", { name: "Collapse 1.2" }));
    expect(codiciMostrati()).toEqual(["1", "1.2", "1.9", "1.10", "2"]);
    fireEvent.keyDown(riga("1.2"), { key: "ArrowRight" });
    expect(codiciMostrati()).toContain("1.2.1");
    fireEvent.change(screen.getByLabelText("Max level"), { target: { value: "2" } });
    expect(codiciMostrati()).toEqual(["1", "1.2", "1.9", "1.10", "2"]);
    fireEvent.change(screen.getByLabelText("Max level"), { target: { value: "" } });
    fireEvent.click(screen.getByLabelText("Off-threshold only"));
    // 1.10 is on track (EV 500 for PV 500 at AC 400); 1.9, without measures, stays.
    expect(codiciMostrati()).toEqual(["1", "1.2", "1.2.1", "1.9", "2"]);
    fireEvent.click(screen.getByLabelText("Off-threshold only"));
    fireEvent.click(screen.getByLabelText("Sort by deviation"));
    expect(screen.getByText("Sorted by deviation — hierarchy hidden.")).toBeTruthy();
    expect(codiciMostrati().slice(0, 3)).toEqual(["1.2", "1", "1.10"]);
    expect((screen.getByLabelText("Max level") as HTMLSelectElement).disabled).toBe(true);
  });

  test("ArrowLeft on a leaf moves the focus to its parent's row", async () => {
    await apri();
    riga("1.2.1").focus();
    fireEvent.keyDown(riga("1.2.1"), { key: "ArrowLeft" });
    expect(document.activeElement).toBe(riga("1.2"));
  });

  test("budget: typed in either accepted form, saved by Enter or Save; an unreadable entry is refused and clears nothing", async () => {
    backEnd.comandi.imposta_budget_wbs = null;
    await apri();
    const campo = within(riga("1.9")).getByLabelText("Budget for node 1.9") as HTMLInputElement;
    const salva = within(riga("1.9")).getByRole("button", { name: "Save" }) as HTMLButtonElement;
    expect(salva.disabled).toBe(true);
    fireEvent.change(campo, { target: { value: "850.000" } });
    await act(async () => fireEvent.submit(campo));
    fireEvent.change(campo, { target: { value: "120000,50" } });
    await act(async () => fireEvent.click(salva));
    const campo2 = within(riga("2")).getByLabelText("Budget for node 2") as HTMLInputElement;
    fireEvent.change(campo2, { target: { value: "" } });
    await act(async () => fireEvent.click(within(riga("2")).getByRole("button", { name: "Save" })));
    expect(chiamate("imposta_budget_wbs").map((c) => c?.budget)).toEqual([850000, 120000.5, null]);
    expect(avvisi().at(-1)).toEqual({ title: "Budget for 2 saved", description: undefined });

    fireEvent.change(campo, { target: { value: "1,250.50" } });
    await act(async () => fireEvent.click(salva));
    expect(chiamate("imposta_budget_wbs")).toHaveLength(3);
    expect(avvisi().at(-1)).toEqual({ title: "Budget not saved", description: BUDGET_NON_VALIDO });
  });

  test("edit a node: a refusal keeps the edit; a success leaves it and reloads", async () => {
    await apri();
    fireEvent.click(screen.getByRole("button", { name: "Edit 1" }));
    fireEvent.change(screen.getByLabelText("Code for node 1"), { target: { value: "1.5" } });
    const rifiuto = "un nodo non può essere spostato sotto un suo discendente";
    backEnd.comandi.modifica_wbs = new Error(rifiuto);
    await act(async () => fireEvent.keyDown(screen.getByLabelText("Name for node 1"), { key: "Enter" }));
    expect(avvisi()).toEqual([{ title: "WBS node not saved", description: rifiuto }]);
    expect(screen.getByLabelText("Code for node 1")).toBeTruthy();
    backEnd.comandi.modifica_wbs = null;
    fireEvent.change(screen.getByLabelText("Code for node 1"), { target: { value: "3" } });
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Save node" })));
    expect(chiamate("modifica_wbs").at(-1)).toEqual({ codice: "1", nuovoCodice: "3", nome: "N 1", percorso: "/p/w.orvanta" });
    expect(avvisi().at(-1)).toEqual({ title: "WBS node 1 saved", description: undefined });
    expect(screen.queryByLabelText("Code for node 1")).toBeNull();
  });

  test("delete asks with the count of sub-nodes; a row click opens the task screen", async () => {
    backEnd.servizi.domanda = true;
    backEnd.comandi.elimina_wbs = null;
    await apri();
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Delete 1.2" })));
    expect(backEnd.chiamateServizio("domanda")).toEqual([
      {
        titolo: "Delete WBS node",
        testo: 'Delete WBS node 1.2 "N 1.2" and its 1 sub-node(s)? Linked tasks are kept but detached from the WBS.',
      },
    ]);
    expect(chiamate("elimina_wbs")).toEqual([{ codice: "1.2", percorso: "/p/w.orvanta" }]);
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Delete 2" })));
    expect(backEnd.chiamateServizio("domanda").at(-1)).toMatchObject({ testo: expect.stringMatching(/^Delete WBS node 2 "N 2"\? Linked/) });

    fireEvent.click(riga("2").querySelectorAll("td")[1]);
    expect(statoLayout.getState().tabs.map((t) => [t.screenId, t.title])).toEqual([["task-risorse", "Tasks and resources"]]);
  });

  test("a new node is sent as typed and the form empties", async () => {
    backEnd.comandi.crea_wbs = null;
    await apri();
    const modulo = screen.getByRole("form", { name: "New node" });
    fireEvent.change(within(modulo).getByLabelText("Code (e.g. 1.2 under 1)"), { target: { value: " 1.3" } });
    fireEvent.change(within(modulo).getByLabelText("Name"), { target: { value: "Finiture" } });
    await act(async () => fireEvent.submit(modulo));
    expect(chiamate("crea_wbs")).toEqual([{ codice: " 1.3", nome: "Finiture", percorso: "/p/w.orvanta" }]);
    expect((within(modulo).getByLabelText("Name") as HTMLInputElement).value).toBe("");
  });
});
