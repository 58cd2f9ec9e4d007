// @vitest-environment jsdom
// The Tasks and resources screen against a stand-in back end: the task
// tab's cards, edits, deletion and form, the resources and assignments
// tabs, and the lists they load between them.
import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { beforeEach, describe, expect, test, vi } from "vitest";
import { archivioFinto } from "../../prove/archivioFinto";
import { backEndFinto } from "../../prove/backEndFinto";
import type { RigaAssegnazione, RigaRisorsa, RigaTaskEvm } from "../../servizi/trasporto/risultati";
import { elencoAvvisi } from "../../servizi/stato/avvisi";
import { statoProgetto, statoProgettoIniziale } from "../../servizi/stato/statoProgetto";
import { versioneDati } from "../../servizi/stato/versioneDati";
import type { DatiMonitoraggio } from "../../engine";
import { taskDiProva as t } from "../../prove/taskDiProva";
import { SchermataTaskRisorse } from "./SchermataTaskRisorse";

const backEnd = backEndFinto();

const tasks: RigaTaskEvm[] = [
  t({ id: 1, uid: "1", nome: "Scavo", wbs: "1.1", inizioPianificato: "2026-03-02", finePianificata: "2026-03-13" }),
  t({ id: 2, uid: "2", nome: "Getto", wbs: "1.2", critico: true }),
];
const monitoraggio = (snapshot: DatiMonitoraggio["snapshot"]): DatiMonitoraggio => ({
  wbs: [
    { codice: "1.1", budget: 1000 },
    { codice: "1.2", budget: 1000 },
  ],
  task: [
    { uid: "1", wbs: "1.1", filone: null, riepilogo: false, inizio: "2026-03-02", fine: "2026-03-13", costoBaseline: 1000 },
    { uid: "2", wbs: "1.2", filone: null, riepilogo: false, inizio: "2026-03-16", fine: "2026-03-20", costoBaseline: 1000 },
  ],
  snapshot,
  checkpoint: [],
});
const risorse: RigaRisorsa[] = [
  { id: 5, nome: "Gru", tipo: "lavoro", tariffa: 40, tariffaStraordinario: null, costoPerUso: null, costoOrarioReale: null, fonte: "importata", task: 1, unita: 1 },
  { id: 6, nome: "Operaio", tipo: null, tariffa: null, tariffaStraordinario: null, costoPerUso: null, costoOrarioReale: null, fonte: "importata", task: 0, unita: 0 },
];
const assegnazioni: RigaAssegnazione[] = [{ id: 9, taskUid: "1", taskNome: "Scavo", risorsaId: 5, risorsaNome: "Gru", unita: 0.5 }];

let dati: DatiMonitoraggio;

beforeEach(() => {
  archivioFinto();
  dati = monitoraggio([{ data: "2026-03-13", etichetta: null, sorgente: "", righe: [{ uid: "1", pct: 0.5, ac: 400 }] }]);
  elencoAvvisi.setState({ avvisi: [] });
  statoProgetto.setState({ ...statoProgettoIniziale, percorso: "/p/t.orvanta", attoreId: 1 });
  backEnd.comandi = {
    task_evm_elenco: tasks,
    dati_monitoraggio: () => dati,
    perimetri_elenco: [{ id: 3, nome: "Scavi", codiceWbs: "1.1", task: 1, proprietario: null }],
    risorse_elenco: risorse,
    assegnazioni_elenco: assegnazioni,
    calendari_elenco: [],
  };
});

async function apri() {
  render(<SchermataTaskRisorse />);
  await act(async () => {});
}
/** Opens a tab as a click does (the tabs answer the mouse button going down). */
const scheda = (nome: string) => act(async () => void fireEvent.mouseDown(screen.getByRole("tab", { name: nome })));
const avvisi = () => elencoAvvisi.getState().avvisi.map(({ title, description }) => ({ title, description }));
const chiamate = backEnd.chiamate;
// Money is written with a non-breaking space before the euro sign.
const testo = (e: Element) => (e.textContent ?? "").replace(/\u00a0/g, " ");
const cella = (griglia: string, riga: string, colonna: string) =>
  document.querySelector<HTMLElement>(`.${griglia} .tabella-corpo [data-riga="${riga}"][data-colonna="${colonna}"]`)!;
const colonnaTesti = (griglia: string, colonna: string) =>
  [...document.querySelectorAll(`.${griglia} .tabella-corpo [data-colonna="${colonna}"]`)].map(testo);
const cifre = () =>
  [...screen.getByLabelText("Key figures").querySelectorAll(".scheda-cifra")].map(testo);

/** Opens a picker, types the search and picks the item shown with this label. */
async function scegli(pulsante: HTMLElement, ricerca: string, testo: string, etichetta: string) {
  await act(async () => fireEvent.click(pulsante));
  // The popover mounts its content a render later when the machine is busy.
  fireEvent.change(await screen.findByRole("combobox", { name: ricerca }), { target: { value: testo } });
  const voce = await screen.findByRole("option", { name: etichetta });
  await act(async () => fireEvent.click(voce));
  // Closing hands focus back to the button a frame later; the next picker
  // opened before that would lose its popover to the focus move.
  await waitFor(() => expect(screen.queryByRole("combobox")).toBeNull());
  expect(pulsante.textContent).toBe(etichetta);
}

async function modifica(griglia: string, riga: string, colonna: string, testo: string) {
  fireEvent.doubleClick(cella(griglia, riga, colonna));
  const editor = within(cella(griglia, riga, colonna)).getByRole("textbox");
  fireEvent.change(editor, { target: { value: testo } });
  await act(async () => fireEvent.keyDown(editor, { key: "Enter" }));
}

describe("task tab", () => {
  // The grid builds only the columns in view: here the view is wide enough for all of them.
  beforeEach(() => {
    vi.spyOn(HTMLElement.prototype, "clientWidth", "get").mockReturnValue(4000);
  });

  test("without a project only the notice shows", async () => {
    statoProgetto.setState({ percorso: null });
    await apri();
    expect(screen.getByText("Open or create a project to manage tasks.")).toBeTruthy();
  });

  test("cards of the last point with the coverage note; a scope keeps its subtree and its own figures", async () => {
    await apri();
    expect(cifre()).toEqual([
      "BAC2.000 €50,00% covered",
      "PV1.000 €",
      "EV500 €",
      "AC400 €",
      "CPI1,25 (green)",
      "SPI0,50 (red)",
      "Tasks2",
    ]);
    expect(colonnaTesti("griglia-task", "ev")).toEqual(["500 €", "0 €"]);
    cleanup();
    statoProgetto.setState({ scopeId: 3 });
    await apri();
    expect(cifre()[0]).toBe("BAC1.000 €");
    expect(cifre().at(-1)).toBe("Tasks1");
  });

  test("without a status snapshot there are no cards and every amount is —", async () => {
    dati = monitoraggio([]);
    await apri();
    expect(screen.queryByLabelText("Key figures")).toBeNull();
    expect(colonnaTesti("griglia-task", "bac")).toEqual(["—", "—"]);
  });

  test("while the list loads the grid is drawn empty and busy; the rows draw from the task list alone; the measures are asked for once it is there and fill cards and EV columns", async () => {
    let consegnaTask: (v: unknown) => void = () => {};
    let consegnaDati: (v: unknown) => void = () => {};
    backEnd.comandi.task_evm_elenco = () => new Promise((ok) => (consegnaTask = ok));
    backEnd.comandi.dati_monitoraggio = () => new Promise((ok) => (consegnaDati = ok));
    await apri();
    const griglia = within(document.querySelector<HTMLElement>(".griglia-task")!).getByRole("grid");
    expect(griglia.getAttribute("aria-busy")).toBe("true");
    expect(within(griglia).getByRole("searchbox", { name: "Filter Name" })).toBeTruthy();
    expect(screen.queryByText(/^No task/)).toBeNull();
    expect(screen.getByRole("button", { name: "Reorder tasks…" }).hasAttribute("disabled")).toBe(true);
    expect(chiamate("dati_monitoraggio")).toHaveLength(0);
    await act(async () => consegnaTask(tasks));
    expect(griglia.getAttribute("aria-busy")).toBe("false");
    expect(colonnaTesti("griglia-task", "uid")).toEqual(["1", "2"]);
    expect(colonnaTesti("griglia-task", "ev")).toEqual(["—", "—"]);
    expect(screen.queryByLabelText("Key figures")).toBeNull();
    expect(chiamate("dati_monitoraggio")).toHaveLength(1);
    await act(async () => consegnaDati(dati));
    expect(colonnaTesti("griglia-task", "ev")).toEqual(["500 €", "0 €"]);
    expect(cifre()[0]).toBe("BAC2.000 €50,00% covered");
  });

  test("an edit sends its command and reloads the list; a bad duration is refused by the page", async () => {
    backEnd.comandi.task_imposta_durata = null;
    await apri();
    const caricamenti = chiamate("task_evm_elenco").length;
    await modifica("griglia-task", "1", "durataGiorni", "2,5");
    expect(chiamate("task_imposta_durata")).toEqual([{ id: 1, durata: 2.5, percorso: "/p/t.orvanta" }]);
    expect(chiamate("task_evm_elenco").length).toBe(caricamenti + 1);
    await modifica("griglia-task", "2", "durataGiorni", "abc");
    expect(chiamate("task_imposta_durata")).toHaveLength(1);
    expect(avvisi()).toEqual([
      { title: "Change not saved", description: "Duration must be a number of working days (0 or more). Type a number like 1.250,50 or 1250.50." },
    ]);
  });

  test("an edit shows at once, marked provisional, until the reloaded list shows the stored value; a refusal takes it back", async () => {
    await apri();
    const nome = () => cella("griglia-task", "1", "nome");
    const provvisoria = () => nome().classList.contains("tipo-provvisorio");
    let salva: (v: unknown) => void = () => {};
    let ricarica: (v: unknown) => void = () => {};
    backEnd.comandi.task_imposta_nome = () => new Promise((ok) => (salva = ok));
    backEnd.comandi.task_evm_elenco = () => new Promise((ok) => (ricarica = ok));
    await modifica("griglia-task", "1", "nome", "Scavi");
    expect([testo(nome()), provvisoria()]).toEqual(["Scavi", true]);
    // Saved: still provisional until the list loaded after the change arrives.
    await act(async () => salva(null));
    expect([testo(nome()), provvisoria()]).toEqual(["Scavi", true]);
    await act(async () => ricarica([{ ...tasks[0], nome: "Scavi a mano" }, tasks[1]]));
    expect([testo(nome()), provvisoria()]).toEqual(["Scavi a mano", false]);
    expect(testo(cella("griglia-task", "2", "nome"))).toBe("Getto");

    backEnd.comandi.task_imposta_nome = new Error("nome non valido");
    await modifica("griglia-task", "1", "nome", "");
    expect([testo(nome()), provvisoria()]).toEqual(["Scavi a mano", false]);
    expect(avvisi()).toEqual([{ title: "Change not saved", description: "nome non valido" }]);
  });

  test("a refused critical flag shows its title and the box keeps the stored state", async () => {
    await apri();
    backEnd.comandi.task_imposta_critico = new Error("task non trovato");
    const casella = screen.getByLabelText("Critical 2") as HTMLInputElement;
    await act(async () => fireEvent.click(casella));
    expect(chiamate("task_imposta_critico")).toEqual([{ id: 2, critico: false, percorso: "/p/t.orvanta" }]);
    expect(avvisi()).toEqual([{ title: "Critical flag not saved", description: "task non trovato" }]);
    expect((screen.getByLabelText("Critical 2") as HTMLInputElement).checked).toBe(true);
  });

  test.each([
    [false, []],
    [true, [{ id: 2, percorso: "/p/t.orvanta" }]],
  ])("delete asks first; answered %s", async (risposta, attese) => {
    backEnd.servizi.domanda = risposta;
    backEnd.comandi.task_elimina = null;
    await apri();
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Delete task 2" })));
    expect(backEnd.chiamateServizio("domanda")).toEqual([
      {
        titolo: "Delete task",
        testo: 'Delete task 2 "Getto"? Its dependencies, assignments and progress entries are removed too.',
      },
    ]);
    expect(chiamate("task_elimina")).toEqual(attese);
  });

  test("a new task sends empty fields as null and empties the form after success", async () => {
    backEnd.comandi.crea_task = null;
    await apri();
    const modulo = screen.getByRole("form", { name: "New task" });
    fireEvent.change(within(modulo).getByLabelText("Name"), { target: { value: "Collaudo" } });
    fireEvent.change(within(modulo).getByLabelText("Start"), { target: { value: "2.3.2026" } });
    fireEvent.change(within(modulo).getByLabelText("Duration (days)"), { target: { value: "1.5" } });
    fireEvent.click(within(modulo).getByLabelText("Milestone"));
    await act(async () => fireEvent.submit(modulo));
    expect(chiamate("crea_task")).toEqual([
      {
        input: { nome: "Collaudo", codiceWbs: null, inizio: "2026-03-02", fine: null, durataGiorni: 1.5, milestone: true },
        percorso: "/p/t.orvanta",
      },
    ]);
    expect(avvisi()).toEqual([{ title: "Task created", description: undefined }]);
    expect((within(modulo).getByLabelText("Name") as HTMLInputElement).value).toBe("");
    expect((within(modulo).getByLabelText("Milestone") as HTMLInputElement).checked).toBe(false);
  });
});

describe("lists", () => {
  test("a tab is drawn when first opened; the tabs load each list once between them, and once more per data version", async () => {
    await apri();
    expect(document.querySelector(".griglia-risorse")).toBeNull();
    expect(document.querySelector(".griglia-assegnazioni")).toBeNull();
    await scheda("Resources");
    await scheda("Assignments");
    await scheda("Task");
    expect(document.querySelector(".griglia-risorse")).not.toBeNull();
    expect(document.querySelector(".griglia-assegnazioni")).not.toBeNull();
    const perComando = () => Object.fromEntries(Object.keys(backEnd.comandi).map((n) => [n, chiamate(n).length]));
    expect(perComando()).toEqual({
      task_evm_elenco: 1,
      dati_monitoraggio: 1,
      perimetri_elenco: 1,
      risorse_elenco: 1,
      assegnazioni_elenco: 1,
      calendari_elenco: 1,
    });
    await act(async () => versioneDati.getState().aggiorna());
    expect(Object.values(perComando())).toEqual([2, 2, 2, 2, 2, 2]);
  });
});

describe("resources and assignments tabs", () => {
  test("rate warnings, planned cost over working days and the rate edits, where text that is not a number clears nothing", async () => {
    Object.assign(backEnd.comandi, { imposta_tariffa: null, imposta_costo_reale: null });
    await apri();
    await scheda("Resources");
    expect(within(screen.getByLabelText("Rate warnings")).getAllByRole("listitem").map((l) => l.textContent)).toEqual([
      "Resource Operaio has no rate",
      "Unverified hourly cost for Gru: possible underestimate",
    ]);
    // 10 working days × 8 h × 50 % × 40 €/h.
    expect(colonnaTesti("griglia-risorse", "costoPianificato")).toEqual(["1.600 €", "0 €"]);
    await modifica("griglia-risorse", "5", "tariffa", "45,50");
    await modifica("griglia-risorse", "5", "costoOrarioReale", " ");
    expect(chiamate("imposta_tariffa")).toEqual([{ id: 5, tariffa: 45.5, percorso: "/p/t.orvanta" }]);
    expect(chiamate("imposta_costo_reale")).toEqual([{ id: 5, costo: null, percorso: "/p/t.orvanta" }]);
    await modifica("griglia-risorse", "5", "tariffa", "abc");
    expect(chiamate("imposta_tariffa")).toHaveLength(1);
    expect(avvisi()).toEqual([
      { title: "Rate not saved", description: "Enter an amount in euro, or empty the field to clear it. Type a number like 1.250,50 or 1250.50." },
    ]);
  });

  test("assignments show hours and cost; percentages are read or refused; a new assignment sends units", async () => {
    Object.assign(backEnd.comandi, { imposta_unita_assegnazione: null, crea_assegnazione: null, elimina_assegnazione: null });
    await apri();
    await scheda("Assignments");
    expect(colonnaTesti("griglia-assegnazioni", "percentuale")).toEqual(["50"]);
    expect(colonnaTesti("griglia-assegnazioni", "orePianificate")).toEqual(["80"]);
    await modifica("griglia-assegnazioni", "9", "percentuale", "75 %");
    await modifica("griglia-assegnazioni", "9", "percentuale", "0");
    expect(chiamate("imposta_unita_assegnazione")).toEqual([{ id: 9, unita: 0.75, percorso: "/p/t.orvanta" }]);
    expect(avvisi()).toEqual([{ title: "Hours % not saved", description: "Enter a percentage greater than 0 and up to 1000, like 50 or 12,5." }]);

    const modulo = screen.getByRole("form", { name: "New assignment" });
    await act(async () => fireEvent.submit(modulo));
    expect(avvisi().at(-1)).toEqual({ title: "Assignment not created", description: "Choose a task and a resource." });
    await scegli(within(modulo).getByLabelText("Task"), "Search tasks", "get", "2 · Getto");
    await scegli(within(modulo).getByLabelText("Resource"), "Search resources", "", "Operaio");
    fireEvent.change(within(modulo).getByLabelText("Hours on task (%)"), { target: { value: "150" } });
    await act(async () => fireEvent.submit(modulo));
    expect(chiamate("crea_assegnazione")).toEqual([{ taskUid: "2", risorsaId: 6, unita: 1.5, percorso: "/p/t.orvanta" }]);
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Remove assignment of Gru to 1" })));
    expect(chiamate("elimina_assegnazione")).toEqual([{ id: 9, percorso: "/p/t.orvanta" }]);
    expect(avvisi().map((a) => a.title).slice(-2)).toEqual(["Resource assigned", "Assignment removed"]);
  });
});
