// @vitest-environment jsdom
import { act, cleanup, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";

vi.mock("../servizi/trasporto", () => ({ invoke: vi.fn(), invokeShell: vi.fn() }));

import { invoke } from "../servizi/trasporto";
import { statoLayout } from "../servizi/statoLayout";
import { statoProgetto, statoProgettoIniziale } from "../servizi/statoProgetto";
import { DialogoDiagnostica } from "./DialogoDiagnostica";

const invokeFinto = vi.mocked(invoke);
let risposte: Record<string, unknown>;

beforeEach(() => {
  risposte = {
    versione_app: "2.3.0",
    dashboard: { taskTotali: 42 },
    wbs_elenco: [{}, {}, {}],
    snapshot_elenco: [{}],
  };
  statoLayout.setState({ diagnosticsDialogOpen: true });
  statoProgetto.setState({ ...statoProgettoIniziale });
  invokeFinto.mockImplementation(async (nome: string) => {
    if (nome in risposte) return risposte[nome];
    throw new Error(`il comando ${nome} non è ancora disponibile`);
  });
});
afterEach(() => {
  cleanup();
  vi.resetAllMocks();
});

const testi = () => [...document.querySelectorAll(".diagnostica dt, .diagnostica dd, .diagnostica p")].map((e) => e.textContent);

describe("Diagnostics dialog", () => {
  test("without a project: the version and the line asking for a project", async () => {
    render(<DialogoDiagnostica />);
    await act(async () => {});
    expect(screen.getByRole("dialog", { name: "Diagnostics" })).toBeTruthy();
    expect(testi()).toEqual(["App version", "2.3.0", "Open a project to see its size."]);
  });

  test("with a project: tasks, WBS nodes and status snapshots", async () => {
    statoProgetto.setState({ percorso: "/p/x.orvanta" });
    render(<DialogoDiagnostica />);
    await act(async () => {});
    expect(testi()).toEqual(["App version", "2.3.0", "Tasks", "42", "WBS nodes", "3", "Status snapshots", "1"]);
    expect(invokeFinto).toHaveBeenCalledWith("wbs_elenco", { percorso: "/p/x.orvanta" });
  });

  test("a failing project command leaves it on Loading…; a failing version reads —", async () => {
    statoProgetto.setState({ percorso: "/p/x.orvanta" });
    delete risposte.wbs_elenco;
    render(<DialogoDiagnostica />);
    await act(async () => {});
    expect(screen.getByText("Loading…")).toBeTruthy();
    cleanup();

    statoProgetto.setState({ percorso: null });
    delete risposte.versione_app;
    render(<DialogoDiagnostica />);
    await act(async () => {});
    expect(testi()).toEqual(["App version", "—", "Open a project to see its size."]);
  });
});
