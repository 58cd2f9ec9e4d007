// @vitest-environment jsdom
import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { backEndFinto } from "../../prove/backEndFinto";
import { elencoAvvisi } from "../../servizi/stato/avvisi";
import { EditorDocumento } from "./EditorDocumento";
import { PAUSA_LETTURA_MS } from "./EditorMarkdownDocumento";
import { ATTESA_AUTOSALVATAGGIO_MS } from "./useEditorDocumento";
import type { ModelloStampa } from "./stampa";

const scrittori = vi.hoisted(() => ({ pdf: vi.fn(), docx: vi.fn() }));
vi.mock("./esportazione/scriviPdf", () => ({ scriviPdf: scrittori.pdf }));
vi.mock("./esportazione/scriviDocx", () => ({ scriviDocx: scrittori.docx }));

const backEnd = backEndFinto();

beforeEach(() => {
  backEnd.comandi = {
    documento_dettaglio: {
      id: 4,
      title: "Diario",
      docCode: null,
      revision: "0",
      category: "site-diary",
      state: "draft",
      bodyMd: "",
      headerText: "",
      footerText: "",
      signatures: [],
      signaturesPosition: "end",
      logoDataUrl: null,
      showLogo: true,
      templateKey: "user:from-another-copy",
      createdByNome: null,
      createdAt: "2026-03-02T08:00:00Z",
      updatedAt: "2026-03-02T08:00:00Z",
    },
    documento_salva: null,
  };
  elencoAvvisi.setState({ avvisi: [] });
});

afterEach(() => void vi.useRealTimers());

const noop = () => {};
const ctrlS = () => act(async () => void fireEvent.keyDown(window, { key: "s", ctrlKey: true }));

test("a category from another copy is offered first, as stored, and kept on save; Ctrl+S on unchanged data sends nothing", async () => {
  render(<EditorDocumento percorso="/p.orvanta" id={4} onSeleziona={noop} onEliminato={noop} />);
  const categoria = (await screen.findByLabelText("Category")) as HTMLSelectElement;
  expect(categoria.value).toBe("site-diary");
  expect(categoria.options[0].textContent).toBe("site-diary");
  expect(categoria.options).toHaveLength(14);

  await ctrlS();
  expect(backEnd.chiamate("documento_salva")).toEqual([]);

  fireEvent.change(screen.getByLabelText("Revision"), { target: { value: "1" } });
  await ctrlS();
  expect(backEnd.chiamate("documento_salva")).toEqual([
    expect.objectContaining({ id: 4, dati: expect.objectContaining({ category: "site-diary", revision: "1", templateKey: "user:from-another-copy" }) }),
  ]);
  expect(screen.getByRole("status").textContent).toBe("Saved");
});

test.each([
  ["Ctrl+S", async () => ctrlS()],
  ["the editor closing", async (chiudi: () => void) => act(async () => chiudi())],
])("keys typed in the body and not read yet are in the save of %s", async (_caso, evento) => {
  const vista = render(<EditorDocumento percorso="/p.orvanta" id={4} onSeleziona={noop} onEliminato={noop} />);
  fireEvent.input(await screen.findByLabelText("Document body"), { target: { value: "# Typed just now" } });
  expect(screen.getByRole("status").textContent).toBe("Unsaved changes");
  await evento(vista.unmount);
  expect(backEnd.chiamate("documento_salva")).toEqual([expect.objectContaining({ dati: expect.objectContaining({ bodyMd: "# Typed just now" }) })]);
});

test("a key typed and taken back before the body is read shows as unsaved, then as saved, and sends nothing", async () => {
  render(<EditorDocumento percorso="/p.orvanta" id={4} onSeleziona={noop} onEliminato={noop} />);
  const corpo = await screen.findByLabelText("Document body");
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
  fireEvent.input(corpo, { target: { value: "x" } });
  fireEvent.input(corpo, { target: { value: "" } });
  expect(screen.getByRole("status").textContent).toBe("Unsaved changes");
  await act(async () => vi.advanceTimersByTime(PAUSA_LETTURA_MS + ATTESA_AUTOSALVATAGGIO_MS));
  expect(screen.getByRole("status").textContent).toBe("Saved");
  expect(backEnd.chiamate("documento_salva")).toEqual([]);
});

describe("export", () => {
  const avvisi = () => elencoAvvisi.getState().avvisi.map(({ title, description }) => ({ title, description }));
  const pulsante = (nome: string) => screen.getByRole("button", { name: nome }) as HTMLButtonElement;

  test("PDF: proposed name and filter, both buttons held while writing the unsaved data, the bytes written, then the notice", async () => {
    let finisci: (b64: string) => void = () => {};
    scrittori.pdf.mockImplementation(() => new Promise<string>((ok) => (finisci = ok)));
    backEnd.servizi.dialogo_salva = "/out/Diario.pdf";
    backEnd.comandi.salva_binario = null;
    render(<EditorDocumento percorso="/p.orvanta" id={4} onSeleziona={noop} onEliminato={noop} />);
    fireEvent.change(await screen.findByLabelText("Revision"), { target: { value: "2" } });
    fireEvent.click(pulsante("PDF"));
    await screen.findByText("Exporting…");
    expect(pulsante("DOCX").disabled).toBe(true);
    expect(pulsante("Exporting…").disabled).toBe(true);
    expect(backEnd.chiamateServizio("dialogo_salva")).toEqual([
      { titolo: "Export PDF", percorsoPredefinito: "Diario_Rev2.pdf", filtri: [{ nome: "PDF", estensioni: ["pdf"] }] },
    ]);
    expect((scrittori.pdf.mock.calls[0][0] as ModelloStampa).revisione).toBe("2");
    await act(async () => finisci("JVBERg=="));
    await waitFor(() => expect(avvisi()).toEqual([{ title: "PDF exported", description: "/out/Diario.pdf" }]));
    expect(backEnd.chiamate("salva_binario")).toEqual([{ percorso: "/out/Diario.pdf", base64: "JVBERg==" }]);
    expect([pulsante("DOCX").disabled, pulsante("PDF").disabled]).toEqual([false, false]);
  });

  test("DOCX: a writer failure is the export's failure and nothing is sent; a cancelled dialog does nothing", async () => {
    scrittori.docx.mockRejectedValue(new Error("broken"));
    backEnd.servizi.dialogo_salva = "/out/Diario.docx";
    render(<EditorDocumento percorso="/p.orvanta" id={4} onSeleziona={noop} onEliminato={noop} />);
    fireEvent.click(await screen.findByRole("button", { name: "DOCX" }));
    await waitFor(() => expect(avvisi()).toEqual([{ title: "DOCX export failed", description: "broken" }]));
    expect(backEnd.chiamateServizio("dialogo_salva")[0]).toMatchObject({ titolo: "Export DOCX", filtri: [{ nome: "Word document", estensioni: ["docx"] }] });
    expect(pulsante("DOCX").disabled).toBe(false);

    backEnd.servizi.dialogo_salva = null;
    scrittori.docx.mockClear();
    fireEvent.click(pulsante("DOCX"));
    await waitFor(() => expect(backEnd.chiamateServizio("dialogo_salva")).toHaveLength(2));
    expect(scrittori.docx).not.toHaveBeenCalled();
    expect(backEnd.nomi()).not.toContain("salva_binario");
  });
});
