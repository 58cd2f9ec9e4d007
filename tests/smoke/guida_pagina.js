// Drives the page in the real application window for the screenshot test
// (finestra_progetto.sh, which puts its settings and guida_comune.js before
// this text): it answers the open dialog with the test's project, signs in,
// then for each stage waits for the window size the test set, opens the
// stage's screen, and reports what it measured in the window's title:
//   "Orvanta prova N testata=H/L contesto=H/L righe=R"
// (height in pixels / lines of the header and the context bar, rows of the
// list wholly in view), or "Orvanta prova errore: …".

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

async function guida() {
  await apriEAccedi();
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
