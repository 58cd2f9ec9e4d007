import { beforeEach, describe, expect, test, vi } from "vitest";
import { elencoAvvisi, mostraErrore } from "./avvisi";
import { eseguiAzione, eseguiModifica } from "../trasporto/comandi";
import { aggiornaDati, versioneDati } from "./versioneDati";

beforeEach(() => {
  vi.useFakeTimers();
  elencoAvvisi.setState({ avvisi: [] });
});

const avvisi = () => elencoAvvisi.getState().avvisi;

describe("notices", () => {
  test("a pushed notice gets a toast id, stays in push order and leaves after 4 seconds", () => {
    const id = elencoAvvisi.getState().push({ title: "Uno" });
    vi.advanceTimersByTime(1000);
    elencoAvvisi.getState().push({ title: "Due", description: "d" });
    expect(id).toMatch(/^toast-\d+-[0-9a-z]{5}$/);
    expect(avvisi().map((a) => a.title)).toEqual(["Uno", "Due"]);
    vi.advanceTimersByTime(3000);
    expect(avvisi().map((a) => a.title)).toEqual(["Due"]);
    vi.advanceTimersByTime(1000);
    expect(avvisi()).toEqual([]);
  });

  test("at most three notices show: a fourth pushes the oldest out", () => {
    for (const title of ["Uno", "Due", "Tre", "Quattro"]) elencoAvvisi.getState().push({ title });
    expect(avvisi().map((a) => a.title)).toEqual(["Due", "Tre", "Quattro"]);
    vi.advanceTimersByTime(4000);
    expect(avvisi()).toEqual([]);
  });

  test("dismiss removes a notice at once", () => {
    const id = elencoAvvisi.getState().push({ title: "Uno" });
    elencoAvvisi.getState().dismiss(id);
    expect(avvisi()).toEqual([]);
  });

  test("mostraErrore carries the error's text and the destructive variant", () => {
    mostraErrore("Loading failed (x)", new Error("il file non contiene un progetto"));
    mostraErrore("Solo titolo");
    expect(avvisi()).toMatchObject([
      { title: "Loading failed (x)", description: "il file non contiene un progetto", variant: "destructive" },
      { title: "Solo titolo", variant: "destructive" },
    ]);
    expect(avvisi()[1]).not.toHaveProperty("description");
  });

  test("aggiornaDati raises the data version and says so", () => {
    const prima = versioneDati.getState().versione;
    aggiornaDati();
    expect(versioneDati.getState().versione).toBe(prima + 1);
    expect(avvisi().map((a) => a.title)).toEqual(["Data refreshed"]);
  });
});

describe("eseguiAzione and eseguiModifica", () => {
  test.each([
    ["success with a title", () => Promise.resolve(null), "Fatto", true, [{ title: "Fatto" }]],
    ["success without a title", () => Promise.resolve(null), undefined, true, []],
    [
      "failure",
      () => Promise.reject(new Error("assegna almeno un ruolo")),
      "Fatto",
      false,
      [{ title: "User not created", description: "assegna almeno un ruolo", variant: "destructive" }],
    ],
  ])("%s", async (_, azione, titoloSuccesso, esito, attesi) => {
    const versione = versioneDati.getState().versione;
    await expect(eseguiAzione("User not created", azione, titoloSuccesso)).resolves.toBe(esito);
    expect(versioneDati.getState().versione).toBe(versione);
    // A change does the same and, when it succeeds, makes every list reload.
    await expect(eseguiModifica("User not created", azione, titoloSuccesso)).resolves.toBe(esito);
    expect(versioneDati.getState().versione).toBe(esito ? versione + 1 : versione);
    expect(avvisi()).toMatchObject([...attesi, ...attesi]);
    expect(avvisi()).toHaveLength(2 * attesi.length);
  });
});
