// @vitest-environment jsdom
import { act, cleanup, render, screen } from "@testing-library/react";
import { beforeEach, describe, expect, test } from "vitest";
import { backEndFinto } from "../prove/backEndFinto";
import { statoLayout } from "../servizi/stato/statoLayout";
import { statoProgetto, statoProgettoIniziale } from "../servizi/stato/statoProgetto";
import { DialogoDiagnostica } from "./DialogoDiagnostica";

const backEnd = backEndFinto();

beforeEach(() => {
  backEnd.comandi = {
    versione_app: "2.3.0",
    dashboard: { taskTotali: 42 },
    wbs_elenco: [{}, {}, {}],
    snapshot_elenco: [{}],
  };
  statoLayout.setState({ diagnosticsDialogOpen: true });
  statoProgetto.setState({ ...statoProgettoIniziale });
});

const testi = () => [...document.querySelectorAll(".diagnostica dt, .diagnostica dd, .diagnostica p")].map((e) => e.textContent);

describe("Diagnostics dialog", () => {
  test("without a project: the version and the line asking for a project", async () => {
    render(<DialogoDiagnostica />);
    await act(async () => {});
    expect(screen.getByRole("dialog", { name: "Diagnostics" })).toBeTruthy();
    expect(testi()).toEqual(["App version", "2.3.0", "Open a project to see its size."]);
  });

  test("with a project: tasks (what the dashboard counts, summaries left out), WBS nodes and status snapshots", async () => {
    statoProgetto.setState({ percorso: "/p/x.orvanta" });
    render(<DialogoDiagnostica />);
    await act(async () => {});
    expect(testi()).toEqual(["App version", "2.3.0", "Tasks (without summaries)", "42", "WBS nodes", "3", "Status snapshots", "1"]);
    expect(backEnd.chiamate("wbs_elenco")).toEqual([{ percorso: "/p/x.orvanta" }]);
  });

  test("a failing project command leaves it on Loading…; a failing version reads —", async () => {
    statoProgetto.setState({ percorso: "/p/x.orvanta" });
    backEnd.comandi.wbs_elenco = new Error("database is locked");
    render(<DialogoDiagnostica />);
    await act(async () => {});
    expect(screen.getByText("Loading…")).toBeTruthy();
    cleanup();

    statoProgetto.setState({ percorso: null });
    backEnd.comandi.versione_app = new Error("database is locked");
    render(<DialogoDiagnostica />);
    await act(async () => {});
    expect(testi()).toEqual(["App version", "—", "Open a project to see its size."]);
  });
});
