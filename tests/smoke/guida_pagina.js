// Drives the page in the real application window for the screenshot test
// (finestra_progetto.sh, which puts `window.orvantaProva` before this text):
// it answers the open dialog with the test's project, signs in, then for
// each stage waits for the window size the test set, opens the stage's
// screen, and reports what it measured in the window's title:
//   "Orvanta prova N testata=H/L contesto=H/L righe=R"
// (height in pixels / lines of the header and the context bar, rows of the
// list wholly in view), or "Orvanta prova errore: …".
(() => {
  const prova = window.orvantaProva;
  const canale = window.webkit && window.webkit.messageHandlers.orvantaShell;
  if (!prova || !canale || window.top !== window) return;
  const invia = canale.postMessage.bind(canale);
  canale.postMessage = (messaggio) =>
    messaggio && messaggio.nome === "dialogo_apri"
      ? Promise.resolve(JSON.stringify({ ok: true, valore: prova.percorso }))
      : invia(messaggio);

  const pausa = (ms) => new Promise((fatto) => setTimeout(fatto, ms));
  async function attendi(cosa, trova) {
    const scadenza = Date.now() + 20000;
    for (;;) {
      const trovato = trova();
      if (trovato) return trovato;
      if (Date.now() > scadenza) throw new Error(`waited in vain for ${cosa}`);
      await pausa(50);
    }
  }
  const pulsante = (testo, dentro) =>
    [...(dentro || document).querySelectorAll("button")].find((b) => b.textContent.trim() === testo);
  function scrivi(campo, valore) {
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(campo, valore);
    campo.dispatchEvent(new Event("input", { bubbles: true }));
  }
  const titolo = (testo) => invia({ nome: "imposta_titolo", argomenti: { titolo: testo } });

  // Height and number of lines of a bar, from its visible items.
  function bar(selettore) {
    const barra = document.querySelector(selettore);
    const voci = [...barra.querySelectorAll(":scope > *, :scope > * > *")]
      .map((e) => e.getBoundingClientRect())
      .filter((b) => b.width > 0 && b.height > 0)
      .sort((a, b) => a.top - b.top);
    let righe = 0;
    let fondo = -Infinity;
    for (const b of voci) {
      if (b.top >= fondo) righe++;
      fondo = Math.max(fondo, b.bottom);
    }
    return `${Math.round(barra.getBoundingClientRect().height)}/${righe}`;
  }
  function righeVisibili(area, riga) {
    const riquadro = document.querySelector(area).getBoundingClientRect();
    const basso = Math.min(riquadro.bottom, window.innerHeight);
    return [...document.querySelectorAll(`${area} ${riga}`)].filter((e) => {
      const b = e.getBoundingClientRect();
      return b.height > 0 && b.top >= riquadro.top && b.bottom <= basso;
    }).length;
  }
  const fotogramma = () => new Promise((fatto) => requestAnimationFrame(() => fatto()));

  async function guida() {
    const apri = await attendi("the Open button of Home", () =>
      [...document.querySelectorAll(".home-voce")].find((b) => b.querySelector(".home-voce-titolo").textContent === "Open"),
    );
    apri.click();
    scrivi(await attendi("the sign-in form", () => document.getElementById("accesso-identificativo")), prova.utente);
    scrivi(document.getElementById("accesso-password"), prova.password);
    pulsante("Sign in").click();
    await attendi("the context bar", () => document.querySelector(".barra-contesto"));
    for (const [n, fase] of prova.fasi.entries()) {
      await attendi(`a ${fase.larghezza} × ${fase.altezza} window`, () => innerWidth === fase.larghezza && innerHeight === fase.altezza);
      (await attendi(`the sidebar's ${fase.schermata}`, () => pulsante(fase.schermata, document.querySelector(".barra-laterale")))).click();
      await attendi(`the rows of ${fase.schermata}`, () => document.querySelectorAll(`${fase.area} ${fase.riga}`).length >= 10);
      // Two frames: the new layout has been painted before the shot.
      await fotogramma();
      await fotogramma();
      await titolo(
        `Orvanta prova ${n} testata=${bar(".testata")} contesto=${bar(".barra-contesto")} righe=${righeVisibili(fase.area, fase.riga)}`,
      );
    }
  }
  guida().catch((errore) => titolo(`Orvanta prova errore: ${errore.message}`));
})();
