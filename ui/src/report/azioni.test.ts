// Saving a report: the save dialog, then the back end's text writer.
import { beforeEach, describe, expect, test, vi } from "vitest";
import { elencoAvvisi } from "../servizi/stato/avvisi";
import { esportaReport, stampaAnteprima } from "./azioni";

const invoke = vi.hoisted(() => vi.fn());
const invokeShell = vi.hoisted(() => vi.fn());
vi.mock("../servizi/trasporto/trasporto", () => ({ invoke, invokeShell }));

const opzioni = { etichetta: "Export HTML", titolo: "Export planning", nomePredefinito: "planning.html" };
const avvisi = () => elencoAvvisi.getState().avvisi.map(({ title, description, variant }) => ({ title, description, variant }));

beforeEach(() => {
  vi.stubGlobal("orvantaShellDiProva", true);
  elencoAvvisi.setState({ avvisi: [] });
  invoke.mockReset();
  invokeShell.mockReset();
});

describe("esportaReport", () => {
  test("a chosen path receives the document through salva_testo; a notice says where it went", async () => {
    invokeShell.mockResolvedValue("/export/planning.html");
    invoke.mockResolvedValue(null);
    await esportaReport("<html>", opzioni);
    expect(invokeShell).toHaveBeenCalledWith("dialogo_salva", {
      titolo: "Export planning",
      percorsoPredefinito: "planning.html",
      filtri: [{ nome: "HTML", estensioni: ["html"] }],
    });
    expect(invoke).toHaveBeenCalledWith("salva_testo", { percorso: "/export/planning.html", contenuto: "<html>" });
    expect(avvisi()).toEqual([{ title: "Export saved", description: "/export/planning.html", variant: undefined }]);
  });

  test("cancelling the dialog writes nothing and says nothing", async () => {
    invokeShell.mockResolvedValue(null);
    await esportaReport("<html>", opzioni);
    expect(invoke).not.toHaveBeenCalled();
    expect(avvisi()).toEqual([]);
  });

  test("a refusal of the back end is shown as Export failed with its text", async () => {
    invokeShell.mockResolvedValue("/export/planning.html");
    invoke.mockRejectedValue(new Error("il file /export/planning.html esiste già"));
    await esportaReport("<html>", opzioni);
    expect(avvisi()).toEqual([
      { title: "Export failed", description: "il file /export/planning.html esiste già", variant: "destructive" },
    ]);
  });

  test("outside the desktop shell it only says the action is not available", async () => {
    vi.stubGlobal("orvantaShellDiProva", false);
    await esportaReport("<html>", opzioni);
    expect(invokeShell).not.toHaveBeenCalled();
    expect(avvisi()).toEqual([
      { title: "Export HTML", description: "Available in a later phase of development.", variant: undefined },
    ]);
  });
});

test("stampaAnteprima prints the frame's own window", () => {
  const print = vi.fn();
  stampaAnteprima({ contentWindow: { print } } as unknown as HTMLIFrameElement);
  expect(print).toHaveBeenCalledOnce();
  expect(() => stampaAnteprima(null)).not.toThrow();
});
