// @vitest-environment jsdom
// The reorder dialog against a stand-in back end.
import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { beforeEach, describe, expect, test, vi, type Mock } from "vitest";
import { backEndFinto } from "../../../prove/backEndFinto";
import { elencoAvvisi } from "../../../servizi/stato/avvisi";
import { taskDiProva as t } from "../../../prove/taskDiProva";
import { DialogoRiordino } from "./DialogoRiordino";

const backEnd = backEndFinto();
const piano = [
  t({ id: 10, uid: "1", nome: "Summary", riepilogo: true }),
  t({ id: 20, uid: "2", padreUid: "1", wbs: "1.1" }),
  t({ id: 30, uid: "3", inizioPianificato: "2026-02-02" }),
];
let onChiudi: Mock<() => void>;
let onApplicato: Mock<() => void>;

beforeEach(() => {
  elencoAvvisi.setState({ avvisi: [] });
  onChiudi = vi.fn();
  onApplicato = vi.fn();
});

function apri() {
  render(<DialogoRiordino percorso="/p/r.orvanta" tasks={piano} onChiudi={onChiudi} onApplicato={onApplicato} />);
}
const righe = () => within(screen.getByRole("table", { name: "Task order" })).getAllByRole("row").slice(1);
const celle = () => righe().map((r) => within(r).getAllByRole("cell").slice(1, 5).map((c) => c.textContent));
const avvisi = () => elencoAvvisi.getState().avvisi.map(({ title, description }) => ({ title, description }));

describe("reorder dialog", () => {
  test("an order already numbered shows no change and Apply is disabled; arrows move among siblings only", () => {
    apri();
    expect(screen.getByText("No UID changes")).toBeTruthy();
    expect((screen.getByRole("button", { name: "Apply" }) as HTMLButtonElement).disabled).toBe(true);
    expect((screen.getByRole("button", { name: "Move 1 up" }) as HTMLButtonElement).disabled).toBe(true);
    expect((screen.getByRole("button", { name: "Move 2 down" }) as HTMLButtonElement).disabled).toBe(true);
    expect((screen.getByRole("button", { name: "Reset" }) as HTMLButtonElement).disabled).toBe(true);

    fireEvent.click(screen.getByRole("button", { name: "Move 3 up" }));
    expect(celle()).toEqual([
      ["3 → 1", "Task 30", "—", "2026-02-02"],
      ["1 → 2", "Summary", "—", "—"],
      ["2 → 3", "Task 20", "1.1", "—"],
    ]);
    expect(screen.getByText("3 of 3 UIDs will change")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Reset" }));
    expect(screen.getByText("No UID changes")).toBeTruthy();
  });

  test.each([
    [1, "1 task renumbered"],
    [3, "3 tasks renumbered"],
    [0, "Order unchanged"],
  ])("Apply sends the shown order; an answer of %i says %s and closes", async (risposta, titolo) => {
    backEnd.comandi.task_rinumera = risposta;
    apri();
    fireEvent.click(screen.getByRole("button", { name: "By planned start" }));
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Apply" })));
    expect(backEnd.chiamate("task_rinumera")).toEqual([{ ordine: [30, 10, 20], percorso: "/p/r.orvanta" }]);
    expect(avvisi()).toEqual([{ title: titolo, description: undefined }]);
    expect(onApplicato).toHaveBeenCalledOnce();
  });

  test("a refusal keeps the dialog open with its order; Cancel sends nothing", async () => {
    backEnd.comandi.task_rinumera = new Error("l'ordine deve contenere tutti i task del progetto");
    apri();
    fireEvent.click(screen.getByRole("button", { name: "Move 3 up" }));
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Apply" })));
    expect(avvisi()).toEqual([{ title: "Tasks not reordered", description: "l'ordine deve contenere tutti i task del progetto" }]);
    expect(onApplicato).not.toHaveBeenCalled();
    expect(celle()[0][0]).toBe("3 → 1");
    expect((screen.getByRole("button", { name: "Apply" }) as HTMLButtonElement).disabled).toBe(false);
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    expect(onChiudi).toHaveBeenCalled();
    expect(backEnd.nomi()).toEqual(["task_rinumera"]);
  });

  test("ten thousand tasks: only the rows near the view are built, and a move still counts every UID", () => {
    const grande = Array.from({ length: 10_000 }, (_, i) => t({ id: i + 1, uid: String(i + 1) }));
    render(<DialogoRiordino percorso="/p/r.orvanta" tasks={grande} onChiudi={onChiudi} onApplicato={onApplicato} />);
    expect(righe().length).toBeLessThan(60);
    expect(screen.getByRole("table", { name: "Task order" }).getAttribute("aria-rowcount")).toBe("10001");
    fireEvent.click(screen.getByRole("button", { name: "Move 1 down" }));
    expect(screen.getByText("2 of 10000 UIDs will change")).toBeTruthy();
    expect(celle().slice(0, 2).map((c) => c[0])).toEqual(["2 → 1", "1 → 2"]);
  });
});
