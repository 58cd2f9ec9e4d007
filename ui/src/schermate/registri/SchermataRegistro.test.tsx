// @vitest-environment jsdom
// The Punch List and Open Points screens against a stand-in back end.
import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { beforeEach, describe, expect, test } from "vitest";
import { backEndFinto } from "../../prove/backEndFinto";
import { elencoAvvisi } from "../../servizi/stato/avvisi";
import { statoProgetto, statoProgettoIniziale } from "../../servizi/stato/statoProgetto";
import { SchermataOpenPoint, SchermataPunchList } from "./SchermataRegistro";

const backEnd = backEndFinto();
const utenti = [
  { id: 1, uid: "admin", nome: "Administrator", ruoli: ["amministratore"], attivo: true, senzaPassword: false },
  { id: 2, uid: "eva", nome: "Eva Rossi", ruoli: ["supervisore"], attivo: true, senzaPassword: false },
];
const punch = (id: number, state: string, altri: Record<string, unknown> = {}) => ({
  id,
  taskUid: null,
  taskNome: null,
  description: `Voce ${id}`,
  category: null,
  severity: "minor",
  ownerUid: null,
  ownerNome: null,
  dueDate: null,
  state,
  createdByNome: "Administrator",
  createdAt: "2026-01-01T00:00:00Z",
  closedAt: null,
  verifiedByNome: null,
  verifiedAt: null,
  ...altri,
});
let voci: unknown[] = [];

beforeEach(() => {
  voci = [];
  elencoAvvisi.setState({ avvisi: [] });
  statoProgetto.setState({ ...statoProgettoIniziale, percorso: "/p/x.orvanta", attoreId: 1, userRuoli: ["amministratore"] });
  backEnd.comandi = { punch_list_elenco: () => voci, open_point_elenco: () => voci, utenti_elenco: utenti };
});

async function apri(Schermata = SchermataPunchList) {
  render(<Schermata />);
  await act(async () => {});
}
const avvisi = () => elencoAvvisi.getState().avvisi.map(({ title, description }) => ({ title, description }));
const tabella = () => screen.getByRole("table");
const righe = () => within(tabella()).getAllByRole("row").slice(1);
const celle = () => righe().map((r) => within(r).getAllByRole("cell").map((c) => c.textContent));
const cifre = () => [...document.querySelectorAll(".scheda-cifra")].map((c) => c.textContent);
const filtro = (nome: string) => fireEvent.click(within(screen.getByRole("toolbar", { name: "Filters" })).getByRole("button", { name: nome }));

describe("Punch List screen", () => {
  test("without a project only the notice shows, and nothing is loaded", async () => {
    statoProgetto.setState({ percorso: null });
    await apri();
    expect(screen.getByText("Open or create a project for the Punch List.")).toBeTruthy();
    expect(backEnd.nomi()).toEqual([]);
  });

  test("counters over the whole list, the state filter, and the cells of each column", async () => {
    voci = [
      punch(1, "verified", { severity: "critical", taskUid: "12", taskNome: "Scavo", category: "Edile", ownerNome: "Eva Rossi", dueDate: "2026-12-31" }),
      punch(2, "closed", { severity: "major" }),
      punch(3, "open"),
    ];
    await apri();
    expect(cifre()).toEqual(["Open1", "In progress0", "Closed (awaiting verification)1"]);
    expect(celle()[0]).toEqual(["Critical", "12 — Scavo", "Voce 1", "Edile", "Eva Rossi", "31/12/2026", "Verified", ""]);
    expect(celle()[1].slice(0, 7)).toEqual(["Major", "—", "Voce 2", "—", "—", "—", "Closed"]);
    expect(within(righe()[0]).getAllByRole("cell")[0].className).toBe("luce-rosso");

    filtro("Verified");
    expect(celle().map((c) => c[2])).toEqual(["Voce 1"]);
    expect(cifre()).toEqual(["Open1", "In progress0", "Closed (awaiting verification)1"]);
    filtro("In progress");
    expect(screen.getByText("No punch item matches these filters.")).toBeTruthy();
    filtro("All");
    expect(righe()).toHaveLength(3);
  });

  test("a register of 10,000 items draws only the rows in view, while counters and filter take every item", async () => {
    const stati = ["open", "in_progress", "closed", "verified"];
    voci = Array.from({ length: 10_000 }, (_, i) => punch(i + 1, stati[i % 4]));
    await apri();
    expect(cifre()).toEqual(["Open2500", "In progress2500", "Closed (awaiting verification)2500"]);
    expect(tabella().getAttribute("aria-rowcount")).toBe("10001");
    expect(righe().length).toBeGreaterThan(0);
    expect(righe().length).toBeLessThan(100);
    expect(celle()[0][2]).toBe("Voce 1");

    filtro("Verified");
    expect(tabella().getAttribute("aria-rowcount")).toBe("2501");
    expect(celle().slice(0, 2).map((c) => c[2])).toEqual(["Voce 4", "Voce 8"]);
  });

  test("Verify shows on closed items only to supervisors and coordinators; Reopen and Delete stay", async () => {
    voci = [punch(1, "closed"), punch(2, "open")];
    await apri();
    const pulsanti = (i: number) => within(righe()[i]).getAllByRole("button").map((b) => b.getAttribute("aria-label") ?? b.textContent);
    expect(pulsanti(0)).toEqual(["Reopen", "Delete"]);
    expect(pulsanti(1)).toEqual(["Start", "Close", "Delete"]);

    statoProgetto.setState({ userRuoli: ["supervisore"], attoreId: 2 });
    backEnd.comandi.punch_list_verifica = null;
    await act(async () => {});
    expect(pulsanti(0)).toEqual(["Verify", "Reopen", "Delete"]);
    await act(async () => fireEvent.click(within(righe()[0]).getByRole("button", { name: "Verify" })));
    expect(backEnd.chiamate("punch_list_verifica")).toEqual([{ id: 1, attoreId: 2, percorso: "/p/x.orvanta" }]);
    expect(backEnd.chiamate("punch_list_elenco")).toHaveLength(2);
    expect(avvisi()).toEqual([]);
  });

  test("a refused action shows the back end's text and the list stays", async () => {
    voci = [punch(1, "open")];
    backEnd.comandi.punch_list_avvia = new Error("punch item non trovato o non aperto");
    await apri();
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Start" })));
    expect(avvisi()).toEqual([{ title: "Action failed", description: "punch item non trovato o non aperto" }]);
    expect(backEnd.chiamate("punch_list_elenco")).toHaveLength(1);
    expect(righe()).toHaveLength(1);
  });

  test("a new item sends trimmed optional texts or null, then resets the form and reloads", async () => {
    backEnd.comandi.punch_list_crea = 7;
    await apri();
    const modulo = screen.getByRole("form", { name: "New punch item" });
    const campo = (nome: string) => within(modulo).getByLabelText(nome) as HTMLInputElement;
    expect((campo("Severity") as unknown as HTMLSelectElement).value).toBe("minor");
    fireEvent.change(campo("Description"), { target: { value: " Porta " } });
    fireEvent.change(campo("Task UID (optional)"), { target: { value: "  12 " } });
    fireEvent.change(campo("Category (optional)"), { target: { value: "   " } });
    fireEvent.change(campo("Severity"), { target: { value: "critical" } });
    fireEvent.change(campo("Owner (optional)"), { target: { value: "eva" } });
    fireEvent.change(campo("Due date (optional)"), { target: { value: "31.12.2026" } });
    await act(async () => fireEvent.submit(modulo));
    expect(backEnd.chiamate("punch_list_crea")).toEqual([
      {
        attoreId: 1,
        descrizione: " Porta ",
        taskUid: "12",
        categoria: null,
        gravita: "critical",
        ownerUid: "eva",
        scadenza: "2026-12-31",
        percorso: "/p/x.orvanta",
      },
    ]);
    expect(avvisi()).toEqual([{ title: "Punch item created", description: undefined }]);
    expect(campo("Description").value).toBe("");
    expect(campo("Task UID (optional)").value).toBe("");
    expect((campo("Severity") as unknown as HTMLSelectElement).value).toBe("minor");
    expect(backEnd.chiamate("punch_list_elenco")).toHaveLength(2);

    statoProgetto.setState({ attoreId: null });
    backEnd.comandi.punch_list_crea = new Error("la descrizione è obbligatoria");
    fireEvent.change(campo("Description"), { target: { value: " " } });
    fireEvent.change(campo("Task UID (optional)"), { target: { value: "3" } });
    await act(async () => fireEvent.submit(modulo));
    expect(backEnd.chiamate("punch_list_crea")[1]).toMatchObject({ attoreId: null, taskUid: "3", ownerUid: null, scadenza: null });
    expect(avvisi()[1]).toEqual({ title: "Punch item not created", description: "la descrizione è obbligatoria" });
    expect(campo("Task UID (optional)").value).toBe("3");
  });

  test("delete asks first, naming the item, then calls the delete command", async () => {
    voci = [punch(4, "verified", { description: 'Porta "REI"' })];
    backEnd.comandi.punch_list_elimina = null;
    await apri();
    fireEvent.click(screen.getByRole("button", { name: "Delete" }));
    const dialogo = await screen.findByRole("dialog", { name: "Delete punch item" });
    expect(within(dialogo).getByText('"Porta "REI"" will be permanently deleted. This cannot be undone.')).toBeTruthy();
    expect(backEnd.chiamate("punch_list_elimina")).toEqual([]);
    await act(async () => fireEvent.click(within(dialogo).getByRole("button", { name: "Delete" })));
    expect(backEnd.chiamate("punch_list_elimina")).toEqual([{ id: 4, percorso: "/p/x.orvanta" }]);
  });

  test("Export CSV writes the filtered rows through salva_testo; a refusal is shown, a cancel does nothing", async () => {
    voci = [punch(1, "closed", { description: "Chiusa" }), punch(2, "open")];
    backEnd.servizi.dialogo_salva = "/export/pl.csv";
    backEnd.comandi.salva_testo = null;
    await apri();
    filtro("Closed");
    fireEvent.click(screen.getByRole("button", { name: "Export CSV" }));
    await waitFor(() => expect(backEnd.chiamate("salva_testo")).toHaveLength(1));
    expect(backEnd.chiamateServizio("dialogo_salva")).toEqual([
      { titolo: "Export punch list", percorsoPredefinito: "punch-list.csv", filtri: [{ nome: "CSV", estensioni: ["csv"] }] },
    ]);
    expect(backEnd.chiamate("salva_testo")[0]).toEqual({
      percorso: "/export/pl.csv",
      contenuto:
        '\uFEFFSeverity,Task,Category,Description,Owner,Due date,State,Created by\n"Minor","","","Chiusa","","","Closed","Administrator"\n',
    });
    expect(avvisi()).toEqual([]);

    backEnd.comandi.salva_testo = new Error("il file /export/pl.csv esiste già");
    fireEvent.click(screen.getByRole("button", { name: "Export CSV" }));
    await waitFor(() => expect(avvisi()).toEqual([{ title: "Export failed", description: "il file /export/pl.csv esiste già" }]));

    backEnd.servizi.dialogo_salva = null;
    fireEvent.click(screen.getByRole("button", { name: "Export CSV" }));
    await waitFor(() => expect(backEnd.chiamateServizio("dialogo_salva")).toHaveLength(3));
    expect(backEnd.chiamate("salva_testo")).toHaveLength(2);
  });
});

describe("Open Points screen", () => {
  test("priority instead of severity and category, in the table, the form and the call", async () => {
    voci = [{ ...punch(1, "in_progress"), category: undefined, severity: undefined, priority: "high" }];
    backEnd.comandi.open_point_crea = 2;
    await apri(SchermataOpenPoint);
    expect(within(tabella()).getAllByRole("columnheader").map((h) => h.textContent)).toEqual([
      "Priority",
      "Task",
      "Description",
      "Owner",
      "Due date",
      "State",
      "Actions",
    ]);
    expect(celle()[0].slice(0, 6)).toEqual(["High", "—", "Voce 1", "—", "—", "In progress"]);
    const modulo = screen.getByRole("form", { name: "New open point" });
    expect(within(modulo).queryByLabelText("Category (optional)")).toBeNull();
    expect((within(modulo).getByLabelText("Priority") as HTMLSelectElement).value).toBe("medium");
    fireEvent.change(within(modulo).getByLabelText("Description"), { target: { value: "Layout" } });
    await act(async () => fireEvent.submit(modulo));
    expect(backEnd.chiamate("open_point_crea")).toEqual([
      { attoreId: 1, descrizione: "Layout", taskUid: null, priorita: "medium", ownerUid: null, scadenza: null, percorso: "/p/x.orvanta" },
    ]);
    expect(avvisi()).toEqual([{ title: "Open point created", description: undefined }]);
  });
});
