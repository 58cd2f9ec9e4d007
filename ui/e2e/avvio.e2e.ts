import { afterAll, beforeAll, expect, test } from "vitest";
import { comando, menu } from "./azioni";
import { avviaAmbiente, type Ambiente } from "./supporto";

let amb: Ambiente;
beforeAll(async () => {
  amb = await avviaAmbiente();
});
afterAll(async () => amb?.chiudi());

test("the About screen shows the version answered by the back end", async () => {
  await amb.pagina.goto(amb.url);
  await menu(amb, "Help", "About");
  await expect.poll(() => amb.pagina.getByTestId("versione").textContent()).toBe("Version 2.3.0");
});

test("a command error comes back as the back end's text", async () => {
  // @ts-expect-error the protocol does not let a call leave out a required argument; the back end refuses it too
  await expect(comando(amb, "apri_progetto", {})).rejects.toThrow(
    /^invalid args `percorso` for command `apri_progetto`: command apri_progetto missing required key percorso$/,
  );
});
