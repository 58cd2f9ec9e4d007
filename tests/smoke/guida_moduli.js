// Drives the page of the forms test (finestra_moduli.sh, which puts its
// settings and guida_comune.js before this text) on a generated project:
// budgets typed in the WBS, holidays added with Enter, a resource followed
// by the Assignments tab, the reorder dialog, the planning export's preview
// and a duplicate assignment. What a planner types and the Enter that
// confirms it come from the real keyboard: the page asks the test for them,
// and for each screenshot and each finding to record, in the window's title
//   "Orvanta prova passo N AZIONE TESTO"
// (AZIONE: scrivi, tasto, foto or nota) and goes on once the test has
// written N to the answers file. It ends with "Orvanta prova fine" or
// "Orvanta prova errore: …".


async function scheda(nome) {
  const s = await attendi(`the ${nome} tab`, () =>
    [...document.querySelectorAll("main [role=tab]")].find((t) => t.textContent.trim() === nome),
  );
  premiCon(s, "mousedown");
  await attendi(`the ${nome} tab selected`, () => s.getAttribute("aria-selected") === "true");
}
// Focuses a field with its text selected, so that what is typed replaces it.
function mettiFuoco(campo) {
  campo.focus();
  campo.select?.();
}
// Types the text on the real keyboard into the field and waits to see it
// there. A key the X server drops on a busy machine is typed again once,
// the whole text over the selected field, and the retry is recorded.
async function digitaNel(campo, testo) {
  mettiFuoco(campo());
  await digita(testo);
  try {
    await attendi(`${testo} in the field`, () => campo().value === testo, 5000);
  } catch {
    await nota(`typed ${testo}, the field showed ${campo().value}: typed again`);
    mettiFuoco(campo());
    await digita(testo);
    await attendi(`${testo} in the field`, () => campo().value === testo);
  }
}

// Item 1 and the budget half of item 3: typed budgets confirmed with Enter.
const BUDGET_NON_VALIDO =
  "Enter an amount in euro, or empty the field to clear the budget. Type a number like 1.250,50 or 1250.50.";
const BUDGET = [
  ["850.000", 850000],
  ["1.250.000,50", 1250000.5],
  ["120000,50", 120000.5],
  ["1250.75", 1250.75],
  ["1,250.50", null],
  ["1e3", null],
];
async function budgetWbs() {
  await apriSchermata("WBS");
  const riga = await attendi("the WBS rows", () => document.querySelector("table.tabella-wbs tbody tr[data-codice]"));
  const codice = riga.dataset.codice;
  const campo = () => document.querySelector(`input[aria-label="Budget for node ${codice}"]`);
  const salvato = async () => (await comando("wbs_elenco", { percorso: prova.percorso })).find((n) => n.codice === codice).budget;
  for (const [digitato, atteso] of BUDGET) {
    const primo = await salvato();
    await digitaNel(campo, digitato);
    const prima = avvisi();
    await premi("Return");
    const avviso = await nuovoAvviso(prima);
    const stored = await salvato();
    if (atteso === null) {
      verifica(avviso.titolo === "Budget not saved" && avviso.descrizione === BUDGET_NON_VALIDO, `${digitato}: ${JSON.stringify(avviso)}`);
      verifica(stored === primo, `${digitato} refused, but the budget became ${stored}`);
      await nota(`item 1: budget typed ${digitato} + Enter: refused, "${avviso.descrizione}", stored budget still ${stored}`);
    } else {
      verifica(avviso.titolo === `Budget for ${codice} saved`, `${digitato}: ${JSON.stringify(avviso)}`);
      verifica(stored === atteso, `${digitato} stored as ${stored}, not ${atteso}`);
      // Save is disabled once the field shows the stored budget.
      await attendi("the stored budget in the field", () => pulsante("Save", campo().form).disabled);
      await nota(`item 1/3: budget typed ${digitato} + Enter: "${avviso.titolo}", stored ${stored}, field shows ${campo().value}`);
    }
    if (digitato === "1.250.000,50") await foto("wbs-budget-salvato");
  }
  await foto("wbs-budget-rifiutato");
}

// Item 3: Enter in the holiday date field adds the holiday, and only that.
async function festivi() {
  premiCon(await attendi("the Project menu", () => [...document.querySelectorAll(".menu-apri")].find((m) => m.textContent === "Project")), "pointerdown");
  (await attendi("Working calendars…", () =>
    [...document.querySelectorAll("[role=menuitem]")].find((v) => v.querySelector(".voce-etichetta")?.textContent === "Working calendars…"),
  )).click();
  const modulo = await attendi("the New schema form", () => document.querySelector('form[aria-label="New schema"]'));
  scrivi(modulo.querySelector("#schema-nome"), "Cantiere estivo");
  const data = () => modulo.querySelector('input[aria-label="Holiday date"]');
  const chip = () => [...modulo.querySelectorAll('ul[aria-label="Holidays"] li')].map((l) => l.firstChild.textContent);
  const prima = avvisi();
  for (const [digitata, attesa] of [["15/08/2026", "2026-08-15"], ["2026-12-25", "2026-12-25"]]) {
    await digitaNel(data, digitata);
    await premi("Return");
    await attendi(`the holiday ${attesa} in the list`, () => chip().includes(attesa));
  }
  const creati = [...avvisi()].filter((a) => !prima.has(a) && testoDi(a, ".avviso-titolo") === "Calendar schema created");
  verifica(creati.length === 0, "Enter in the holiday field created the schema");
  await foto("calendario-festivi");
  await nota(`item 3: holidays typed + Enter: listed ${chip().join(", ")}, no schema created`);
  const dopo = avvisi();
  pulsante("Create schema", modulo).click();
  const avviso = await nuovoAvviso(dopo);
  const schema = (await comando("calendari_elenco", { percorso: prova.percorso })).find((c) => c.nome === "Cantiere estivo");
  verifica(avviso.titolo === "Calendar schema created" && schema?.festivi.length === 2, `schema: ${JSON.stringify(schema)}`);
  await nota(`item 3: Create schema: stored with holidays ${schema.festivi.join(", ")}`);
}

// Items 4 and 10: a resource created on one tab is offered on the other at
// once; the same resource assigned twice to one task is refused.
async function risorsaEAssegnazioni() {
  await apriSchermata("Tasks and resources");
  await scheda("Resources");
  const modulo = await attendi("the New resource form", () => document.querySelector('form[aria-label="New resource"]'));
  scrivi(modulo.querySelector("#risorsa-nome"), "Gru di prova");
  scrivi(modulo.querySelector("#risorsa-tariffa"), "55,50");
  let prima = avvisi();
  pulsante("New resource", modulo).click();
  const creata = await nuovoAvviso(prima);
  verifica(creata.titolo === "Resource created", `resource: ${JSON.stringify(creata)}`);

  await scheda("Assignments");
  const assegna = await attendi("the New assignment form", () => document.querySelector('form[aria-label="New assignment"]'));
  assegna.querySelector("#assegnazione-risorsa").click();
  const opzione = () => [...document.querySelectorAll("[role=option]")].find((o) => o.textContent === "Gru di prova");
  await attendi("Gru di prova among the resources", opzione);
  await foto("assegnazioni-risorsa-nuova");
  await nota("item 4: the Assignments tab offers Gru di prova, created on the Resources tab, without a reload");
  opzione().click();
  await attendi("Gru di prova chosen", () => assegna.querySelector("#assegnazione-risorsa").textContent === "Gru di prova");

  const foglia = (await comando("task_evm_elenco", { percorso: prova.percorso })).find((t) => !t.riepilogo && !t.milestone);
  verifica(foglia, "no leaf task in the plan");
  const voceTask = `${foglia.uid} · ${foglia.nome}`;
  const sceltaTask = assegna.querySelector("#assegnazione-task");
  sceltaTask.click();
  scrivi(await attendi("the task search", () => document.querySelector('input[aria-label="Search tasks"]')), foglia.nome);
  // The list may draw its rows again under the click: the row is looked up
  // afresh until the choice shows it.
  await attendi(`the task ${voceTask} chosen`, () => {
    [...document.querySelectorAll("[role=option]")].find((o) => o.textContent === voceTask)?.click();
    return sceltaTask.textContent === voceTask;
  });
  for (const atteso of ["Resource assigned", "Assignment not created"]) {
    prima = avvisi();
    pulsante("Assign", assegna).click();
    const avviso = await nuovoAvviso(prima);
    verifica(avviso.titolo === atteso, `assignment: ${JSON.stringify(avviso)}`);
    if (atteso === "Assignment not created") {
      const messaggio = `la risorsa Gru di prova è già assegnata al task ${foglia.uid}`;
      verifica(avviso.descrizione === messaggio, `duplicate: ${JSON.stringify(avviso)}`);
      await foto("assegnazione-doppia");
      await nota(`item 10: the same resource assigned again to task ${foglia.uid}: refused, "${avviso.descrizione}"`);
    }
  }
  const doppie = (await comando("assegnazioni_elenco", { percorso: prova.percorso })).filter(
    (a) => a.taskUid === foglia.uid && a.risorsaNome === "Gru di prova",
  );
  verifica(doppie.length === 1, `${doppie.length} assignments of Gru di prova to ${foglia.uid}`);
}

// Item 6: the reorder dialog opens, a row moves up, Apply renumbers.
async function riordino() {
  await scheda("Task");
  (await attendi("Reorder tasks…", () => pulsante("Reorder tasks…"))).click();
  const dialogo = await attendi("the reorder dialog", () =>
    [...document.querySelectorAll("[role=dialog]")].find((d) => d.textContent.includes("Reorder tasks and renumber UIDs")),
  );
  const su = await attendi("a row that can move up", () =>
    [...dialogo.querySelectorAll('button[aria-label^="Move "][aria-label$=" up"]')].find((b) => !b.disabled),
  );
  su.click();
  const stato = await attendi("the UIDs that will change", () =>
    [...dialogo.querySelectorAll("[role=status]")].find((s) => / UIDs will change$/.test(s.textContent)),
  );
  await foto("riordino");
  const cambiano = stato.textContent;
  const prima = avvisi();
  pulsante("Apply", dialogo).click();
  const avviso = await nuovoAvviso(prima);
  verifica(/ tasks renumbered$/.test(avviso.titolo), `reorder: ${JSON.stringify(avviso)}`);
  await attendi("the dialog closed", () => !dialogo.isConnected);
  await nota(`item 6: ${su.getAttribute("aria-label")}: "${cambiano}", Apply: "${avviso.titolo}"`);
}

// Item 7: the preview is built with its progress and Cancel in view, then shown.
async function esportazione() {
  await apriSchermata("Gantt");
  const esporta = await attendi("Export PDF", () => pulsante("Export PDF"));
  let annulla = false;
  const osservatore = new MutationObserver(() => {
    annulla ||= !!document.querySelector(".anteprima-in-costruzione") && !!pulsante("Cancel", document.querySelector(".anteprima-in-costruzione"));
  });
  osservatore.observe(document.body, { childList: true, subtree: true });
  const inizio = performance.now();
  esporta.click();
  // Read again each time: a finished preview takes the place of the frame shown before.
  const anteprima = () => document.querySelector('iframe[title="Planning preview"]');
  await attendi("the planning preview", anteprima);
  await attendi("the preview's footer", () => anteprima()?.contentDocument?.querySelector("footer"));
  const ms = Math.round(performance.now() - inizio);
  osservatore.disconnect();
  verifica(annulla, "no Cancel while the preview was built");
  await foto("esportazione-anteprima");
  await nota(`item 7: planning preview built in ${ms} ms, Cancel shown while building`);
}

async function guida() {
  await apriEAccedi();
  await budgetWbs();
  await festivi();
  await risorsaEAssegnazioni();
  await riordino();
  await esportazione();
  await titolo("Orvanta prova fine");
}
guida().catch((errore) => titolo(`Orvanta prova errore: ${errore.message}`));
