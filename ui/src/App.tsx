// The page: a detached screen window when its address names a screen,
// otherwise the whole application.
import { FinestraStaccata } from "./shell/FinestraStaccata";
import { Shell } from "./shell/Shell";
import { leggiVista } from "./shell/vista";

export function App() {
  const vista = leggiVista(window.location.search);
  return vista.tipo === "staccata" ? <FinestraStaccata screenId={vista.screenId} titolo={vista.titolo} etichetta={vista.etichetta} /> : <Shell />;
}
