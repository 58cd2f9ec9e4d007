// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { backEndFinto } from "../prove/backEndFinto";
import { elencoAvvisi } from "../servizi/stato/avvisi";
import { statoLayout } from "../servizi/stato/statoLayout";
import { statoProgetto, statoProgettoIniziale } from "../servizi/stato/statoProgetto";
import { DialogoRisincronizza } from "./DialogoRisincronizza";
// Loaded before the tests, so that a busy machine does not outrun the wait for the dialog.
import "./Risincronizzazione";

const backEnd = backEndFinto();

beforeEach(() => {
  statoLayout.setState({ resyncDialogOpen: true });
  statoProgetto.setState({ ...statoProgettoIniziale, percorso: "/p/cantiere.orvanta" });
  elencoAvvisi.setState({ avvisi: [] });
});
afterEach(cleanup);

/** Shows the dialog, once its code has loaded. */
async function apri() {
  render(<DialogoRisincronizza />);
  await screen.findByRole("dialog");
}

const avvisi = () => elencoAvvisi.getState().avvisi.map(({ title, description, variant }) => ({ title, description, variant }));
const corpo = () => document.querySelector(".corpo-import")!.textContent;
const sceltaFile = async () => {
  await act(async () => {
    fireEvent.click(screen.getByRole("button", { name: "Choose updated file…" }));
  });
};
const piede = () => [...document.querySelectorAll(".dialogo-pulsanti button")].map((b) => b.textContent);

describe("the re-sync dialog", () => {
  test("without an open project it only asks for one", async () => {
    statoProgetto.setState({ percorso: null });
    await apri();
    expect(corpo()).toBe("Open a project before re-syncing it.");
    expect(piede()).toEqual(["Cancel"]);
  });

  test("a failed re-sync shows the back end's text in a destructive notice and leaves the body empty", async () => {
    backEnd.servizi.dialogo_apri = "/piani/nuovo.xml";
    backEnd.comandi.resync_plan = new Error("il file non contiene un progetto");
    await apri();
    await sceltaFile();
    expect(backEnd.chiamate("resync_plan")).toEqual([{ percorso: "/p/cantiere.orvanta", origine: "/piani/nuovo.xml", dataDiStato: null }]);
    expect(avvisi()).toEqual([{ title: "Re-sync failed", description: "il file non contiene un progetto", variant: "destructive" }]);
    expect(corpo()).toBe("");
    expect(piede()).toEqual(["Cancel"]);
  });

  test("cancelling the file dialog changes nothing; outside the desktop shell the button only says so", async () => {
    backEnd.servizi.dialogo_apri = null;
    await apri();
    await sceltaFile();
    expect(screen.getByRole("button", { name: "Choose updated file…" })).toBeTruthy();
    expect(backEnd.chiamateServizio("dialogo_apri")).toEqual([
      { titolo: "Re-sync plan from a new export", filtri: [{ nome: "MS Project plan", estensioni: ["xml", "csv", "xlsx", "xlsm", "xls"] }], cartella: false },
    ]);

    vi.stubGlobal("webkit", undefined);
    await sceltaFile();
    expect(avvisi()).toEqual([{ title: "Re-sync plan…", description: "Available in a later phase of development.", variant: undefined }]);
    expect(backEnd.nomi()).toEqual([]);
  });
});
