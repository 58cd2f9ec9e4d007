// Drives the page of the exports test (finestra_esportazioni.sh, which puts
// its settings and guida_comune.js before this text) on a generated
// project: a document exported as DOCX and as PDF, the status and master
// reports exported as HTML, the master report's print dialog, and a plan
// read into a new project by the import wizard. The save and open dialogs
// are answered with the test's paths; the print dialog is the desktop's
// own, which the test sees open and closes. The test checks the files.

// The answers the file dialogs give, by service, in order.
const risposteDialoghi = { dialogo_apri: [], dialogo_salva: [] };
function rispondiAiDialoghi() {
  canaleShell.postMessage = (messaggio) => {
    const coda = messaggio && risposteDialoghi[messaggio.nome];
    return coda && coda.length > 0 ? Promise.resolve(JSON.stringify({ ok: true, valore: coda.shift() })) : invia(messaggio);
  };
}

async function esportaConNotizia(pulsanteEsporta, file, titoloAtteso) {
  risposteDialoghi.dialogo_salva.push(file);
  const prima = avvisi();
  pulsanteEsporta.click();
  const avviso = await nuovoAvviso(prima);
  verifica(avviso.titolo === titoloAtteso && avviso.descrizione === file, `${file}: ${JSON.stringify(avviso)}`);
}

async function documento() {
  await comando("documento_crea", {
    percorso: prova.percorso,
    attoreId: null,
    dati: {
      title: "Verbale di collaudo",
      docCode: "VC-001",
      revision: "0",
      category: "other",
      state: "draft",
      bodyMd: "# Verbale di collaudo\n\n| Prova | Esito |\n| --- | --- |\n| Carico | OK |",
      headerText: "{{title}}",
      footerText: "Riservato",
      signatures: [{ role: "Collaudatore", name: "Ada Rossi", date: "" }],
      signaturesPosition: "end",
      logoDataUrl: null,
      showLogo: false,
      templateKey: null,
    },
  });
  await apriSchermata("Documents");
  (await attendi("the document in the list", () =>
    [...document.querySelectorAll("main button")].find((b) => b.textContent.includes("Verbale di collaudo")),
  )).click();
  await attendi("the editor", () => document.querySelector('textarea[aria-label="Document body"]'));
  for (const formato of ["DOCX", "PDF"])
    await esportaConNotizia(pulsante(formato, document.querySelector("main")), prova.file[formato], `${formato} exported`);
  await nota("DOCX and PDF of a document exported");
}

async function report(schermata, file) {
  await apriSchermata(schermata);
  const esporta = await attendi(`${schermata}'s Export HTML`, () => {
    const p = pulsante("Export HTML", document.querySelector("main"));
    return p && !p.disabled ? p : null;
  });
  await esportaConNotizia(esporta, file, "Export saved");
  await nota(`${schermata} exported as HTML`);
}

// The print dialog holds the page until it closes: the test is asked to
// close it before it opens, and answers once it has.
async function stampa() {
  const stampa = await attendi("Print / Export PDF", () => pulsante("Print / Export PDF", document.querySelector("main")));
  const risposta = chiedi("stampa", "the print dialog");
  await fotogramma();
  stampa.click();
  await risposta;
  await nota("the master report's print dialog opened");
}

async function importaPiano() {
  risposteDialoghi.dialogo_apri.push(prova.piano);
  premiCon(await attendi("the File menu", () => [...document.querySelectorAll(".menu-apri")].find((m) => m.textContent === "File")), "pointerdown");
  (await attendi("Import plan…", () =>
    [...document.querySelectorAll("[role=menuitem]")].find((v) => v.querySelector(".voce-etichetta")?.textContent.startsWith("Import plan")),
  )).click();
  const dialogo = await attendi("the import wizard", () => document.querySelector("[role=dialog]"));
  (await attendi("Choose file…", () => pulsante("Choose file…", dialogo))).click();
  for (;;) {
    const importa = pulsante("Import", dialogo);
    if (importa) break;
    (await attendi("Next enabled", () => {
      const p = pulsante("Next", dialogo);
      return p && !p.disabled ? p : null;
    })).click();
    await fotogramma();
  }
  risposteDialoghi.dialogo_salva.push(prova.nuovo);
  const prima = avvisi();
  pulsante("Import", dialogo).click();
  // The new project's page draws the notices still shown again, so the
  // import's own notice is told by its title, not as the first new one.
  const importato = () => [...avvisi()].find((a) => !prima.has(a) && testoDi(a, ".avviso-titolo") === "Plan imported");
  await attendi("the notice of the import", importato).catch(() => {
    const visti = [...avvisi()].map((a) => `${testoDi(a, ".avviso-titolo")}: ${testoDi(a, ".avviso-descrizione")}`);
    throw new Error(`import: no "Plan imported" among ${JSON.stringify(visti)}`);
  });
  await attendi("the sign-in form of the new project", () => document.getElementById("accesso-identificativo"));
  await nota("the plan import wizard made a new project");
}

async function guida() {
  await apriEAccedi();
  rispondiAiDialoghi();
  await documento();
  await report("Status Report", prova.file.report);
  await report("Master Report", prova.file.master);
  await stampa();
  await importaPiano();
  await titolo("Orvanta prova fine");
}
guida().catch((errore) => titolo(`Orvanta prova errore: ${errore.message}`));
