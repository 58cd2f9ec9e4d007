// New project and Open project against a mocked transport.
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";

vi.mock("../trasporto/trasporto", () => ({ invoke: vi.fn(), invokeShell: vi.fn() }));

import { invoke, invokeShell } from "../trasporto/trasporto";
import { elencoAvvisi } from "./avvisi";
import { apriProgettoDaPagina, nomeDaPercorso, nuovoProgettoDaPagina } from "./progetto";
import { statoProgetto } from "./statoProgetto";

const invokeFinto = vi.mocked(invoke);
const shellFinta = vi.mocked(invokeShell);
const avvisi = () => elencoAvvisi.getState().avvisi.map(({ title, description }) => ({ title, description }));

const info = (percorso: string, nome: string) => ({
  percorso,
  nome,
  origine: "manuale",
  dataInizio: null,
  dataFinePrevista: null,
  dataDiStato: null,
});

beforeEach(() => {
  vi.stubGlobal("orvantaShellDiProva", true);
  elencoAvvisi.setState({ avvisi: [] });
  statoProgetto.setState({ percorso: "/a/vecchio.orvanta", projectName: "vecchio", attoreId: 1, userName: "Admin" });
});
afterEach(() => {
  vi.unstubAllGlobals();
  vi.resetAllMocks();
});

describe("nomeDaPercorso", () => {
  test.each([
    ["/home/eva/Piano 2026.orvanta", "Piano 2026"],
    ["C:\\progetti\\alfa.v2.orvanta", "alfa.v2"],
    ["/x/senza-estensione", "senza-estensione"],
    ["/x/finisce.", "finisce."],
    ["/x/.nascosto", ""],
    ["progetto.orvanta", "progetto"],
  ])("%s → %j", (percorso, nome) => {
    expect(nomeDaPercorso(percorso)).toBe(nome);
  });
});

describe("nuovoProgettoDaPagina", () => {
  test("asks for a path, creates the project named after the file and signs the user out", async () => {
    shellFinta.mockResolvedValueOnce("/p/Alfa.orvanta");
    invokeFinto.mockResolvedValueOnce(info("/p/Alfa.orvanta", "Alfa"));
    await nuovoProgettoDaPagina();
    expect(shellFinta).toHaveBeenCalledWith("dialogo_salva", {
      titolo: "New project",
      percorsoPredefinito: "progetto.orvanta",
      filtri: [{ nome: "Orvanta projects", estensioni: ["orvanta"] }],
    });
    expect(invokeFinto).toHaveBeenCalledWith("nuovo_progetto", { percorso: "/p/Alfa.orvanta", nome: "Alfa" });
    expect(statoProgetto.getState()).toMatchObject({ percorso: "/p/Alfa.orvanta", projectName: "Alfa", attoreId: null });
    expect(avvisi()).toEqual([{ title: "Project created", description: "/p/Alfa.orvanta" }]);
  });

  test("a cancelled dialog does nothing", async () => {
    shellFinta.mockResolvedValueOnce(null);
    await nuovoProgettoDaPagina();
    expect(invokeFinto).not.toHaveBeenCalled();
    expect(avvisi()).toEqual([]);
  });

  test("a refusal keeps the open project signed in and shows the back end's text", async () => {
    shellFinta.mockResolvedValueOnce("/p/esiste.orvanta");
    invokeFinto.mockRejectedValueOnce(new Error("il file /p/esiste.orvanta esiste già"));
    await nuovoProgettoDaPagina();
    expect(statoProgetto.getState()).toMatchObject({ percorso: "/a/vecchio.orvanta", attoreId: 1 });
    expect(avvisi()).toEqual([{ title: "Project creation failed", description: "il file /p/esiste.orvanta esiste già" }]);
  });
});

describe("apriProgettoDaPagina", () => {
  test("opens the chosen file and signs the user out", async () => {
    shellFinta.mockResolvedValueOnce("/p/Beta.orvanta");
    invokeFinto.mockResolvedValueOnce({ ...info("/p/Beta.orvanta", "Beta"), dataDiStato: "2026-03-31" });
    await apriProgettoDaPagina();
    expect(shellFinta).toHaveBeenCalledWith("dialogo_apri", {
      titolo: "Open project",
      filtri: [{ nome: "Orvanta projects", estensioni: ["orvanta"] }],
      cartella: false,
    });
    expect(statoProgetto.getState()).toMatchObject({ percorso: "/p/Beta.orvanta", statusDate: "2026-03-31", attoreId: null });
    expect(avvisi()).toEqual([{ title: "Project opened", description: "Beta" }]);
  });

  test.each([
    ["cancelled", null, undefined, []],
    ["refused", "/p/rotto.orvanta", "file is not a database", [{ title: "Project opening failed", description: "file is not a database" }]],
  ])("%s: the open project stays open", async (_, scelta, errore, attesi) => {
    shellFinta.mockResolvedValueOnce(scelta);
    if (errore) invokeFinto.mockRejectedValueOnce(new Error(errore));
    await apriProgettoDaPagina();
    expect(statoProgetto.getState()).toMatchObject({ percorso: "/a/vecchio.orvanta", attoreId: 1 });
    expect(avvisi()).toEqual(attesi);
  });
});

describe("outside the shell", () => {
  test.each([
    ["New project…", nuovoProgettoDaPagina],
    ["Open project…", apriProgettoDaPagina],
  ])("%s only says it is not available", async (titolo, azione) => {
    vi.stubGlobal("orvantaShellDiProva", undefined);
    await azione();
    expect(shellFinta).not.toHaveBeenCalled();
    expect(avvisi()).toEqual([{ title: titolo, description: "Available in a later phase of development." }]);
  });
});
