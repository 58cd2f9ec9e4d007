// Drives both windows of the detached-window test (finestra_staccata.sh,
// which puts its settings and guida_comune.js before this text); each
// reports in its own title.
// The main window opens the test's project, signs in, shows the WBS and
// detaches its tab; once the detached window says it shows the project's
// nodes, it adds a WBS node with a budget through the command channel and
// reports "Orvanta principale scritto".
// The detached window reports "Orvanta staccata pronta righe=N" when the
// nodes handed over are shown, tells the main window so through a file, and
// "Orvanta staccata aggiornata righe=M" when the new node is in its list
// without any action of its own. Either reports "… errore: …" on a failure.
const staccata = new URLSearchParams(location.search).has("screen");
const righeWbs = () => document.querySelectorAll("table.tabella-wbs tbody tr");
// The new node's row with its budget in the field.
const nodoNuovo = () =>
  [...righeWbs()].find(
    (r) => r.textContent.includes(prova.nome) && r.querySelector(`input[aria-label="Budget for node ${prova.codice}"]`)?.value === prova.budgetMostrato,
  );

async function principale() {
  await apriEAccedi();
  (await attendi("the sidebar's WBS", () => pulsante("WBS", document.querySelector(".barra-laterale")))).click();
  await attendi("the WBS rows", () => righeWbs().length > 0);
  (await attendi("the WBS tab", () => document.querySelector('.scheda[aria-label="WBS"] .scheda-stacca'))).click();
  await attendi(
    "the detached window",
    () => comando("leggi_testo", { percorso: prova.pronta }).then(() => true, () => false),
    30000,
  );
  await comando("crea_wbs", { percorso: prova.percorso, codice: prova.codice, nome: prova.nome });
  await comando("imposta_budget_wbs", { percorso: prova.percorso, codice: prova.codice, budget: prova.budget });
  await titolo("Orvanta principale scritto");
}

async function diStaccata() {
  await attendi("the WBS rows handed over", () => righeWbs().length > 0);
  const prima = righeWbs().length;
  await titolo(`Orvanta staccata pronta righe=${prima}`);
  await comando("salva_testo", { percorso: prova.pronta, contenuto: "pronta" });
  (await attendi("the new node with its budget", nodoNuovo)).scrollIntoView({ block: "center" });
  await fotogramma();
  await fotogramma();
  await titolo(`Orvanta staccata aggiornata righe=${righeWbs().length}`);
}

if (staccata) diStaccata().catch((errore) => titolo(`Orvanta staccata errore: ${errore.message}`));
else principale().catch((errore) => titolo(`Orvanta principale errore: ${errore.message}`));
