// The page's entry: the window's frame that index.html draws is painted
// first, then the application starts. Its code is fetched meanwhile (the
// page preloads it), so the frame shows styled before that code is run and
// the application follows as soon as it would have anyway. The page's own
// stylesheets come in here, so that they are part of the page from the start.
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

void fotogrammaDipinto().then(() => import("./avvio"));
