// @vitest-environment jsdom
// The Synchronization screen against a stand-in back end, and the preview's texts.
import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import { beforeEach, describe, expect, test } from "vitest";
import { backEndFinto } from "../../prove/backEndFinto";
import { elencoAvvisi } from "../../servizi/stato/avvisi";
import type { AnteprimaPull, Conflitto, StatoSync } from "../../servizi/trasporto/risultati";
import { statoProgetto, statoProgettoIniziale } from "../../servizi/stato/statoProgetto";
import { versioneDati } from "../../servizi/stato/versioneDati";
import { descriviConflitto, descriviRiga, mostraValore, sommarioAnteprima } from "./anteprima";
import { SchermataSincronizzazione } from "./SchermataSincronizzazione";

const backEnd = backEndFinto();
const titoli = () => elencoAvvisi.getState().avvisi.map((a) => a.title);

const conflitto = (tipo: Conflitto["tipo"], entity = "task", entityGlobalUid = "0190abcd-1111"): Conflitto => ({
  entity,
  entityGlobalUid,
  tipo,
});

describe("preview texts", () => {
  test.each([
    [undefined, "—"],
    [null, "—"],
    [true, "yes"],
    [false, "no"],
    [{ a: [1, null] }, '{"a":[1,null]}'],
    [2.5, "2.5"],
    ["Perché è così", "Perché è così"],
  ])("value %j", (v, atteso) => expect(mostraValore(v)).toBe(atteso));

  test("conflict lines", () => {
    expect(descriviConflitto(conflitto({ tipo: "campoDiverso", campo: "name", valoreMio: null, valoreLoro: "A" }))).toBe(
      "Field name: mine — vs theirs A",
    );
    expect(
      descriviConflitto(conflitto({ tipo: "campoDiverso", campo: "predecessori", valoreMio: "5", valoreLoro: "5FS+1g" })),
    ).toBe("Predecessors: mine 5 vs theirs 5FS+1g");
    expect(
      descriviConflitto(conflitto({ tipo: "campoDiverso", campo: "predecessori", valoreMio: "", valoreLoro: "3, 4SS" })),
    ).toBe("Predecessors: mine none vs theirs 3, 4SS");
    expect(descriviConflitto(conflitto({ tipo: "eliminaVsModifica", latoElimina: "mio", tornano: [] }))).toBe(
      "You deleted this, they modified it",
    );
    expect(descriviConflitto(conflitto({ tipo: "eliminaVsModifica", latoElimina: "loro", tornano: [] }))).toBe(
      "They deleted this, you modified it",
    );
    const tornano = [
      { entity: "assignment", quante: 1 },
      { entity: "progress_entry", quante: 2 },
      { entity: "kanban_subtask", quante: 1 },
      { entity: "kanban_subtask_note", quante: 3 },
    ];
    expect(descriviConflitto(conflitto({ tipo: "eliminaVsModifica", latoElimina: "loro", tornano }))).toBe(
      "They deleted this, you modified it — keeping yours brings it back with 1 assignment, 2 progress entries, " +
        "1 card, 3 notes",
    );
    expect(descriviConflitto(conflitto({ tipo: "eliminaVsModifica", latoElimina: "mio", tornano: tornano.slice(0, 2) }))).toBe(
      "You deleted this, they modified it — keeping theirs brings it back with 1 assignment, 2 progress entries",
    );
    expect(
      descriviConflitto(conflitto({ tipo: "rigaIntera", campiSovrapposti: ["cost", "finish"] }, "baseline_task")),
    ).toBe("Overlapping fields: cost, finish");
  });

  test("rows named as users know them, by the start of their identity when unknown here", () => {
    const riga = { entity: "kanban_subtask", entityGlobalUid: "0190abcd-2222", etichetta: "Site · To do · Rebar" };
    expect(descriviRiga(riga)).toBe("Card Site · To do · Rebar");
    expect(descriviRiga({ ...riga, etichetta: "" })).toBe("Card #0190abcd");
    expect(descriviRiga({ ...riga, entity: "tabella_futura" })).toBe("tabella_futura Site · To do · Rebar");
  });

  test("summary", () => {
    const riga = {
      entity: "wbs",
      entityGlobalUid: "x",
      etichetta: "",
      eNuova: true,
      eliminata: false,
      campi: [],
      inConflitto: false,
      segue: null,
    };
    expect(sommarioAnteprima({ pacchetti: 1, righe: [riga], conflitti: [], avvisi: [] })).toBe(
      "1 entity would change from 1 package. Nothing has been applied yet. Every row is accepted by default — uncheck " +
        "the ones you don't want yet.",
    );
    expect(
      sommarioAnteprima({
        pacchetti: 2,
        righe: [riga, riga],
        conflitti: [conflitto({ tipo: "eliminaVsModifica", latoElimina: "mio", tornano: [] })],
        avvisi: [],
      }),
    ).toMatch(/^2 entities would change from 2 packages\. .* Conflicts \(highlighted\) also need a side chosen, unless excluded\.$/);
  });
});

describe("Synchronization screen", () => {
  let stato: StatoSync;
  const anteprima: AnteprimaPull = {
    pacchetti: 1,
    righe: [
      {
        entity: "task",
        entityGlobalUid: "0190abcd-1111",
        etichetta: "1 — Task 1",
        eNuova: false,
        eliminata: false,
        campi: [{ campo: "name", valorePrima: "Task 1", valoreDopo: "Alfa" }],
        inConflitto: true,
        segue: null,
      },
    ],
    conflitti: [conflitto({ tipo: "campoDiverso", campo: "name", valoreMio: "Beta", valoreLoro: "Alfa" })],
    avvisi: [],
  };

  beforeEach(() => {
    elencoAvvisi.setState({ avvisi: [] });
    statoProgetto.setState({ ...statoProgettoIniziale, percorso: "/p/x.orvanta" });
    stato = {
      hubConfigurato: true,
      cartella: "/mnt/nas/hub è",
      commitLocaliInAttesa: 2,
      modificheNonSalvate: 3,
      revisioneNota: 4,
      revisioneHub: null,
      ultimoPush: null,
      ultimoPull: "2026-01-05T08:00:00Z",
      hubDiAltroProgetto: false,
      revisioneMancante: null,
      pacchettoFuoriNome: null,
    };
    backEnd.comandi = { sync_stato: () => stato };
  });

  test("without a hub only the folder section, which asks the shell for a folder", async () => {
    stato = { ...stato, hubConfigurato: false, cartella: null };
    backEnd.servizi = { dialogo_apri: "/mnt/nas/nuovo hub" };
    backEnd.comandi.sync_configura_hub = null;
    render(<SchermataSincronizzazione />);
    fireEvent.click(await screen.findByRole("button", { name: "Choose folder…" }));
    expect(screen.queryByRole("button", { name: "Push" })).toBeNull();
    await waitFor(() => expect(titoli()).toEqual(["Sync folder configured"]));
    expect(backEnd.chiamateServizio("dialogo_apri")[0]).toMatchObject({ titolo: "Choose shared sync folder", cartella: true });
    expect(backEnd.chiamate("sync_configura_hub")[0]).toMatchObject({ cartella: "/mnt/nas/nuovo hub" });
  });

  test("status figures and the unsaved changes line", async () => {
    render(<SchermataSincronizzazione />);
    expect(
      await screen.findByText(/^3 changes not saved in a version yet — only saved versions can be pushed\./),
    ).toBeTruthy();
    expect(screen.getByText("unreachable")).toBeTruthy();
    // The times in this computer's zone, not as the UTC text.
    expect(document.querySelector(".momenti-sync")?.textContent).toMatch(/^— \/ 0[45]\/01\/2026 \d\d:\d\d$/);
    expect(screen.queryByRole("alert")).toBeNull();
  });

  test("a hub of another project is told in the status", async () => {
    stato = { ...stato, hubDiAltroProgetto: true };
    render(<SchermataSincronizzazione />);
    expect((await screen.findByRole("alert")).textContent).toMatch(/^The hub in this folder belongs to another project/);
  });

  test("a hub whose packages stop short of its revision is told in the status", async () => {
    stato = { ...stato, revisioneHub: 5, revisioneMancante: 5 };
    render(<SchermataSincronizzazione />);
    expect((await screen.findByRole("alert")).textContent).toMatch(
      /^Revision 5 is missing from the hub folder's packages, which stop short of the hub: a pull stops before it\. Wait for the folder to finish copying, or put the file back\.$/,
    );
  });

  test("a missing revision whose package is under another name names the file", async () => {
    const giusto = "00000000000000000003_0190abcd-3333.json";
    const file = "00000000000000000006_0190abcd-3333.json";
    stato = { ...stato, revisioneHub: 5, revisioneMancante: 3, pacchettoFuoriNome: { file, nome: giusto } };
    render(<SchermataSincronizzazione />);
    expect((await screen.findByRole("alert")).textContent).toBe(
      "Revision 3 is missing from the hub folder's packages, which stop short of the hub: a pull stops before it. " +
        `Its package is in applied/ under another name, ${file}: give it back its name, ${giusto}, or remove it.`,
    );
  });

  // The status is asked again after each action, whatever its outcome: a
  // push or pull may have set the hub's record right or met a missing package.
  test.each([
    ["Push", "sync_push", "Push failed"],
    ["Pull", "sync_anteprima_pull", "Pull preview failed"],
  ])("after a failed %s the status is read again", async (pulsanteAzione, comando, titolo) => {
    backEnd.comandi[comando] = new Error("manca il package della revisione 6 in applied/ nella cartella dell'hub");
    render(<SchermataSincronizzazione />);
    expect(await screen.findByText("4")).toBeTruthy();
    stato = { ...stato, revisioneHub: 7, revisioneMancante: 6 };
    fireEvent.click(screen.getByRole("button", { name: pulsanteAzione }));
    await waitFor(() => expect(titoli()).toEqual([titolo]));
    expect((await screen.findByRole("alert")).textContent).toMatch(/^Revision 6 is missing/);
    expect(screen.getByText("7")).toBeTruthy();
  });

  test("the preview says where the pull stops", async () => {
    const nota = "manca il package della revisione 6 in applied/ nella cartella dell'hub: …";
    backEnd.comandi.sync_anteprima_pull = { ...anteprima, conflitti: [], avvisi: [nota] };
    render(<SchermataSincronizzazione />);
    fireEvent.click(await screen.findByRole("button", { name: "Pull" }));
    expect(await screen.findByText(nota)).toBeTruthy();
    expect(((await screen.findByRole("button", { name: "Apply pull" })) as HTMLButtonElement).disabled).toBe(false);
  });

  test("a conflict keeps Apply pull disabled until a side is chosen or its row excluded", async () => {
    backEnd.comandi.sync_anteprima_pull = anteprima;
    const nota = "task 3: predecessore 99 non presente su questo database, legame non applicato";
    backEnd.comandi.sync_applica_pull = { pacchettiApplicati: 1, nuovaRevisione: 5, conflitti: [], avvisi: [nota] };
    render(<SchermataSincronizzazione />);
    fireEvent.click(await screen.findByRole("button", { name: "Pull" }));
    const applica = (await screen.findByRole("button", { name: "Apply pull" })) as HTMLButtonElement;
    expect(applica.disabled).toBe(true);
    expect(screen.getByText("name: Task 1 → Alfa")).toBeTruthy();
    expect(screen.getByText("Task 1 — Task 1")).toBeTruthy();
    expect(screen.getByText("Field name: mine Beta vs theirs Alfa")).toBeTruthy();

    fireEvent.click(screen.getByRole("checkbox", { name: "Include Task 1 — Task 1 in this pull" }));
    expect(applica.disabled).toBe(false);
    expect(screen.getByText("Excluded from this pull — your local value is kept, no need to choose a side.")).toBeTruthy();
    fireEvent.click(screen.getByRole("checkbox", { name: "Include Task 1 — Task 1 in this pull" }));
    expect(applica.disabled).toBe(true);
    fireEvent.click(screen.getByRole("button", { name: "Keep mine" }));
    expect(applica.disabled).toBe(false);

    const prima = versioneDati.getState().versione;
    fireEvent.click(applica);
    await waitFor(() => expect(titoli()).toEqual(["Pulled 1 package(s) — now at revision 5"]));
    expect(backEnd.chiamate("sync_applica_pull")[0]).toMatchObject({
      risoluzioni: [{ entity: "task", entityGlobalUid: "0190abcd-1111", campo: "name", lato: "mio" }],
      escludi: [],
    });
    expect(versioneDati.getState().versione).toBe(prima + 1);
    expect(screen.queryByRole("button", { name: "Apply pull" })).toBeNull();
    expect(screen.getByText(nota)).toBeTruthy();
  });

  test("a row deleted with a row in conflict follows the side chosen for it, with no box of its own", async () => {
    const task = { entity: "task", entityGlobalUid: "0190abcd-1111" };
    backEnd.comandi.sync_anteprima_pull = {
      ...anteprima,
      righe: [
        { ...anteprima.righe[0], campi: [], eliminata: true },
        {
          entity: "assignment",
          entityGlobalUid: "0190abcd-3333",
          etichetta: "Crane",
          eNuova: false,
          eliminata: true,
          campi: [],
          inConflitto: false,
          segue: task,
        },
      ],
      conflitti: [
        conflitto({ tipo: "eliminaVsModifica", latoElimina: "loro", tornano: [{ entity: "assignment", quante: 1 }] }),
      ],
    };
    render(<SchermataSincronizzazione />);
    fireEvent.click(await screen.findByRole("button", { name: "Pull" }));
    await screen.findByText("They deleted this, you modified it — keeping yours brings it back with 1 assignment");
    expect(screen.queryByRole("checkbox", { name: "Include Assignment Crane in this pull" })).toBeNull();
    const deleted = () => document.querySelectorAll(".distintivo-sync.eliminato").length;
    expect(deleted()).toBe(1);
    expect(screen.getByText("Follows the side you choose for Task 1 — Task 1")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Keep mine" }));
    expect(screen.getByText("Kept with Task 1 — Task 1, as you keep yours")).toBeTruthy();
    expect(deleted()).toBe(1);
    fireEvent.click(screen.getByRole("button", { name: "Keep theirs" }));
    expect(screen.getByText("Goes with Task 1 — Task 1, as you keep theirs")).toBeTruthy();
    expect(deleted()).toBe(2);
    // Excluding the row kept keeps what goes with it.
    fireEvent.click(screen.getByRole("checkbox", { name: "Include Task 1 — Task 1 in this pull" }));
    expect(screen.getByText("Kept with Task 1 — Task 1, as you keep yours")).toBeTruthy();
  });

  test("nothing to pull offers only Close", async () => {
    backEnd.comandi.sync_anteprima_pull = { pacchetti: 0, righe: [], conflitti: [], avvisi: [] };
    render(<SchermataSincronizzazione />);
    fireEvent.click(await screen.findByRole("button", { name: "Pull" }));
    fireEvent.click(await screen.findByRole("button", { name: "Close" }));
    expect(await screen.findByRole("button", { name: "Push" })).toBeTruthy();
  });
});
