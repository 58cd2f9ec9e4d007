// @vitest-environment jsdom
// The Kanban screen against a stand-in back end: boards, the board's tasks,
// columns and cards, the notes dialog, the effort table and the flow tab.
import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { beforeEach, describe, expect, test } from "vitest";
import { archivioFinto, type ArchivioFinto } from "../../prove/archivioFinto";
import { backEndFinto } from "../../prove/backEndFinto";
import { taskDiProva as t } from "../../prove/taskDiProva";
import { elencoAvvisi } from "../../servizi/stato/avvisi";
import type { ColonnaKanban, EffortTask, LavagnaKanban, NotaSottotask, PeriodoFlusso, RigaTaskEvm, SottotaskKanban } from "../../servizi/trasporto/risultati";
import { statoProgetto, statoProgettoIniziale } from "../../servizi/stato/statoProgetto";
import { versioneDati } from "../../servizi/stato/versioneDati";
import { CHIAVE_CARTE_COMPATTE, CHIAVE_COLONNE_COLLASSATE } from "./insiemeLocale";
import { SchermataKanban } from "./SchermataKanban";

const backEnd = backEndFinto();
const P = "/p/k.orvanta";

let archivio: ArchivioFinto;
let lavagne: LavagnaKanban[];
let task: RigaTaskEvm[];
let colonne: Record<number, ColonnaKanban[]>;
let carte: SottotaskKanban[];
let effort: EffortTask[];
let periodi: PeriodoFlusso[];
let note: NotaSottotask[];

const colonna = (id: number, nome: string, posizione: number, altro: Partial<ColonnaKanban> = {}): ColonnaKanban => ({
  id,
  nome,
  posizione,
  isDone: false,
  colore: null,
  wipLimit: null,
  ...altro,
});
const carta = (id: number, colonnaId: number, nome: string, altro: Partial<SottotaskKanban> = {}): SottotaskKanban => ({
  id,
  taskUid: "1",
  taskNome: "Scavo",
  colonnaId,
  nome,
  puntiEffort: 2,
  posizione: id,
  colore: null,
  numeroNote: 0,
  ...altro,
});

beforeEach(() => {
  archivio = archivioFinto();
  elencoAvvisi.setState({ avvisi: [] });
  statoProgetto.setState({ ...statoProgettoIniziale, percorso: P, attoreId: 4 });
  lavagne = [
    { id: 1, nome: "Cantiere" },
    { id: 2, nome: "Ufficio" },
  ];
  task = [
    t({ id: 1, uid: "1", nome: "Scavo", kanbanBoardId: 1, kanbanBoardNome: "Cantiere" }),
    t({ id: 2, uid: "2", nome: "Getto", kanbanBoardId: 2, kanbanBoardNome: "Ufficio" }),
    t({ id: 3, uid: "3", nome: "Opere", riepilogo: true }),
    t({ id: 4, uid: "4", nome: "Collaudo" }),
  ];
  colonne = { 1: [colonna(11, "To do", 0), colonna(12, "Doing", 1), colonna(13, "Done", 2, { isDone: true })], 2: [] };
  carte = [carta(101, 11, "Picchetti"), carta(102, 12, "Armatura", { puntiEffort: 1.5 })];
  effort = [];
  periodi = [];
  note = [];
  const perLavagna = <T,>(elenco: (boardId: number) => T) => (a: Record<string, unknown>) => elenco(a.boardId as number);
  backEnd.comandi = {
    kanban_lavagne: () => lavagne,
    flusso_elenco: () => periodi,
    task_evm_elenco: () => task,
    kanban_colonne: perLavagna((b) => colonne[b] ?? []),
    kanban_sottotask_elenco: perLavagna((b) => carte.filter((c) => (colonne[b] ?? []).some((k) => k.id === c.colonnaId))),
    kanban_riepilogo_effort: perLavagna((b) => (b === 1 ? effort : [])),
  };
});

async function apri() {
  render(<SchermataKanban />);
  await act(async () => {});
}
const clic = (nome: string) => act(async () => void fireEvent.click(screen.getByRole("button", { name: nome })));
const avvisi = () => elencoAvvisi.getState().avvisi.map(({ title, description }) => ({ title, description }));
const chiamate = (nome: string) => backEnd.chiamate(nome).map(({ percorso, ...resto }) => (expect(percorso).toBe(P), resto));
const colonnaDi = (nome: string) => screen.getByRole("region", { name: nome });
const nomiCarte = (nome: string) => within(colonnaDi(nome)).queryAllByRole("listitem").map((li) => li.getAttribute("aria-label"));

describe("frame and boards", () => {
  test("without a project only the notice shows; with one, the first board until another is chosen", async () => {
    statoProgetto.setState({ percorso: null });
    await apri();
    expect(screen.getByText("Open or create a project for Kanban.")).toBeTruthy();
    expect(backEnd.nomi()).toEqual([]);
    cleanup();
    statoProgetto.setState({ percorso: P });
    await apri();
    expect(screen.getByRole("button", { name: "Cantiere", pressed: true })).toBeTruthy();
    expect(screen.getByRole("region", { name: 'Tasks assigned to "Cantiere"' })).toBeTruthy();
    await clic("Ufficio");
    expect(screen.getByRole("region", { name: 'Tasks assigned to "Ufficio"' })).toBeTruthy();
    expect(chiamate("kanban_colonne").at(-1)).toEqual({ boardId: 2 });
    expect(screen.getByText("No column yet: create one below.")).toBeTruthy();
  });

  test("while a board's columns load it says so, never that the board has no column", async () => {
    let arrivate!: () => void;
    const attese = new Promise<void>((ok) => (arrivate = ok));
    backEnd.comandi.kanban_colonne = async () => (await attese, []);
    await apri();
    expect(screen.getByText("Loading…")).toBeTruthy();
    expect(screen.queryByText("No column yet: create one below.")).toBeNull();
    await act(async () => arrivate());
    expect(screen.getByText("No column yet: create one below.")).toBeTruthy();
  });

  test("without boards the bar offers only the new-board form, which empties after a creation", async () => {
    lavagne = [];
    backEnd.comandi.kanban_crea_lavagna = () => (lavagne.push({ id: 7, nome: "Nuova" }), 7);
    await apri();
    expect(screen.getByText("No board yet: create one above.")).toBeTruthy();
    const campo = screen.getByLabelText("New board name") as HTMLInputElement;
    fireEvent.change(campo, { target: { value: " Nuova " } });
    await act(async () => fireEvent.submit(screen.getByRole("form", { name: "New board" })));
    expect(chiamate("kanban_crea_lavagna")).toEqual([{ nome: " Nuova " }]);
    expect(avvisi()).toEqual([{ title: "Board created", description: undefined }]);
    expect(campo.value).toBe("");
    expect(screen.getByRole("button", { name: "Nuova", pressed: true })).toBeTruthy();
  });

  test("removing the shown board shows the first remaining; a refused removal changes nothing", async () => {
    backEnd.comandi.kanban_elimina_lavagna = (a: Record<string, unknown>) => {
      if (a.id === 1) return new Error("la lavagna ha ancora 3 colonne: eliminale prima di eliminare la lavagna");
      lavagne = lavagne.filter((l) => l.id !== a.id);
      return null;
    };
    lavagne.push({ id: 3, nome: "Terza" });
    await apri();
    await clic("Remove board Cantiere");
    expect(avvisi()).toEqual([{ title: "Board not removed", description: "la lavagna ha ancora 3 colonne: eliminale prima di eliminare la lavagna" }]);
    expect(screen.getByRole("button", { name: "Cantiere", pressed: true })).toBeTruthy();
    await clic("Ufficio");
    await clic("Remove board Ufficio");
    expect(screen.getByRole("button", { name: "Cantiere", pressed: true })).toBeTruthy();
    expect(screen.queryByRole("button", { name: "Ufficio" })).toBeNull();
  });

  test("the board dialog renames and closes; a refusal keeps it open", async () => {
    backEnd.comandi.kanban_rinomina_lavagna = new Error("il nome della lavagna è obbligatorio");
    await apri();
    await clic("Edit board Ufficio");
    const dialogo = screen.getByRole("dialog", { name: "Edit board" });
    fireEvent.change(within(dialogo).getByLabelText("Name"), { target: { value: "Sede" } });
    await act(async () => fireEvent.click(within(dialogo).getByRole("button", { name: "Save" })));
    expect(screen.getByRole("dialog", { name: "Edit board" })).toBeTruthy();
    backEnd.comandi.kanban_rinomina_lavagna = null;
    await act(async () => fireEvent.click(within(dialogo).getByRole("button", { name: "Save" })));
    expect(chiamate("kanban_rinomina_lavagna")).toEqual([
      { id: 2, nome: "Sede" },
      { id: 2, nome: "Sede" },
    ]);
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(avvisi().at(-1)).toEqual({ title: "Board updated", description: undefined });
  });
});

describe("tasks of the board", () => {
  test("lists the board's tasks; candidates leave out summaries and this board's tasks and name another board", async () => {
    await apri();
    const pannello = screen.getByRole("region", { name: 'Tasks assigned to "Cantiere"' });
    expect(within(pannello).getByRole("list", { name: "Tasks on this board" }).textContent).toContain("Scavo");
    const opzioni = within(pannello).getAllByRole("option").map((o) => o.textContent);
    expect(opzioni).toEqual(["— choose —", "2 · Getto (currently: Ufficio)", "4 · Collaudo"]);
    await clic("Collapse task list");
    expect(screen.getByRole("button", { name: "Show 1 task(s)" })).toBeTruthy();
    expect(within(pannello).queryByRole("list")).toBeNull();
  });

  test("assigning sends the UID and this board, then empties the choice; taking off sends null", async () => {
    backEnd.comandi.kanban_assegna_lavagna = null;
    await apri();
    const scelta = screen.getByLabelText("Assign a task to this board") as HTMLSelectElement;
    fireEvent.change(scelta, { target: { value: "2" } });
    await act(async () => fireEvent.submit(screen.getByRole("form", { name: "Assign a task" })));
    await clic("Remove 1 from this board");
    expect(chiamate("kanban_assegna_lavagna")).toEqual([
      { uid: "2", boardId: 1 },
      { uid: "1", boardId: null },
    ]);
    expect(scelta.value).toBe("");
    expect(avvisi().map((a) => a.title)).toEqual(["Task assigned to this board", "Task removed from this board"]);
  });
});

describe("columns", () => {
  test("arrows send the whole swapped order and are disabled at the ends", async () => {
    backEnd.comandi.kanban_riordina_colonne = null;
    await apri();
    expect((screen.getByRole("button", { name: "Move To do left" }) as HTMLButtonElement).disabled).toBe(true);
    expect((screen.getByRole("button", { name: "Move Done right" }) as HTMLButtonElement).disabled).toBe(true);
    await clic("Move To do right");
    await clic("Move Done left");
    expect(chiamate("kanban_riordina_colonne")).toEqual([
      { boardId: 1, ordine: [12, 11, 13] },
      { boardId: 1, ordine: [11, 13, 12] },
    ]);
    expect(avvisi()).toEqual([]);
  });

  test.each([
    [3, "3/3 · 6,00 h", false],
    [4, "4/3 · 8,00 h", true],
  ])("a limit of 3 with %i cards: %s, overloaded %s", async (n, testo, sovraccarica) => {
    colonne[1][0].wipLimit = 3;
    carte = Array.from({ length: n }, (_, i) => carta(200 + i, 11, `S${i}`));
    await apri();
    const conteggio = within(colonnaDi("To do")).getByTestId("conteggio");
    expect(conteggio.textContent).toBe(testo);
    expect(conteggio.getAttribute("title")).toBe(sovraccarica ? "WIP limit exceeded (4/3)" : null);
    expect(colonnaDi("To do").classList.contains("sovraccarica")).toBe(sovraccarica);
  });

  test("collapsing every column flips the button and survives reopening the screen", async () => {
    await apri();
    await clic("Collapse column Doing");
    expect(screen.getByRole("button", { name: "Expand column Doing" })).toBeTruthy();
    await clic("Collapse columns");
    expect(screen.getByRole("button", { name: "Expand columns" })).toBeTruthy();
    expect(archivio.json(CHIAVE_COLONNE_COLLASSATE)).toEqual([11, 12, 13]);
    cleanup();
    await apri();
    expect(screen.getByRole("button", { name: "Expand columns" })).toBeTruthy();
    expect(within(colonnaDi("Doing")).getByText("1")).toBeTruthy();
    await clic("Expand columns");
    expect(archivio.json(CHIAVE_COLONNE_COLLASSATE)).toEqual([]);
  });

  test.each([
    ["not JSON", "[11,", [], "Collapse columns"],
    ["not an array", '{"11":true}', [], "Collapse columns"],
    ["strings", '["11","12","13"]', [], "Collapse columns"],
    ["some of the board's columns", "[11,12]", ["To do", "Doing"], "Collapse columns"],
    ["every column and one of another board", "[11,12,13,99]", ["To do", "Doing", "Done"], "Expand columns"],
  ])("a stored set of collapsed columns holding %s", async (_caso, testo, attese, pulsante) => {
    archivio.setItem(CHIAVE_COLONNE_COLLASSATE, testo);
    await apri();
    expect(screen.queryAllByRole("button", { name: /^Expand column / }).map((b) => b.getAttribute("aria-label"))).toEqual(
      attese.map((nome) => `Expand column ${nome}`),
    );
    expect(screen.getByRole("button", { name: pulsante })).toBeTruthy();
  });

  test("colour, removal, creation and the column dialog send their calls", async () => {
    Object.assign(backEnd.comandi, {
      kanban_imposta_colore_colonna: null,
      kanban_elimina_colonna: new Error("la colonna ha ancora 1 sotto-task: spostale prima di eliminarla"),
      kanban_crea_colonna: 14,
      kanban_rinomina_colonna: null,
    });
    colonne[1][1].wipLimit = 5;
    await apri();
    await clic("Color of column Doing: Teal");
    await clic("Color of column Doing: no color");
    await clic("Remove column Doing");
    fireEvent.change(within(screen.getByRole("form", { name: "New column" })).getByLabelText("Name"), { target: { value: "Test" } });
    fireEvent.click(within(screen.getByRole("form", { name: "New column" })).getByRole("checkbox"));
    await act(async () => fireEvent.submit(screen.getByRole("form", { name: "New column" })));
    await clic("Edit column Doing");
    const dialogo = screen.getByRole("dialog", { name: "Edit column" });
    const limite = within(dialogo).getByLabelText("WIP limit (max sub-tasks, empty = none)") as HTMLInputElement;
    expect(limite.value).toBe("5");
    // The browser refuses a limit that is not a whole number from 1.
    for (const valore of ["0", "2.5"]) {
      fireEvent.change(limite, { target: { value: valore } });
      await act(async () => fireEvent.click(within(dialogo).getByRole("button", { name: "Save" })));
    }
    fireEvent.change(limite, { target: { value: " " } });
    await act(async () => fireEvent.click(within(dialogo).getByRole("button", { name: "Save" })));
    expect(chiamate("kanban_imposta_colore_colonna")).toEqual([
      { id: 12, colore: "teal" },
      { id: 12, colore: null },
    ]);
    expect(chiamate("kanban_crea_colonna")).toEqual([{ boardId: 1, nome: "Test", isDone: true }]);
    expect(chiamate("kanban_rinomina_colonna")).toEqual([{ id: 12, nome: "Doing", isDone: false, wipLimit: null }]);
    expect(avvisi()).toEqual([
      { title: "Column not removed", description: "la colonna ha ancora 1 sotto-task: spostale prima di eliminarla" },
      { title: "Column created", description: undefined },
      { title: "Column updated", description: undefined },
    ]);
    expect((within(screen.getByRole("form", { name: "New column" })).getByLabelText("Name") as HTMLInputElement).value).toBe("");
  });
});

describe("cards", () => {
  test("a board without tasks disables Add card with its hint", async () => {
    task = task.filter((x) => x.kanbanBoardId !== 1);
    await apri();
    const aggiungi = within(colonnaDi("To do")).getByRole("button", { name: "Add card" }) as HTMLButtonElement;
    expect(aggiungi.disabled).toBe(true);
    expect(aggiungi.parentElement?.getAttribute("title")).toBe("Assign a task to this board first");
  });

  test("the add form preselects the only task, sends 0 for blank hours and closes; a refusal keeps it", async () => {
    backEnd.comandi.kanban_crea_sottotask = new Error("task UID 1 non trovato o non assegnato a questa lavagna");
    await apri();
    await act(async () => fireEvent.click(within(colonnaDi("Done")).getByRole("button", { name: "Add card" })));
    const modulo = screen.getByRole("form", { name: "Add card" });
    expect((within(modulo).getByLabelText("Task") as HTMLSelectElement).value).toBe("1");
    fireEvent.change(within(modulo).getByLabelText("Name"), { target: { value: "Verbale" } });
    await act(async () => fireEvent.submit(modulo));
    expect(avvisi()).toEqual([{ title: "Sub-task not created", description: "task UID 1 non trovato o non assegnato a questa lavagna" }]);
    backEnd.comandi.kanban_crea_sottotask = 103;
    fireEvent.change(within(modulo).getByLabelText("Hours"), { target: { value: "1,5" } });
    await act(async () => fireEvent.submit(modulo));
    expect(chiamate("kanban_crea_sottotask")).toEqual([
      { taskUid: "1", colonnaId: 13, nome: "Verbale", puntiEffort: 0 },
      { taskUid: "1", colonnaId: 13, nome: "Verbale", puntiEffort: 1.5 },
    ]);
    expect(screen.queryByRole("form", { name: "Add card" })).toBeNull();
  });

  test("hours that are not a number of 0 or more send nothing; Escape closes the form", async () => {
    await apri();
    await act(async () => fireEvent.click(within(colonnaDi("Done")).getByRole("button", { name: "Add card" })));
    const modulo = screen.getByRole("form", { name: "Add card" });
    fireEvent.change(within(modulo).getByLabelText("Hours"), { target: { value: "-1" } });
    await act(async () => fireEvent.submit(modulo));
    expect(backEnd.nomi()).not.toContain("kanban_crea_sottotask");
    expect(avvisi()[0].title).toBe("Sub-task not created");
    fireEvent.keyDown(within(modulo).getByLabelText("Name"), { key: "Escape" });
    expect(screen.queryByRole("form", { name: "Add card" })).toBeNull();
  });

  test("a card shows its task, notes count and hours; compact cards persist and Expand cards empties the set", async () => {
    carte[0].numeroNote = 2;
    await apri();
    const picchetti = within(colonnaDi("To do")).getByRole("listitem", { name: "Picchetti" });
    expect(picchetti.textContent).toContain("1 · Scavo");
    expect(within(picchetti).getByRole("button", { name: "Notes on Picchetti (2)" }).textContent).toBe("2");
    expect(picchetti.textContent).toContain("2,00 h");
    await clic("Compact sub-task Picchetti");
    expect(within(colonnaDi("To do")).getByRole("listitem", { name: "Picchetti" }).textContent).not.toContain("Scavo");
    expect(archivio.json(CHIAVE_CARTE_COMPATTE)).toEqual([101]);
    expect(screen.getByRole("button", { name: "Expand cards" })).toBeTruthy();
    cleanup();
    await apri();
    expect(screen.getByRole("button", { name: "Expand sub-task Picchetti" })).toBeTruthy();
    await clic("Expand cards");
    expect(archivio.json(CHIAVE_CARTE_COMPATTE)).toEqual([]);
    await clic("Compact cards");
    expect(archivio.json(CHIAVE_CARTE_COMPATTE)).toEqual([101, 102]);
  });

  test("cards sit in their column by position, ties by id; an empty column invites a drop", async () => {
    carte = [carta(5, 11, "C", { posizione: 3 }), carta(9, 11, "B", { posizione: 1 }), carta(4, 11, "A", { posizione: 1 })];
    await apri();
    expect(nomiCarte("To do")).toEqual(["A", "B", "C"]);
    expect(within(colonnaDi("Doing")).getByText("No sub-task: drop one here.")).toBeTruthy();
  });

  test("a column of a thousand cards draws the first ones in view, each with its place, and counts them all", async () => {
    carte = Array.from({ length: 1000 }, (_, i) => carta(1000 + i, 11, `c${i}`, { posizione: i }));
    await apri();
    const disegnate = within(colonnaDi("To do")).getAllByRole("listitem");
    expect(disegnate.length).toBeLessThan(50);
    expect(disegnate.slice(0, 3).map((li) => [li.getAttribute("aria-label"), li.dataset.index])).toEqual([
      ["c0", "0"],
      ["c1", "1"],
      ["c2", "2"],
    ]);
    expect(within(colonnaDi("To do")).getByTestId("conteggio").textContent).toBe("1000 · 2.000,00 h");
  });

  test("colour, removal and the edit dialog send their calls", async () => {
    Object.assign(backEnd.comandi, { kanban_imposta_colore_sottotask: null, kanban_elimina_sottotask: null, kanban_modifica_sottotask: null });
    await apri();
    await clic("Color of sub-task Armatura: Red");
    await clic("Remove sub-task Picchetti");
    await clic("Edit sub-task Armatura");
    const dialogo = screen.getByRole("dialog", { name: "Edit sub-task" });
    expect(dialogo.textContent).toContain("1 · Scavo");
    expect((within(dialogo).getByLabelText("Estimated development hours") as HTMLInputElement).value).toBe("1,5");
    fireEvent.change(within(dialogo).getByLabelText("Name"), { target: { value: "Ferri" } });
    await act(async () => fireEvent.click(within(dialogo).getByRole("button", { name: "Save" })));
    expect(chiamate("kanban_imposta_colore_sottotask")).toEqual([{ id: 102, colore: "rosso" }]);
    expect(chiamate("kanban_elimina_sottotask")).toEqual([{ id: 101 }]);
    expect(chiamate("kanban_modifica_sottotask")).toEqual([{ id: 102, nome: "Ferri", puntiEffort: 1.5 }]);
    expect(avvisi().map((a) => a.title)).toEqual(["Sub-task removed", "Sub-task updated"]);
    expect(screen.queryByRole("dialog")).toBeNull();
  });
});

describe("notes", () => {
  test("the dialog lists notes with author or —, the date and (edited); adding sends the acting user", async () => {
    note = [
      { id: 1, contenuto: "Prima riga\r\nseconda", creatoDaNome: "Ada", creatoIl: "2026-03-02T08:00:00Z", modificatoIl: "2026-03-03T08:00:00Z" },
      { id: 2, contenuto: "Senza autore", creatoDaNome: null, creatoIl: "2026-03-04T09:30:00Z", modificatoIl: null },
    ];
    backEnd.comandi.kanban_note_sottotask = () => note;
    backEnd.comandi.kanban_crea_nota_sottotask = 3;
    await apri();
    await clic("Notes on Picchetti (0)");
    const dialogo = screen.getByRole("dialog", { name: "Notes — Picchetti" });
    const righe = within(dialogo).getAllByRole("listitem");
    expect(righe[0].textContent).toContain("Ada · 02/03/2026 (edited)");
    expect(righe[1].textContent).toContain("— · 04/03/2026");
    expect(righe[1].textContent).not.toContain("(edited)");
    fireEvent.change(within(dialogo).getByLabelText("New note"), { target: { value: "Nuova" } });
    await act(async () => fireEvent.submit(within(dialogo).getByRole("form", { name: "Add a note" })));
    expect(chiamate("kanban_note_sottotask")[0]).toEqual({ subtaskId: 101 });
    expect(chiamate("kanban_crea_nota_sottotask")).toEqual([{ attoreId: 4, subtaskId: 101, contenuto: "Nuova" }]);
    expect((within(dialogo).getByLabelText("New note") as HTMLTextAreaElement).value).toBe("");
  });

  test("one note at a time is edited; deleting asks nothing; an empty list invites a note", async () => {
    note = [{ id: 1, contenuto: "Testo", creatoDaNome: "Ada", creatoIl: "2026-03-02T08:00:00Z", modificatoIl: null }];
    Object.assign(backEnd.comandi, { kanban_note_sottotask: () => note, kanban_modifica_nota_sottotask: null, kanban_elimina_nota_sottotask: () => ((note = []), null) });
    await apri();
    await clic("Notes on Armatura (0)");
    await clic("Edit note");
    fireEvent.change(screen.getByLabelText("Note text"), { target: { value: "Corretto" } });
    await act(async () => fireEvent.submit(screen.getByRole("form", { name: "Edit note" })));
    expect(screen.queryByRole("form", { name: "Edit note" })).toBeNull();
    await clic("Delete note");
    expect(chiamate("kanban_modifica_nota_sottotask")).toEqual([{ id: 1, contenuto: "Corretto" }]);
    expect(chiamate("kanban_elimina_nota_sottotask")).toEqual([{ id: 1 }]);
    expect(screen.getByText("No note yet: add one below.")).toBeTruthy();
  });
});

test("the effort table shows each task's hours and completed share, — for a zero total, and reloads after a card action", async () => {
  effort = [
    { taskUid: "9", taskNome: "Nove", puntiTotali: 4, puntiCompletati: 0 },
    { taskUid: "10", taskNome: "Dieci", puntiTotali: 5, puntiCompletati: 5 },
    { taskUid: "11", taskNome: "Zero", puntiTotali: 0, puntiCompletati: 0 },
  ];
  await apri();
  const celle = () =>
    within(screen.getByRole("table", { name: "Effort spent" }))
      .getAllByRole("row")
      .slice(1)
      .map((r) => within(r).getAllByRole("cell").map((c) => c.textContent));
  expect(celle()).toEqual([
    ["9 · Nove", "4,00", "0,00", "0,00"],
    ["10 · Dieci", "5,00", "5,00", "100,00"],
    ["11 · Zero", "0,00", "0,00", "—"],
  ]);
  backEnd.comandi.kanban_elimina_sottotask = null;
  effort = [{ taskUid: "9", taskNome: "Nove", puntiTotali: 2, puntiCompletati: 2 }];
  await clic("Remove sub-task Picchetti");
  expect(celle()).toEqual([["9 · Nove", "2,00", "2,00", "100,00"]]);
  cleanup();
  // Changed elsewhere: the screen shown again reads the new answer.
  effort = [];
  versioneDati.getState().aggiorna();
  await apri();
  expect(screen.queryByRole("table", { name: "Effort spent" })).toBeNull();
});

describe("flow tab", () => {
  test("periods with plain metrics and the Italian theoretical WIP; the warning from complete periods only", async () => {
    periodi = [
      { id: 1, inizioPeriodo: "2026-01-01", finePeriodo: "2026-01-31", throughput: 4, cycleTimeGiorni: 2.5, wipOsservato: null },
      { id: 2, inizioPeriodo: "2026-02-01", finePeriodo: "2026-02-28", throughput: null, cycleTimeGiorni: 9, wipOsservato: 1.25 },
    ];
    await apri();
    const righe = within(screen.getByRole("table", { name: "Flow periods" })).getAllByRole("row").slice(1);
    expect(righe.map((r) => within(r).getAllByRole("cell").map((c) => c.textContent))).toEqual([
      ["2026-01-01", "2026-01-31", "4", "2.5", "—", "10,00", ""],
      ["2026-02-01", "2026-02-28", "—", "9", "1.25", "—", ""],
    ]);
    expect(screen.queryByRole("alert")).toBeNull();
    cleanup();
    versioneDati.getState().aggiorna();
    periodi = [
      { id: 1, inizioPeriodo: "2026-01-01", finePeriodo: "2026-01-31", throughput: 4, cycleTimeGiorni: 2, wipOsservato: null },
      { id: 3, inizioPeriodo: "2026-02-01", finePeriodo: "2026-02-28", throughput: 4, cycleTimeGiorni: 3, wipOsservato: null },
    ];
    await apri();
    expect(screen.getByRole("alert").textContent).toBe("Cycle Time in crescita con throughput stabile ⇒ WIP eccessivo");
  });

  test("recording sends blank metrics as null and empties the form; a negative metric sends nothing", async () => {
    backEnd.comandi.crea_periodo_flusso = 5;
    backEnd.comandi.elimina_periodo_flusso = null;
    periodi = [{ id: 8, inizioPeriodo: "2026-01-01", finePeriodo: "2026-01-02", throughput: null, cycleTimeGiorni: null, wipOsservato: null }];
    await apri();
    const modulo = screen.getByRole("form", { name: "Record a flow period" });
    fireEvent.change(within(modulo).getByLabelText("Period start"), { target: { value: "01.03.2026" } });
    fireEvent.change(within(modulo).getByLabelText("Period end"), { target: { value: "2026-03-14" } });
    fireEvent.change(within(modulo).getByLabelText("Throughput (items)"), { target: { value: "-2" } });
    await act(async () => fireEvent.submit(modulo));
    expect(avvisi()[0].title).toBe("Flow period not saved");
    expect(backEnd.nomi()).not.toContain("crea_periodo_flusso");
    fireEvent.change(within(modulo).getByLabelText("Throughput (items)"), { target: { value: "3,5" } });
    fireEvent.change(within(modulo).getByLabelText("WIP observed"), { target: { value: " " } });
    await act(async () => fireEvent.submit(modulo));
    expect(chiamate("crea_periodo_flusso")).toEqual([
      { inizioPeriodo: "2026-03-01", finePeriodo: "2026-03-14", throughput: 3.5, cycleTimeGiorni: null, wipOsservato: null },
    ]);
    expect((within(modulo).getByLabelText("Throughput (items)") as HTMLInputElement).value).toBe("");
    await clic("Remove period 8");
    expect(chiamate("elimina_periodo_flusso")).toEqual([{ id: 8 }]);
    expect(avvisi().map((a) => a.title)).toEqual(["Flow period not saved", "Flow period saved", "Flow period removed"]);
  });
});
