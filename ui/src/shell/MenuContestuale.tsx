// The page's context menu: a right click anywhere shows one entry,
// "Refresh", in place of the webview's own menu.
import { useEffect, useRef, useState } from "react";
import { aggiornaDati } from "../servizi/stato/versioneDati";

// The menu keeps this far from the right and bottom edges of the window.
const MARGINE_DESTRO = 160;
const MARGINE_BASSO = 48;

export function posizioneMenu(x: number, y: number, larghezza: number, altezza: number): { x: number; y: number } {
  return { x: Math.max(0, Math.min(x, larghezza - MARGINE_DESTRO)), y: Math.max(0, Math.min(y, altezza - MARGINE_BASSO)) };
}

export function MenuContestuale() {
  const [posizione, setPosizione] = useState<{ x: number; y: number } | null>(null);
  const voce = useRef<HTMLButtonElement>(null);

  useEffect(() => {
    const apri = (e: MouseEvent) => {
      e.preventDefault();
      setPosizione(posizioneMenu(e.clientX, e.clientY, window.innerWidth, window.innerHeight));
    };
    window.addEventListener("contextmenu", apri);
    return () => window.removeEventListener("contextmenu", apri);
  }, []);

  useEffect(() => {
    if (posizione === null) return;
    voce.current?.focus();
    const chiudi = () => setPosizione(null);
    const suTasto = (e: KeyboardEvent) => {
      if (e.key === "Escape") chiudi();
    };
    // A click on the entry runs it before this closes the menu. The press
    // lands on the entry's label or key as often as on the entry itself.
    const suClic = (e: MouseEvent) => {
      if (!(e.target instanceof Node && voce.current?.contains(e.target))) chiudi();
    };
    window.addEventListener("keydown", suTasto);
    window.addEventListener("mousedown", suClic);
    window.addEventListener("blur", chiudi);
    window.addEventListener("scroll", chiudi, true);
    window.addEventListener("resize", chiudi);
    return () => {
      window.removeEventListener("keydown", suTasto);
      window.removeEventListener("mousedown", suClic);
      window.removeEventListener("blur", chiudi);
      window.removeEventListener("scroll", chiudi, true);
      window.removeEventListener("resize", chiudi);
    };
  }, [posizione]);

  if (posizione === null) return null;
  return (
    <div className="sovrapposto menu-contestuale" role="menu" style={{ left: posizione.x, top: posizione.y }}>
      <button
        ref={voce}
        type="button"
        role="menuitem"
        className="voce-menu"
        onClick={() => {
          setPosizione(null);
          aggiornaDati();
        }}
      >
        <span className="voce-etichetta">Refresh</span>
        <kbd className="scorciatoia">F5</kbd>
      </button>
    </div>
  );
}
