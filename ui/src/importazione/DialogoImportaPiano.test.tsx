// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { type Argomenti, backEndFinto } from "../prove/backEndFinto";
import { elencoAvvisi } from "../servizi/stato/avvisi";
import { formatoEuro } from "../servizi/formati/formato";
import { statoLayout } from "../servizi/stato/statoLayout";
import { statoProgetto, statoProgettoIniziale } from "../servizi/stato/statoProgetto";
import { DialogoImportaPiano } from "./DialogoImportaPiano";
// Loaded before the tests, so that a busy machine does not outrun the wait for the dialog.
import "./ProceduraImport";

const backEnd = backEndFinto();

const ispezione = (n: number) => ({ format: "xml_mspdi", sizeBytes: 2048, estimatedTaskCount: n, detectedColumns: [] });
const anteprima = (n: number, bacEstimate: number | null = 1000, refusal: string | null = null) => ({
  taskCount: n,
  resourceCount: 1,
  assignmentCount: 2,
  warnings: [],
  bacEstimate,
  refusal,
});

beforeEach(() => {
  statoLayout.setState({ importWizardOpen: true });
  statoProgetto.setState({ ...statoProgettoIniziale });
  elencoAvvisi.setState({ avvisi: [] });
});
afterEach(cleanup);

/** Shows the dialog, once its code has loaded. */
async function apri() {
  render(<DialogoImportaPiano />);
  await screen.findByRole("dialog");
}

const pulsante = (nome: string) => screen.getByRole("button", { name: nome }) as HTMLButtonElement;
const clic = async (nome: string) => {
  await act(async () => {
    fireEvent.click(pulsante(nome));
  });
};
const passoCorrente = () => document.querySelector('[aria-current="step"]')?.textContent;
const voci = () => [...document.querySelectorAll(".voci-import dt, .voci-import dd")].map((e) => e.textContent);
const avvisi = () => elencoAvvisi.getState().avvisi.map(({ title, description, variant }) => ({ title, description, variant }));

describe("the import wizard", () => {
  test("a late preview of the first file chosen is dropped once another file is chosen", async () => {
    let rilascia: (v: unknown) => void = () => {};
    const previewA = new Promise((ok) => (rilascia = ok));
    const file = ["/p/grande.xml", "/p/senza-testata.csv"];
    backEnd.servizi.dialogo_apri = () => file.shift();
    backEnd.comandi.inspect_plan_file = ({ percorso }: Argomenti) => ispezione(percorso === "/p/grande.xml" ? 10000 : 3);
    backEnd.comandi.preview_plan_import = ({ percorso }: Argomenti) =>
      percorso === "/p/grande.xml" ? previewA : new Error("intestazione non trovata");
    await apri();

    await clic("Choose file…");
    expect(passoCorrente()).toBe("Preview");
    await clic("Back");
    await clic("Choose file…");
    await act(async () => rilascia(anteprima(10000)));

    expect(passoCorrente()).toBe("Preview");
    expect(screen.getByText("Analyzing the file…")).toBeTruthy();
    expect(screen.getByRole("alert").textContent).toBe("intestazione non trovata");
    expect(pulsante("Next").disabled).toBe(true);
    await clic("Back");
    expect(voci()).toEqual(["Format", "xml_mspdi", "Size", "2 KB", "Estimated tasks", "3"]);
  });

  test("a percent that is no number marks its field and holds Next; a decimal comma reads as a decimal", async () => {
    backEnd.servizi.dialogo_apri = "/p/piano.xml";
    backEnd.comandi.inspect_plan_file = ispezione(2);
    backEnd.comandi.preview_plan_import = anteprima(2, 1000);
    await apri();
    await clic("Choose file…");
    await clic("Next");
    expect(passoCorrente()).toBe("Baseline & BAC");

    fireEvent.click(screen.getByRole("checkbox", { name: "Apply overhead" }));
    const campo = screen.getByRole("textbox", { name: "Overhead percent" });
    fireEvent.change(campo, { target: { value: "dieci" } });
    expect(campo.getAttribute("aria-invalid")).toBe("true");
    expect(pulsante("Next").disabled).toBe(true);
    expect(screen.getByRole("table").querySelector("strong")?.textContent).toBe("—");

    fireEvent.change(campo, { target: { value: "10,5" } });
    expect(campo.getAttribute("aria-invalid")).toBe("false");
    expect(pulsante("Next").disabled).toBe(false);
    expect(screen.getByRole("table").querySelector("strong")?.textContent).toBe(formatoEuro(1105));

    // Emptied, then its box cleared: 0 %, and Next goes on.
    fireEvent.change(campo, { target: { value: "" } });
    fireEvent.click(screen.getByRole("checkbox", { name: "Apply overhead" }));
    expect(campo.getAttribute("aria-invalid")).toBe("false");
    expect(pulsante("Next").disabled).toBe(false);
    expect(screen.getByRole("table").querySelector("strong")?.textContent).toBe(formatoEuro(1000));
  });

  test("Import proposes the plan's name, sends the chosen name and options, opens the project and closes", async () => {
    backEnd.servizi.dialogo_apri = "/p/plan.final.xml";
    backEnd.servizi.dialogo_salva = "/q/Site A.orvanta";
    backEnd.comandi.inspect_plan_file = ispezione(2);
    backEnd.comandi.preview_plan_import = anteprima(2);
    backEnd.comandi.commit_plan_import = ({ destinazione }: Argomenti) => ({
      progetto: { percorso: destinazione, nome: "Site A", origine: "xml_mspdi", dataInizio: null, dataFinePrevista: null, dataDiStato: null },
      avvisi: ["PLAN_LINEAR_PV: x", "y", "z"],
    });
    await apri();
    await clic("Choose file…");
    for (let i = 0; i < 3; i++) await clic("Next");
    expect(voci()).toEqual(["Tasks", "2", "Baseline type", "startup", "Locked", "No", "BAC total", formatoEuro(1000), "Status date", "Today"]);
    await clic("Import");

    expect(backEnd.chiamateServizio("dialogo_salva")).toEqual([
      { titolo: "Save the new project", percorsoPredefinito: "plan.final.orvanta", filtri: [{ nome: "EVM Project", estensioni: ["orvanta"] }] },
    ]);
    expect(backEnd.chiamate("commit_plan_import")).toEqual([
      {
        origine: "/p/plan.final.xml",
        destinazione: "/q/Site A.orvanta",
        nome: "Site A",
        opzioni: {
          bac: { overheadPct: 0, applyOverhead: false, contingencyPct: 0, applyContingency: false },
          baselineKind: "startup",
          lockBaseline: false,
          statusDate: null,
        },
      },
    ]);
    expect(statoProgetto.getState()).toMatchObject({ percorso: "/q/Site A.orvanta", projectName: "Site A", statusDate: "—" });
    expect(avvisi()).toEqual([{ title: "Plan imported", description: "3 warnings, for example: PLAN_LINEAR_PV: x", variant: undefined }]);
    expect(statoLayout.getState().importWizardOpen).toBe(false);
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  test("a plan the commit would refuse shows the refusal in its preview and goes no further", async () => {
    const rifiuto = "le date dei task coprono più di 200 anni (dal 0024-03-04 al 2024-03-08): correggi le date nel file";
    backEnd.servizi.dialogo_apri = "/p/piano.xml";
    backEnd.comandi.inspect_plan_file = ispezione(2);
    backEnd.comandi.preview_plan_import = anteprima(2, 1000, rifiuto);
    await apri();
    await clic("Choose file…");
    expect(passoCorrente()).toBe("Preview");
    expect(screen.getByRole("alert").textContent).toBe(`This plan cannot be imported: ${rifiuto}`);
    expect(pulsante("Next").disabled).toBe(true);
    await clic("Next");
    expect(passoCorrente()).toBe("Preview");
    expect(screen.queryByRole("button", { name: "Import" })).toBeNull();
  });

  test("outside the desktop shell, Choose file only says so and calls nothing", async () => {
    vi.stubGlobal("webkit", undefined);
    await apri();
    await clic("Choose file…");
    expect(avvisi()).toEqual([
      { title: "Import plan from MS Project export…", description: "Available in a later phase of development.", variant: undefined },
    ]);
    expect(backEnd.nomi()).toEqual([]);
  });
});
