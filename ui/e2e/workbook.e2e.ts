// Exporting the analysis workbook from the File menu, against the real back
// end through orvanta-bridge: the stored inputs go through the page's engine
// and come back as an xlsx file beside the project.
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { inflateRawSync } from "node:zlib";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { apriProgetto, avviso, menu } from "./azioni";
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
  await apriProgetto(amb, percorso);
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

  test("an existing file chosen in the save dialog, which asked before replacing it, is replaced", async () => {
    const destinazione = join(amb.cartella, "occupato.xlsx");
    writeFileSync(destinazione, "mio");
    await amb.risposteShell({ dialogo_salva: [destinazione] });
    await menu(amb, "File", "Export Excel workbook…");
    await expect.poll(() => readFileSync(destinazione).subarray(0, 2).toString()).toBe("PK");
  });
});

describe("Import Excel workbook…", () => {
  // Two exports made with orvanta-cmd: a clean one, and one whose project
  // starts after its first activity (a critical finding).
  let pulito: string;
  let critico: string;
  beforeAll(() => {
    const cmd = (nome: string, argomenti: object) =>
      execFileSync(join(cartellaBin, "orvanta-cmd"), [nome, JSON.stringify(argomenti)]);
    const esporta = (nome: string, sql: string) => {
      const progetto = join(amb.cartella, `${nome}.orvanta`);
      cmd("nuovo_progetto", { percorso: progetto, nome });
      execFileSync("sqlite3", [progetto, sql]);
      const destinazione = join(amb.cartella, `${nome}.xlsx`);
      cmd("esporta_workbook", { percorso: progetto, destinazione, cache: {}, opzioni: {} });
      return destinazione;
    };
    pulito = esporta(
      "Piano 2025",
      `INSERT INTO wbs_attivita (project_id, ordine, id_attivita, attivita, costo_orario, o, m, p, ore_giorno) VALUES
         (1, 1, 'A1', 'Scavo', 25, 4, 5, 6, 8);`,
    );
    critico = esporta(
      "anticipato",
      `UPDATE project_params SET start_date = '2024-03-04';
       INSERT INTO wbs_attivita (project_id, ordine, id_attivita, attivita, o, m, p, data_inizio) VALUES
         (1, 1, 'A1', 'Scavo', 1, 2, 3, '2024-03-01');`,
    );
  });
  const dialogo = () => amb.pagina.getByRole("dialog", { name: "Import result" });

  test("a critical finding blocks the import; the log is still saved", async () => {
    await amb.risposteShell({ dialogo_apri: [critico] });
    await menu(amb, "File", "Import Excel workbook…");
    await dialogo().waitFor();
    expect(await dialogo().getByText("There are critical warnings: fix the workbook before importing it.").isVisible()).toBe(
      true,
    );
    expect(await dialogo().getByRole("button", { name: "Import anyway" }).isDisabled()).toBe(true);
    expect(await dialogo().getByRole("cell", { name: "XL_DATE_MISMATCH" }).isVisible()).toBe(true);
    const log = join(amb.cartella, "log.csv");
    await amb.risposteShell({ dialogo_salva: [log] });
    await dialogo().getByRole("button", { name: "Export log (CSV)" }).click();
    await expect.poll(() => existsSync(log)).toBe(true);
    const righe = readFileSync(log, "utf8").split("\n");
    expect(righe[0]).toBe("\uFEFFSeverity,Sheet,Cell,Code,Message,Suggestion");
    expect(righe[1]).toBe(
      '"critico","Parametri","B15","XL_DATE_MISMATCH","Inizio progetto 2024-03-04 diverso dalla prima data della WBS ' +
        '2024-03-01: PctTempo negativo","Allinea la data di inizio di Parametri alla WBS"',
    );
    await dialogo().getByRole("button", { name: "Cancel" }).click();
    await dialogo().waitFor({ state: "detached" });
  });

  test("a clean workbook becomes the open project, which asks for sign-in", async () => {
    const destinazione = join(amb.cartella, "importato.orvanta");
    await amb.risposteShell({ dialogo_apri: [pulito], dialogo_salva: [destinazione] });
    await menu(amb, "File", "Import Excel workbook…");
    await dialogo().getByText("schema 2").waitFor();
    await dialogo().getByRole("button", { name: "Import anyway" }).click();
    expect(await avviso(amb, "Workbook imported")).toBe("0 warnings");
    await amb.pagina.getByText("Sign in to continue.").waitFor();
    const salva = (await amb.chiamateShell()).filter((c) => c.servizio === "dialogo_salva");
    expect(salva.at(-1)?.argomenti).toEqual({
      titolo: "Save the new project",
      percorsoPredefinito: "Piano 2025.orvanta",
      filtri: [{ nome: "EVM Project", estensioni: ["orvanta"] }],
    });
    expect(existsSync(destinazione)).toBe(true);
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
