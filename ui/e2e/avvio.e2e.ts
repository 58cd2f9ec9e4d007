import { afterAll, beforeAll, expect, test } from "vitest";
import { avviaAmbiente, type Ambiente } from "./supporto";

let amb: Ambiente;
beforeAll(async () => {
  amb = await avviaAmbiente();
});
afterAll(async () => amb?.chiudi());

test("the About screen shows the version answered by the back end", async () => {
  await amb.pagina.goto(amb.url);
  await amb.pagina.getByRole("button", { name: "About" }).click();
  await expect.poll(() => amb.pagina.getByTestId("versione").textContent()).toBe("Version 2.3.0");
});

test("a command error reaches the page as the back end's text", async () => {
  await amb.pagina.goto(amb.url);
  const errore = await amb.pagina.evaluate(async () => {
    const r = await fetch("/invoke/apri_progetto", { method: "POST", body: "{}" });
    return (await r.json()).errore;
  });
  expect(errore).toBe(
    "invalid args `percorso` for command `apri_progetto`: command apri_progetto missing required key percorso",
  );
});
