// Which view a window shows, read from the query string of its address:
// with `screen` the window is a detached screen, otherwise the whole
// application.

export type Vista = { tipo: "principale" } | { tipo: "staccata"; screenId: string; titolo: string };

export function leggiVista(query: string): Vista {
  const parametri = new URLSearchParams(query);
  const screenId = parametri.get("screen");
  if (screenId === null || screenId === "") return { tipo: "principale" };
  const titolo = parametri.get("titolo");
  return { tipo: "staccata", screenId, titolo: titolo === null || titolo === "" ? screenId : titolo };
}

/** The page address of a detached window for a screen. */
export function paginaStaccata(screenId: string, titolo: string): string {
  return `index.html?screen=${encodeURIComponent(screenId)}&titolo=${encodeURIComponent(titolo)}`;
}
