// @vitest-environment jsdom
import { act, renderHook, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";

vi.mock("./trasporto", () => ({ invoke: vi.fn(), invokeShell: vi.fn() }));

import { invoke } from "./trasporto";
import { elencoAvvisi } from "../stato/avvisi";
import { chiamaComando } from "./comandi";
import { useDatiComando, useDatiComandoConArgomenti } from "./datiComando";
import { versioneDati } from "../stato/versioneDati";

const invokeFinto = vi.mocked(invoke);

beforeEach(() => elencoAvvisi.setState({ avvisi: [] }));
afterEach(() => vi.resetAllMocks());

function rimandato<T>() {
  let risolvi!: (v: T) => void;
  const promessa = new Promise<T>((r) => (risolvi = r));
  return { promessa, risolvi };
}

describe("useDatiComando", () => {
  test("loads with percorso, and again on reload and when the data version moves", async () => {
    invokeFinto.mockResolvedValueOnce(["a"]).mockResolvedValueOnce(["a", "b"]).mockResolvedValueOnce(["c"]);
    const { result } = renderHook(() => useDatiComando("utenti_elenco", "/p/x.orvanta"));
    expect(result.current.dati).toBeNull();
    await waitFor(() => expect(result.current.dati).toEqual(["a"]));
    expect(invokeFinto).toHaveBeenCalledWith("utenti_elenco", { percorso: "/p/x.orvanta" });

    act(() => result.current.ricarica());
    await waitFor(() => expect(result.current.dati).toEqual(["a", "b"]));
    act(() => versioneDati.getState().aggiorna());
    await waitFor(() => expect(result.current.dati).toEqual(["c"]));
    expect(invokeFinto).toHaveBeenCalledTimes(3);
  });

  test("a screen shown again with the data unchanged draws the kept answer at once; after a change, or any other command, it loads", async () => {
    invokeFinto.mockResolvedValueOnce(["a"]).mockResolvedValueOnce(["b"]).mockResolvedValueOnce(["c"]).mockResolvedValueOnce(["d"]);
    const mostra = () => renderHook(() => useDatiComando("dati_monitoraggio", "/p/x.orvanta"));
    const prima = mostra();
    await waitFor(() => expect(prima.result.current.dati).toEqual(["a"]));
    prima.unmount();

    const ancora = mostra();
    expect(ancora.result.current.dati).toEqual(["a"]);
    await act(async () => {});
    expect(invokeFinto).toHaveBeenCalledTimes(1);
    ancora.unmount();

    act(() => versioneDati.getState().aggiorna());
    const dopoModifica = mostra();
    expect(dopoModifica.result.current.dati).toBeNull();
    await waitFor(() => expect(dopoModifica.result.current.dati).toEqual(["b"]));
    dopoModifica.unmount();

    // A command called outside the lists may have changed the data without a new version.
    void chiamaComando("/p/x.orvanta", "salva_versione");
    const dopoComando = mostra();
    expect(dopoComando.result.current.dati).toBeNull();
    await waitFor(() => expect(dopoComando.result.current.dati).toEqual(["d"]));
    expect(invokeFinto).toHaveBeenCalledTimes(4);
  });

  test("without a path nothing is called", async () => {
    renderHook(() => useDatiComando("utenti_elenco", null));
    await act(async () => {});
    expect(invokeFinto).not.toHaveBeenCalled();
  });

  test("a failure keeps the previous answer and shows the loading notice", async () => {
    invokeFinto.mockResolvedValueOnce(["a"]).mockRejectedValueOnce(new Error("database is locked"));
    const { result } = renderHook(() => useDatiComando("utenti_elenco", "/p/x.orvanta"));
    await waitFor(() => expect(result.current.dati).toEqual(["a"]));
    act(() => result.current.ricarica());
    await waitFor(() => expect(elencoAvvisi.getState().avvisi).toHaveLength(1));
    expect(elencoAvvisi.getState().avvisi[0]).toMatchObject({
      title: "Loading failed (utenti_elenco)",
      description: "database is locked",
      variant: "destructive",
    });
    expect(result.current.dati).toEqual(["a"]);
  });

  test("an answer for a path that has changed meanwhile is dropped", async () => {
    const lenta = rimandato<string>();
    invokeFinto.mockReturnValueOnce(lenta.promessa).mockResolvedValueOnce("nuovo");
    const { result, rerender } = renderHook(({ p }) => useDatiComando("dashboard", p), {
      initialProps: { p: "/p/vecchio.orvanta" },
    });
    rerender({ p: "/p/nuovo.orvanta" });
    await waitFor(() => expect(result.current.dati).toBe("nuovo"));
    await act(async () => lenta.risolvi("vecchio"));
    expect(result.current.dati).toBe("nuovo");
  });
});

describe("useDatiComandoConArgomenti", () => {
  test("calls only with arguments, and again only when their JSON text changes", async () => {
    invokeFinto.mockResolvedValue(1);
    const { rerender } = renderHook(({ a }) => useDatiComandoConArgomenti("storico_avanzamento", "/p/x.orvanta", a), {
      initialProps: { a: null as { uid: string } | null },
    });
    await act(async () => {});
    expect(invokeFinto).not.toHaveBeenCalled();
    rerender({ a: { uid: "4" } });
    await waitFor(() => expect(invokeFinto).toHaveBeenCalledTimes(1));
    expect(invokeFinto).toHaveBeenLastCalledWith("storico_avanzamento", { uid: "4", percorso: "/p/x.orvanta" });
    rerender({ a: { uid: "4" } });
    await act(async () => {});
    expect(invokeFinto).toHaveBeenCalledTimes(1);
    rerender({ a: { uid: "5" } });
    await waitFor(() => expect(invokeFinto).toHaveBeenCalledTimes(2));
  });

  test("an answer kept from earlier arguments stays shown but is not the current one until the new arguments' answer arrives", async () => {
    const nuova = rimandato<string[]>();
    invokeFinto.mockImplementation((_nome, argomenti) => ((argomenti as { uid: string }).uid === "4" ? Promise.resolve(["a"]) : nuova.promessa));
    const { result, rerender } = renderHook(({ uid }) => useDatiComandoConArgomenti("storico_avanzamento", "/p/y.orvanta", { uid }), {
      initialProps: { uid: "4" },
    });
    expect(result.current.attuale).toBe(false);
    await waitFor(() => expect(result.current).toMatchObject({ dati: ["a"], attuale: true }));
    rerender({ uid: "5" });
    expect(result.current).toMatchObject({ dati: ["a"], attuale: false });
    rerender({ uid: "4" });
    expect(result.current).toMatchObject({ dati: ["a"], attuale: true });
    rerender({ uid: "5" });
    await act(async () => nuova.risolvi(["b"]));
    expect(result.current).toMatchObject({ dati: ["b"], attuale: true });
  });

  test("the loaded version is the one the latest settled load was asked for; an older load's answer is dropped", async () => {
    const vecchia = rimandato<number>();
    invokeFinto.mockReturnValueOnce(vecchia.promessa).mockRejectedValueOnce(new Error("database is locked"));
    const { result } = renderHook(() => useDatiComandoConArgomenti("storico_avanzamento", "/p/x.orvanta", { uid: "4" }));
    expect(result.current.versioneCaricata).toBeNull();
    act(() => versioneDati.getState().aggiorna());
    const attesa = versioneDati.getState().versione;
    await waitFor(() => expect(result.current.versioneCaricata).toBe(attesa));
    await act(async () => vecchia.risolvi(1));
    expect(result.current).toMatchObject({ dati: null, versioneCaricata: attesa });
  });
});
