// The page's entry: the window's frame that index.html draws is painted
// first, then the application starts, its code fetched only then so that
// nothing holds that frame back. The page's own stylesheets come in here, so
// that they are part of the page from the start; the built page fetches them
// alongside and applies them once the frame is painted, which needs none of
// them.
import "./stile.css";
import "./shell/shell.css";

/** The longest the start waits for a frame: a hidden window paints none. */
const ATTESA_MASSIMA_MS = 50;

function fotogrammaDipinto(): Promise<void> {
  return new Promise((ok) => {
    requestAnimationFrame(() => setTimeout(ok));
    setTimeout(ok, ATTESA_MASSIMA_MS);
  });
}

/** The stylesheets held back for the first frame, applied, once each has arrived. */
function stiliApplicati(): Promise<unknown> {
  const fogli = document.querySelectorAll<HTMLLinkElement>("link[data-dopo-avvio]");
  return Promise.all(
    [...fogli].map((foglio) => {
      foglio.media = "all";
      if (foglio.sheet) return undefined;
      return new Promise((ok) => {
        foglio.addEventListener("load", ok, { once: true });
        foglio.addEventListener("error", ok, { once: true });
      });
    }),
  );
}

void fotogrammaDipinto()
  .then(stiliApplicati)
  .then(() => import("./avvio"));
