// @vitest-environment jsdom
// The forecast screen against a stand-in back end.
import { act, render, screen } from "@testing-library/react";
import { beforeEach, describe, expect, test } from "vitest";
import type { DatiMonitoraggio } from "../../engine";
import { archivioFinto } from "../../prove/archivioFinto";
import { backEndFinto } from "../../prove/backEndFinto";
import { versioneDati } from "../../servizi/stato/versioneDati";
import { statoProgetto, statoProgettoIniziale } from "../../servizi/stato/statoProgetto";
import { SchermataForecast } from "./SchermataForecast";

const backEnd = backEndFinto();
let dati: DatiMonitoraggio;

// One task of 1,000 over 2024-01-01..2024-03-01 in WBS 1, one without
// baseline cost in WBS 2 (coverage below 1 when it carries budget).
function datiCon(ac: number, pct: number): DatiMonitoraggio {
  return {
    wbs: [{ codice: "1", budget: 1000 }, { codice: "2", budget: null }],
    task: [
      { uid: "1", wbs: "1", filone: null, riepilogo: false, inizio: "2024-01-01", fine: "2024-03-01", costoBaseline: 1000 },
    ],
    snapshot: [{ data: "2024-01-31", etichetta: null, sorgente: "manuale", righe: [{ uid: "1", pct, ac }] }],
    checkpoint: [],
  };
}

beforeEach(() => {
  archivioFinto();
  dati = datiCon(500, 0.5);
  statoProgetto.setState({
    ...statoProgettoIniziale,
    percorso: "/p/f.orvanta",
    dataInizio: "2024-01-01",
    dataFinePrevista: "2024-03-01",
  });
  backEnd.comandi = {
    dati_monitoraggio: () => dati,
    perimetri_elenco: [{ id: 4, nome: "Altro", codiceWbs: "2", task: 0, proprietario: null }],
  };
});

async function apri() {
  render(<SchermataForecast />);
  await act(async () => {});
}
const pannello = (id: "eac" | "es") => document.getElementById(`forecast-pannello-${id}`)!;
const valore = (etichetta: string, id: "eac" | "es") =>
  [...pannello(id).querySelectorAll(".scheda-cifra")]
    .find((s) => s.querySelector(".scheda-cifra-etichetta")!.textContent === etichetta)!
    .querySelector(".scheda-cifra-valore")!
    .textContent!.replace(/\u00a0/g, " ");

describe("forecast screen", () => {
  test("both tabs mounted; the earned schedule can pass AT", async () => {
    // PV at day 30 of 60 is 500 on the linear plan; EV 700 lies past it.
    dati = datiCon(700, 0.7);
    await apri();
    expect([pannello("eac").hidden, pannello("es").hidden]).toEqual([false, true]);
    expect(valore("BAC", "eac")).toBe("1.000 €");
    expect(valore("AT", "es")).toBe("30,00 d");
    expect(valore("SV(t)", "es")).toMatch(/^\+\d/);
    expect(["eac", "es"].map((id) => pannello(id as "eac" | "es").querySelector("figure")?.getAttribute("aria-label"))).toEqual([
      "EAC vs BAC",
      "PV / EV with Earned Schedule",
    ]);
  });

  test("the TCPI box only above 1.1", async () => {
    // BAC 1,000 and EV 0: TCPI = 1,000 ÷ (1,000 − AC).
    for (const [tcpi, box] of [
      [1.1, false],
      [1.1001, true],
    ] as const) {
      dati = datiCon(1000 - 1000 / tcpi, 0);
      versioneDati.getState().aggiorna();
      const { unmount } = render(<SchermataForecast />);
      await act(async () => {});
      expect(screen.queryByRole("alert") !== null).toBe(box);
      unmount();
    }
  });

  test("without a planned end the ES tab shows only its notice; a chosen scope changes the figures", async () => {
    statoProgetto.setState({ dataFinePrevista: null });
    await apri();
    expect(
      screen.getByText("Earned Schedule requires the project's start and planned end dates, which this project doesn't have yet."),
    ).toBeTruthy();
    statoProgetto.setState({ scopeId: 4 });
    await act(async () => {});
    expect(valore("BAC", "eac")).toBe("0 €");
  });
});
