// What the page drivers of the window tests share. A test writes one
// function of three parts into the script the window runs: its settings as
// `const prova = {…}`, this text, then its driver. A window the driver is not
// for (no settings, no shell, a frame) leaves at the first line.
const canaleShell = window.webkit && window.webkit.messageHandlers.orvantaShell;
const canaleComandi = window.webkit && window.webkit.messageHandlers.orvanta;
if (!prova || !canaleShell || !canaleComandi || window.top !== window) return;
const invia = canaleShell.postMessage.bind(canaleShell);

const pausa = (ms) => new Promise((fatto) => setTimeout(fatto, ms));
async function attendi(cosa, trova, millisecondi = 20000) {
  const scadenza = Date.now() + millisecondi;
  for (;;) {
    const trovato = await trova();
    if (trovato) return trovato;
    if (Date.now() > scadenza) throw new Error(`waited in vain for ${cosa}`);
    await pausa(50);
  }
}
// A button by its text, or by its name when it shows only an icon (the
// sidebar's items once a narrow window has collapsed it).
const pulsante = (testo, dentro) =>
  [...(dentro || document).querySelectorAll("button")].find(
    (b) => b.textContent.trim() === testo || b.getAttribute("aria-label") === testo,
  );
function scrivi(campo, valore) {
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(campo, valore);
  campo.dispatchEvent(new Event("input", { bubbles: true }));
}
// The notices on the page now; a notice is new when it is not among them.
const avvisi = () => new Set(document.querySelectorAll("[data-testid=avviso]"));
const testoDi = (avviso, parte) => avviso.querySelector(parte)?.textContent ?? "";
async function nuovoAvviso(prima) {
  const avviso = await attendi("a notice", () => [...avvisi()].find((a) => !prima.has(a)));
  return { titolo: testoDi(avviso, ".avviso-titolo"), descrizione: testoDi(avviso, ".avviso-descrizione") };
}

const barra = () => document.querySelector(".barra-laterale");
async function apriSchermata(nome) {
  (await attendi(`the sidebar's ${nome}`, () => pulsante(nome, barra()))).click();
}
// Radix tabs and menus answer the pointer's press, not a click.
function premiCon(elemento, tipo) {
  elemento.dispatchEvent(new (tipo === "pointerdown" ? PointerEvent : MouseEvent)(tipo, { bubbles: true, button: 0, pointerType: "mouse" }));
}

// The window's title is what the test reads.
const titolo = (testo) => invia({ nome: "imposta_titolo", argomenti: { titolo: testo } });
const fotogramma = () => new Promise((fatto) => requestAnimationFrame(() => fatto()));

// A command called on the channel the page uses; its result, or it throws the error text.
async function comando(nome, argomenti) {
  const risposta = JSON.parse(await canaleComandi.postMessage({ nome, argomenti }));
  if (!risposta.ok) throw new Error(`${nome}: ${risposta.errore}`);
  return risposta.valore;
}

// Opens the test's project from Home, answering the open dialog with its
// path, and signs in.
async function apriEAccedi() {
  canaleShell.postMessage = (messaggio) =>
    messaggio && messaggio.nome === "dialogo_apri"
      ? Promise.resolve(JSON.stringify({ ok: true, valore: prova.percorso }))
      : invia(messaggio);
  const apri = await attendi("the Open button of Home", () =>
    [...document.querySelectorAll(".home-voce")].find((b) => b.querySelector(".home-voce-titolo").textContent === "Open"),
  );
  apri.click();
  scrivi(await attendi("the sign-in form", () => document.getElementById("accesso-identificativo")), prova.utente);
  scrivi(document.getElementById("accesso-password"), prova.password);
  pulsante("Sign in").click();
  await attendi("the context bar", () => document.querySelector(".barra-contesto"));
}

// A step the test does outside the page, asked in the window's title
//   "Orvanta prova passo N AZIONE TESTO"
// (AZIONE: what the test knows, such as scrivi, tasto, foto or nota); the
// driver goes on once the test has written N to the answers file
// (prova.risposte).
let passo = 0;
async function chiedi(azione, testo) {
  passo++;
  await titolo(`Orvanta prova passo ${passo} ${azione} ${testo}`);
  await attendi(`the test's answer to step ${passo} (${azione} ${testo})`, () =>
    comando("leggi_testo", { percorso: prova.risposte }).then((t) => t.trim() === String(passo), () => false),
  );
}
const digita = (testo) => chiedi("scrivi", testo);
const premi = (tasto) => chiedi("tasto", tasto);
const nota = (testo) => chiedi("nota", testo);
async function foto(nome) {
  await fotogramma();
  await fotogramma();
  await chiedi("foto", nome);
}
function verifica(condizione, errore) {
  if (!condizione) throw new Error(errore);
}
