// The Daily Report and Master Report screens against the real back end:
// days from dates typed as site staff type them, the four field types saved
// and switched off, attaching the day's progress, and a master report that
// shows the period's days and the outstanding items, whose exported file
// carries the hash of its own body.
import { createHash } from "node:crypto";
import { existsSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, expect, test } from "vitest";
import { accedi, avviso, comando, nuovoProgetto } from "./azioni";
import { avviaAmbiente, type Ambiente } from "./supporto";

let amb: Ambiente;
let percorso: string;
beforeAll(async () => {
  amb = await avviaAmbiente();
  percorso = join(amb.cartella, "giornale.orvanta");
  await amb.pagina.setViewportSize({ width: 1400, height: 900 });
  await amb.pagina.goto(amb.url);
  await nuovoProgetto(amb, percorso);
  await accedi(amb, "admin", "orvanta");
  await comando(amb, "crea_task", { percorso, input: { nome: "Scavo" } });
  await apri("Daily Report");
}, 60_000);
afterAll(async () => amb?.chiudi());

const p = () => amb.pagina;
const apri = (voce: string) => p().getByRole("navigation", { name: "Screens" }).getByRole("button", { name: voce, exact: true }).click();
const giorni = () => p().getByRole("table", { name: "Days" }).locator("tbody tr");
const celleGiorni = async () => Promise.all((await giorni().all()).map(async (r) => (await r.locator("td").allTextContents()).slice(0, 2)));
const nuovoGiorno = async (data: string) => {
  const modulo = p().getByRole("form", { name: "New daily report" });
  await modulo.getByRole("textbox", { name: "Date" }).fill(data);
  await modulo.getByRole("button", { name: "New daily report" }).click();
};
const oggi = () => new Date().toISOString().slice(0, 10);
const idGiorno = async (data: string) => (await comando(amb, "daily_report_elenco_giorni", { percorso })).find((g) => g.data === data)!.id;
const valori = async (data: string) =>
  Object.fromEntries((await comando(amb, "daily_report_dati_giorno", { percorso, id: await idGiorno(data) })).campi.map((c) => [c.nome, c.valore]));

test("days from typed dates, the same day refused in another form", async () => {
  await p().getByText("No daily report yet: create one below.").waitFor();
  await nuovoGiorno("14.03.2025");
  await avviso(amb, "Daily report created");
  await nuovoGiorno("13/03/25");
  await avviso(amb, "Daily report created");
  await expect.poll(celleGiorni).toEqual([
    ["14/03/2025", "—"],
    ["13/03/2025", "—"],
  ]);
  expect(await p().getByRole("form", { name: "New daily report" }).getByRole("textbox", { name: "Date" }).inputValue()).toBe("");
  // The new day is the selected one.
  await p().getByRole("region", { name: "Day: 13/03/2025" }).waitFor();
  await nuovoGiorno("20250314");
  expect(await avviso(amb, "Daily report not created")).toBe("esiste già un daily report per il 2025-03-14");
});

test("the four field types saved, a refused number, deactivated and back with their values", async () => {
  const modulo = p().getByRole("form", { name: "New field" });
  for (const [nome, tipo] of [
    ["Operai", "Number"],
    ["Gru", "Text"],
    ["Pioggia", "Yes/No"],
    ["Diario", "Markdown text"],
  ]) {
    await modulo.getByLabel("Field name").fill(nome);
    await modulo.getByLabel("Type").selectOption({ label: tipo });
    await modulo.getByRole("button", { name: "New field" }).click();
    await avviso(amb, "Field created");
    await expect.poll(() => modulo.getByLabel("Field name").inputValue()).toBe("");
  }
  expect(await modulo.getByLabel("Type").inputValue()).toBe("number");
  await modulo.getByLabel("Field name").fill(" Gru ");
  await modulo.getByRole("button", { name: "New field" }).click();
  expect(await avviso(amb, "Field not created")).toBe("esiste già un campo chiamato «Gru»");

  await giorni().filter({ hasText: "14/03/2025" }).click();
  const giorno = p().getByRole("region", { name: "Day: 14/03/2025" });
  const campo = (nome: string) => giorno.getByRole("form", { name: nome, exact: true });
  const salva = (nome: string) => campo(nome).getByRole("button", { name: "Save" }).click();

  await campo("Operai").getByLabel("Operai").fill("1e3");
  await salva("Operai");
  expect(await avviso(amb, "Field value not saved")).toBe("Operai: Type a number like 1.250,50 or 1250.50.");
  await campo("Operai").getByLabel("Operai").fill("1.000,5");
  await salva("Operai");
  await campo("Gru").getByLabel("Gru").fill("  gru ferma ");
  await salva("Gru");
  await campo("Pioggia").getByRole("checkbox", { name: "Yes" }).check();
  await salva("Pioggia");
  await campo("Diario").getByRole("textbox", { name: "Diario" }).fill("**getto** <b>solaio</b>");
  await salva("Diario");
  await expect.poll(() => valori("2025-03-14")).toEqual({ Diario: "**getto** <b>solaio</b>", Gru: "  gru ferma ", Operai: "1000.5", Pioggia: "1" });
  await campo("Pioggia").getByRole("checkbox", { name: "Yes" }).uncheck();
  await salva("Pioggia");
  await expect.poll(async () => (await valori("2025-03-14")).Pioggia).toBe("0");

  await giorno.getByRole("textbox", { name: "Note" }).fill("Getto **solaio** piano 2");
  await giorno.getByRole("button", { name: "Save note" }).click();
  await avviso(amb, "Note saved");
  await expect.poll(celleGiorni).toContainEqual(["14/03/2025", "Getto **solaio** piano 2"]);
  await giorno.getByLabel("Preview").locator("strong", { hasText: "solaio" }).first().waitFor();

  await p().getByRole("checkbox", { name: "Active: Gru" }).click();
  await expect.poll(() => campo("Gru").count()).toBe(0);
  expect(Object.keys(await valori("2025-03-14"))).toEqual(["Diario", "Operai", "Pioggia"]);
  await p().getByRole("checkbox", { name: "Active: Gru" }).click();
  await expect.poll(async () => (await valori("2025-03-14")).Gru).toBe("  gru ferma ");
  await campo("Gru").waitFor();
});

test("attaching the day's progress, then nothing left to attach", async () => {
  await comando(amb, "registra_avanzamento", { percorso, uid: "1", pct: 10 });
  await nuovoGiorno(oggi());
  await avviso(amb, "Daily report created");
  const giorno = p().locator("section.sezione", { has: p().locator("h2", { hasText: /^Day: / }) });
  const aggancia = giorno.getByRole("button", { name: /^Attach unlinked progress/ });
  await expect.poll(() => aggancia.textContent()).toBe("Attach unlinked progress (0 already linked)");
  await aggancia.click();
  expect(await avviso(amb, "Attached 1 progress entry")).toBe("");
  await expect.poll(() => aggancia.textContent()).toBe("Attach unlinked progress (1 already linked)");
  await aggancia.click();
  await avviso(amb, "No unlinked progress entry found for this date");
});

const anteprima = () => p().frameLocator('iframe[title="Master report preview"]');
const titoli = () => anteprima().locator("section > h2").allTextContents();
const periodo = async (da: string, a: string) => {
  await p().getByLabel("From", { exact: true }).fill(da);
  await p().getByLabel("From", { exact: true }).blur();
  await p().getByLabel("To", { exact: true }).fill(a);
  await p().getByLabel("To", { exact: true }).blur();
};

test("the master report shows the period's days and the outstanding items; its export carries its body's hash", async () => {
  const aperta = await comando(amb, "punch_list_crea", { percorso, descrizione: "Ringhiera <scala>", gravita: "critical" });
  const chiusa = await comando(amb, "punch_list_crea", { percorso, descrizione: "Chiusa", gravita: "minor" });
  await comando(amb, "punch_list_chiudi", { percorso, id: chiusa });
  await comando(amb, "open_point_crea", { percorso, descrizione: "Quadro", priorita: "high" });
  expect(aperta).toBeGreaterThan(0);

  await apri("Master Report");
  await anteprima().locator("footer.piede-pagina").waitFor({ timeout: 20_000 });
  await periodo("13.03.2025", "14/03/2025");
  await expect.poll(titoli).toContain("Daily report — 13/03/2025");
  const attesi = [
    "Daily report — 13/03/2025",
    "Daily report — 14/03/2025",
    "Progress history (not part of a daily report)",
  ];
  expect((await titoli()).slice(0, 3)).toEqual(attesi);
  expect((await titoli()).slice(-2)).toEqual(["Attachment 1 — Punch List", "Attachment 2 — Open Points"]);
  expect(await p().getByText("2 daily reports · 0 unlinked progress entries in this period").count()).toBe(1);
  await p().getByText("Attachment 1 — Punch List (1 outstanding)").waitFor();
  const giorno = anteprima().locator("section", { has: anteprima().locator("h2", { hasText: "Daily report — 14/03/2025" }) });
  expect(await giorno.locator("tbody tr").evaluateAll((rs) => rs.map((r) => [...r.children].map((c) => c.textContent?.trim())))).toEqual([
    ["Diario", "getto <b>solaio</b>"],
    ["Gru", "gru ferma"],
    ["Operai", "1.000,5"],
    ["Pioggia", "No"],
  ]);
  expect(await giorno.locator(".contenuto-ricco strong").first().textContent()).toBe("solaio");
  const punch = anteprima().locator("section.allegato", { has: anteprima().locator("h2", { hasText: "Punch List" }) });
  expect(await punch.locator("tbody tr td:nth-child(3)").allTextContents()).toEqual(["Ringhiera <scala>"]);

  await p().getByLabel("Company name (optional)").fill(`Edil "Sud" & <Figli>`);
  await expect.poll(async () => anteprima().locator(".meta strong").textContent()).toBe(`Edil "Sud" & <Figli>`);

  const file = join(amb.cartella, "master-report.html");
  await amb.risposteShell({ dialogo_salva: [file] });
  await p().getByRole("button", { name: "Export HTML" }).click();
  await expect.poll(() => existsSync(file) && readFileSync(file, "utf8").length > 0).toBe(true);
  const testo = readFileSync(file, "utf8");
  const corpo = testo.slice(testo.indexOf("</header>\n") + "</header>\n".length, testo.indexOf('\n<footer class="piede-pagina">'));
  const hash = createHash("sha256").update(corpo, "utf8").digest("hex").slice(0, 16);
  expect(testo).toMatch(new RegExp(`Report hash ${hash} · app `));
  const salvato = await p().evaluate((t) => {
    const doc = new DOMParser().parseFromString(t, "text/html");
    return {
      esterni: doc.querySelectorAll("script, link, iframe, object, embed, [src^='http'], [href^='http']").length,
      grassetti: [...doc.querySelectorAll("section b")].length,
      titolo: doc.title,
    };
  }, testo);
  expect(salvato).toEqual({ esterni: 0, grassetti: 0, titolo: "giornale — Master Report" });
  expect((await amb.chiamateShell()).filter((c) => c.servizio === "dialogo_salva").at(-1)?.argomenti).toMatchObject({ titolo: "Export master report", percorsoPredefinito: "master-report.html" });

  // Chosen again in the save dialog, which asked before replacing it: written anew.
  writeFileSync(file, "vecchio");
  await amb.risposteShell({ dialogo_salva: [file] });
  await p().getByRole("button", { name: "Export HTML" }).click();
  await expect.poll(() => /^<!doctype html>/i.test(readFileSync(file, "utf8"))).toBe(true);
});

test("a day gone meanwhile is left out; unlinked entries of the period are listed", async () => {
  // Another window deletes today's day: its entry is unlinked again.
  await comando(amb, "daily_report_elimina_giorno", { percorso, id: await idGiorno(oggi()) });
  const ieri = new Date(Date.now() - 86_400_000).toISOString().slice(0, 10);
  await periodo(ieri, oggi());
  await p().getByText("0 daily reports · 1 unlinked progress entry in this period").waitFor();
  const storico = anteprima().locator("section", { has: anteprima().locator("h2", { hasText: "Progress history (not part of a daily report)" }) });
  await expect.poll(() => storico.locator("tbody tr td:first-child").allTextContents()).toEqual(["1 — Scavo"]);

  await periodo(oggi(), ieri);
  await p().getByText("Pick a valid period (start date on or before end date).").waitFor();
  expect(await p().locator('iframe[title="Master report preview"]').count()).toBe(0);
});
