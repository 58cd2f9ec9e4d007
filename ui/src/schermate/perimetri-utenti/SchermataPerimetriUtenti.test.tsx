// @vitest-environment jsdom
// The User scopes screen against a stand-in back end.
import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { beforeEach, describe, expect, test } from "vitest";
import { backEndFinto } from "../../prove/backEndFinto";
import { elencoAvvisi } from "../../servizi/stato/avvisi";
import { statoProgetto, statoProgettoIniziale } from "../../servizi/stato/statoProgetto";
import { SchermataPerimetriUtenti } from "./SchermataPerimetriUtenti";

const backEnd = backEndFinto();
const utenti = [
  { id: 1, uid: "admin", nome: "Administrator", ruoli: ["amministratore"], attivo: true, senzaPassword: false },
  { id: 2, uid: "eva", nome: "Eva Rossi", ruoli: ["project_engineer", "ruolo_futuro"], attivo: true, senzaPassword: true },
];
let perimetri: unknown[] = [];

beforeEach(() => {
  perimetri = [];
  elencoAvvisi.setState({ avvisi: [] });
  statoProgetto.setState({ ...statoProgettoIniziale, percorso: "/p/x.orvanta", attoreId: 1 });
  backEnd.comandi = { perimetri_elenco: () => perimetri, utenti_elenco: utenti };
});

async function apri() {
  render(<SchermataPerimetriUtenti />);
  await act(async () => {});
}
const avvisi = () => elencoAvvisi.getState().avvisi.map(({ title, description }) => ({ title, description }));
const ultimaChiamata = (nome: string) => backEnd.chiamate(nome).at(-1);

describe("User scopes screen", () => {
  test("without a project only the notice shows, and nothing is loaded", async () => {
    statoProgetto.setState({ percorso: null });
    await apri();
    expect(screen.getByText("Open or create a project to manage scopes and users.")).toBeTruthy();
    expect(backEnd.nomi()).toEqual([]);
  });

  test("scopes list with — for a missing code or owner; users with role labels", async () => {
    perimetri = [
      { id: 1, nome: "Area A", codiceWbs: "1", task: 12, proprietario: "Eva Rossi" },
      { id: 2, nome: "Vecchio", codiceWbs: null, task: 0, proprietario: null },
    ];
    await apri();
    const righe = within(screen.getByRole("table", { name: "Scopes" })).getAllByRole("row");
    expect(righe.map((r) => within(r).queryAllByRole("cell").map((c) => c.textContent))).toEqual([
      [],
      ["Area A", "1", "12", "Eva Rossi"],
      ["Vecchio", "—", "0", "—"],
    ]);
    const utentiRighe = within(screen.getByRole("table", { name: "Users" })).getAllByRole("row").slice(1);
    expect(utentiRighe.map((r) => within(r).getAllByRole("cell")[1].textContent)).toEqual([
      "Administrator",
      "Eva Rossi — no password on this computer",
    ]);
    expect(utentiRighe.map((r) => within(r).getAllByRole("cell")[2].textContent)).toEqual([
      "Administrator",
      "Project engineer, ruolo_futuro",
    ]);
  });

  test("creating a scope sends the owner's identifier or null, then empties name and code but keeps the owner", async () => {
    backEnd.comandi.crea_perimetro = null;
    await apri();
    expect(screen.getByText("No scope defined.")).toBeTruthy();
    const modulo = screen.getByRole("form", { name: "New scope" });
    fireEvent.change(within(modulo).getByLabelText("Name"), { target: { value: " Area B " } });
    fireEvent.change(within(modulo).getByLabelText("WBS code (subtree)"), { target: { value: "2" } });
    fireEvent.change(within(modulo).getByLabelText("Owner"), { target: { value: "eva" } });
    await act(async () => fireEvent.submit(modulo));
    expect(ultimaChiamata("crea_perimetro")).toEqual({ nome: " Area B ", codiceWbs: "2", proprietarioUid: "eva", percorso: "/p/x.orvanta" });
    expect(avvisi()).toEqual([{ title: "Scope created", description: undefined }]);
    expect((within(modulo).getByLabelText("Name") as HTMLInputElement).value).toBe("");
    expect((within(modulo).getByLabelText("WBS code (subtree)") as HTMLInputElement).value).toBe("");
    expect((within(modulo).getByLabelText("Owner") as HTMLSelectElement).value).toBe("eva");

    fireEvent.change(within(modulo).getByLabelText("Owner"), { target: { value: "" } });
    fireEvent.change(within(modulo).getByLabelText("Name"), { target: { value: "C" } });
    fireEvent.change(within(modulo).getByLabelText("WBS code (subtree)"), { target: { value: "3" } });
    await act(async () => fireEvent.submit(modulo));
    expect(ultimaChiamata("crea_perimetro")).toMatchObject({ proprietarioUid: null });
  });

  test("a refused scope keeps the form and shows the back end's text", async () => {
    await apri();
    backEnd.comandi.crea_perimetro = new Error("il codice WBS 9 non esiste nel progetto");
    const modulo = screen.getByRole("form", { name: "New scope" });
    fireEvent.change(within(modulo).getByLabelText("Name"), { target: { value: "Z" } });
    fireEvent.change(within(modulo).getByLabelText("WBS code (subtree)"), { target: { value: "9" } });
    await act(async () => fireEvent.submit(modulo));
    expect(avvisi()).toEqual([{ title: "Scope not created", description: "il codice WBS 9 non esiste nel progetto" }]);
    expect((within(modulo).getByLabelText("WBS code (subtree)") as HTMLInputElement).value).toBe("9");
  });

  test("a new user carries the acting user and the roles in the order ticked; success empties the form", async () => {
    backEnd.comandi.crea_utente = null;
    await apri();
    const modulo = screen.getByRole("form", { name: "New user" });
    fireEvent.change(within(modulo).getByLabelText("Identifier"), { target: { value: "mario" } });
    fireEvent.change(within(modulo).getByLabelText("Name"), { target: { value: "Mario" } });
    fireEvent.change(within(modulo).getByLabelText("Password"), { target: { value: "abcd" } });
    for (const r of ["Administrator", "Project engineer", "Supervisor"]) fireEvent.click(within(modulo).getByLabelText(r));
    fireEvent.click(within(modulo).getByLabelText("Project engineer"));
    await act(async () => fireEvent.submit(modulo));
    expect(ultimaChiamata("crea_utente")).toEqual({
      attoreId: 1,
      uid: "mario",
      nome: "Mario",
      password: "abcd",
      ruoli: ["amministratore", "supervisore"],
      percorso: "/p/x.orvanta",
    });
    expect(avvisi()).toEqual([{ title: "User created", description: undefined }]);
    expect((within(modulo).getByLabelText("Identifier") as HTMLInputElement).value).toBe("");
    expect((within(modulo).getByLabelText("Administrator") as HTMLInputElement).checked).toBe(false);
  });

  test("Cancel closes the inline reset form and clears its text", async () => {
    backEnd.comandi.reimposta_password = null;
    await apri();
    const tabella = screen.getByRole("table", { name: "Users" });
    fireEvent.click(within(tabella).getAllByRole("button", { name: "Reset password…" })[1]);
    fireEvent.change(screen.getByPlaceholderText("New password"), { target: { value: "xyz" } });
    fireEvent.click(within(tabella).getByRole("button", { name: "Cancel" }));
    fireEvent.click(within(tabella).getAllByRole("button", { name: "Reset password…" })[0]);
    expect((screen.getByPlaceholderText("New password") as HTMLInputElement).value).toBe("");
    fireEvent.change(screen.getByPlaceholderText("New password"), { target: { value: "nuova" } });
    await act(async () => fireEvent.submit(screen.getByRole("form", { name: "Reset password of admin" })));
    expect(ultimaChiamata("reimposta_password")).toEqual({ attoreId: 1, userId: 1, nuova: "nuova", percorso: "/p/x.orvanta" });
    expect(screen.queryByPlaceholderText("New password")).toBeNull();
  });
});
