// The Kanban screen on a plan made by orvanta-genera-piano with a board of
// 12 columns and 2,000 cards, 1,000 of them in the first column: the board's
// first render, the frames painted while a card is dragged, the time from
// dropping a card to the reloaded board, a drop below a column's last
// card landing at its end, and the screen scrolled by the wheel in a drag.
// Times are written to the run's artefacts
// (kanban-grande.json) and bound nothing: a frozen page fails the waits
// themselves, and a slow machine is no fault.
import { execFileSync } from "node:child_process";
import { join, resolve } from "node:path";
import { afterAll, beforeAll, expect, test } from "vitest";
import { apriProgetto, comando } from "./azioni";
import { attendiQuiete, bloccoPiuLungo, fotogrammaPiuLungo, osservaBlocchi, osservaFotogrammi, scriviMisure, tempoAzione } from "./misure";
import { avviaAmbiente, type Ambiente } from "./supporto";

const COLONNE = 12;
const CARTE = 2000;
const NELLA_PRIMA = 1000;

const cartellaBin = process.env.ORVANTA_BIN_DIR ?? resolve(__dirname, "../../build/bin");
const misure: Record<string, unknown> = { colonne: COLONNE, carte: CARTE, nellaPrimaColonna: NELLA_PRIMA };

let amb: Ambiente;
let percorso: string;
let boardId: number;
const colonne: number[] = [];
beforeAll(async () => {
  amb = await avviaAmbiente();
  percorso = join(amb.cartella, "kanban-grande.orvanta");
  execFileSync(join(cartellaBin, "orvanta-genera-piano"), [percorso, "200"]);
  const p = amb.pagina;
  await p.setViewportSize({ width: 1600, height: 900 });
  await p.goto(amb.url);
  await apriProgetto(amb, percorso);

  const foglia = (await comando(amb, "task_evm_elenco", { percorso })).find((t) => !t.riepilogo)!;
  boardId = await comando(amb, "kanban_crea_lavagna", { percorso, nome: "Grande" });
  await comando(amb, "kanban_assegna_lavagna", { percorso, uid: foglia.uid, boardId });
  for (let i = 1; i <= COLONNE; i++) colonne.push(await comando(amb, "kanban_crea_colonna", { percorso, boardId, nome: `K${i}`, isDone: i === COLONNE }));
  // The cards go in with one statement, not 2,000 commands: the first
  // column takes half of them, the others share the rest in turn, each
  // column's positions counting from 0 in card order.
  const altre = COLONNE - 1;
  execFileSync("sqlite3", [
    percorso,
    `WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ${CARTE})
     INSERT INTO kanban_subtask (project_id, task_id, column_id, name, effort_points, position, created_at, global_uid)
     SELECT t.project_id, t.id,
       json_extract('${JSON.stringify(colonne)}', '$[' || (CASE WHEN i < ${NELLA_PRIMA} THEN 0 ELSE 1 + (i - ${NELLA_PRIMA}) % ${altre} END) || ']'),
       'c' || i, 1, CASE WHEN i < ${NELLA_PRIMA} THEN i ELSE (i - ${NELLA_PRIMA}) / ${altre} END,
       '2026-01-05T08:00:00Z', lower(hex(randomblob(16)))
     FROM n, task t WHERE t.id = ${foglia.id}`,
  ]);
}, 120_000);
afterAll(async () => {
  scriviMisure("kanban-grande.json", misure);
  await amb?.chiudi();
});

test("the board of 2,000 cards renders, and a dropped card shows in its new column once the board is reloaded", async () => {
  const p = amb.pagina;
  await osservaBlocchi(p);
  const primoRender = await tempoAzione(
    p,
    { selettore: "button.voce-laterale", testo: "Kanban" },
    { selettore: `section[aria-label="K${COLONNE}"] li.kanban-carta` },
  );
  misure.primoRenderMs = primoRender;
  misure.bloccoPiuLungoRenderMs = await bloccoPiuLungo(p);

  // c1000 sits at the top of K2; it is dropped above c0, at the top of K1.
  const maniglia = (await p.getByRole("button", { name: `Drag sub-task c${NELLA_PRIMA}`, exact: true }).boundingBox())!;
  const arrivo = (await p.getByRole("listitem", { name: "c0", exact: true }).boundingBox())!;
  await attendiQuiete(p);
  await p.mouse.move(maniglia.x + maniglia.width / 2, maniglia.y + maniglia.height / 2);
  await p.mouse.down();
  // Timed from the press: what the page does before it is not the drag's.
  await osservaBlocchi(p);
  await osservaFotogrammi(p);
  await p.mouse.move(maniglia.x + maniglia.width / 2, maniglia.y + maniglia.height / 2 + 10, { steps: 3 });
  await p.mouse.move(arrivo.x + arrivo.width / 2, arrivo.y + arrivo.height / 4, { steps: 15 });
  misure.bloccoPiuLungoTrascinamentoMs = await bloccoPiuLungo(p);
  misure.trascinamento = await fotogrammaPiuLungo(p);
  // The time runs inside the page from the pointer's release to the frame
  // painted with the card in its new column.
  await p.evaluate((nome) => {
    const w = window as unknown as { rilascioMs: Promise<number> };
    w.rilascioMs = new Promise((ok) => {
      document.addEventListener(
        "pointerup",
        () => {
          const t0 = performance.now();
          const arrivata = () => document.querySelector(`section[aria-label="K1"] li.kanban-carta[aria-label="${nome}"]`) !== null;
          const giro = () => {
            if (arrivata()) requestAnimationFrame(() => setTimeout(() => ok(Math.round(performance.now() - t0))));
            else requestAnimationFrame(giro);
          };
          giro();
        },
        { once: true, capture: true },
      );
    });
  }, `c${NELLA_PRIMA}`);
  await p.mouse.up();
  const rilascio = await p.evaluate(() => (window as unknown as { rilascioMs: Promise<number> }).rilascioMs);
  misure.rilascioAlRicaricatoMs = rilascio;
  await expect.poll(() => nomi("K1").then((n) => n.slice(0, 2)), { timeout: 30_000 }).toEqual([`c${NELLA_PRIMA}`, "c0"]);
});

const nomi = (colonna: string) =>
  amb.pagina.locator(`section[aria-label="${colonna}"] li.kanban-carta`).evaluateAll((li) => li.map((e) => e.getAttribute("aria-label")));

test("a card released below the last card of another column lands at its end, where the marker showed", async () => {
  const p = amb.pagina;
  await expect.poll(() => p.locator(".kanban-colonne").getAttribute("aria-busy"), { timeout: 30_000 }).toBe("false");
  // A column draws only the cards in view: the last ones are read from
  // the back end, and the screen is scrolled to the end of K3 to show them.
  const carte = await comando(amb, "kanban_sottotask_elenco", { percorso, boardId });
  const ultimaDi = (i: number) => carte.filter((c) => c.colonnaId === colonne[i]).reduce((a, b) => (b.posizione > a.posizione ? b : a)).nome;
  const [ultimaK2, ultimaK3] = [ultimaDi(1), ultimaDi(2)];
  await p.locator('section[aria-label="K3"] ul.kanban-carte').evaluate((e) => e.scrollIntoView({ block: "end" }));
  const ultima = (colonna: string, nome: string) => p.locator(`section[aria-label="${colonna}"] li.kanban-carta[aria-label="${nome}"]`);
  await ultima("K3", ultimaK3).scrollIntoViewIfNeeded();
  const maniglia = (await ultima("K2", ultimaK2).getByRole("button", { name: `Drag sub-task ${ultimaK2}` }).boundingBox())!;
  const arrivo = (await ultima("K3", ultimaK3).boundingBox())!;
  await attendiQuiete(p);
  await p.mouse.move(maniglia.x + maniglia.width / 2, maniglia.y + maniglia.height / 2);
  await p.mouse.down();
  await osservaFotogrammi(p);
  await p.mouse.move(maniglia.x + maniglia.width / 2, maniglia.y + maniglia.height / 2 - 10, { steps: 3 });
  await p.mouse.move(arrivo.x + arrivo.width / 2, arrivo.y + arrivo.height + 12, { steps: 15 });
  const segno = (await p.getByTestId("segno-rilascio").boundingBox())!;
  misure.trascinamentoInFondo = await fotogrammaPiuLungo(p);
  await p.mouse.up();
  expect(segno.y).toBeGreaterThan(arrivo.y + arrivo.height - 2);
  await expect.poll(() => nomi("K3").then((n) => n.slice(-2)), { timeout: 30_000 }).toEqual([ultimaK3, ultimaK2]);
});

test("a wheel turned while a card is dragged scrolls the screen; Escape ends the drag and moves nothing", async () => {
  const p = amb.pagina;
  await expect.poll(() => p.locator(".kanban-colonne").getAttribute("aria-busy"), { timeout: 30_000 }).toBe("false");
  const schermo = p.locator("main.schermo");
  await schermo.evaluate((e) => (e.scrollTop = 0));
  const prima = await nomi("K1");
  const maniglia = (await p.getByRole("button", { name: `Drag sub-task ${prima[0]}`, exact: true }).boundingBox())!;
  await p.mouse.move(maniglia.x + maniglia.width / 2, maniglia.y + maniglia.height / 2);
  await p.mouse.down();
  await p.mouse.move(maniglia.x + maniglia.width / 2, maniglia.y + maniglia.height / 2 + 20, { steps: 3 });
  await p.mouse.wheel(0, 600);
  await expect.poll(() => schermo.evaluate((e) => e.scrollTop)).toBeGreaterThan(0);
  await p.keyboard.press("Escape");
  await p.mouse.up();
  expect(await p.locator(".kanban-velo-trascinamento, .kanban-anteprima").count()).toBe(0);
  await schermo.evaluate((e) => (e.scrollTop = 0));
  await expect.poll(() => nomi("K1")).toEqual(prima);
});
