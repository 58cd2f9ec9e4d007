// Creating and opening projects and signing in, in headless Chromium
// against the real back end through orvanta-bridge.
import { copyFileSync, existsSync, readFileSync, readdirSync, symlinkSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { avviaAmbiente, type Ambiente } from "./supporto";
import { accedi, avviso, comando, erroreAccesso, esci, menu, nuovoProgetto } from "./azioni";

let amb: Ambiente;
beforeAll(async () => {
  amb = await avviaAmbiente();
  await amb.pagina.goto(amb.url);
});
afterAll(async () => amb?.chiudi());

describe("a new project and the sign-in", () => {
  test("New project asks the save dialog, creates the file named after it and asks to sign in", async () => {
    const percorso = join(amb.cartella, "Cantiere Nord.orvanta");
    await nuovoProgetto(amb, percorso);
    await amb.pagina.getByRole("heading", { name: "Cantiere Nord" }).waitFor();
    expect(await amb.pagina.getByText("Sign in to continue.").isVisible()).toBe(true);
    const dialoghi = (await amb.chiamateShell()).filter((c) => c.servizio === "dialogo_salva");
    expect(dialoghi.at(-1)?.argomenti).toEqual({
      titolo: "New project",
      percorsoPredefinito: "progetto.orvanta",
      filtri: [{ nome: "Orvanta projects", estensioni: ["orvanta"] }],
    });
    expect(await avviso(amb, "Project created")).toContain(percorso);
  });

  test("a wrong password shows the back end's message under the fields and leaves the button usable", async () => {
    const p = amb.pagina;
    await p.getByLabel("Identifier").fill("admin");
    await p.getByLabel("Password").fill("sbagliata");
    await p.getByRole("button", { name: "Sign in" }).click();
    await expect.poll(() => erroreAccesso(amb).textContent()).toBe("identificativo o password non validi");
    expect(await p.getByRole("button", { name: "Sign in" }).isEnabled()).toBe(true);
  });

  test("the identifier typed with surrounding spaces signs in as the initial administrator", async () => {
    await accedi(amb, "  admin  ", "orvanta");
    const p = amb.pagina;
    await p.getByRole("button", { name: "Log out" }).waitFor();
    expect(await p.getByText("Administrator", { exact: true }).count()).toBeGreaterThan(0);
  });

  test("creating a project on a path that exists fails and keeps the open project signed in", async () => {
    const esistente = join(amb.cartella, "Cantiere Nord.orvanta");
    await nuovoProgetto(amb, esistente);
    expect(await avviso(amb, "Project creation failed")).toBe(`il file ${esistente} esiste già`);
    expect(await amb.pagina.getByRole("button", { name: "Log out" }).isVisible()).toBe(true);
  });

  test("cancelling the open dialog changes nothing; opening the same project asks to sign in again", async () => {
    const p = amb.pagina;
    await amb.risposteShell({ dialogo_apri: [null] });
    await menu(amb, "File", "Open project…");
    await expect.poll(async () => (await amb.chiamateShell()).filter((c) => c.servizio === "dialogo_apri").length).toBe(1);
    expect(await p.getByRole("button", { name: "Log out" }).isVisible()).toBe(true);

    await amb.risposteShell({ dialogo_apri: [join(amb.cartella, "Cantiere Nord.orvanta")] });
    await menu(amb, "File", "Open project…");
    await p.getByText("Sign in to continue.").waitFor();
    expect(await avviso(amb, "Project opened")).toBe("Cantiere Nord");
  });

  test("opening a file that does not exist fails and keeps the project", async () => {
    const p = amb.pagina;
    const mancante = join(amb.cartella, "manca.orvanta");
    await amb.risposteShell({ dialogo_apri: [mancante] });
    await p.getByRole("button", { name: "Open a different project…" }).click();
    expect(await avviso(amb, "Project opening failed")).toBe(`il file ${mancante} non esiste`);
    await p.getByRole("heading", { name: "Cantiere Nord" }).waitFor();
  });
});

describe("changing one's password", () => {
  test("mismatch without a call, wrong current password inside the dialog, then a change that holds", async () => {
    const p = amb.pagina;
    await accedi(amb, "admin", "orvanta");
    const chiamate: string[] = [];
    p.on("request", (r) => chiamate.push(new URL(r.url()).pathname));

    await p.getByRole("button", { name: "Change password…" }).click();
    const dialogo = p.getByRole("dialog", { name: "Change password" });
    await dialogo.getByLabel("Current password").fill("orvanta");
    await dialogo.getByLabel("New password", { exact: true }).fill("nuova-1");
    await dialogo.getByLabel("Confirm new password").fill("nuova-2");
    await dialogo.getByRole("button", { name: "Change" }).click();
    await expect.poll(() => dialogo.getByRole("alert").textContent()).toBe(
      "The new password and its confirmation don't match.",
    );
    expect(chiamate).not.toContain("/invoke/cambia_password");

    await dialogo.getByLabel("Current password").fill("sbagliata");
    await dialogo.getByLabel("Confirm new password").fill("nuova-1");
    await dialogo.getByRole("button", { name: "Change" }).click();
    await expect.poll(() => dialogo.getByRole("alert").textContent()).toBe("password attuale non corretta");

    await dialogo.getByLabel("Current password").fill("orvanta");
    await dialogo.getByRole("button", { name: "Change" }).click();
    await avviso(amb, "Password changed");
    await dialogo.waitFor({ state: "detached" });

    // Reopened, the dialog starts empty.
    await p.getByRole("button", { name: "Change password…" }).click();
    expect(await dialogo.getByLabel("Current password").inputValue()).toBe("");
    await dialogo.getByRole("button", { name: "Cancel" }).click();

    await esci(amb);
    await accedi(amb, "admin", "orvanta");
    await expect.poll(() => erroreAccesso(amb).textContent()).toBe("identificativo o password non validi");
    await accedi(amb, "admin", "nuova-1");
    await p.getByRole("button", { name: "Log out" }).waitFor();
  });
});

describe("files the back end must leave alone", () => {
  // A copy of a project with another user version written into the file
  // header (four bytes at offset 60).
  function copiaConVersione(nome: string, versione: number): string {
    const copia = join(amb.cartella, nome);
    copyFileSync(join(amb.cartella, "Cantiere Nord.orvanta"), copia);
    const byte = readFileSync(copia);
    byte.writeUInt32BE(versione, 60);
    writeFileSync(copia, byte);
    return copia;
  }

  test("a command on a missing path or a link to nowhere answers that the file does not exist and creates nothing", async () => {
    const prima = readdirSync(amb.cartella).sort();
    const mancante = join(amb.cartella, "mai creato.orvanta");
    const collegamento = join(amb.cartella, "collegamento.orvanta");
    symlinkSync(join(amb.cartella, "altrove.orvanta"), collegamento);
    for (const percorso of [mancante, collegamento]) {
      await expect(comando(amb, "crea_task", { percorso, input: { nome: "A" } })).rejects.toThrow(`il file ${percorso} non esiste`);
      await expect(comando(amb, "utenti_elenco", { percorso })).rejects.toThrow(`il file ${percorso} non esiste`);
    }
    expect(existsSync(mancante) || existsSync(join(amb.cartella, "altrove.orvanta"))).toBe(false);
    expect(readdirSync(amb.cartella).sort()).toEqual([...prima, "collegamento.orvanta"].sort());
  });

  test("another program's database and a newer project are refused and stay byte for byte as they were", async () => {
    const casi = [
      { percorso: copiaConVersione("estraneo.db", 0), errore: "il file non contiene un progetto" },
      { percorso: copiaConVersione("recente.orvanta", 1000), errore: "il file è stato creato da una versione più recente di Orvanta" },
    ];
    for (const { percorso, errore } of casi) {
      const prima = readFileSync(percorso);
      await expect(comando(amb, "apri_progetto", { percorso })).rejects.toThrow(errore);
      await expect(comando(amb, "crea_task", { percorso, input: { nome: "A" } })).rejects.toThrow(errore);
      expect(readFileSync(percorso).equals(prima)).toBe(true);
    }
  });
});

describe("outside the shell", () => {
  test("New project, Open project and the import wizard's file choice only say they are not available", async () => {
    const fuori = await avviaAmbiente({ shell: false });
    try {
      await fuori.pagina.goto(fuori.url);
      await menu(fuori, "File", "New project…");
      expect(await avviso(fuori, "New project…")).toBe("Available in a later phase of development.");
      await menu(fuori, "File", "Open project…");
      expect(await avviso(fuori, "Open project…")).toBe("Available in a later phase of development.");
      await menu(fuori, "File", "Import plan from MS Project export…");
      await fuori.pagina.getByRole("button", { name: "Choose file…" }).click();
      expect(await avviso(fuori, "Import plan from MS Project export…")).toBe("Available in a later phase of development.");
      expect(await fuori.chiamateShell()).toEqual([]);
    } finally {
      await fuori.chiudi();
    }
  });
});
