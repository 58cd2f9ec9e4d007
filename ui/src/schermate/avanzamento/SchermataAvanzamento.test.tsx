// @vitest-environment jsdom
// The progress screen and its history dialog against a stand-in back end.
import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { beforeAll, beforeEach, describe, expect, test } from "vitest";
import { backEndFinto } from "../../prove/backEndFinto";
import { elencoAvvisi } from "../../servizi/stato/avvisi";
import type { RigaAvanzamento, RigaStorico } from "../../servizi/trasporto/risultati";
import { statoLayout } from "../../servizi/stato/statoLayout";
import { statoProgetto, statoProgettoIniziale } from "../../servizi/stato/statoProgetto";
import { modificheRighe } from "./modificheRighe";
import { SchermataAvanzamento } from "./SchermataAvanzamento";

// The Markdown renderer loads on first use; loading it first keeps the
// drawn notes from waiting on a busy machine.
beforeAll(() => import("../../componenti/nota/TestoMarkdown"));

const backEnd = backEndFinto();

const riga = (uid: string, altri: Partial<RigaAvanzamento> = {}): RigaAvanzamento => ({
  uid,
  nome: `Task ${uid}`,
  pct: 0,
  inizioEffettivo: null,
  fineEffettiva: null,
  statoUltimaVoce: null,
  notaUltimaVoce: null,
  ac: 0,
  ...altri,
});
const risorse = [
  { id: 1, nome: "A", tipo: "lavoro", tariffa: 40, tariffaStraordinario: null, costoPerUso: null, costoOrarioReale: null, fonte: "importata", task: 1, unita: 1 },
  { id: 2, nome: "B", tipo: "lavoro", tariffa: 10, tariffaStraordinario: null, costoPerUso: null, costoOrarioReale: 70, fonte: "verificata", task: 1, unita: 0.5 },
];
const assegnazioni = [
  { id: 1, taskUid: "7", taskNome: "Task 7", risorsaId: 1, risorsaNome: "A", unita: 1 },
  { id: 2, taskUid: "7", taskNome: "Task 7", risorsaId: 2, risorsaNome: "B", unita: 0.5 },
];
let righe: RigaAvanzamento[] = [];

beforeEach(() => {
  righe = [
    riga("7", { pct: 0.285 * 100, inizioEffettivo: "2025-03-01" }),
    riga("8", { pct: 33.4, ac: 1200, statoUltimaVoce: "respinto", notaUltimaVoce: "ore mancanti" }),
    riga("9", { statoUltimaVoce: "inviato" }),
  ];
  elencoAvvisi.setState({ avvisi: [] });
  modificheRighe.setState({ righe: {} });
  statoProgetto.setState({ ...statoProgettoIniziale, percorso: "/p/x.orvanta", attoreId: 1 });
  backEnd.comandi = {
    avanzamento_elenco: () => righe,
    risorse_elenco: risorse,
    assegnazioni_elenco: assegnazioni,
    registra_avanzamento: 41,
  };
});

async function apri() {
  const esito = render(<SchermataAvanzamento />);
  await act(async () => {});
  return esito;
}
const avvisi = () => elencoAvvisi.getState().avvisi.map(({ title, description }) => ({ title, description }));
const campo = (nome: string) => screen.getByRole("textbox", { name: nome }) as HTMLInputElement;
const digita = (nome: string, valore: string) => fireEvent.change(campo(nome), { target: { value: valore } });
const rigaDi = (uid: string) => screen.getByRole("cell", { name: uid }).closest("tr")!;
const invia = async (uid: string) => {
  fireEvent.click(within(rigaDi(uid)).getByRole("button", { name: "Submit for approval" }));
  await act(async () => {});
};

describe("progress screen", () => {
  test("without a project only the notice shows", async () => {
    statoProgetto.setState({ percorso: null });
    await apri();
    expect(screen.getByText("Open or create a project to record progress.")).toBeTruthy();
    expect(backEnd.nomi()).toEqual([]);
  });

  test("rows: current % rounded as entered, state labels, the rejection reason; Submit waits for a change", async () => {
    await apri();
    const celle = (uid: string) => within(rigaDi(uid)).getAllByRole("cell").map((c) => c.textContent);
    expect(celle("7").slice(0, 3)).toEqual(["7", "Task 7", "29 %"]);
    expect(campo("New % for 7").value).toBe("29");
    expect(campo("New % for 8").value).toBe("33");
    expect(celle("8")[9]).toBe("rejectedReason: ore mancanti");
    expect(celle("9")[9]).toBe("pending approval");
    expect(celle("7")[9]).toBe("—");
    const pulsante = within(rigaDi("7")).getByRole("button", { name: "Submit for approval" }) as HTMLButtonElement;
    expect(pulsante.disabled).toBe(true);
    // Leaving a field as it was is no change.
    fireEvent.blur(campo("Actual start for 7"));
    expect(pulsante.disabled).toBe(true);
    // Typed back to its first value, the row stays edited.
    digita("New % for 7", "30");
    digita("New % for 7", "29");
    expect(pulsante.disabled).toBe(false);
    expect(rigaDi("7").className).toBe("riga-modificata");
  });

  test("computed AC: hint 500,00 for 10 h at a mean rate of 50 and sent while the field is empty", async () => {
    await apri();
    expect(campo("Cumulative AC for 7").placeholder).toBe("0,00");
    digita("Actual hours for 7", "10");
    expect(campo("Cumulative AC for 7").placeholder).toBe("500,00");
    await invia("7");
    expect(backEnd.chiamate("registra_avanzamento")).toEqual([
      { percorso: "/p/x.orvanta", uid: "7", pct: 29, inizio: "2025-03-01", fine: null, ore: 10, ac: 500, nota: null },
    ]);
    expect(avvisi()).toEqual([{ title: "Submitted for approval: 7", description: undefined }]);
    expect(modificheRighe.getState().righe).toEqual({});
  });

  test("a current AC of 1200 stays in the field and is sent again; the current % is sent as 33", async () => {
    await apri();
    expect(campo("Cumulative AC for 8").value).toBe("1200");
    digita("Actual hours for 8", "4");
    await invia("8");
    expect(backEnd.chiamate("registra_avanzamento")[0]).toMatchObject({ uid: "8", pct: 33, ac: 1200, ore: 4 });
  });

  test.each([
    ["Actual start for 7", "31.02.2025", "Actual start: Unrecognised date."],
    ["Actual hours for 7", "dieci", "Actual hours: Type a number"],
    ["Cumulative AC for 7", "0,005", "Cumulative AC (€): use steps of 0.01."],
  ])("%s typed as %j stops the submission naming the field, and the inputs stay", async (nome, valore, inizio) => {
    await apri();
    digita(nome, valore);
    await invia("7");
    expect(backEnd.chiamate("registra_avanzamento")).toEqual([]);
    expect(avvisi()[0].title).toBe("Progress not recorded");
    expect(avvisi()[0].description?.startsWith(inizio)).toBe(true);
    expect(campo(nome).value).toBe(valore);
  });

  test("a refused proposal keeps the row edit; a failed attachment keeps the proposal and drops the edit", async () => {
    backEnd.comandi.registra_avanzamento = new Error("l'avanzamento deve essere tra 0 e 100");
    await apri();
    digita("New % for 7", "120");
    await invia("7");
    expect(avvisi()).toEqual([{ title: "Progress not recorded", description: "l'avanzamento deve essere tra 0 e 100" }]);
    expect(campo("New % for 7").value).toBe("120");

    backEnd.comandi.registra_avanzamento = 41;
    backEnd.comandi.allegato_aggiungi = new Error("il file /x/foto.jpg non esiste");
    backEnd.servizi.dialogo_apri = "/x/foto.jpg";
    digita("New % for 7", "40");
    fireEvent.click(within(rigaDi("7")).getByRole("button", { name: "Attach file…" }));
    await act(async () => {});
    expect(within(rigaDi("7")).getByText("foto.jpg")).toBeTruthy();
    expect(backEnd.chiamateServizio("dialogo_apri")).toEqual([{ titolo: "Attach file", cartella: false }]);
    await invia("7");
    expect(backEnd.chiamate("allegato_aggiungi")).toEqual([{ percorso: "/p/x.orvanta", voceId: 41, percorsoFile: "/x/foto.jpg" }]);
    expect(avvisi().at(-1)).toEqual({ title: "Attachment not added", description: "il file /x/foto.jpg non esiste" });
    expect(modificheRighe.getState().righe).toEqual({});
  });

  test("row edits survive the screen's unmounting (a tab switch) and go when the tab closes or the user signs out", async () => {
    statoLayout.setState({ tabs: [{ id: "t1", screenId: "avanzamento", title: "Progress" }], activeTabId: "t1" });
    const primo = await apri();
    digita("Actual hours for 7", "12,5");
    primo.unmount();
    await apri();
    expect(campo("Actual hours for 7").value).toBe("12,5");
    statoProgetto.getState().setAttore(null);
    expect(modificheRighe.getState().righe).toEqual({});

    statoProgetto.getState().setAttore(1, "Admin");
    digita("Actual hours for 8", "3");
    statoLayout.setState({ tabs: [{ id: "t2", screenId: "gantt", title: "Gantt" }] });
    expect(modificheRighe.getState().righe).toEqual({});
  });
});

describe("progress history dialog", () => {
  const voce = (id: number, altri: Partial<RigaStorico> = {}): RigaStorico => ({
    id,
    statusDate: "2025-03-10",
    registratoIl: "2025-03-10T09:00:00Z",
    stato: "inviato",
    pct: 40,
    inizioEffettivo: "2025-03-01",
    fineEffettiva: null,
    ac: 1234.6,
    ore: null,
    notaAutore: null,
    notaRifiuto: null,
    allegati: 0,
    allegatiAltrove: false,
    ...altri,
  });

  test("proposals newest first with their figures, notes and attachments; download and remove", async () => {
    const allegati: Record<number, unknown[]> = {
      12: [
        { id: 5, nomeFile: "foto è.jpg", mime: "image/jpeg", dimensione: 3145728, caricatoIl: "x" },
        { id: 6, nomeFile: "LEGGIMI", mime: null, dimensione: 1023, caricatoIl: "x" },
      ],
      11: [],
    };
    backEnd.comandi.storico_avanzamento = [
      voce(12, { stato: "respinto", notaRifiuto: "manca la foto", notaAutore: "| a | b |\n| --- | --- |\n| 1 | 2 |", ore: 7.5, allegati: 2 }),
      voce(11, { stato: "applicato", ac: null, allegatiAltrove: true }),
    ];
    backEnd.comandi.allegati_elenco = ({ voceId }: { voceId: number }) => allegati[voceId];
    backEnd.comandi.allegato_salva = null;
    backEnd.comandi.allegato_rimuovi = () => {
      allegati[12] = allegati[12].slice(1);
      return null;
    };
    backEnd.servizi.dialogo_salva = "/scaricati/foto è.jpg";
    await apri();
    fireEvent.click(within(rigaDi("8")).getByRole("button", { name: "History" }));
    await act(async () => {});
    const dialogo = screen.getByRole("dialog", { name: "Progress history — 8 Task 8" });
    const voci = within(dialogo).getAllByRole("article");
    expect(voci.map((v) => v.getAttribute("aria-label"))).toEqual(["Proposal 12", "Proposal 11"]);
    expect(voci[0].textContent).toContain("Status date 2025-03-10 · recorded 2025-03-10T09:00:00Z · rejected");
    expect(voci[0].textContent).toContain("Rejection reason: manca la foto");
    expect(await within(voci[0]).findByRole("table")).toBeTruthy();
    expect(within(voci[0]).getByText("foto è.jpg (3.0 MB)")).toBeTruthy();
    expect(within(voci[0]).getByText("LEGGIMI (1023 B)")).toBeTruthy();
    expect(voci[1].textContent).toContain("approved");
    const altrove = "Attachments added on another computer stay on that computer.";
    expect(within(voci[1]).getByText(altrove)).toBeTruthy();
    expect(within(voci[0]).queryByText(altrove)).toBeNull();
    const cifre = (v: HTMLElement) => Array.from(v.querySelectorAll("dd")).map((d) => d.textContent);
    expect(cifre(voci[0])).toEqual(["40,00", "2025-03-01", "—", "1.235\u00a0€", "7,50"]);
    expect(cifre(voci[1])[3]).toBe("—");

    fireEvent.click(within(voci[0]).getAllByRole("button", { name: "Download" })[0]);
    await act(async () => {});
    expect(backEnd.chiamateServizio("dialogo_salva")).toEqual([{ titolo: "Save attachment", percorsoPredefinito: "foto è.jpg" }]);
    expect(backEnd.chiamate("allegato_salva")).toEqual([{ percorso: "/p/x.orvanta", allegatoId: 5, percorsoDestinazione: "/scaricati/foto è.jpg" }]);

    fireEvent.click(within(voci[0]).getAllByRole("button", { name: "Remove" })[0]);
    await act(async () => {});
    expect(backEnd.chiamate("allegato_rimuovi")).toEqual([{ percorso: "/p/x.orvanta", allegatoId: 5 }]);
    expect(within(screen.getByRole("dialog")).queryByText("foto è.jpg (3.0 MB)")).toBeNull();
    expect(avvisi()).toEqual([]);
  });

  test("an empty history says so; a failing one shows History not available", async () => {
    backEnd.comandi.storico_avanzamento = [];
    await apri();
    fireEvent.click(within(rigaDi("9")).getByRole("button", { name: "History" }));
    await act(async () => {});
    expect(screen.getByText("No progress entry recorded yet for this task.")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Close" }));
    backEnd.comandi.storico_avanzamento = new Error("disco pieno");
    fireEvent.click(within(rigaDi("9")).getByRole("button", { name: "History" }));
    await act(async () => {});
    expect(avvisi()).toEqual([{ title: "History not available", description: "disco pieno" }]);
  });
});
