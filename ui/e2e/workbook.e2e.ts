// Exporting the analysis workbook from the File menu, against the real back
// end through orvanta-bridge: the stored inputs go through the page's engine
// and come back as an xlsx file beside the project.
import { execFileSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { inflateRawSync } from "node:zlib";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { accedi, avviso, menu } from "./azioni";
import { avviaAmbiente, cartellaBin, type Ambiente } from "./supporto";

/** One part of a zip file, found through its central directory. */
function parteZip(zip: Buffer, nome: string): string {
  const fine = zip.lastIndexOf(Buffer.from([0x50, 0x4b, 0x05, 0x06]));
  let voce = zip.readUInt32LE(fine + 16);
  for (let i = 0; i < zip.readUInt16LE(fine + 10); i++) {
    const lunghezzaNome = zip.readUInt16LE(voce + 28);
    const locale = zip.readUInt32LE(voce + 42);
    if (zip.toString("utf8", voce + 46, voce + 46 + lunghezzaNome) === nome) {
      const inizio = locale + 30 + zip.readUInt16LE(locale + 26) + zip.readUInt16LE(locale + 28);
      const dati = zip.subarray(inizio, inizio + zip.readUInt32LE(voce + 20));
      return (zip.readUInt16LE(voce + 10) === 8 ? inflateRawSync(dati) : dati).toString("utf8");
    }
    voce += 46 + lunghezzaNome + zip.readUInt16LE(voce + 30) + zip.readUInt16LE(voce + 32);
  }
  throw new Error(`no part ${nome}`);
}

let amb: Ambiente;
let percorso: string;
beforeAll(async () => {
  amb = await avviaAmbiente();
  percorso = join(amb.cartella, "stima.orvanta");
  execFileSync(join(cartellaBin, "orvanta-cmd"), ["nuovo_progetto", JSON.stringify({ percorso, nome: "Stima" })]);
  // Nothing writes workbook inputs but the workbook import, still to come.
  execFileSync("sqlite3", [
    percorso,
    `UPDATE project_params SET overhead_pct = 10, contingency_pct = 5;
     INSERT INTO wbs_attivita (project_id, ordine, id_attivita, attivita, costo_orario, o, m, p, ore_giorno) VALUES
       (1, 1, '1.10', 'Scavo', 25, 4, 5, 6, 8), (1, 2, '007', '=1+1', 30, 1, 2, 3, 8);
     INSERT INTO project_checkpoint (project_id, ordine, date, pct_planned, pct_actual, ac) VALUES
       (1, 1, '2024-02-01', 0.5, 0.4, 500);
     INSERT INTO risk (project_id, description, probability_pct, contingency_allocated, usage_amount) VALUES
       (1, 'Pioggia', 30, 55, 10);`,
  ]);
  await amb.pagina.goto(amb.url);
  await amb.risposteShell({ dialogo_apri: [percorso] });
  await menu(amb, "File", "Open project…");
  await accedi(amb, "admin", "orvanta");
  await amb.pagina.getByRole("button", { name: "Log out" }).waitFor();
});
afterAll(async () => amb?.chiudi());

describe("Export Excel workbook…", () => {
  test("asks where to save, writes the workbook and says where", async () => {
    const destinazione = join(amb.cartella, "analisi.xlsx");
    await amb.risposteShell({ dialogo_salva: [destinazione] });
    await menu(amb, "File", "Export Excel workbook…");
    expect(await avviso(amb, "Workbook exported")).toBe(destinazione);
    const dialoghi = (await amb.chiamateShell()).filter((c) => c.servizio === "dialogo_salva");
    expect(dialoghi.at(-1)?.argomenti).toEqual({
      titolo: "Export Excel workbook",
      percorsoPredefinito: "brevalto.xlsx",
      filtri: [{ nome: "Workbook Brevalto", estensioni: ["xlsx", "xlsm"] }],
    });
    // A zip holding the estimate sheet with the page's PERT of "1.10" as its stored result.
    const foglio = parteZip(readFileSync(destinazione), "xl/worksheets/sheet3.xml");
    expect(foglio).toContain(`<f>IF(A4="","",(F4+4*G4+H4)/6)</f><v>5</v>`);
  });

  test("an existing name fails with the back end's message and keeps the file", async () => {
    const destinazione = join(amb.cartella, "occupato.xlsx");
    writeFileSync(destinazione, "mio");
    await amb.risposteShell({ dialogo_salva: [destinazione] });
    await menu(amb, "File", "Export Excel workbook…");
    expect(await avviso(amb, "Export failed")).toBe(`il file ${destinazione} esiste già`);
    expect(readFileSync(destinazione, "utf8")).toBe("mio");
  });
});

describe("outside the shell", () => {
  test("Export Excel workbook… only says it is not available", async () => {
    const fuori = await avviaAmbiente({ shell: false });
    try {
      await fuori.pagina.goto(fuori.url);
      await menu(fuori, "File", "Export Excel workbook…");
      expect(await avviso(fuori, "Export Excel workbook…")).toBe("Available in a later phase of development.");
      expect(await fuori.chiamateShell()).toEqual([]);
    } finally {
      await fuori.chiudi();
    }
  });
});
