// @vitest-environment jsdom
import { act, cleanup, render, screen, waitFor } from "@testing-library/react";
import { StrictMode } from "react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";

vi.mock("./trasporto", () => ({ invoke: vi.fn(), invokeShell: vi.fn() }));

import { invoke } from "./trasporto";
import { elencoAvvisi } from "../stato/avvisi";
import { listeCondivise, precaricaLista, useListaCondivisa } from "./listeCondivise";
import { versioneDati } from "../stato/versioneDati";

const invokeFinto = vi.mocked(invoke);
const PERCORSO = "/p/x.orvanta";

beforeEach(() => elencoAvvisi.setState({ avvisi: [] }));
afterEach(() => vi.resetAllMocks());

function rimandato<T>() {
  let risolvi!: (v: T) => void;
  let rifiuta!: (e: Error) => void;
  const promessa = new Promise<T>((ok, ko) => ((risolvi = ok), (rifiuta = ko)));
  return { promessa, risolvi, rifiuta };
}

/** Each answer the back end gives for the list, in order; a call beyond them waits forever. */
function risposte(...valori: (string[] | Error | Promise<string[]>)[]) {
  invokeFinto.mockImplementation(() => {
    const v = valori.shift();
    if (v === undefined) return new Promise(() => {});
    return v instanceof Error ? Promise.reject(v) : Promise.resolve(v);
  });
}
const caricamenti = () => invokeFinto.mock.calls.filter(([nome]) => nome === "task_evm_elenco").length;

const ricariche: Record<string, () => void> = {};
function Parte({ nome, percorso = PERCORSO }: { nome: string; percorso?: string }) {
  const { dati, ricarica } = useListaCondivisa("task_evm_elenco", percorso);
  ricariche[nome] = ricarica;
  return <p data-testid={nome}>{dati === null ? "loading" : dati.join(",")}</p>;
}
const mostrato = (nome: string) => screen.getByTestId(nome).textContent;

describe("useListaCondivisa", () => {
  test("parts shown together load the list once; a part shown later reuses the answer", async () => {
    risposte(["a", "b"]);
    const { rerender } = render(
      <>
        <Parte nome="griglia" />
        <Parte nome="scelta" />
      </>,
    );
    await waitFor(() => expect(mostrato("scelta")).toBe("a,b"));
    expect(mostrato("griglia")).toBe("a,b");
    rerender(
      <>
        <Parte nome="griglia" />
        <Parte nome="scelta" />
        <Parte nome="risorse" />
      </>,
    );
    expect(mostrato("risorse")).toBe("a,b");
    await act(async () => {});
    expect(caricamenti()).toBe(1);
    expect(invokeFinto).toHaveBeenCalledWith("task_evm_elenco", { percorso: PERCORSO });
  });

  test("a part remounted within one update, as the strict mode does, loads once", async () => {
    risposte(["a"]);
    render(
      <StrictMode>
        <Parte nome="griglia" />
      </StrictMode>,
    );
    await waitFor(() => expect(mostrato("griglia")).toBe("a"));
    expect(caricamenti()).toBe(1);
  });

  test("a new data version loads once for every part; a reload from one part reaches all", async () => {
    risposte(["a"], ["b"], ["c"]);
    render(
      <>
        <Parte nome="griglia" />
        <Parte nome="scelta" />
      </>,
    );
    await waitFor(() => expect(mostrato("griglia")).toBe("a"));
    act(() => versioneDati.getState().aggiorna());
    await waitFor(() => expect(mostrato("scelta")).toBe("b"));
    act(() => ricariche.griglia());
    await waitFor(() => expect(mostrato("scelta")).toBe("c"));
    expect(mostrato("griglia")).toBe("c");
    expect(caricamenti()).toBe(3);
  });

  test("only the latest load's answer is kept, whatever order the answers come in", async () => {
    const primo = rimandato<string[]>();
    risposte(primo.promessa, ["new"]);
    render(<Parte nome="griglia" />);
    act(() => ricariche.griglia());
    await waitFor(() => expect(mostrato("griglia")).toBe("new"));
    await act(async () => primo.risolvi(["old"]));
    expect(mostrato("griglia")).toBe("new");
  });

  test("each project has its own list; the answer is let go with the last part showing it, and kept for a part shown again", async () => {
    risposte(["a"], ["z"], ["a2"]);
    const uno = <Parte key="uno" nome="uno" />;
    const altro = <Parte key="altro" nome="altro" percorso="/p/y.orvanta" />;
    const { rerender } = render([uno, altro]);
    await waitFor(() => expect(mostrato("altro")).toBe("z"));
    expect(mostrato("uno")).toBe("a");
    rerender([altro]);
    await act(async () => {});
    expect(Object.keys(listeCondivise.getState().voci)).toEqual([JSON.stringify(["/p/y.orvanta", "task_evm_elenco"])]);
    // Shown again with the data unchanged: the kept answer, not a load.
    rerender([altro, uno]);
    expect(mostrato("uno")).toBe("a");
    await act(async () => {});
    expect(caricamenti()).toBe(2);
    // Once the data have changed, it is loaded again.
    rerender([uno]);
    await act(async () => {});
    act(() => versioneDati.getState().aggiorna());
    await waitFor(() => expect(mostrato("uno")).toBe("a2"));
    cleanup();
    await act(async () => {});
    expect(listeCondivise.getState().voci).toEqual({});
  });

  test("a failed load is told once, keeps the previous answer, and the next part shown tries again", async () => {
    risposte(["a"], new Error("database is locked"), ["b"]);
    const { rerender } = render(
      <>
        <Parte nome="griglia" />
        <Parte nome="scelta" />
      </>,
    );
    await waitFor(() => expect(mostrato("griglia")).toBe("a"));
    act(() => versioneDati.getState().aggiorna());
    await waitFor(() => expect(elencoAvvisi.getState().avvisi).toHaveLength(1));
    expect(elencoAvvisi.getState().avvisi[0]).toMatchObject({
      title: "Loading failed (task_evm_elenco)",
      description: "database is locked",
    });
    expect(mostrato("scelta")).toBe("a");
    rerender(
      <>
        <Parte nome="griglia" />
        <Parte nome="scelta" />
        <Parte nome="risorse" />
      </>,
    );
    await waitFor(() => expect(mostrato("griglia")).toBe("b"));
    expect(caricamenti()).toBe(3);
  });

  test("a list loaded ahead of its screen is the one its parts show, and is let go with them", async () => {
    const risposta = rimandato<string[]>();
    risposte(risposta.promessa);
    precaricaLista("task_evm_elenco", PERCORSO);
    expect(caricamenti()).toBe(1);
    render(<Parte nome="griglia" />);
    await act(async () => risposta.risolvi(["a"]));
    expect(mostrato("griglia")).toBe("a");
    // Asked for again while held, as a second click on the screen does.
    precaricaLista("task_evm_elenco", PERCORSO);
    expect(caricamenti()).toBe(1);
    cleanup();
    await act(async () => {});
    expect(listeCondivise.getState().voci).toEqual({});
  });

  test("a list loaded ahead for a screen that never shows it is let go after a while", async () => {
    vi.useFakeTimers();
    try {
      risposte(["a"]);
      precaricaLista("task_evm_elenco", PERCORSO);
      await act(async () => {});
      expect(Object.keys(listeCondivise.getState().voci)).toHaveLength(1);
      await act(async () => vi.advanceTimersByTime(30_000));
      expect(listeCondivise.getState().voci).toEqual({});
    } finally {
      vi.useRealTimers();
    }
  });
});
