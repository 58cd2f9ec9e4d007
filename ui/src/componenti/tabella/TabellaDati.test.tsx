// @vitest-environment jsdom
// The data table on a small data set: sorting, filters, quick filters and
// saved views, and the editing keys, paste and fill-down.
import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { beforeEach, describe, expect, test, vi } from "vitest";
import { archivioFinto, type ArchivioFinto } from "../../prove/archivioFinto";
import { TabellaDati } from "./TabellaDati";
import type { ColonnaDati, FiltroRapido, TipoCella } from "./tipi";

interface Riga {
  id: number;
  nome: string;
  gruppo: string;
  importo: number | null;
  data: string | null;
}

const dati: Riga[] = [
  { id: 1, nome: "Scavo", gruppo: "B", importo: 120, data: "2026-03-01" },
  { id: 2, nome: "getto", gruppo: "A", importo: 8.5, data: null },
  { id: 3, nome: "Armatura", gruppo: "B", importo: null, data: "2026-01-15" },
  { id: 4, nome: "Collaudo", gruppo: "A", importo: 40, data: "2026-02-10" },
];

const colonne: ColonnaDati<Riga>[] = [
  { id: "nome", header: "Name", editable: true },
  { id: "gruppo", header: "Group" },
  { id: "importo", header: "Amount", align: "right", editable: true },
  { id: "data", header: "Date", data: true, editable: true },
];

const soloGruppoA: FiltroRapido<Riga>[] = [{ id: "a", label: "Group A", predicate: (r) => r.gruppo === "A" }];

let archivio: ArchivioFinto;
beforeEach(() => {
  archivio = archivioFinto();
});

function disegna(props: Partial<Parameters<typeof TabellaDati<Riga>>[0]> = {}) {
  const onCellEdit = vi.fn();
  const esito = render(<TabellaDati tableId="prova" columns={colonne} data={dati} onCellEdit={onCellEdit} {...props} />);
  return { ...esito, onCellEdit };
}

/** The body rows' values of one column, top to bottom. */
function colonna(id: string): string[] {
  return [...document.querySelectorAll(`.tabella-corpo [data-colonna="${id}"]`)].map((c) => c.textContent ?? "");
}
const cella = (riga: number, col: string) =>
  document.querySelector<HTMLElement>(`.tabella-corpo [data-riga="${riga}"][data-colonna="${col}"]`)!;
const intestazione = (testo: string) => screen.getByRole("button", { name: new RegExp(`^${testo}`) });

describe("sorting and filtering", () => {
  test("a header cycles ascending, descending, none; numbers sort by size with empty values last", () => {
    disegna();
    fireEvent.click(intestazione("Name"));
    expect(colonna("nome")).toEqual(["Armatura", "Collaudo", "getto", "Scavo"]);
    fireEvent.click(intestazione("Name"));
    expect(colonna("nome")).toEqual(["Scavo", "getto", "Collaudo", "Armatura"]);
    fireEvent.click(intestazione("Name"));
    expect(colonna("nome")).toEqual(["Scavo", "getto", "Armatura", "Collaudo"]);

    fireEvent.click(intestazione("Amount"));
    expect(colonna("importo")).toEqual(["8,5", "40", "120", ""]);
    fireEvent.click(intestazione("Amount"));
    expect(colonna("importo")).toEqual(["120", "40", "8,5", ""]);
  });

  test("several columns sort at once, in the order they were clicked", () => {
    disegna();
    fireEvent.click(intestazione("Group"));
    fireEvent.click(intestazione("Amount"));
    fireEvent.click(intestazione("Amount"));
    expect(colonna("nome")).toEqual(["Collaudo", "getto", "Scavo", "Armatura"]);
  });

  test.each([
    ["Name", "GET", ["getto"]],
    ["Name", "o", ["Scavo", "getto", "Collaudo"]],
    ["Amount", ">10", ["Scavo", "Collaudo"]],
    ["Amount", "<=8,5", ["getto"]],
    ["Amount", "12", ["Scavo"]],
    ["Date", "01/2026", ["Armatura"]],
    ["Date", ">=1.2.2026", ["Scavo", "Collaudo"]],
  ])("filter %s by %j", (header, testo, attesi) => {
    disegna();
    fireEvent.change(screen.getByRole("searchbox", { name: `Filter ${header}` }), { target: { value: testo } });
    expect(colonna("nome")).toEqual(attesi);
  });

  test("a column with filterable false has no filter; no row shows the empty message", () => {
    disegna({ columns: [...colonne.slice(0, 3), { id: "data", header: "Date", filterable: false }] });
    expect(screen.queryByRole("searchbox", { name: "Filter Date" })).toBeNull();
    fireEvent.change(screen.getByRole("searchbox", { name: "Filter Name" }), { target: { value: "zzz" } });
    expect(screen.getByText("No rows to show.")).toBeTruthy();
  });

  test("headers sort whether pinned or not, and none is announced as disabled", () => {
    disegna({ pinnedColumnIds: ["nome"] });
    const intestazioni = screen.getAllByRole("columnheader");
    expect(intestazioni.map((h) => h.getAttribute("aria-disabled"))).toEqual([null, "false", "false", "false"]);
    expect(intestazioni[0].getAttribute("aria-roledescription")).toBeNull();
    fireEvent.click(intestazione("Name"));
    expect(colonna("nome")).toEqual(["Armatura", "Collaudo", "getto", "Scavo"]);
  });

  test("quick filters toggle; the toolbar exists only with quick filters", () => {
    disegna();
    expect(screen.queryByRole("button", { name: /Views/ })).toBeNull();
    cleanup();
    disegna({ quickFilters: soloGruppoA });
    const chip = screen.getByRole("button", { name: "Group A" });
    fireEvent.click(chip);
    expect(chip.getAttribute("aria-pressed")).toBe("true");
    expect(colonna("nome")).toEqual(["getto", "Collaudo"]);
    fireEvent.click(chip);
    expect(colonna("nome")).toHaveLength(4);
  });
});

describe("saved views", () => {
  async function apriViste() {
    fireEvent.click(screen.getByRole("button", { name: /Views/ }));
    return screen.findByRole("textbox", { name: "View name" });
  }

  test("a view keeps sorting, filters and widths, survives a new table and can be deleted", async () => {
    disegna({ quickFilters: soloGruppoA });
    fireEvent.click(intestazione("Amount"));
    fireEvent.change(screen.getByRole("searchbox", { name: "Filter Name" }), { target: { value: "a" } });
    const nome = await apriViste();
    const salva = screen.getByRole("button", { name: "Save" }) as HTMLButtonElement;
    expect(salva.disabled).toBe(true);
    fireEvent.change(nome, { target: { value: "  Mine " } });
    fireEvent.click(salva);

    const salvate = archivio.json("orvanta.viste-salvate.prova") as Record<string, unknown>[];
    expect(salvate).toHaveLength(1);
    expect(salvate[0]).toMatchObject({
      name: "Mine",
      sorting: [{ id: "importo", desc: false }],
      columnFilters: [{ id: "nome", value: "a" }],
      columnVisibility: {},
      columnOrder: [],
      columnSizing: {},
    });
    expect(String(salvate[0].id)).toMatch(/^vista-\d+$/);

    cleanup();
    disegna({ quickFilters: soloGruppoA });
    expect(colonna("nome")).toEqual(["Scavo", "getto", "Armatura", "Collaudo"]);
    await apriViste();
    fireEvent.click(screen.getByRole("button", { name: "Mine" }));
    expect(colonna("nome")).toEqual(["Collaudo", "Scavo", "Armatura"]);
    fireEvent.click(screen.getByRole("button", { name: "Delete Mine" }));
    expect(archivio.json("orvanta.viste-salvate.prova")).toEqual([]);
    expect(screen.getByText("No saved view.")).toBeTruthy();
  });

  test("an unreadable list counts as empty", async () => {
    archivio.setItem("orvanta.viste-salvate.prova", "{oops");
    disegna({ quickFilters: soloGruppoA });
    await apriViste();
    expect(screen.getByText("No saved view.")).toBeTruthy();
  });
});

test("a reload redraws only the rows whose values changed", () => {
  const disegnate: number[] = [];
  const conNome: ColonnaDati<Riga>[] = [
    {
      id: "nome",
      header: "Name",
      cell: (r) => {
        disegnate.push(r.id);
        return r.nome;
      },
    },
  ];
  const { rerender } = render(<TabellaDati tableId="prova" columns={conNome} data={dati} />);
  disegnate.length = 0;
  rerender(<TabellaDati tableId="prova" columns={conNome} data={dati.map((r) => (r.id === 2 ? { ...r, nome: "Getto bis" } : { ...r }))} />);
  expect(disegnate).toEqual([2]);
  expect(colonna("nome")).toEqual(["Scavo", "Getto bis", "Armatura", "Collaudo"]);
});

test("only the columns near the view are built; a sideways scroll builds the others; the active cell's column is always built", () => {
  // Thirty columns of 100 px, the first pinned, in a view 800 px wide.
  const molte: ColonnaDati<Riga>[] = Array.from({ length: 30 }, (_, i) => ({ id: `c${i}`, header: `C${i}`, size: 100, editable: true, valore: () => i }));
  disegna({ columns: molte, pinnedColumnIds: ["c0"] });
  const costruite = () => [...document.querySelectorAll(`.tabella-corpo [data-riga="1"]`)].map((c) => c.getAttribute("data-colonna"));
  expect(costruite()).toEqual(Array.from({ length: 10 }, (_, i) => `c${i}`));
  expect(cella(1, "c9").getAttribute("aria-colindex")).toBe("10");
  expect(cella(1, "c9").style.left).toBe("900px");

  const scorrimento = document.querySelector<HTMLElement>(".tabella-scorrimento")!;
  scorrimento.scrollLeft = 2000;
  fireEvent.scroll(scorrimento);
  expect(costruite()).toEqual(["c0", ...Array.from({ length: 12 }, (_, i) => `c${18 + i}`)]);

  fireEvent.click(cella(1, "c0"));
  fireEvent.keyDown(document.activeElement!, { key: "ArrowRight" });
  expect(costruite()).toContain("c1");
  expect(document.activeElement).toBe(cella(1, "c1"));
});

describe("editing", () => {
  const premi = (tasto: string, opzioni: Record<string, unknown> = {}) =>
    fireEvent.keyDown(document.activeElement!, { key: tasto, ...opzioni });

  test("arrows move the active cell over sorted rows and all columns, stopping at the edges", () => {
    disegna();
    fireEvent.click(cella(1, "nome"));
    expect(document.activeElement).toBe(cella(1, "nome"));
    premi("ArrowLeft");
    expect(document.activeElement).toBe(cella(1, "nome"));
    premi("ArrowRight");
    premi("ArrowDown");
    expect(document.activeElement).toBe(cella(2, "gruppo"));
    for (let i = 0; i < 5; i++) premi("ArrowDown");
    expect(document.activeElement).toBe(cella(4, "gruppo"));
  });

  test("Enter edits, Enter commits once and moves down; Escape cancels; an unchanged value is not sent", async () => {
    const { onCellEdit } = disegna();
    fireEvent.click(cella(1, "nome"));
    premi("Enter");
    const editor = within(cella(1, "nome")).getByRole("textbox") as HTMLInputElement;
    expect(editor.value).toBe("Scavo");
    fireEvent.change(editor, { target: { value: "Scavo nord" } });
    premi("Enter");
    fireEvent.blur(editor);
    expect(onCellEdit).toHaveBeenCalledTimes(1);
    expect(onCellEdit).toHaveBeenCalledWith(1, "nome", "Scavo nord");
    await act(async () => {});
    expect(document.activeElement).toBe(cella(2, "nome"));

    premi("F2");
    premi("Escape");
    premi("Enter");
    premi("Enter");
    expect(onCellEdit).toHaveBeenCalledTimes(1);
  });

  test("Tab commits and moves right; a date commits normalised, a number as typed", async () => {
    const { onCellEdit } = disegna();
    fireEvent.doubleClick(cella(2, "importo"));
    fireEvent.change(within(cella(2, "importo")).getByRole("textbox"), { target: { value: "9,75" } });
    premi("Tab");
    await act(async () => {});
    expect(document.activeElement).toBe(cella(2, "data"));
    premi("Enter");
    fireEvent.change(within(cella(2, "data")).getByRole("textbox"), { target: { value: "23.1.26" } });
    premi("Tab", { shiftKey: true });
    await act(async () => {});
    expect(onCellEdit.mock.calls).toEqual([
      [2, "importo", "9,75"],
      [2, "data", "2026-01-23"],
    ]);
    expect(document.activeElement).toBe(cella(2, "importo"));
  });

  test("focus moving into an editing cell's calendar does not commit; the chosen day commits once", async () => {
    const { onCellEdit } = disegna();
    fireEvent.click(cella(1, "data"));
    premi("Enter");
    const editor = within(cella(1, "data")).getByRole("textbox");
    fireEvent.change(editor, { target: { value: "1.3.2026" } });
    fireEvent.click(within(cella(1, "data")).getByRole("button", { name: "Choose a date" }));
    const giorno = await screen.findByRole("button", { name: "2026-03-18" });
    fireEvent.blur(editor, { relatedTarget: giorno });
    expect(onCellEdit).not.toHaveBeenCalled();
    fireEvent.click(giorno);
    expect(onCellEdit.mock.calls).toEqual([[1, "data", "2026-03-18"]]);
    await act(async () => {});
    expect(document.activeElement).toBe(cella(1, "data"));
  });

  test("a computed cell cannot be edited and shows its lock reason", () => {
    const tipo = (r: Riga, c: string): TipoCella => (r.id === 1 && c === "nome" ? "calcolato" : "input");
    const { onCellEdit } = disegna({ getCellKind: tipo, getLockedReason: (r) => (r.id === 1 ? "Approved" : null) });
    expect(cella(1, "nome").className).toContain("tipo-calcolato");
    expect(within(cella(1, "nome")).getByRole("img", { name: "Approved" })).toBeTruthy();
    expect(within(cella(1, "importo")).queryByRole("img")).toBeNull();
    fireEvent.click(cella(1, "nome"));
    premi("Enter");
    expect(within(cella(1, "nome")).queryByRole("textbox")).toBeNull();
    expect(onCellEdit).not.toHaveBeenCalled();
  });

  test("Ctrl+D copies the value down one row; on the last row it does nothing", () => {
    const { onCellEdit } = disegna();
    fireEvent.click(cella(3, "importo"));
    premi("d", { ctrlKey: true });
    expect(onCellEdit).toHaveBeenLastCalledWith(4, "importo", "");
    fireEvent.click(cella(1, "importo"));
    premi("d", { metaKey: true });
    expect(onCellEdit).toHaveBeenLastCalledWith(2, "importo", "120");
    fireEvent.click(cella(4, "importo"));
    premi("d", { ctrlKey: true });
    expect(onCellEdit).toHaveBeenCalledTimes(2);
  });

  const incolla = (testo: string) =>
    fireEvent.paste(document.activeElement!, { clipboardData: { getData: () => testo } });

  test("paste spreads lines down and tabs right, dropping what falls outside", () => {
    const { onCellEdit } = disegna();
    fireEvent.click(cella(2, "data"));
    incolla("2026-01-01\tx\r\n\r\n2026-01-02\ty\n2026-01-03\tz\n2026-01-04\tw\n");
    expect(onCellEdit.mock.calls).toEqual([
      [2, "data", "2026-01-01"],
      [3, "data", "2026-01-02"],
      [4, "data", "2026-01-03"],
    ]);
  });

  test("paste counts hidden columns and follows the sorted rows", () => {
    const { onCellEdit } = disegna();
    fireEvent.click(intestazione("Name"));
    fireEvent.click(cella(4, "nome"));
    incolla("a\tb\tc");
    expect(onCellEdit.mock.calls).toEqual([
      [4, "nome", "a"],
      [4, "gruppo", "b"],
      [4, "importo", "c"],
    ]);
  });
});
