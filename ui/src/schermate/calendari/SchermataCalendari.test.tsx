// @vitest-environment jsdom
// The Working calendars screen against a stand-in back end.
import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { beforeEach, describe, expect, test } from "vitest";
import { backEndFinto } from "../../prove/backEndFinto";
import type { SchemaCalendario } from "../../servizi/trasporto/risultati";
import { elencoAvvisi } from "../../servizi/stato/avvisi";
import { statoProgetto, statoProgettoIniziale } from "../../servizi/stato/statoProgetto";
import { versioneDati } from "../../servizi/stato/versioneDati";
import { SchermataCalendari } from "./SchermataCalendari";

const backEnd = backEndFinto();
let calendari: SchemaCalendario[] = [];

beforeEach(() => {
  calendari = [];
  elencoAvvisi.setState({ avvisi: [] });
  statoProgetto.setState({ ...statoProgettoIniziale, percorso: "/p/c.orvanta", attoreId: 1 });
  backEnd.comandi = { calendari_elenco: () => calendari };
});

async function apri() {
  render(<SchermataCalendari />);
  await act(async () => {});
}
const avvisi = () => elencoAvvisi.getState().avvisi.map(({ title, description }) => ({ title, description }));
const chiamate = backEnd.chiamate;
const modulo = () => screen.getByRole("form", { name: "New schema" });
const chips = () => within(modulo()).getByRole("list", { name: "Holidays" }).querySelectorAll("li");

async function aggiungiFestivo(testo: string) {
  fireEvent.change(within(modulo()).getByLabelText("Holiday date"), { target: { value: testo } });
  fireEvent.click(within(modulo()).getByRole("button", { name: "Add holiday" }));
}

describe("Working calendars screen", () => {
  test("without a project only the notice shows", async () => {
    statoProgetto.setState({ percorso: null });
    await apri();
    expect(screen.getByText("Open or create a project to manage work calendars.")).toBeTruthy();
    expect(backEnd.nomi()).toEqual([]);
  });

  test("lists schemas with weekdays, holidays and the default; an empty list says the project uses Mon-Fri", async () => {
    await apri();
    expect(screen.getByText("No schema: the project uses Mon-Fri with no holidays.")).toBeTruthy();
    cleanup();
    calendari = [
      { id: 1, nome: "Standard", predefinito: true, maschera: 31, festivi: ["2026-05-01", "2026-12-25"] },
      { id: 2, nome: "Sempre", predefinito: false, maschera: 127, festivi: [] },
      { id: 3, nome: "Fermo", predefinito: false, maschera: 0, festivi: [] },
    ];
    versioneDati.getState().aggiorna();
    await apri();
    const righe = within(screen.getByRole("table", { name: "Calendar schemas" })).getAllByRole("row").slice(1);
    expect(righe.map((r) => within(r).getAllByRole("cell").map((c) => c.textContent))).toEqual([
      ["Standard", "Mon, Tue, Wed, Thu, Fri", "2026-05-01, 2026-12-25", "project default"],
      ["Sempre", "Mon, Tue, Wed, Thu, Fri, Sat, Sun", "—", "Use for this project"],
      ["Fermo", "none", "—", "Use for this project"],
    ]);
  });

  test("holidays: any typed form, once each, in date order, removable; an unreadable date adds nothing", async () => {
    await apri();
    await aggiungiFestivo("25/12/26");
    await aggiungiFestivo("2026-05-01");
    await aggiungiFestivo("01.05.2026");
    await aggiungiFestivo("31.02.2026");
    expect([...chips()].map((c) => c.firstChild?.textContent)).toEqual(["2026-05-01", "2026-12-25"]);
    fireEvent.click(within(modulo()).getByRole("button", { name: "Remove 2026-05-01" }));
    expect([...chips()].map((c) => c.firstChild?.textContent)).toEqual(["2026-12-25"]);
  });

  test("creating sends name, ticked bits and holidays, then resets the form and reloads", async () => {
    backEnd.comandi.crea_calendario = null;
    await apri();
    fireEvent.change(within(modulo()).getByLabelText("Schema name"), { target: { value: " Cantiere " } });
    fireEvent.click(within(modulo()).getByLabelText("Fri"));
    fireEvent.click(within(modulo()).getByLabelText("Sat"));
    await aggiungiFestivo("2026-08-15");
    const caricamenti = chiamate("calendari_elenco").length;
    await act(async () => fireEvent.submit(modulo()));
    expect(chiamate("crea_calendario")).toEqual([
      { nome: " Cantiere ", maschera: 0b0101111, festivi: ["2026-08-15"], percorso: "/p/c.orvanta" },
    ]);
    expect(avvisi()).toEqual([{ title: "Calendar schema created", description: undefined }]);
    expect((within(modulo()).getByLabelText("Schema name") as HTMLInputElement).value).toBe("");
    expect((within(modulo()).getByLabelText("Fri") as HTMLInputElement).checked).toBe(true);
    expect((within(modulo()).getByLabelText("Sat") as HTMLInputElement).checked).toBe(false);
    expect(chips()).toHaveLength(0);
    expect(chiamate("calendari_elenco").length).toBeGreaterThan(caricamenti);
  });

  test("with no box ticked the schema is still sent and the refusal keeps the form", async () => {
    await apri();
    backEnd.comandi.crea_calendario = new Error("scegli almeno un giorno lavorativo");
    fireEvent.change(within(modulo()).getByLabelText("Schema name"), { target: { value: "Vuoto" } });
    for (const g of ["Mon", "Tue", "Wed", "Thu", "Fri"]) fireEvent.click(within(modulo()).getByLabelText(g));
    await act(async () => fireEvent.submit(modulo()));
    expect(chiamate("crea_calendario")).toEqual([{ nome: "Vuoto", maschera: 0, festivi: [], percorso: "/p/c.orvanta" }]);
    expect(avvisi()).toEqual([{ title: "Schema not created", description: "scegli almeno un giorno lavorativo" }]);
    expect((within(modulo()).getByLabelText("Schema name") as HTMLInputElement).value).toBe("Vuoto");
  });

  test.each([
    ["success", null, [{ title: "Schema assigned to the project", description: undefined }]],
    ["refusal", "lo schema non appartiene a questo progetto", [{ title: "Schema not assigned", description: "lo schema non appartiene a questo progetto" }]],
  ])("Use for this project: %s", async (_, errore, attesi) => {
    calendari = [
      { id: 1, nome: "A", predefinito: true, maschera: 31, festivi: [] },
      { id: 4, nome: "B", predefinito: false, maschera: 31, festivi: [] },
    ];
    await apri();
    backEnd.comandi.imposta_calendario_predefinito = errore === null ? null : new Error(errore);
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Use for this project" })));
    expect(chiamate("imposta_calendario_predefinito")).toEqual([{ calendarioId: 4, percorso: "/p/c.orvanta" }]);
    expect(avvisi()).toEqual(attesi);
  });

  test("Recalculate task durations tells the count, or the back end's refusal", async () => {
    backEnd.comandi.ricalcola_durate = 7;
    await apri();
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Recalculate task durations" })));
    expect(avvisi()).toEqual([{ title: "Durations recalculated for 7 tasks", description: undefined }]);
    elencoAvvisi.setState({ avvisi: [] });
    backEnd.comandi.ricalcola_durate = new Error("database is locked");
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Recalculate task durations" })));
    expect(avvisi()).toEqual([{ title: "Recalculation failed", description: "database is locked" }]);
  });
});
