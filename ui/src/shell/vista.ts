// Which view a window shows, read from the query string of its address:
// with `screen` the window is a detached screen, otherwise the whole
// application. `finestra` is the detached window's label, under which the
// shell keeps what the window takes over.

export type Vista =
  | { tipo: "principale" }
  | { tipo: "staccata"; screenId: string; titolo: string; etichetta: string | null };

export function leggiVista(query: string): Vista {
  const parametri = new URLSearchParams(query);
  const screenId = parametri.get("screen");
  if (screenId === null || screenId === "") return { tipo: "principale" };
  const titolo = parametri.get("titolo");
  const etichetta = parametri.get("finestra");
  return {
    tipo: "staccata",
    screenId,
    titolo: titolo === null || titolo === "" ? screenId : titolo,
    etichetta: etichetta === null || etichetta === "" ? null : etichetta,
  };
}

/** The page address of a detached window for a screen. */
export function paginaStaccata(screenId: string, titolo: string, etichetta: string): string {
  const q = (v: string) => encodeURIComponent(v);
  return `index.html?screen=${q(screenId)}&titolo=${q(titolo)}&finestra=${q(etichetta)}`;
}
