// Full screen for the whole page. WebKitGTK and Chromium both offer the
// standard calls; older WebKit builds only the prefixed ones, and a view
// that offers neither simply stays as it is.

interface DocumentoPrefissato {
  fullscreenElement?: Element | null;
  webkitFullscreenElement?: Element | null;
  exitFullscreen?: () => Promise<void> | void;
  webkitExitFullscreen?: () => void;
  documentElement: Element & {
    requestFullscreen?: () => Promise<void> | void;
    webkitRequestFullscreen?: () => void;
  };
}

/** Enters full-screen mode, or leaves it when it is already active. */
export function alternaSchermoIntero(documento: DocumentoPrefissato = document as unknown as DocumentoPrefissato): void {
  const attivo = documento.fullscreenElement ?? documento.webkitFullscreenElement ?? null;
  const radice = documento.documentElement;
  const chiamata = attivo
    ? (documento.exitFullscreen?.bind(documento) ?? documento.webkitExitFullscreen?.bind(documento))
    : (radice.requestFullscreen?.bind(radice) ?? radice.webkitRequestFullscreen?.bind(radice));
  try {
    // A refusal (no user gesture, a policy) leaves the window as it was.
    Promise.resolve(chiamata?.()).catch(() => undefined);
  } catch {
    // Same: some engines throw instead of rejecting.
  }
}
