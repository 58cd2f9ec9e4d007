// Working calendars against the real back end: a new schema with holidays
// made the project's default, and the durations recalculated over it.
import { join } from "node:path";
import { afterAll, beforeAll, expect, test } from "vitest";
import { accedi, avviso, comando, menu, nuovoProgetto } from "./azioni";
import { avviaAmbiente, type Ambiente } from "./supporto";

let amb: Ambiente;
let percorso: string;

beforeAll(async () => {
  amb = await avviaAmbiente();
  percorso = join(amb.cartella, "calendari.orvanta");
  await amb.pagina.goto(amb.url);
  await nuovoProgetto(amb, percorso);
  await accedi(amb, "admin", "orvanta");
  await menu(amb, "Project", "Working calendars…");
});
afterAll(async () => amb?.chiudi());

const righe = () =>
  amb.pagina.getByRole("table", { name: "Calendar schemas" }).locator("tbody tr").evaluateAll((tr) =>
    tr.map((r) => [...r.querySelectorAll("td")].map((c) => c.textContent)),
  );

test("a schema with holidays is created, then made the project's default", async () => {
  const modulo = amb.pagina.getByRole("form", { name: "New schema" });
  await modulo.getByLabel("Schema name").fill("Cantiere");
  await modulo.getByLabel("Sat").check();
  // Enter in the holiday field adds that holiday; it does not submit the
  // form, which would create the schema without the holidays still to come.
  await modulo.getByLabel("Holiday date").fill("25/12/26");
  await modulo.getByRole("button", { name: "Add holiday" }).click();
  for (const data of ["2026-08-15", "15.08.2026"]) {
    await modulo.getByLabel("Holiday date").fill(data);
    await modulo.getByLabel("Holiday date").press("Enter");
  }
  expect(await modulo.getByRole("list", { name: "Holidays" }).locator("li").count()).toBe(2);
  expect(await amb.pagina.getByText("Calendar schema created").count()).toBe(0);
  await modulo.getByRole("button", { name: "Create schema" }).click();
  await avviso(amb, "Calendar schema created");
  await expect.poll(righe).toEqual([
    ["Standard", "Mon, Tue, Wed, Thu, Fri", "—", "project default"],
    ["Cantiere", "Mon, Tue, Wed, Thu, Fri, Sat", "2026-08-15, 2026-12-25", "Use for this project"],
  ]);
  await amb.pagina.getByRole("button", { name: "Use for this project" }).click();
  await avviso(amb, "Schema assigned to the project");
  await expect.poll(righe).toEqual([
    ["Standard", "Mon, Tue, Wed, Thu, Fri", "—", "Use for this project"],
    ["Cantiere", "Mon, Tue, Wed, Thu, Fri, Sat", "2026-08-15, 2026-12-25", "project default"],
  ]);
});

test("a schema without working days is refused with the back end's text", async () => {
  const modulo = amb.pagina.getByRole("form", { name: "New schema" });
  await modulo.getByLabel("Schema name").fill("Mai");
  for (const g of ["Mon", "Tue", "Wed", "Thu", "Fri"]) await modulo.getByLabel(g).uncheck();
  await modulo.getByRole("button", { name: "Create schema" }).click();
  expect(await avviso(amb, "Schema not created")).toBe("scegli almeno un giorno lavorativo");
});

test("durations are recalculated over the new default: Saturdays work, its holiday does not", async () => {
  // Monday 10 to Saturday 22 August: 10 working days Monday to Friday.
  await comando(amb, "crea_task", {
    percorso,
    input: { nome: "Getto", codiceWbs: null, inizio: "2026-08-10", fine: "2026-08-22", durataGiorni: null, milestone: false },
  });
  await amb.pagina.getByRole("button", { name: "Recalculate task durations" }).click();
  await avviso(amb, "Durations recalculated for 1 tasks");
  // Monday to Saturday is 12 days, less the 15 August holiday.
  expect(await comando(amb, "elenca_task", { percorso })).toMatchObject([{ nome: "Getto", durataGiorni: 11 }]);
});
