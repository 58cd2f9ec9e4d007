// @vitest-environment jsdom
import { act, renderHook } from "@testing-library/react";
import { beforeEach, describe, expect, test, vi } from "vitest";
import { backEndFinto } from "../../prove/backEndFinto";
import { versioneDati } from "../../servizi/stato/versioneDati";
import { ATTESA_AUTOSALVATAGGIO_MS, useEditorDocumento } from "./useEditorDocumento";

const backEnd = backEndFinto();

const DETTAGLIO = {
  id: 7,
  title: "Verbale",
  docCode: "MOM-001",
  revision: "0",
  category: "meeting",
  state: "draft",
  bodyMd: "# {{title}}",
  headerText: "",
  footerText: "",
  signatures: [],
  signaturesPosition: "end",
  logoDataUrl: null,
  showLogo: true,
  templateKey: "builtin:meeting",
  createdByNome: null,
  createdAt: "2026-03-02T08:00:00Z",
  updatedAt: "2026-03-02T08:00:00Z",
};

const corpiInviati = () => backEnd.chiamate("documento_salva").map((a) => (a.dati as { bodyMd: string }).bodyMd);

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
  backEnd.comandi = { documento_dettaglio: DETTAGLIO, documento_salva: null };
});

async function apri() {
  const hook = renderHook(({ id }) => useEditorDocumento("/p.orvanta", id), { initialProps: { id: 7 } });
  await act(async () => {});
  const scrivi = (bodyMd: string) => act(() => hook.result.current.cambia((d) => ({ ...d, bodyMd })));
  const aspetta = (ms: number) => act(async () => vi.advanceTimersByTime(ms));
  return { hook, scrivi, aspetta };
}

describe("autosave", () => {
  test("typing sends nothing until 1,200 ms after the last change, then the latest text once", async () => {
    const { hook, scrivi, aspetta } = await apri();
    const versione = versioneDati.getState().versione;
    expect(hook.result.current.stato).toBe("saved");
    await scrivi("a");
    await aspetta(ATTESA_AUTOSALVATAGGIO_MS - 1);
    await scrivi("ab");
    await aspetta(ATTESA_AUTOSALVATAGGIO_MS - 1);
    expect(corpiInviati()).toEqual([]);
    expect(hook.result.current.stato).toBe("modified");
    await aspetta(1);
    expect(corpiInviati()).toEqual(["ab"]);
    expect(backEnd.chiamate("documento_salva")[0]).toMatchObject({ id: 7, dati: { title: "Verbale", templateKey: "builtin:meeting" } });
    expect(hook.result.current.stato).toBe("saved");
    // The lists shown reload once, after the save.
    expect(versioneDati.getState().versione).toBe(versione + 1);
  });

  test("data back to the snapshot sends nothing, on the timer or on Save, and shows as saved", async () => {
    const { hook, scrivi, aspetta } = await apri();
    await scrivi("x");
    await scrivi("# {{title}}");
    expect(hook.result.current.stato).toBe("saved");
    await aspetta(ATTESA_AUTOSALVATAGGIO_MS);
    expect(hook.result.current.stato).toBe("saved");
    await act(async () => void (await hook.result.current.salva()));
    expect(corpiInviati()).toEqual([]);
  });

  test("closing the editor right after typing sends the pending change", async () => {
    const { hook, scrivi } = await apri();
    await scrivi("pending");
    hook.unmount();
    await act(async () => {});
    expect(corpiInviati()).toEqual(["pending"]);
  });

  test("a failed save shows Not saved and keeps the snapshot, so the next save sends again", async () => {
    backEnd.comandi.documento_salva = new Error("database is locked");
    const { hook, scrivi, aspetta } = await apri();
    await scrivi("x");
    await aspetta(ATTESA_AUTOSALVATAGGIO_MS);
    expect(hook.result.current.stato).toBe("error");
    backEnd.comandi.documento_salva = null;
    await act(async () => void (await hook.result.current.salva()));
    expect(corpiInviati()).toEqual(["x", "x"]);
    expect(hook.result.current.stato).toBe("saved");
  });
});

describe("delete", () => {
  test("a deleted document gets no later save, not even on close", async () => {
    backEnd.comandi.documento_elimina = null;
    const { hook, scrivi, aspetta } = await apri();
    await scrivi("edit before delete");
    await act(async () => void (await hook.result.current.elimina()));
    await aspetta(ATTESA_AUTOSALVATAGGIO_MS);
    hook.unmount();
    await act(async () => {});
    expect(backEnd.nomi()).toEqual(["documento_dettaglio", "documento_elimina"]);
  });

  test("a failed delete puts the last saved snapshot back: the unsaved edits still go out", async () => {
    backEnd.comandi.documento_elimina = new Error("documento non trovato nel progetto");
    const { hook, scrivi, aspetta } = await apri();
    await scrivi("kept edit");
    let esito = true;
    await act(async () => void (esito = await hook.result.current.elimina()));
    expect(esito).toBe(false);
    expect(hook.result.current.stato).toBe("modified");
    await aspetta(ATTESA_AUTOSALVATAGGIO_MS);
    expect(corpiInviati()).toEqual(["kept edit"]);
  });
});

test("duplicate saves first and copies only once the save went through", async () => {
  backEnd.comandi.documento_duplica = 8;
  const { hook, scrivi } = await apri();
  await scrivi("before copy");
  let copia: number | null = null;
  await act(async () => void (copia = await hook.result.current.duplica(3)));
  expect(copia).toBe(8);
  expect(backEnd.nomi()).toEqual(["documento_dettaglio", "documento_salva", "documento_duplica"]);
  expect(backEnd.chiamate("documento_duplica")[0]).toEqual({ percorso: "/p.orvanta", attoreId: 3, id: 7 });

  backEnd.comandi.documento_salva = new Error("disk full");
  await scrivi("again");
  await act(async () => void (copia = await hook.result.current.duplica(3)));
  expect(copia).toBeNull();
  expect(backEnd.chiamate("documento_duplica")).toHaveLength(1);
});
