// The Documents screen against the real back end: a document made from a
// template, edited, saved by itself and found again after the page reloads;
// a copy; a delete after which nothing is saved; logos taken by their bytes;
// My templates exported and imported through the stand-in dialogs; an image
// the body carries shown in the preview; undo in the body. Typing in a 200 KB body is measured
// once (each key to its paint, against the same keys in a bare text box
// holding the same text, the refreshed preview and the longest frame
// between), never asserted.
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, expect, test } from "vitest";
import { accedi, avviso, comando, menu, nuovoProgetto } from "./azioni";
import { attendiQuiete, bloccoPiuLungo, fotogrammaPiuLungo, osservaBlocchi, osservaFotogrammi, scriviMisure } from "./misure";
import { avviaAmbiente, type Ambiente } from "./supporto";

const PNG_1X1 = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==";
const GIF_1X1 = "R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7";

let amb: Ambiente;
let percorso: string;
const salvataggi: string[] = [];

beforeAll(async () => {
  amb = await avviaAmbiente();
  percorso = join(amb.cartella, "documenti.orvanta");
  await amb.pagina.setViewportSize({ width: 1500, height: 950 });
  await amb.pagina.goto(amb.url);
  await nuovoProgetto(amb, percorso);
  await accedi(amb, "admin", "orvanta");
  amb.pagina.on("request", (r) => {
    if (r.url().endsWith("/invoke/documento_salva")) salvataggi.push(r.postData() ?? "");
  });
  await apriSchermata();
});
afterAll(async () => amb?.chiudi());

const p = () => amb.pagina;
const apriSchermata = () => p().getByRole("navigation", { name: "Screens" }).getByRole("button", { name: "Documents", exact: true }).click();
const elenco = () => p().getByRole("list", { name: "Documents" });
const statoSalvataggio = () => p().locator(".doc-stato-salvataggio");
const scheda = (nome: string) => p().getByRole("tablist", { name: "Documentation" }).getByRole("tab", { name: nome }).click();
const anteprima = () => p().frameLocator('iframe[title="Document preview"]');
const altreAzioni = async (voce: string) => {
  await p().getByRole("button", { name: "More actions" }).click();
  await p().getByRole("menuitem", { name: voce }).click();
};

test("a document from the FAT template, edited, saved by itself and found after a reload", async () => {
  await p().getByText("No document yet: create the first one from a template.").waitFor();
  await p().getByRole("button", { name: "New document" }).click();
  const dialogo = p().getByRole("dialog", { name: "New document" });
  await dialogo.getByLabel("Template").selectOption({ label: "FAT — Factory Acceptance Test protocol" });
  expect(await dialogo.getByLabel("Document number").inputValue()).toBe("FAT-001");
  expect(await dialogo.getByLabel("Title").inputValue()).toBe("Factory Acceptance Test Protocol");
  await dialogo.getByLabel("Title").fill('FAT <img src=x onerror="alert(1)"> line 4');
  await dialogo.getByRole("button", { name: "Create" }).click();
  await avviso(amb, "Document created");

  await expect.poll(() => anteprima().locator(".corpo h3").first().textContent()).toBe("Approvals");
  expect(await anteprima().locator("img").count()).toBe(0);
  expect(await anteprima().locator(".info").innerText()).toContain("Doc. No.: FAT-001");

  await p().getByLabel("Document body").fill("# {{title}}\n\nSmart “quotes”,\u00a0no-break\tand tab.");
  await statoSalvataggio().getByText("Unsaved changes").waitFor();
  await statoSalvataggio().getByText("Saved", { exact: true }).waitFor();
  await expect.poll(() => anteprima().locator(".corpo h1").textContent()).toBe('FAT <img src=x onerror="alert(1)"> line 4');

  await p().reload();
  await amb.risposteShell({ dialogo_apri: [percorso] });
  await menu(amb, "File", "Open project…");
  await accedi(amb, "admin", "orvanta");
  await apriSchermata();
  await elenco().getByRole("button", { name: /line 4/ }).click();
  await expect.poll(() => p().getByLabel("Document body").inputValue()).toBe("# {{title}}\n\nSmart “quotes”,\u00a0no-break\tand tab.");
  expect(await elenco().innerText()).toContain("FAT-001 · Rev. 0");
});

test("duplicate selects a draft copy; delete sends no save afterwards", async () => {
  await altreAzioni("Duplicate");
  await avviso(amb, "Document duplicated");
  await expect.poll(() => p().getByLabel("Title").inputValue()).toBe('FAT <img src=x onerror="alert(1)"> line 4 (copy)');
  expect(await elenco().getByRole("listitem").count()).toBe(2);

  await p().getByLabel("Title").fill("To be deleted");
  await statoSalvataggio().getByText("Unsaved changes").waitFor();
  const prima = salvataggi.length;
  await altreAzioni("Delete…");
  await p().getByRole("dialog", { name: "Delete document" }).getByRole("button", { name: "Delete" }).click();
  await avviso(amb, "Document deleted");
  await p().getByText("Select a document on the left, or create a new one from a template.").waitFor();
  const [{ id: rimasto }] = await comando(amb, "documento_elenco", { percorso });
  // An edit of the other document, saved by itself after the autosave delay
  // began later than any the deleted one could have had: only it is sent.
  await elenco().getByRole("button", { name: /line 4/ }).click();
  await p().getByLabel("Revision").fill("A");
  await statoSalvataggio().getByText("Saved", { exact: true }).waitFor();
  expect(salvataggi.slice(prima).map((corpo) => (JSON.parse(corpo) as { id: number }).id)).toEqual([rimasto]);
  expect((await comando(amb, "documento_elenco", { percorso })).map((d) => d.title)).toEqual(['FAT <img src=x onerror="alert(1)"> line 4']);
});

test("a PNG logo is taken; a GIF renamed .png is refused", async () => {
  await elenco().getByRole("button", { name: /line 4/ }).click();
  await p().getByRole("button", { name: "Logo, header, signatures, footer" }).click();
  const png = join(amb.cartella, "logo.png");
  const gif = join(amb.cartella, "finto.png");
  writeFileSync(png, Buffer.from(PNG_1X1, "base64"));
  writeFileSync(gif, Buffer.from(GIF_1X1, "base64"));

  await p().getByTestId("scelta-logo").setInputFiles(gif);
  expect(await avviso(amb, "Logo not loaded")).toBe("Use a PNG or JPEG image.");
  await p().getByTestId("scelta-logo").setInputFiles(png);
  await anteprima().locator(".logo img").waitFor();
  await statoSalvataggio().getByText("Saved", { exact: true }).waitFor();
  const [{ id }] = await comando(amb, "documento_elenco", { percorso });
  await expect.poll(async () => (await comando(amb, "documento_dettaglio", { percorso, id })).logoDataUrl).toBe(`data:image/png;base64,${PNG_1X1}`);
});

test("My templates exported and imported back through the dialogs", async () => {
  await altreAzioni("Save as my template…");
  const dialogo = p().getByRole("dialog", { name: "Save as my template" });
  await dialogo.getByLabel("Template name").fill("Linea 4 FAT");
  await dialogo.getByRole("button", { name: "Save" }).click();
  await avviso(amb, "Template saved");

  await scheda("Templates");
  await p().getByRole("list", { name: "My templates" }).getByRole("button", { name: /Linea 4 FAT/ }).waitFor();
  const file = join(amb.cartella, "orvanta-templates.json");
  await amb.risposteShell({ dialogo_salva: [file] });
  await p().getByRole("button", { name: "Export", exact: true }).click();
  expect(await avviso(amb, "1 template(s) exported")).toBe(file);
  const scritto = JSON.parse(readFileSync(file, "utf8")) as { formato: string; template: { nome: string }[] };
  expect(scritto.formato).toBe("orvanta.document-templates");
  expect(scritto.template.map((t) => t.nome)).toEqual(["Linea 4 FAT"]);

  // The same file twice replaces; one from another editor (BOM, CRLF) reads alike.
  const altro = join(amb.cartella, "altro.json");
  writeFileSync(altro, `\uFEFF${readFileSync(file, "utf8").replace(/\n/g, "\r\n")}`);
  await amb.risposteShell({ dialogo_apri: [file, altro] });
  await p().getByRole("button", { name: "Import", exact: true }).click();
  await avviso(amb, "1 template(s) imported");
  await p().getByRole("button", { name: "Import", exact: true }).click();
  await expect.poll(() => p().getByRole("list", { name: "My templates" }).getByRole("listitem").count()).toBe(1);

  const rotto = join(amb.cartella, "rotto.json");
  writeFileSync(rotto, '{"formato":"altro","template":[]}');
  await amb.risposteShell({ dialogo_apri: [rotto] });
  await p().getByRole("button", { name: "Import", exact: true }).click();
  expect(await avviso(amb, "Import failed")).toBe("not an Orvanta template file");
});

test("an image carried by the body shows in the sandboxed preview", async () => {
  await scheda("Documents");
  await elenco().getByRole("button", { name: /line 4/ }).click();
  await p().getByLabel("Document body").fill(`# Photo\n\n![site](data:image/png;base64,${PNG_1X1})`);
  const immagine = anteprima().locator('img[alt="site"]');
  await immagine.waitFor();
  await expect.poll(() => immagine.evaluate((i: HTMLImageElement) => i.complete && i.naturalWidth)).toBe(1);
});

test("undo in the body takes typed keys back, and the preview and the stored body follow", async () => {
  const corpo = p().getByLabel("Document body");
  const prima = await corpo.inputValue();
  await corpo.focus();
  await p().keyboard.press("Control+End");
  await p().keyboard.type(" undone");
  await expect.poll(() => anteprima().locator(".corpo").textContent()).toContain("undone");
  await p().keyboard.press("Control+z");
  expect(await corpo.inputValue()).toBe(prima);
  await expect.poll(() => anteprima().locator(".corpo").textContent()).not.toContain("undone");
  await statoSalvataggio().getByText("Saved", { exact: true }).waitFor();
  const [{ id }] = await comando(amb, "documento_elenco", { percorso });
  expect((await comando(amb, "documento_dettaglio", { percorso, id })).bodyMd).toBe(prima);
});

/**
 * Times every key then typed into the text box `selettore` finds, typing at
 * its end: from the keydown to the first frame painted once the key's
 * character is in the box.
 */
const osservaTasti = (selettore: string) =>
  p()
    .locator(selettore)
    .evaluate((area: HTMLTextAreaElement) => {
      area.focus();
      area.setSelectionRange(area.value.length, area.value.length);
      const tempi: number[] = ((window as unknown as { tempiTasti: number[] }).tempiTasti = []);
      let t0 = 0;
      area.addEventListener("keydown", () => (t0 = performance.now()));
      area.addEventListener("input", () => {
        const t = t0;
        requestAnimationFrame(() => setTimeout(() => tempi.push(performance.now() - t)));
      });
    });

/** The keys' times since `osservaTasti`, once there is one for each of `tasti` keys: each in order, the median and the longest. */
async function tempiTasti(tasti: number): Promise<{ tastiMs: number[]; medianaMs: number; massimoMs: number }> {
  const leggi = () => p().evaluate(() => (window as unknown as { tempiTasti: number[] }).tempiTasti);
  await expect.poll(async () => (await leggi()).length).toBe(tasti);
  const tastiMs = (await leggi()).map(Math.round);
  const ordinati = [...tastiMs].sort((a, b) => a - b);
  return { tastiMs, medianaMs: ordinati[Math.floor(ordinati.length / 2)], massimoMs: ordinati.at(-1)! };
}

test("typing in a 200 KB body: each key to its paint, against a bare text box, and to the refreshed preview, measured once", async () => {
  const corpo = `# {{title}}\n\n${"Paragraph of a long protocol with a table row | a | b |\n\n".repeat(3600)}`;
  // Pasted at once, as a user brings a long protocol in.
  await p().getByLabel("Document body").evaluate((area: HTMLTextAreaElement, testo: string) => {
    Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, "value")!.set!.call(area, testo);
    area.dispatchEvent(new InputEvent("input", { bubbles: true, inputType: "insertFromPaste" }));
  }, corpo);
  await statoSalvataggio().getByText("Saved", { exact: true }).waitFor();
  // The paste's own refresh of the preview, a whole new body, is not the typing's.
  await attendiQuiete(p());
  const segno = "zqxmarker keys typed at the end";
  // The keys typed at the body's end, as the keyboard sends them: timed in
  // the page from the first key to the page's own handling of it, and from
  // the first and the last key to the frame painted with the preview showing
  // them all.
  await osservaTasti('textarea[aria-label="Document body"]');
  await p().evaluate((segno: string) => {
    const w = window as unknown as { digitazione: Promise<Record<string, number>> };
    // The body's last block in the shown frame (a refreshed preview may take
    // the place of the one before): where the keys typed at its end show.
    const ultimo = () =>
      document.querySelector<HTMLIFrameElement>('iframe[title="Document preview"]')!.contentDocument?.querySelector(".corpo")?.lastElementChild;
    w.digitazione = new Promise((ok) => {
      let [t0, tUltimo] = [0, 0];
      const esito: Record<string, number> = {};
      addEventListener("keydown", () => (t0 = performance.now()), { once: true, capture: true });
      addEventListener("keydown", () => (tUltimo = performance.now()), { capture: true });
      // After the page's own handling of the first key, which listens further in.
      addEventListener("input", () => (esito.sincronoMs = Math.round(performance.now() - t0)), { once: true });
      const giro = () => {
        if (t0 === 0 || !(ultimo()?.textContent ?? "").includes(segno)) requestAnimationFrame(giro);
        else
          requestAnimationFrame(() =>
            setTimeout(() => {
              const ora = performance.now();
              ok({ ...esito, tastoAdAnteprimaMs: Math.round(ora - t0), ultimoTastoAdAnteprimaMs: Math.round(ora - tUltimo) });
            }),
          );
      };
      giro();
    });
  }, segno);
  await osservaFotogrammi(p());
  await osservaBlocchi(p());
  await p().keyboard.type(segno);
  const tempi = await p().evaluate(() => (window as unknown as { digitazione: Promise<Record<string, number>> }).digitazione);
  // Every frame from the first key until the preview shows them: the longest is what typing would wait for.
  const { massimoMs } = await fotogrammaPiuLungo(p());
  const blocco = await bloccoPiuLungo(p());
  const tasti = await tempiTasti(segno.length);

  // The floor: the same keys into a bare text box holding the same text,
  // with the body's style and place, which nothing in the page listens to.
  await p().evaluate(() => {
    const corpo = document.querySelector<HTMLTextAreaElement>('textarea[aria-label="Document body"]')!;
    const { left, top, width, height } = corpo.getBoundingClientRect();
    const nudo = document.createElement("textarea");
    nudo.id = "pavimento";
    nudo.className = corpo.className;
    nudo.spellcheck = true;
    nudo.style.cssText = `position:fixed;left:${left}px;top:${top}px;width:${width}px;height:${height}px;z-index:1000`;
    nudo.value = corpo.value;
    document.body.append(nudo);
  });
  await osservaTasti("#pavimento");
  await osservaFotogrammi(p());
  await osservaBlocchi(p());
  await p().keyboard.type(segno);
  const pavimento = await tempiTasti(segno.length);
  const fotogrammiPavimento = await fotogrammaPiuLungo(p());
  const bloccoPavimento = await bloccoPiuLungo(p());
  await p().evaluate(() => document.getElementById("pavimento")!.remove());

  scriviMisure("documenti.json", {
    byteCorpo: corpo.length,
    ...tempi,
    tastoAlDipintoMedianaMs: tasti.medianaMs,
    tastoAlDipintoMassimoMs: tasti.massimoMs,
    pavimentoTastoAlDipintoMedianaMs: pavimento.medianaMs,
    pavimentoTastoAlDipintoMassimoMs: pavimento.massimoMs,
    tastoAlDipintoMs: tasti.tastiMs,
    pavimentoTastoAlDipintoMs: pavimento.tastiMs,
    fotogrammaPiuLungoMs: massimoMs,
    pavimentoFotogrammaPiuLungoMs: fotogrammiPavimento.massimoMs,
    // Main-thread tasks over 50 ms in the same spells (0: none).
    bloccoPiuLungoMs: blocco,
    pavimentoBloccoPiuLungoMs: bloccoPavimento,
  });
});
