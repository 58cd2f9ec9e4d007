// @vitest-environment jsdom
// The Gantt screen against a stand-in back end: what it draws, what its
// edits send, and the export dialog.
import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { beforeAll, beforeEach, describe, expect, test, vi } from "vitest";
import { archivioFinto, type ArchivioFinto } from "../../prove/archivioFinto";
import { backEndFinto } from "../../prove/backEndFinto";
import { riga } from "../../prove/righeGantt";
import { elencoAvvisi } from "../../servizi/stato/avvisi";
import type { RigaGantt, SchemaCalendario } from "../../servizi/trasporto/risultati";
import { statoProgetto, statoProgettoIniziale } from "../../servizi/stato/statoProgetto";
import { versioneDati } from "../../servizi/stato/versioneDati";
import { SchermataGantt } from "./SchermataGantt";

const backEnd = backEndFinto();
const PERCORSO = "/progetti/impianto.orvanta";
const CALENDARIO: SchemaCalendario = { id: 1, nome: "Standard", predefinito: true, maschera: 31, festivi: ["2025-01-08"] };

// 2025-01-06 is a Monday.
const RIGHE: RigaGantt[] = [
  riga("1", { nome: "Plant", wbs: "1", riepilogo: true, inizio: "2025-01-06", fine: "2025-01-15" }),
  riga("2", { nome: "Design & <core>", wbs: "1.1", livello: 1, inizio: "2025-01-06", fine: "2025-01-10", pct: 40, critico: true,
    inizioBaseline: "2025-01-06", fineBaseline: "2025-01-09", durataGiorni: 5 }),
  riga("3", { nome: "Review", wbs: "1.2", livello: 1, milestone: true, inizio: "2025-01-13", fine: "2025-01-13", predecessori: ["2FS"] }),
  riga("4", { nome: "Build", wbs: "2.1", inizio: "2025-01-14", fine: "2025-01-15", predecessori: ["3FS+1g", "2SS"] }),
  riga("5", { nome: "Unplanned", wbs: null }),
];

let archivio: ArchivioFinto;

const chiamate = backEnd.chiamate;
const avvisi = () => elencoAvvisi.getState().avvisi.map(({ title, description }) => ({ title, description }));

beforeEach(() => {
  archivio = archivioFinto();
  backEnd.comandi = {
    gantt_elenco: RIGHE,
    calendari_elenco: [CALENDARIO],
    dati_monitoraggio: { wbs: [], task: [], snapshot: [], checkpoint: [] },
    perimetri_elenco: [{ id: 7, nome: "Design only", codiceWbs: "1", task: 2, proprietario: null }],
    assegnazioni_elenco: [{ taskUid: "2", taskNome: "Design & <core>", risorsaNome: "Ada", unita: 1 }],
    versione_app: "2.3.0",
    baseline_elenco: [{ id: 3, nome: "Startup", tipo: "startup" }],
  };
  elencoAvvisi.setState({ avvisi: [] });
  statoProgetto.setState({
    ...statoProgettoIniziale,
    percorso: PERCORSO,
    projectName: "Impianto",
    statusDate: "2025-01-09",
    userName: "Ada",
  });
});

async function mostra() {
  const esito = render(<SchermataGantt />);
  await screen.findByTestId("gantt-sommario");
  return esito;
}

const linea = () => screen.getByTestId("gantt-linea");

describe("states before the chart", () => {
  test("no project open", () => {
    statoProgetto.setState({ percorso: null });
    render(<SchermataGantt />);
    expect(screen.getByRole("status").textContent).toBe("Open or create a project to see the Gantt chart.");
    expect(backEnd.nomi()).toEqual([]);
  });

  test("loading until the rows arrive, then nothing dated to show", async () => {
    let rispondi!: (v: unknown) => void;
    backEnd.comandi.gantt_elenco = () => new Promise((r) => (rispondi = r));
    render(<SchermataGantt />);
    expect(screen.getByRole("status").textContent).toBe("Loading…");
    await act(async () => rispondi([riga("1", { inizio: "2025-01-06" })]));
    expect(screen.getByRole("status").textContent).toBe("No task with planned dates to show.");
  });
});

describe("the chart", () => {
  test("top bar: span, count, calendar and baseline", async () => {
    await mostra();
    expect(screen.getByTestId("gantt-sommario").textContent).toBe(
      'From 2025-01-06 to 2025-01-15 · 4 dated activities · calendar "Standard" · baseline "Startup"',
    );
    expect(chiamate("gantt_elenco")).toEqual([{ baselineId: null, percorso: PERCORSO }]);
  });

  test.each([
    ["none", [], " · no baseline"],
    [
      "the newest startup one",
      [
        { id: 1, nome: "First", tipo: "startup" },
        { id: 4, nome: "Estimate", tipo: "stima" },
        { id: 2, nome: "Second", tipo: "startup" },
      ],
      ' · baseline "Second"',
    ],
  ])("with no baseline chosen the top bar names the one compared with: %s", async (_caso, baseline, atteso) => {
    backEnd.comandi.baseline_elenco = baseline;
    await mostra();
    await waitFor(() => expect(screen.getByTestId("gantt-sommario").textContent).toMatch(new RegExp(`4 dated activities · calendar "Standard"${atteso}$`)));
  });

  test("bars, baseline, milestone, summary bracket, arrows and the status-date line", async () => {
    await mostra();
    const l = linea();
    const forma = (uid: string, classe: string) => l.querySelector<HTMLElement>(`.${classe}[data-task="${uid}"]`);
    // Day 0 is 2025-01-03; 18 px a day; row middles at 14 + 28 × index.
    expect(forma("1", "gantt-riepilogo")!.style.cssText).toBe("left: 54px; top: 10px; width: 180px; height: 8px;");
    const critica = forma("2", "gantt-barra")!;
    expect(critica.className).toBe("gantt-barra critico");
    expect(critica.style.cssText).toBe("left: 54px; top: 39px; width: 90px; height: 12px;");
    expect(critica.querySelector<HTMLElement>(".gantt-riempimento")!.style.width).toBe("40%");
    expect(forma("2", "gantt-baseline")!.style.cssText).toBe("left: 54px; top: 36px; width: 72px; height: 4px;");
    expect(forma("3", "gantt-milestone")!.style.cssText).toBe("left: 184px; top: 65px; width: 10px; height: 10px;");
    expect(l.querySelectorAll("[data-task='5']")).toHaveLength(0);

    const frecce = [...l.querySelectorAll(".gantt-frecce g path")].map((p) => p.getAttribute("d"));
    expect(frecce).toEqual(["M144,42 H153 V70 H180", "M189,70 H198 V98 H198", "M54,42 H63 V98 H198"]);
    expect(l.querySelector("marker#gantt-freccia")).not.toBeNull();

    const stato = l.querySelector<HTMLElement>(".gantt-data-stato")!;
    expect(stato.style.left).toBe(`${6 * 18}px`);
    expect(stato.title).toBe("Status date: 2025-01-09");
    expect(l.querySelectorAll(".gantt-colonna.festivo")).toHaveLength(1);
    expect(l.querySelectorAll(".gantt-colonna.weekend")).toHaveLength(5);
  });

  test("no status date, or one outside the time line, draws no line", async () => {
    statoProgetto.setState({ statusDate: "—" });
    const { unmount } = await mostra();
    expect(linea().querySelector(".gantt-data-stato")).toBeNull();
    unmount();
    statoProgetto.setState({ statusDate: "2026-01-01" });
    await mostra();
    expect(linea().querySelector(".gantt-data-stato")).toBeNull();
  });

  test("the table: cells, indentation, summaries locked, rows outside the scope dimmed", async () => {
    statoProgetto.setState({ scopeId: 7, perimetro: "Design only" });
    await mostra();
    const tabella = screen.getByTestId("gantt-tabella");
    const righe = [...tabella.querySelectorAll<HTMLElement>(".gantt-tabella-riga")];
    expect(righe.map((r) => [...r.querySelectorAll(".gantt-cella")].map((c) => c.textContent))).toEqual([
      ["1", "Plant", "2025-01-06", "2025-01-15", "—", "0"],
      ["1.1", "Design & <core>", "2025-01-06", "2025-01-10", "—", "40"],
      ["1.2", "Review", "2025-01-13", "2025-01-13", "2FS", "0"],
      ["2.1", "Build", "2025-01-14", "2025-01-15", "3FS+1g, 2SS", "0"],
      ["—", "Unplanned", "—", "—", "—", "0"],
    ]);
    await waitFor(() => expect(righe.map((r) => r.classList.contains("fuori-perimetro"))).toEqual([false, false, false, true, true]));
    expect(screen.getByRole("button", { name: "Start of Plant" })).toHaveProperty("disabled", true);
    expect(screen.getByRole("button", { name: "Predecessors of Plant" })).toHaveProperty("disabled", true);
    expect(screen.getByRole("button", { name: "Start of Review" })).toHaveProperty("disabled", false);
    expect(within(righe[1]).getByTitle("Design & <core>").style.paddingLeft).toBe("18px");
  });

  test("a new baseline in the context loads the rows again", async () => {
    await mostra();
    act(() => statoProgetto.getState().setBaseline(12, "CR 3"));
    await waitFor(() => expect(chiamate("gantt_elenco").at(-1)).toEqual({ baselineId: 12, percorso: PERCORSO }));
    expect(screen.getByTestId("gantt-sommario").textContent).toContain('baseline "CR 3"');
  });
});

describe("zoom and dependencies", () => {
  test("day numbers and the day grid follow the zoom level; Ctrl+wheel steps it", async () => {
    await mostra();
    const zoom = screen.getByRole("group", { name: "Zoom" });
    expect(within(zoom).getByRole("button", { name: "Day" }).getAttribute("aria-pressed")).toBe("true");
    expect(linea().querySelectorAll(".gantt-numero")).toHaveLength(16);
    expect(linea().querySelector(".gantt-griglia")).not.toBeNull();

    fireEvent.click(within(zoom).getByRole("button", { name: "Week" }));
    expect(linea().querySelectorAll(".gantt-numero")).toHaveLength(0);
    expect(linea().querySelector(".gantt-griglia")).not.toBeNull();

    fireEvent.wheel(linea(), { deltaY: 100, ctrlKey: true });
    expect(within(zoom).getByRole("button", { name: "Month" }).getAttribute("aria-pressed")).toBe("true");
    expect(linea().querySelector(".gantt-griglia")).toBeNull();
    fireEvent.wheel(linea(), { deltaY: 100, ctrlKey: true });
    fireEvent.wheel(linea(), { deltaY: 100, ctrlKey: true });
    expect(within(zoom).getByRole("button", { name: "Quarter" }).getAttribute("aria-pressed")).toBe("true");
    fireEvent.wheel(linea(), { deltaY: -100, ctrlKey: true });
    expect(within(zoom).getByRole("button", { name: "Month" }).getAttribute("aria-pressed")).toBe("true");
  });

  test("the zoom level is kept with the column widths and comes back when the screen is rebuilt", async () => {
    archivio.setItem("orvanta.gantt-colonne", '{"nome": 300, "zoom": "secolo"}');
    const { unmount } = await mostra();
    const premuto = () => screen.getByRole("group", { name: "Zoom" }).querySelector('[aria-pressed="true"]')!.textContent;
    expect(premuto()).toBe("Day");
    fireEvent.click(screen.getByRole("button", { name: "Quarter" }));
    fireEvent.wheel(linea(), { deltaY: -100, ctrlKey: true });
    expect(archivio.json("orvanta.gantt-colonne")).toEqual({ nome: 300, zoom: "mese" });
    unmount();
    await mostra();
    expect(premuto()).toBe("Month");
  });

  test("a wheel without Ctrl scrolls the table, and the time line follows it", async () => {
    await mostra();
    const tabella = screen.getByTestId("gantt-tabella");
    fireEvent.wheel(linea(), { deltaY: 56 });
    expect(tabella.scrollTop).toBe(56);
    fireEvent.scroll(tabella);
    expect(linea().scrollTop).toBe(56);
  });

  test("the Dependencies switch hides the arrows", async () => {
    await mostra();
    fireEvent.click(screen.getByRole("checkbox", { name: "Dependencies" }));
    expect(linea().querySelector(".gantt-frecce")).toBeNull();
  });
});

describe("editing in the table", () => {
  async function modifica(etichetta: string, testo: string, tasto = "Enter") {
    fireEvent.click(screen.getByRole("button", { name: etichetta }));
    const campo = screen.getByRole("textbox", { name: etichetta });
    fireEvent.change(campo, { target: { value: testo } });
    fireEvent.keyDown(campo, { key: tasto });
    await act(async () => {});
  }

  test("a typed start is normalised and sent with the finish as it is; the whole page reloads", async () => {
    backEnd.comandi.task_imposta_pianificazione = null;
    await mostra();
    const versione = versioneDati.getState().versione;
    await modifica("Start of Design & <core>", " 7.1.2025 ");
    expect(chiamate("task_imposta_pianificazione")).toEqual([{ id: 20, inizio: "2025-01-07", fine: "2025-01-10", percorso: PERCORSO }]);
    expect(versioneDati.getState().versione).toBe(versione + 1);
    await waitFor(() => expect(chiamate("gantt_elenco")).toHaveLength(2));
  });

  test("an emptied finish is sent as null; an unreadable date goes as typed and the refusal is shown", async () => {
    backEnd.comandi.task_imposta_pianificazione = (a: Record<string, unknown>) => {
      if (a.fine === "soon") throw new Error("data di fine non valida: soon");
      return null;
    };
    await mostra();
    await modifica("Finish of Build", "");
    expect(chiamate("task_imposta_pianificazione")[0]).toEqual({ id: 40, inizio: "2025-01-14", fine: null, percorso: PERCORSO });
    const versione = versioneDati.getState().versione;
    await modifica("Finish of Build", "soon");
    expect(avvisi()).toEqual([{ title: "Dates not saved", description: "data di fine non valida: soon" }]);
    expect(versioneDati.getState().versione).toBe(versione);
  });

  test("predecessors are sent as typed, trimmed; a refusal is titled for them", async () => {
    backEnd.comandi.task_imposta_predecessori = (a: Record<string, unknown>) => {
      if (a.predecessori === "4FS") throw new Error("dipendenza circolare");
      return null;
    };
    await mostra();
    await modifica("Predecessors of Review", " 2FS, 1SS+2g ");
    expect(chiamate("task_imposta_predecessori")).toEqual([{ id: 30, predecessori: "2FS, 1SS+2g", percorso: PERCORSO }]);
    await modifica("Predecessors of Review", "4FS");
    expect(avvisi()).toEqual([{ title: "Predecessors not saved", description: "dipendenza circolare" }]);
  });

  test("nothing is sent for an unchanged value, a date meaning the same day, or Escape", async () => {
    await mostra();
    await modifica("Start of Build", "2025-01-14");
    await modifica("Start of Build", "14.01.2025");
    await modifica("Predecessors of Build", "3FS+1g, 2SS");
    await modifica("Start of Build", "2025-02-01", "Escape");
    expect(chiamate("task_imposta_pianificazione")).toEqual([]);
    expect(chiamate("task_imposta_predecessori")).toEqual([]);
    expect(screen.getByRole("button", { name: "Start of Build" }).textContent).toBe("2025-01-14");
  });
});

describe("column widths", () => {
  test("stored widths are laid over the defaults; a drag sets max(minimum, start + movement) and is stored at its end", async () => {
    // jsdom has no pointer events of its own.
    vi.stubGlobal("PointerEvent", MouseEvent);
    archivio.setItem("orvanta.gantt-colonne", '{"nome": 300, "vecchia": 5}');
    await mostra();
    const intestazione = (nome: string) => screen.getAllByRole("columnheader").find((h) => h.textContent === nome)!;
    expect(intestazione("Name").style.width).toBe("300px");
    const maniglia = intestazione("WBS").querySelector(".maniglia-larghezza")!;
    fireEvent.pointerDown(maniglia, { clientX: 100 });
    fireEvent.pointerMove(window, { clientX: 130 });
    expect(intestazione("WBS").style.width).toBe("86px");
    expect(archivio.json("orvanta.gantt-colonne")).toEqual({ nome: 300, vecchia: 5 });
    fireEvent.pointerUp(window, { clientX: 0 });
    expect(intestazione("WBS").style.width).toBe("40px");
    expect(archivio.json("orvanta.gantt-colonne")).toEqual({ vecchia: 5, wbs: 40, nome: 300, inizio: 80, fine: 80, pred: 110, pct: 48 });
  });
});

test("ten thousand tasks: only the rows in view and 12 either side are built", async () => {
  backEnd.comandi.gantt_elenco = Array.from({ length: 10_000 }, (_, i) =>
    riga(String(i + 1), { inizio: "2025-01-06", fine: "2025-03-28", predecessori: i > 0 ? [`${i}FS`] : [] }),
  );
  await mostra();
  const tabella = screen.getByTestId("gantt-tabella");
  const costruite = () => tabella.querySelectorAll(".gantt-tabella-riga").length;
  const visibili = Math.ceil(window.innerHeight / 28);
  expect(costruite()).toBe(visibili + 12);
  expect(linea().querySelectorAll(".gantt-forme").length).toBe(visibili + 12);
  tabella.scrollTop = 28 * 5000;
  fireEvent.scroll(tabella);
  expect(costruite()).toBe(visibili + 24);
  expect(tabella.querySelector<HTMLElement>(".gantt-tabella-riga")!.style.top).toBe(`${28 * 4988}px`);
});

test("a plan spanning decades builds only the day columns near the view", async () => {
  backEnd.comandi.gantt_elenco = [riga("1", { inizio: "2025-01-06", fine: "2054-12-29" })];
  await mostra();
  const numeri = () => [...linea().querySelectorAll<HTMLElement>(".gantt-numero")];
  // jsdom's window is 1024 px wide: the view and as much again, in blocks of 64 days.
  expect(numeri()).toHaveLength(128);
  expect(linea().querySelectorAll(".gantt-colonna").length).toBeLessThanOrEqual(128);
  linea().scrollLeft = 18 * 5000;
  fireEvent.scroll(linea());
  expect(numeri()).toHaveLength(192);
  expect(numeri()[0].style.left).toBe(`${18 * 4928}px`);
});

describe("planning export", () => {
  // The dialog loads when first opened; loading it ahead keeps the module
  // transform out of the time the tests wait for it to show.
  beforeAll(() => import("./esportazione/DialogoEsportazionePianificazione"));

  test("the dialog builds the document into a sandboxed preview and saves it through salva_testo", async () => {
    backEnd.servizi.dialogo_salva = "/export/piano.html";
    backEnd.comandi.salva_testo = null;
    await mostra();
    fireEvent.click(screen.getByRole("button", { name: "Export PDF" }));
    const dialogo = await screen.findByRole("dialog", { name: "Planning export — Gantt, task list and assignments" });
    const anteprima = await within(dialogo).findByTitle("Planning preview");
    expect(anteprima.getAttribute("sandbox")).toBe("allow-modals allow-same-origin");

    fireEvent.click(within(dialogo).getByRole("button", { name: "Export HTML" }));
    await waitFor(() => expect(chiamate("salva_testo")).toHaveLength(1));
    expect(backEnd.chiamateServizio("dialogo_salva")).toEqual([
      {
        titolo: "Export planning",
        percorsoPredefinito: "planning.html",
        filtri: [{ nome: "HTML", estensioni: ["html"] }],
      },
    ]);
    const { percorso, contenuto } = chiamate("salva_testo")[0] as { percorso: string; contenuto: string };
    expect(percorso).toBe("/export/piano.html");
    expect(contenuto).toContain("<title>Impianto — Planning</title>");
    expect(contenuto).toContain("Design &amp; &lt;core&gt;");
    expect(contenuto).toContain("App 2.3.0");
    expect(contenuto).toContain("2 — Design &amp; &lt;core&gt;");
    await waitFor(() => expect(avvisi()).toEqual([{ title: "Export saved", description: "/export/piano.html" }]));
  });

  test("a version that cannot be read shows its dash; the buttons wait for the document", async () => {
    let rispondi!: (v: unknown) => void;
    backEnd.comandi.versione_app = () => new Promise((_, ko) => (rispondi = () => ko(new Error("no"))));
    await mostra();
    fireEvent.click(screen.getByRole("button", { name: "Export PDF" }));
    const dialogo = await screen.findByRole("dialog");
    expect(within(dialogo).getByRole("status").textContent).toBe("Generating… 0%");
    expect(within(dialogo).getByRole("progressbar", { name: "Generating the preview" })).toBeTruthy();
    expect(within(dialogo).getByRole("button", { name: "Export HTML" })).toHaveProperty("disabled", true);
    expect(within(dialogo).getByRole("button", { name: "Print / Export PDF" })).toHaveProperty("disabled", true);
    await act(async () => rispondi(null));
    await within(dialogo).findByTitle("Planning preview");
    expect(within(dialogo).getByRole("button", { name: "Print / Export PDF" })).toHaveProperty("disabled", false);
    backEnd.servizi.dialogo_salva = "/export/piano.html";
    backEnd.comandi.salva_testo = null;
    fireEvent.click(within(dialogo).getByRole("button", { name: "Export HTML" }));
    await waitFor(() => expect(chiamate("salva_testo")).toHaveLength(1));
    expect((chiamate("salva_testo")[0] as { contenuto: string }).contenuto).toContain("App —");
    fireEvent.click(within(dialogo).getByRole("button", { name: "Close" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
  });

  test("Cancel while the document is written closes the dialog, and nothing reaches it later", async () => {
    let rispondi!: (v: unknown) => void;
    backEnd.comandi.versione_app = () => new Promise((ok) => (rispondi = ok));
    await mostra();
    fireEvent.click(screen.getByRole("button", { name: "Export PDF" }));
    const dialogo = await screen.findByRole("dialog");
    fireEvent.click(within(dialogo).getByRole("button", { name: "Cancel" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    await act(async () => rispondi("2.3.0"));
    expect(screen.queryByTitle("Planning preview")).toBeNull();
    expect(avvisi()).toEqual([]);
  });
});
