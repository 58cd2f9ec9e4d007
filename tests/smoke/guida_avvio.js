// Times the page's start in the real application window (finestra_avvio.sh,
// which puts its settings and guida_comune.js before this text and has it
// run at the start of every document the window loads): the page is loaded
// `prova.giri` times, alternating with a bare page served at the same origin
// (pagina-nuda.html), each load timed from the start of its navigation to
//   - the first frame painted with the menu bar drawn and styled and the
//     fonts loaded (the rule of the end-to-end start measure),
//   - the first contentful paint the view reports, when it reports one:
//     the moment the styled frame reaches the screen, as the frame's styles
//     are in the page itself (the rule above also waits for the task that
//     follows that frame, which on the page is the application's start),
//   - for the page, the first frame with its working menu bar.
// The window's first load and one bare page ahead of the rest warm the view
// and are not counted. The times travel from load to load in the tab's
// session storage; the last load reports the medians and the ratios to the
// bare page in the window's title, "Orvanta prova avvio {…}", or
// "Orvanta prova errore: …".

const CHIAVE = "orvanta-prova-avvio";
const NUDA = "pagina-nuda.html";
const PAGINA = "index.html";
const MENU_DISEGNATO = '.avvio-menu, [role="menubar"]';
const MENU_ATTIVO = '[role="menubar"]';
/** How long a load waits for its first contentful paint to be reported. */
const ATTESA_PITTURA_MS = 5000;

/** Milliseconds from the navigation's start to the first frame painted with `selettore` there, fonts loaded. */
const dipinto = (selettore) =>
  new Promise((ok) => {
    const guarda = () => {
      if (!document.querySelector(selettore)) return void requestAnimationFrame(guarda);
      void document.fonts.ready.then(() => requestAnimationFrame(() => setTimeout(() => ok(performance.now()))));
    };
    guarda();
  });

/** The first contentful paint the view reports, or null if it reports none. */
function primaPittura() {
  if (!(PerformanceObserver.supportedEntryTypes || []).includes("paint")) return Promise.resolve(null);
  return new Promise((ok) => {
    new PerformanceObserver((voci) => {
      const fcp = voci.getEntries().find((v) => v.name === "first-contentful-paint");
      if (fcp) ok(fcp.startTime);
    }).observe({ type: "paint", buffered: true });
    setTimeout(() => ok(null), ATTESA_PITTURA_MS);
  });
}

// Load 0 is the window's own, 1 the first bare page; then the page and the
// bare page by turns.
const paginaDel = (passo) => (passo % 2 === 1 ? NUDA : PAGINA);
const ultimo = 1 + 2 * prova.giri;

const mediana = (valori) => {
  const ordinati = valori.filter((v) => v !== null).sort((a, b) => a - b);
  return ordinati.length ? Math.round(ordinati[Math.floor(ordinati.length / 2)] * 10) / 10 : null;
};
const rapporto = (a, b) => (a === null || b === null ? null : Math.round((a / b) * 100) / 100);

function esito(tempi) {
  const m = {};
  for (const [pagina, chiavi] of [["pagina", ["stile", "interattiva", "pittura"]], ["nuda", ["stile", "pittura"]]])
    for (const k of chiavi) m[pagina + k] = mediana(tempi[pagina].map((t) => t[k]));
  return {
    giri: prova.giri,
    paginaStileMs: m.paginastile,
    pavimentoMs: m.nudastile,
    rapportoStileSulPavimento: rapporto(m.paginastile, m.nudastile),
    paginaPitturaMs: m.paginapittura,
    pavimentoPitturaMs: m.nudapittura,
    rapportoPitturaSulPavimento: rapporto(m.paginapittura, m.nudapittura),
    paginaInterattivaMs: m.paginainterattiva,
    rapportoInterattivaSulPavimento: rapporto(m.paginainterattiva, m.nudastile),
    campioni: tempi,
  };
}

async function misura() {
  const stato = JSON.parse(sessionStorage.getItem(CHIAVE) || '{"passo":0,"tempi":{"pagina":[],"nuda":[]}}');
  const nuda = paginaDel(stato.passo) === NUDA;
  if (location.pathname.endsWith("/" + NUDA) !== nuda) throw new Error(`load ${stato.passo} is ${location.pathname}`);
  const [stile, pittura, interattiva] = await Promise.all([
    dipinto(MENU_DISEGNATO),
    primaPittura(),
    nuda ? null : dipinto(MENU_ATTIVO),
  ]);
  const tondo = (ms) => (ms === null ? null : Math.round(ms * 10) / 10);
  if (stato.passo >= 2) stato.tempi[nuda ? "nuda" : "pagina"].push({ stile: tondo(stile), pittura: tondo(pittura), interattiva: tondo(interattiva) });
  if (stato.passo === ultimo) {
    const misure = esito(stato.tempi);
    if (!(misure.paginaStileMs > 0 && misure.pavimentoMs > 0)) throw new Error("no start was timed");
    return titolo(`Orvanta prova avvio ${JSON.stringify(misure)}`);
  }
  stato.passo++;
  sessionStorage.setItem(CHIAVE, JSON.stringify(stato));
  location.replace(new URL(paginaDel(stato.passo), location.href).href);
}
misura().catch((errore) => titolo(`Orvanta prova errore: ${errore.message}`));
