// @vitest-environment jsdom
// The approvals screen against a stand-in back end.
import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { beforeEach, describe, expect, test } from "vitest";
import { backEndFinto } from "../../prove/backEndFinto";
import { elencoAvvisi } from "../../servizi/stato/avvisi";
import type { VoceInAttesa } from "../../servizi/trasporto/risultati";
import { statoProgetto, statoProgettoIniziale } from "../../servizi/stato/statoProgetto";
import { SchermataApprovazioni } from "./SchermataApprovazioni";

const backEnd = backEndFinto();
const voce = (id: number, uid: string, altri: Partial<VoceInAttesa> = {}): VoceInAttesa => ({
  id,
  uid,
  nome: `Task ${uid}`,
  pct: 57.49999999999999,
  inizioEffettivo: "2025-03-01",
  fineEffettiva: null,
  inviatoIl: "2025-03-10T09:00:00Z",
  ac: 1200.5,
  ...altri,
});
let voci: VoceInAttesa[] = [];

beforeEach(() => {
  voci = [voce(1, "7"), voce(2, "8", { ac: null, pct: 100, fineEffettiva: "2025-03-09" })];
  elencoAvvisi.setState({ avvisi: [] });
  statoProgetto.setState({ ...statoProgettoIniziale, percorso: "/p/x.orvanta", attoreId: 1 });
  backEnd.comandi = {
    approvazioni_elenco: () => voci,
    approva_voce: ({ voceId }: { voceId: number }) => {
      voci = voci.filter((v) => v.id !== voceId);
      return null;
    },
    respingi_voce: ({ nota }: { nota: string }) => (nota.trim() === "" ? new Error("indica il motivo del rifiuto") : null),
  };
});

async function apri() {
  render(<SchermataApprovazioni />);
  await act(async () => {});
}
const avvisi = () => elencoAvvisi.getState().avvisi.map(({ title, description }) => ({ title, description }));
const rigaDi = (uid: string) => screen.getByRole("cell", { name: uid }).closest("tr")!;
const premi = async (uid: string, nome: string) => {
  fireEvent.click(within(rigaDi(uid)).getByRole("button", { name: nome }));
  await act(async () => {});
};

describe("approvals screen", () => {
  test("the notices: no project, then an empty list", async () => {
    statoProgetto.setState({ percorso: null });
    await apri();
    expect(screen.getByText("Open or create a project to see approvals.")).toBeTruthy();
    statoProgetto.setState({ percorso: "/p/x.orvanta" });
    voci = [];
    await act(async () => {});
    expect(screen.getByText("No proposal waiting for approval.")).toBeTruthy();
  });

  test("cells: the % rounded as entered (57.5 → 58), AC with at most two decimals or —", async () => {
    await apri();
    const celle = (uid: string) => within(rigaDi(uid)).getAllByRole("cell").slice(0, 7).map((c) => c.textContent);
    expect(celle("7")).toEqual(["7", "Task 7", "58 %", "2025-03-01", "—", "1.200,5", "2025-03-10T09:00:00Z"]);
    expect(celle("8")).toEqual(["8", "Task 8", "100 %", "2025-03-01", "2025-03-09", "—", "2025-03-10T09:00:00Z"]);
  });

  test("Approve records the decision, says so and reloads", async () => {
    await apri();
    await premi("7", "Approve");
    expect(backEnd.chiamate("approva_voce")).toEqual([{ percorso: "/p/x.orvanta", voceId: 1 }]);
    expect(avvisi()).toEqual([{ title: "Progress update for 7 approved", description: undefined }]);
    expect(screen.queryByRole("cell", { name: "7" })).toBeNull();
  });

  test("Reject sends the typed reason; without one the back end's refusal shows and the row stays", async () => {
    await apri();
    await premi("8", "Reject");
    expect(backEnd.chiamate("respingi_voce")).toEqual([{ percorso: "/p/x.orvanta", voceId: 2, nota: "" }]);
    expect(avvisi()).toEqual([{ title: "Rejection failed", description: "indica il motivo del rifiuto" }]);
    fireEvent.change(screen.getByRole("textbox", { name: "Reason for rejection of 8" }), { target: { value: "foto mancante" } });
    await premi("8", "Reject");
    expect(backEnd.chiamate("respingi_voce")[1]).toEqual({ percorso: "/p/x.orvanta", voceId: 2, nota: "foto mancante" });
    expect(avvisi().at(-1)).toEqual({ title: "Proposal for 8 rejected", description: undefined });
  });
});
