// @vitest-environment jsdom
// The Version history screen against a stand-in back end, and the field comparison.
import { fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { beforeEach, describe, expect, test } from "vitest";
import { backEndFinto } from "../../prove/backEndFinto";
import { elencoAvvisi } from "../../servizi/stato/avvisi";
import { statoProgetto, statoProgettoIniziale } from "../../servizi/stato/statoProgetto";
import { avvisoSalvataggio, confrontaImmagini } from "./confronto";
import { SchermataCronologiaVersioni } from "./SchermataCronologiaVersioni";

const backEnd = backEndFinto();
const avvisi = () => elencoAvvisi.getState().avvisi.map(({ title, description }) => ({ title, description }));
const voce = (localSeq: number, altri: Record<string, unknown> = {}) => ({
  id: localSeq,
  localSeq,
  ts: `2026-01-05T08:00:${String(localSeq % 60).padStart(2, "0")}Z`,
  utente: "locale",
  entity: "wbs",
  entityId: localSeq,
  action: "crea",
  prima: null,
  dopo: `{"code":"${localSeq}"}`,
  ...altri,
});

describe("field comparison", () => {
  test.each([
    ["crea", null, '{"b":true,"a":null}', [["a", "—", "—", true], ["b", "—", "yes", true]]],
    ["elimina", '{"code":"1"}', null, [["code", "1", "—", true]]],
    ["modifica", '{"n":5,"x":"a"}', '{"x":"a","n":6,"Z":false}', [["Z", "—", "no", true], ["n", "5", "6", true], ["x", "a", "a", false]]],
    ["imposta_predecessori", '{"predecessori":""}', '{"predecessori":"2FS"}', [["predecessori", "", "2FS", true]]],
    ["unreadable", "{not json", "[1,2]", []],
  ])("%s", (_, prima, dopo, attese) => {
    expect(confrontaImmagini(prima, dopo).map((r) => [r.chiave, r.prima, r.dopo, r.cambiato])).toEqual(attese);
  });

  test("save notices", () => {
    expect([0, 1, 12].map(avvisoSalvataggio)).toEqual(["Nothing to save", "Version saved — 1 change", "Version saved — 12 changes"]);
  });
});

describe("Version history screen", () => {
  let noted = 0;
  let voci: unknown[] = [];

  beforeEach(() => {
    elencoAvvisi.setState({ avvisi: [] });
    statoProgetto.setState({ ...statoProgettoIniziale, percorso: "/p/x.orvanta" });
    noted = 0;
    voci = [];
    backEnd.comandi = {
      cronologia_locale: () => voci,
      modifiche_non_salvate: () => noted,
    };
  });

  test("without a project it only asks for one", () => {
    statoProgetto.setState({ ...statoProgettoIniziale });
    render(<SchermataCronologiaVersioni />);
    expect(screen.getByText("Open or create a project to see its version history.")).toBeTruthy();
    expect(backEnd.nomi()).toEqual([]);
  });

  test("nothing noted: the button is plain and disabled, the history empty", async () => {
    render(<SchermataCronologiaVersioni />);
    expect(await screen.findByText("No commit recorded yet.")).toBeTruthy();
    const pulsante = screen.getByRole("button", { name: "Save version" }) as HTMLButtonElement;
    expect(pulsante.disabled).toBe(true);
    expect(backEnd.chiamate("cronologia_locale")[0]).toMatchObject({ limite: 500 });
  });

  test("a save of the noted rows says how many and reloads both lists", async () => {
    noted = 12;
    backEnd.comandi.salva_versione = () => {
      noted = 0;
      voci = [voce(1)];
      return { entitaVersionate: 12, entitaSenzaModificheNette: 0 };
    };
    render(<SchermataCronologiaVersioni />);
    fireEvent.click(await screen.findByRole("button", { name: "Save version (12)" }));
    await waitFor(() => expect(avvisi()).toEqual([{ title: "Version saved — 12 changes", description: undefined }]));
    await waitFor(() => expect((screen.getByRole("button", { name: "Save version" }) as HTMLButtonElement).disabled).toBe(true));
    expect(await screen.findByText("#1")).toBeTruthy();
  });

  test("a failed save says so with the back end's text", async () => {
    noted = 1;
    backEnd.comandi.salva_versione = new Error("database bloccato");
    render(<SchermataCronologiaVersioni />);
    fireEvent.click(await screen.findByRole("button", { name: "Save version (1)" }));
    await waitFor(() => expect(avvisi()).toEqual([{ title: "Save version failed", description: "database bloccato" }]));
    await waitFor(() => expect((screen.getByRole("button", { name: "Save version (1)" }) as HTMLButtonElement).disabled).toBe(false));
  });

  test("rows open their detail one by one, and 500 entries carry the note", async () => {
    voci = Array.from({ length: 500 }, (_, i) => voce(500 - i));
    voci[0] = voce(500, { action: "modifica", prima: '{"code":"1","name":"A"}', dopo: '{"code":"1.1","name":"A"}' });
    render(<SchermataCronologiaVersioni />);
    expect(await screen.findByText("Showing the 500 most recent commits only.")).toBeTruthy();
    const riga = screen.getByText("#500").closest("tr") as HTMLElement;
    expect(riga.getAttribute("aria-expanded")).toBe("false");
    fireEvent.click(riga);
    expect(riga.getAttribute("aria-expanded")).toBe("true");
    const dettaglio = riga.nextElementSibling as HTMLElement;
    expect(within(dettaglio).getByText("1.1").tagName).toBe("STRONG");
    expect(within(dettaglio).getByText("1").tagName).toBe("S");
    expect(within(dettaglio).getAllByText("A")).toHaveLength(2);
    expect(screen.getByText("#499").closest("tr")?.getAttribute("aria-expanded")).toBe("false");
    fireEvent.click(riga);
    expect(riga.nextElementSibling).not.toBe(dettaglio);
  });
});
