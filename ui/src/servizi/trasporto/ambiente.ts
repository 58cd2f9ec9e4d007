// Where the page is running. Inside the application the WebKit view offers
// the script-message channel `orvanta`; in a plain browser it does not, and
// the actions that need the desktop (file dialogs, windows) say so instead
// of acting. The end-to-end tests run in a browser against the loopback
// bridge, whose stand-in dialogs answer what the test queued: they mark the
// page as hosted before it loads, so the page uses those dialogs.

interface FinestraOrvanta {
  webkit?: { messageHandlers?: { orvanta?: unknown } };
  /** Set by the bridge's test harness before the page loads. */
  orvantaShellDiProva?: boolean;
  /** The desktop's colour-scheme preference, set by the shell at start. */
  orvantaTemaDesktop?: unknown;
}

const finestra = () => globalThis as unknown as FinestraOrvanta;

/** True when the desktop shell's services (dialogs, windows) are there. */
export function nelShell(): boolean {
  const w = finestra();
  return w.webkit?.messageHandlers?.orvanta !== undefined || w.orvantaShellDiProva === true;
}

/** The desktop's colour scheme as the shell reported it, if it did. */
export function temaDesktop(): "dark" | "light" | null {
  const tema = finestra().orvantaTemaDesktop;
  return tema === "dark" || tema === "light" ? tema : null;
}
