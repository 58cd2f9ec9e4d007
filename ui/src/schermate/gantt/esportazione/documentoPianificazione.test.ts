// @vitest-environment jsdom
// The planning document, read back as a DOM.
import { describe, expect, test, vi } from "vitest";
import { dataDaGiorno, giornoDaData } from "../../../engine";
import { hashReport } from "../../../report";
import { riga } from "../../../prove/righeGantt";
import type { SchemaCalendario } from "../../../servizi/trasporto/risultati";
import type { RigaAssegnazione } from "../tipi";
import { documentoPianificazione, type OpzioniPianificazione } from "./documentoPianificazione";
import { pxGiornoStampa } from "./sezioneGantt";

const opzioni: OpzioniPianificazione = {
  nomeProgetto: "Plant <North> & Co",
  baseline: "Startup",
  perimetro: "Whole project",
  autore: "Ada",
  versioneApp: "2.3.0",
};
const calendario: SchemaCalendario = { id: 1, nome: "Standard", predefinito: true, maschera: 31, festivi: [] };

const righe = [
  riga("1", { nome: "Design", wbs: "1", riepilogo: true, inizio: "2025-01-06", fine: "2025-01-17", durataGiorni: 10, pct: 50 }),
  riga("2", { nome: "R&D <core>", wbs: "1.1", livello: 1, inizio: "2025-01-06", fine: "2025-01-10", durataGiorni: 12345.4, pct: 150, critico: true,
    inizioBaseline: "2025-01-06", fineBaseline: "2025-01-08" }),
  riga("3", { nome: "Review", wbs: "1.2", livello: 1, milestone: true, inizio: "2025-01-17", fine: "2025-01-17", predecessori: ["2FS", "1SS+2g"] }),
  riga("4", { nome: "Unplanned", wbs: null, pct: 12.6 }),
];

const assegnazioni: RigaAssegnazione[] = [
  { taskUid: "3", taskNome: "Review", risorsaNome: "Zoe", unita: 1 },
  { taskUid: "10", taskNome: "Later", risorsaNome: "Bob", unita: 0.5 },
  { taskUid: "2", taskNome: "R&D <core>", risorsaNome: "Carl & Sons", unita: 1.5 },
  { taskUid: "2", taskNome: "R&D <core>", risorsaNome: "Anna", unita: 0.25 },
];

const leggi = (html: string) => new DOMParser().parseFromString(html, "text/html");
const sezione = (doc: Document, titolo: string) =>
  [...doc.querySelectorAll("section.sezione")].find((s) => s.querySelector("h2")?.textContent === titolo)!;
const celle = (tabella: Element) =>
  [...tabella.querySelectorAll("tbody tr")].map((tr) => [...tr.querySelectorAll("td")].map((td) => td.textContent));


describe("documentoPianificazione: the frame", () => {
  test("title, header line, meta, the three sections and a footer hashing them", async () => {
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date(2025, 5, 3, 9, 0));
    const html = await documentoPianificazione(righe, calendario, assegnazioni, opzioni);
    const doc = leggi(html);
    expect(doc.title).toBe("Plant <North> & Co — Planning");
    expect(doc.querySelector(".intestazione h1")!.textContent).toBe("Plant <North> & Co");
    expect(doc.querySelector(".intestazione h1 + div")!.textContent).toBe(
      "Planning export · Scope Whole project · Baseline Startup",
    );
    expect(doc.querySelector(".meta")!.textContent).toBe("By Ada03/06/2025App 2.3.0");
    expect([...doc.querySelectorAll("h2")].map((h) => h.textContent)).toEqual(["Gantt", "Task list", "Assignments"]);

    const corpo = html.slice(html.indexOf("</header>\n") + 10, html.indexOf("\n<footer"));
    expect(doc.querySelector("footer")!.textContent).toBe(
      `Report hash ${await hashReport(corpo)} · app 2.3.0 · generated 03/06/2025`,
    );
    // The chart prints on landscape pages, the lists on portrait ones (the printed pages are checked end to end).
    const stile = doc.querySelector("style")!.textContent!;
    expect(stile).toContain("@page { size: A4 landscape; margin: 10mm; }");
    expect(stile).toContain("@page verticale { size: A4 portrait; margin: 14mm; }");
    expect(stile).toContain(".sezione-task, .sezione-assegnazioni, .piede-pagina { page: verticale; }");
    expect(["Task list", "Assignments"].map((t) => sezione(doc, t).className)).toEqual([
      "sezione sezione-task",
      "sezione sezione-assegnazioni",
    ]);
  });

  test("the same plan on another day keeps its hash and changes its date", async () => {
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date(2025, 0, 1));
    const primo = leggi(await documentoPianificazione(righe, calendario, assegnazioni, opzioni));
    vi.setSystemTime(new Date(2025, 1, 1));
    const secondo = leggi(await documentoPianificazione(righe, calendario, assegnazioni, { ...opzioni, autore: "Bea" }));
    const hash = (d: Document) => d.querySelector("footer")!.textContent!.split(" · ")[0];
    expect(hash(primo)).toBe(hash(secondo));
    expect(primo.querySelector("footer")!.textContent).not.toBe(secondo.querySelector("footer")!.textContent);
  });

  test("names holding < and & appear literally and never as markup", async () => {
    const html = await documentoPianificazione(righe, calendario, assegnazioni, opzioni);
    expect(html).not.toContain("<core>");
    expect(html).not.toContain("<North>");
    const doc = leggi(html);
    expect(doc.querySelector("core")).toBeNull();
    expect(celle(sezione(doc, "Task list").querySelector("table")!)[1][1]).toBe("R&D <core>");
  });

  test("a failing version shows its dash in the header and the footer", async () => {
    const doc = leggi(await documentoPianificazione(righe, null, [], { ...opzioni, versioneApp: "—" }));
    expect(doc.querySelector(".meta")!.textContent).toMatch(/App —$/);
    expect(doc.querySelector("footer")!.textContent).toContain("· app — ·");
  });
});

describe("documentoPianificazione: the Gantt section", () => {
  test("no dated task: the sentence only", async () => {
    const doc = leggi(await documentoPianificazione([riga("1", { inizio: "2025-01-06" })], null, [], opzioni));
    const g = sezione(doc, "Gantt");
    expect([...g.children].map((e) => e.textContent)).toEqual(["Gantt", "No task with planned dates to show."]);
  });

  test("summary line, legend, labels and time line", async () => {
    const doc = leggi(await documentoPianificazione(righe, calendario, [], opzioni));
    const g = sezione(doc, "Gantt");
    expect(g.querySelector("p.muto")!.textContent).toBe(
      'From 2025-01-06 to 2025-01-17 · 3 dated activities · calendar "Standard"',
    );
    expect(g.querySelector(".legenda-gantt")!.textContent).toBe("taskcriticalsummarymilestonebaseline");
    // A header line, then one block for the four rows.
    const file = [...g.querySelectorAll<HTMLElement>(".gantt-fila")];
    expect(file.map((f) => [f.className, f.style.height])).toEqual([
      ["gantt-fila gantt-testata", "16px"],
      ["gantt-fila gantt-blocco", `${4 * 15}px`],
    ]);
    expect(g.querySelector<HTMLElement>(".gantt-etichette")!.style.width).toBe("354px");
    const righeEtichette = [...g.querySelectorAll(".gantt-riga")];
    expect(righeEtichette.map((r) => [...r.children].map((c) => c.textContent))).toEqual([
      ["WBS", "Name", "Start", "Finish", "%"],
      ["1", "Design", "2025-01-06", "2025-01-17", "50"],
      ["1.1", "R&D <core>", "2025-01-06", "2025-01-10", "150"],
      ["1.2", "Review", "2025-01-17", "2025-01-17", "0"],
      ["—", "Unplanned", "—", "—", "13"],
    ]);
    expect(righeEtichette.map((r) => (r as HTMLElement).style.top)).toEqual(["0px", "0px", "15px", "30px", "45px"]);
    // Start and Finish each hold a whole date, and stay apart when copied.
    expect([...righeEtichette[1].children].map((c) => (c as HTMLElement).style.width)).toEqual(["44px", "160px", "60px", "60px", "30px"]);
    expect(righeEtichette[1].textContent).toBe("1 Design 2025-01-06 2025-01-17 50");
    expect(righeEtichette[1].querySelector("b")!.textContent).toBe("Design");
    expect((righeEtichette[2].children[1] as HTMLElement).style.paddingLeft).toBe("8px");
    // 12 planned days and 6 of margin fit the page at the 14-px cap.
    const linea = file[0].querySelector<HTMLElement>(".gantt-linea")!;
    expect(linea.style.width).toBe(`${18 * 14}px`);
    expect([...linea.querySelectorAll(".gantt-mese")].map((m) => m.textContent)).toEqual(["Jan 2025"]);
  });

  test("shapes: summary bracket, critical bar filled to 100 %, baseline above it, milestone square", async () => {
    const doc = leggi(await documentoPianificazione(righe, calendario, [], opzioni));
    const linea = sezione(doc, "Gantt").querySelector(".gantt-blocco .gantt-linea")!;
    const stile = (selettore: string) => [...linea.querySelectorAll<HTMLElement>(selettore)].map((e) => e.getAttribute("style"));
    // Middle lines in the block: row 0 at 7.5, row 1 at 22.5, row 2 at 37.5. Day 0 is 2025-01-03.
    expect(stile(".gantt-riepilogo")).toEqual(["left:42px;top:6.5px;width:168px"]);
    expect(stile(".gantt-tacca")).toEqual(["left:42px;top:6.5px", "left:208px;top:6.5px"]);
    expect(stile(".gantt-baseline")).toEqual(["left:42px;top:17.5px;width:42px"]);
    const barra = linea.querySelector<HTMLElement>(".gantt-barra")!;
    expect(barra.className).toBe("gantt-barra critico");
    expect(barra.getAttribute("style")).toBe("left:42px;top:20.5px;width:70px");
    expect(barra.title).toBe("R&D <core>");
    expect(barra.querySelector<HTMLElement>(".gantt-riempimento")!.style.width).toBe("100%");
    const milestone = linea.querySelector<HTMLElement>(".gantt-milestone")!;
    expect(milestone.getAttribute("style")).toBe("left:199.5px;top:34px");
    expect(milestone.title).toBe("Review");
  });

  test.each([
    ["1000 days", 994, 0.646],
    ["20 days", 14, 14],
    ["one day", 1, 14],
  ])("a plan spanning %s: pixels per day", (_caso, giorniPiano, atteso) => {
    const inizio = "2020-03-01";
    const fine = dataDaGiorno(giornoDaData(inizio) + giorniPiano - 1);
    expect(pxGiornoStampa([riga("1", { inizio, fine })], null)).toBeCloseTo(atteso, 9);
  });
});

describe("documentoPianificazione: task list and assignments", () => {
  test("one line per task with its formats", async () => {
    const doc = leggi(await documentoPianificazione(righe, null, [], opzioni));
    const tabella = sezione(doc, "Task list").querySelector("table")!;
    expect([...tabella.querySelectorAll("th")].map((th) => [th.textContent, th.className])).toEqual([
      ["WBS", ""], ["Name", ""], ["Start", ""], ["Finish", ""], ["Duration (d)", "num"], ["%", "num"], ["Predecessors", ""], ["Critical", ""],
    ]);
    expect(celle(tabella)).toEqual([
      ["1", "Design", "2025-01-06", "2025-01-17", "10", "50", "—", "—"],
      ["1.1", "R&D <core>", "2025-01-06", "2025-01-10", "12.345", "150", "—", "Yes"],
      ["1.2", "Review ◆", "2025-01-17", "2025-01-17", "—", "0", "2FS, 1SS+2g", "—"],
      ["—", "Unplanned", "—", "—", "—", "13", "—", "—"],
    ]);
    const nomi = [...tabella.querySelectorAll<HTMLElement>("tbody tr td:nth-child(2)")];
    expect(nomi.map((td) => td.style.paddingLeft)).toEqual(["6px", "16px", "16px", "6px"]);
    expect(nomi[0].querySelector("b")).not.toBeNull();
  });

  test("assignments by task UID, then resource, with units to two decimals", async () => {
    const doc = leggi(await documentoPianificazione(righe, null, assegnazioni, opzioni));
    const tabella = sezione(doc, "Assignments").querySelector("table")!;
    expect([...tabella.querySelectorAll("th")].map((th) => th.textContent)).toEqual(["Task", "Resource", "Units"]);
    expect(celle(tabella)).toEqual([
      ["10 — Later", "Bob", "0,50"],
      ["2 — R&D <core>", "Anna", "0,25"],
      ["2 — R&D <core>", "Carl & Sons", "1,50"],
      ["3 — Review", "Zoe", "1,00"],
    ]);
  });

  test("no assignment: the heading and the sentence", async () => {
    const doc = leggi(await documentoPianificazione(righe, null, [], opzioni));
    expect(sezione(doc, "Assignments").textContent).toBe("AssignmentsNo resource assigned to any task.");
  });
});

describe("documentoPianificazione: written a block at a time", () => {
  const molte = (n: number) =>
    Array.from({ length: n }, (_, i) => riga(String(i + 1), { nome: `T${i + 1}`, inizio: "2025-01-06", fine: "2025-01-10" }));

  test("the chart comes in blocks of 20 rows and the task list in tables of 200, headed once", async () => {
    const doc = leggi(await documentoPianificazione(molte(450), null, [], opzioni));
    const blocchi = [...sezione(doc, "Gantt").querySelectorAll(".gantt-blocco")];
    expect(blocchi).toHaveLength(23);
    expect(blocchi.at(-1)!.querySelectorAll(".gantt-etichette .gantt-riga")).toHaveLength(10);
    const tabelle = [...sezione(doc, "Task list").querySelectorAll("table")];
    expect(tabelle.map((t) => [t.querySelectorAll("tbody tr").length, t.querySelectorAll("thead").length])).toEqual([
      [200, 1],
      [200, 0],
      [50, 0],
    ]);
    expect(celle(tabelle[2]).at(-1)![1]).toBe("T450");
  });

  test("progress grows to the whole, the page being given back on the way; a stop ends it", async () => {
    const tempo = vi.spyOn(performance, "now");
    // Every piece takes 20 ms: the writing gives the page back after each.
    let ora = 0;
    tempo.mockImplementation(() => (ora += 20));
    const avanzamenti: number[] = [];
    await documentoPianificazione(molte(60), null, assegnazioni, opzioni, { onAvanzamento: (f) => avanzamenti.push(f) });
    expect(avanzamenti.length).toBeGreaterThan(3);
    expect(avanzamenti).toEqual([...avanzamenti].sort((a, b) => a - b));
    expect(avanzamenti.at(-1)).toBe(1);

    const interruzione = new AbortController();
    const scritto = documentoPianificazione(molte(60), null, [], opzioni, {
      onAvanzamento: () => interruzione.abort(new Error("stopped")),
      segnale: interruzione.signal,
    });
    await expect(scritto).rejects.toThrow("stopped");
  });
});
