// The Progress and Approvals screens against the real back end: a proposal
// with hours and an attachment approved until "Current" moves, rejections
// with and without a reason, the history's attachments saved back byte for
// byte and removed, and what the user typed either sent or refused.
import { randomBytes } from "node:crypto";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, expect, test } from "vitest";
import { accedi, avviso, comando, nuovoProgetto } from "./azioni";
import { avviaAmbiente, cartellaArtefatti, type Ambiente } from "./supporto";

let amb: Ambiente;
let percorso: string;
beforeAll(async () => {
  amb = await avviaAmbiente();
  percorso = join(amb.cartella, "avanzamento.orvanta");
  await amb.pagina.setViewportSize({ width: 1600, height: 900 });
  await amb.pagina.goto(amb.url);
  await nuovoProgetto(amb, percorso);
  await accedi(amb, "admin", "orvanta");
  await comando(amb, "crea_task", { percorso, input: { nome: "Scavo", inizio: "2025-03-01", fine: "2025-03-31" } });
  await comando(amb, "crea_task", { percorso, input: { nome: "Getto", inizio: "2025-03-01", fine: "2025-03-31" } });
  const a = await comando(amb, "crea_risorsa", { percorso, nome: "Operaio", tipo: "lavoro", tariffa: 40 });
  const b = await comando(amb, "crea_risorsa", { percorso, nome: "Capocantiere", tipo: "lavoro", tariffa: 70 });
  await comando(amb, "crea_assegnazione", { percorso, taskUid: "1", risorsaId: a, unita: 1 });
  await comando(amb, "crea_assegnazione", { percorso, taskUid: "1", risorsaId: b, unita: 0.5 });
  await apri("Progress");
});
afterAll(async () => amb?.chiudi());

const p = () => amb.pagina;
const apri = (voce: string) => p().locator("button.voce-laterale", { hasText: voce }).click();
const campo = (nome: string) => p().getByRole("textbox", { name: nome, exact: true });
const rigaTask = (uid: string) => p().getByRole("table", { name: "Progress" }).locator("tbody tr").filter({ has: p().getByRole("cell", { name: uid, exact: true }) });
const celle = (uid: string) => rigaTask(uid).locator("td").allTextContents();
const rigaVoce = (uid: string) => p().getByRole("table", { name: "Approvals" }).locator("tbody tr").filter({ has: p().getByRole("cell", { name: uid, exact: true }) });
/** A screenshot of the page with the notices dismissed, among the run's artefacts. */
async function fotografa(file: string) {
  const chiudi = p().getByTestId("avviso").getByRole("button", { name: "Dismiss notification" });
  while ((await chiudi.count()) > 0) await chiudi.first().click();
  await p().screenshot({ path: join(cartellaArtefatti, file), fullPage: true });
}
const invia = (uid: string) => rigaTask(uid).getByRole("button", { name: "Submit for approval" }).click();

test("hours and an attachment are submitted, approved, and Current moves", async () => {
  const file = join(amb.cartella, "Relazione è.pdf");
  writeFileSync(file, "%PDF-1.4 prova");
  await campo("New % for 1").fill("28,5");
  await campo("Actual hours for 1").fill("10");
  expect(await campo("Cumulative AC for 1").getAttribute("placeholder")).toBe("500,00");
  await amb.risposteShell({ dialogo_apri: [file] });
  await rigaTask("1").getByRole("button", { name: "Attach file…" }).click();
  await rigaTask("1").getByText("Relazione è.pdf").waitFor();
  await invia("1");
  await avviso(amb, "Submitted for approval: 1");
  await expect.poll(async () => (await celle("1"))[9]).toBe("pending approval");
  // The day's manual snapshot the proposal made is in the context bar at once, as Latest.
  const oggi = new Date().toISOString().slice(0, 10);
  const dataDiStato = p().getByRole("toolbar", { name: "Context" }).locator(".contesto-scelte").getByRole("button", { name: /^Status date/ });
  await expect.poll(() => dataDiStato.getAttribute("aria-label")).toBe(`Status date: ${oggi}`);
  await dataDiStato.click();
  await p().getByRole("menuitemradio", { name: `${oggi} — Avanzamento manuale` }).waitFor();
  await p().keyboard.press("Escape");

  await apri("Approvals");
  await expect.poll(async () => (await rigaVoce("1").locator("td").allTextContents()).slice(0, 6)).toEqual([
    "1",
    "Scavo",
    "29 %",
    "—",
    "—",
    "500",
  ]);
  await fotografa("approvazioni.png");
  await rigaVoce("1").getByRole("button", { name: "Approve" }).click();
  await avviso(amb, "Progress update for 1 approved");
  await p().getByText("No proposal waiting for approval.").waitFor();

  await apri("Progress");
  await expect.poll(async () => (await celle("1")).slice(2, 3)).toEqual(["29 %"]);
  expect((await celle("1"))[9]).toBe("approved");
  expect(await campo("New % for 1").inputValue()).toBe("29");
  expect(await campo("Cumulative AC for 1").inputValue()).toBe("500");
});

test("a rejection needs a reason; the reason shows on the progress row", async () => {
  await campo("New % for 2").fill("50");
  await invia("2");
  await avviso(amb, "Submitted for approval: 2");
  await apri("Approvals");
  await rigaVoce("2").getByRole("button", { name: "Reject" }).click();
  expect(await avviso(amb, "Rejection failed")).toBe("indica il motivo del rifiuto");
  await rigaVoce("2").getByRole("textbox", { name: "Reason for rejection of 2" }).fill("foto mancante");
  await rigaVoce("2").getByRole("button", { name: "Reject" }).click();
  await avviso(amb, "Proposal for 2 rejected");
  await apri("Progress");
  await expect.poll(async () => (await celle("2"))[9]).toBe("rejectedReason: foto mancante");
  expect((await celle("2"))[2]).toBe("0 %");
});

test("the history saves attachments back byte for byte and removes them without asking", async () => {
  const vuoto = join(amb.cartella, "LEGGIMI");
  const foto = join(amb.cartella, "foto cantiere.jpg");
  writeFileSync(vuoto, "");
  writeFileSync(foto, randomBytes(20 * 1024 * 1024));
  await rigaTask("1").getByRole("button", { name: "History" }).click();
  const dialogo = p().getByRole("dialog", { name: "Progress history — 1 Scavo" });
  const voce = dialogo.getByRole("article").first();
  await voce.getByText("Relazione è.pdf (14 B)").waitFor();
  expect(await voce.textContent()).toContain("· approved");
  for (const file of [vuoto, foto]) {
    await amb.risposteShell({ dialogo_apri: [file] });
    await voce.getByRole("button", { name: "Attach file…" }).click();
  }
  await voce.getByText("LEGGIMI (0 B)").waitFor();
  await voce.getByText("foto cantiere.jpg (20.0 MB)").waitFor();
  // The modal dialog keeps the notices out of reach: they stay in the picture.
  await p().screenshot({ path: join(cartellaArtefatti, "storico-avanzamento.png") });

  const uscita = join(amb.cartella, "scaricati");
  mkdirSync(uscita);
  const righe = voce.getByRole("list", { name: "Attachments" }).getByRole("listitem");
  for (const [i, origine] of [join(amb.cartella, "Relazione è.pdf"), vuoto, foto].entries()) {
    const destinazione = join(uscita, `copia-${i}`);
    await amb.risposteShell({ dialogo_salva: [destinazione] });
    await righe.nth(i).getByRole("button", { name: "Download" }).click();
    await expect.poll(() => readFileSync(destinazione, { flag: "r" }).length, { timeout: 20_000 }).toBe(readFileSync(origine).length);
    expect(readFileSync(destinazione).equals(readFileSync(origine))).toBe(true);
  }
  const salvataggi = (await amb.chiamateShell()).filter((c) => c.servizio === "dialogo_salva");
  expect(salvataggi.at(-1)?.argomenti).toMatchObject({ titolo: "Save attachment", percorsoPredefinito: "foto cantiere.jpg" });

  await righe.nth(1).getByRole("button", { name: "Remove" }).click();
  await expect.poll(() => righe.allTextContents()).toEqual([
    expect.stringContaining("Relazione è.pdf (14 B)"),
    expect.stringContaining("foto cantiere.jpg (20.0 MB)"),
  ]);
  await dialogo.getByRole("button", { name: "Close" }).click();
});

test("what is typed is sent or refused naming the field, and row edits outlive a tab switch", async () => {
  await campo("Actual hours for 2").fill("7,25");
  await invia("2");
  expect(await avviso(amb, "Progress not recorded")).toBe("Actual hours: use steps of 0.5.");
  await campo("Actual hours for 2").fill("7,5");
  await campo("Actual start for 2").fill("31.02.2025");
  await invia("2");
  expect(await avviso(amb, "Progress not recorded")).toContain("Actual start: Unrecognised date.");
  expect(await campo("Actual start for 2").inputValue()).toBe("31.02.2025");

  await campo("Actual start for 2").fill("1.3.25");
  await campo("Cumulative AC for 2").fill("1200,5");
  await apri("Approvals");
  await p().getByText("No proposal waiting for approval.").waitFor();
  await apri("Progress");
  expect(await campo("Cumulative AC for 2").inputValue()).toBe("1200,5");
  // Leaving the field wrote the date in full.
  expect(await campo("Actual start for 2").inputValue()).toBe("2025-03-01");
  expect(await rigaTask("2").getAttribute("class")).toBe("riga-modificata");
  await fotografa("avanzamento.png");
  await invia("2");
  await avviso(amb, "Submitted for approval: 2");
  const [inAttesa] = await comando(amb, "approvazioni_elenco", { percorso });
  expect([inAttesa.uid, inAttesa.inizioEffettivo, inAttesa.ac, inAttesa.pct]).toEqual(["2", "2025-03-01", 1200.5, 0]);
  const [ultima] = await comando(amb, "storico_avanzamento", { percorso, uid: "2" });
  expect(ultima.ore).toBe(7.5);
});
